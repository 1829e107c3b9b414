/*
 * Counts the game's frames and hands each N-th picture to a task that writes it as a PNG. The
 * results wait in a queue, oldest first, and frameRan makes room by waiting for the front one, so
 * no more than workers_ are held. A failed write found there ends the sequence, while the
 * destructor waits for whatever is left.
 */
#include "frame_sequence.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>

#include "easel/director.h"
#include "easel/image.h"
#include "easel/log.h"
#include "easel/thread_support.h"
#include "folder_check.h"

// hardware_concurrency may return 0 when the count is unknown. The lower bound of 1 matters: with
// 0 workers, frameRan would wait on an empty queue.
FrameSequence::FrameSequence(std::string folder, int every)
    : folder_(std::move(folder)),
      every_(every),
      workers_(easel::kThreadsAvailable ? std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4) : 1) {
}

FrameSequence::~FrameSequence() {
    while (!pending_.empty()) finishOldest();
}

std::string FrameSequence::prepare(const std::string& folder) {
    return whyFolderNotWritable(folder);
}

void FrameSequence::frameRan() {
    // With every_ at 6, calls 1 to 5 only count and call 6 goes on to start a picture.
    if (failed_ || ++sinceLast_ < every_) return;
    sinceLast_ = 0;
    while (pending_.size() >= workers_) {
        if (!finishOldest()) {
            failed_ = true;  // savePngFile logged why; later frames would fail the same way
            easel::log("curlwick: no more frames are written to '%s'", folder_.c_str());
            return;
        }
    }
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", ++started_);
    std::string path = (std::filesystem::path(folder_) / name).string();
    // Without threads a picture is written when the next one is due (or at the end).
    const std::launch policy = easel::kThreadsAvailable ? std::launch::async : std::launch::deferred;
    pending_.push_back(std::async(policy, [frame = easel::Director::instance().getFramebuffer(),
                                           path = std::move(path)] { return frame.savePngFile(path); }));
}

// The queue must not be empty; both callers check that first.
bool FrameSequence::finishOldest() {
    const bool written = pending_.front().get();
    pending_.pop_front();
    return written;
}
