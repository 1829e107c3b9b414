#pragma once
// Records a window session as an automation script that `--headless --script FILE` replays to the
// same state: first what the launch needs (seed, language, window size, date, the store it starts
// from), then every touch (all fingers), back key and trip to the background with the frames between
// them, and at the close the scene, game state and store the window had, as expectations with their
// dumps. Each line is flushed as it is written, so a crash or a kill leaves a script that replays up
// to that moment (the frames of a quiet stretch are written at least once a second).
//
// A replay runs one frame after each input command, so the window delivers at most one input event
// per frame while it records (Platform::setOneInputPerFrame) and runs fixed 1/60 s frames.

#include <fstream>
#include <memory>
#include <string>

#include "easel/automation.h"
#include "easel/geometry.h"
#include "host_options.h"

namespace easel {
struct InputEvent;
}

class SessionRecorder {
  public:
    /// Fixes in `options` what a replay must repeat and the window would otherwise take from the
    /// machine: a seed (a random one when none is given), the date (today's) and the language (the
    /// locale's). Call before the engine is set up from the options.
    static void pinLaunch(HostOptions& options);
    /// Opens the file (making missing folders) and writes the launch part; null with the reason when
    /// it cannot be written. Call after the engine is set up, before the game launches.
    static std::unique_ptr<SessionRecorder> open(const HostOptions& options, std::string& whyNot);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// Watches the director's touch dispatcher from now on (until destroyed).
    void observeInput();
    /// The app went to the background (true) or came back.
    void lifecycleChanged(bool inBackground);
    /// One frame of the window ran.
    void frameRan();
    /// The window closed: the frames since the last event, then the state a replay must reach.
    void finish();

  private:
    explicit SessionRecorder(std::ofstream file);
    void inputArrived(const easel::InputEvent& event);
    /// Writes `command`; `takesAFrame` when the window runs a frame for it as a replay does (false
    /// for what arrives in the background, where the window runs none and the replay's frame does
    /// nothing).
    void record(const easel::automation::Command& command, bool takesAFrame);
    void writeIdleFrames();
    void writeSizeIfChanged();
    void writeLine(const std::string& line);

    std::ofstream file_;
    bool failed_ = false;
    bool inBackground_ = false;
    bool frameOwed_ = false;  // the last command's frame has not run yet
    int idleFrames_ = 0;
    easel::Size size_;
};
