/*
 * Passes writes to a worker thread started by the first submit(), or runs them inside submit()
 * when there is no worker. Each write gets a rising ticket and waits in the single slot
 * `waiting_`; runWorker() empties the slot, runs the write unlocked and reports to finishLocked(),
 * which wakes waitForWrites(). Methods ending in Locked need `mutex_` held by the caller.
 */
#include "platform/store_writer.h"

#include <algorithm>
#include <system_error>

#include "easel/log.h"

namespace easel {

StoreWriter::StoreWriter(Store::Writer where) : where_(where) {}

StoreWriter::~StoreWriter() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

bool StoreWriter::startWorkerLocked() {
    if (where_ != Store::Writer::Worker) return false;
    if (worker_.joinable()) return true;
    try {
        worker_ = std::thread(&StoreWriter::runWorker, this);
        return true;
    } catch (const std::system_error& error) {
        log("Store: cannot start the writer thread (%s); the store is written on the calling thread",
            error.what());
        where_ = Store::Writer::CallingThread;
        return false;
    }
}

bool StoreWriter::submit(Write write) {
    std::unique_lock lock(mutex_);
    const uint64_t ticket = ++submitted_;
    if (startWorkerLocked()) {
        waiting_ = Pending{std::move(write), ticket};
        const bool latest = lastSucceeded_;
        lock.unlock();
        wake_.notify_one();
        return latest;
    }
    lock.unlock();
    const bool succeeded = write();
    lock.lock();
    finishLocked(ticket, succeeded);
    return succeeded;
}

void StoreWriter::runWorker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping, with nothing left to write
        Pending pending = std::move(*waiting_);
        waiting_.reset();
        lock.unlock();
        const bool succeeded = pending.write();
        lock.lock();
        finishLocked(pending.ticket, succeeded);
    }
}

void StoreWriter::finishLocked(uint64_t ticket, bool succeeded) {
    // Calling threads can finish out of order: if ticket 2 ends before ticket 1, the older result
    // is ignored.
    if (ticket >= ran_) lastSucceeded_ = succeeded;
    ran_ = std::max(ran_, ticket);
    finished_.notify_all();
}

bool StoreWriter::lastSucceeded() const {
    std::lock_guard lock(mutex_);
    return lastSucceeded_;
}

bool StoreWriter::waitForWrites() {
    std::unique_lock lock(mutex_);
    const uint64_t target = submitted_;
    // A replaced write never runs, but a newer ticket passes it: with target 2 replaced by 3, the
    // wait ends once 3 has run.
    finished_.wait(lock, [&] { return ran_ >= target; });
    return lastSucceeded_;
}

}  // namespace easel
