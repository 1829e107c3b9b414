#pragma once
// Intrusive reference counting for engine objects, an auto-release pool drained once per frame,
// and RefPtr, the owning smart pointer engine code prefers.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace easel {

/// Base of every engine object: an intrusive reference count that starts at 1 for the creator.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one owner.
    void retain() { ++refCount_; }
    /// Drops one owner; the object deletes itself when the last owner lets go.
    void release();
    /// Hands the creator's reference to the current auto-release pool, which releases it at frame end.
    Ref* autorelease();
    /// Number of owners (pending auto-releases included).
    uint32_t referenceCount() const { return refCount_; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    uint32_t refCount_ = 1;
};

/// Collects auto-released objects and releases them when drained (once per frame by the director).
class AutoreleasePool {
  public:
    /// The pool objects go to; there is always one.
    static AutoreleasePool& current();
    void add(Ref* object) { objects_.push_back(object); }
    /// Releases everything added so far, including objects added while draining.
    void drain();
    /// Releases what was added after the pool held `mark` objects (a size() read earlier), and what
    /// that adds in turn; older objects stay for the next drain().
    void drainSince(size_t mark);
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

/// Owning pointer to a Ref: retains on copy and assignment, releases on reset and destruction.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Takes a new reference on `p` (it is retained).
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

  private:
    T* p_ = nullptr;
};

/// Constructs an object with `new`, runs its `init(args...)` and returns it auto-released, or null
/// (destroying it) when init fails. The engine's `create()` factories are built on this.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace easel
