#pragma once
// Runs the store's file writes one at a time, in the order handed over: on a worker thread of its
// own, so the frame never waits for a disk, or on the caller's thread in a build without threads.
// Each write holds the whole state, so a write handed over while another one waits replaces it:
// only the newest waiting state is written next.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "easel/store.h"

namespace easel {

class StoreWriter {
  public:
    /// One write of a whole state; true when it reached the file.
    using Write = std::function<bool()>;

    explicit StoreWriter(Store::Writer where);
    /// Runs the write still waiting, if any, then ends the worker.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Hands `write` over; on the caller's thread it has run when this returns. A worker that cannot
    /// be started is said once in the log, and every write then runs on the caller's thread. Returns
    /// whether the latest write finished by then reached the file: on the worker the one before this
    /// (read as this is handed over), on the caller's thread this one.
    bool submit(Write write);
    /// Whether the latest write that ran reached the file (true before the first).
    bool lastSucceeded() const;
    /// Waits until every write handed over before the call has run, or was replaced by a newer one
    /// that has run; then says whether the latest one reached the file.
    bool waitForWrites();

  private:
    struct Pending {
        Write write;
        uint64_t ticket;
    };
    bool startWorkerLocked();
    void runWorker();
    void finishLocked(uint64_t ticket, bool succeeded);

    Store::Writer where_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a write waits, or the writer ends
    std::condition_variable finished_;  // a write ran
    std::optional<Pending> waiting_;
    uint64_t submitted_ = 0;  // tickets handed out, one per write
    uint64_t ran_ = 0;        // the newest ticket whose write ran
    bool lastSucceeded_ = true;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace easel
