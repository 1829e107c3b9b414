#pragma once
// The frames of a scripted run as numbered pictures: every N-th frame the game runs is drawn and
// written as DIR/frame-000001.png, DIR/frame-000002.png, … — a steady rate of game time that a film of
// the run is made from (one picture every N / 60 s of game time). The pictures are encoded on worker
// threads, a few at a time, so the game does not wait for each one (in a build without threads, one by
// one on the frame thread).

#include <deque>
#include <future>
#include <string>

class FrameSequence {
  public:
    FrameSequence(std::string folder, int every);
    /// Waits for the pictures still being written.
    ~FrameSequence();
    FrameSequence(const FrameSequence&) = delete;
    FrameSequence& operator=(const FrameSequence&) = delete;

    /// Makes the folder when missing; the reason when no picture can be written into it, else empty.
    static std::string prepare(const std::string& folder);
    /// Counts one frame of the game and writes it when it is the N-th since the last one written. A
    /// picture that cannot be written is logged and ends the sequence; the run goes on.
    void frameRan();

  private:
    /// Waits for the oldest picture under way; false when it could not be written.
    bool finishOldest();

    std::string folder_;
    int every_;
    size_t workers_;
    int sinceLast_ = 0;
    int started_ = 0;
    bool failed_ = false;
    std::deque<std::future<bool>> pending_;
};
