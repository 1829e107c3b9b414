/*
 * Releases come in two forms here: release() drops a reference at once and deletes the object at
 * zero, while autorelease() queues the object in one process-wide pool whose drain calls release()
 * later, once per queued entry.
 */
#include "easel/ref.h"

#include <algorithm>
#include <cassert>

namespace easel {

Ref::~Ref() = default;

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease more; keep going until empty.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Ref* object : draining_) object->release();
        draining_.clear();
    }
}

void AutoreleasePool::drainSince(size_t mark) {
    while (objects_.size() > mark) {
        draining_.assign(objects_.begin() + static_cast<std::ptrdiff_t>(mark), objects_.end());
        // The tail is cut off before anything is released, because a destructor may autorelease
        // and append to objects_; the loop then takes those entries too.
        objects_.resize(mark);
        for (Ref* object : draining_) object->release();
        draining_.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace easel
