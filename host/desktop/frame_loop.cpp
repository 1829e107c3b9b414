#include "frame_loop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app_lifecycle.h"
#include "easel/automation.h"
#include "easel/director.h"
#include "game_frame.h"
#include "platform.h"
#include "session_recorder.h"
#include "stop_signals.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr float kScriptFrameSeconds = 1.0f / 60;
// The longest a still screen sleeps: work other threads hand in (HTTP replies, host calls) is picked
// up by a frame at least this often.
constexpr double kLongestStillSeconds = 0.25;

void sleepUntilNextFrame(SteadyClock::time_point frameStart) {
    const auto interval = std::chrono::duration<double>(easel::Director::instance().getAnimationInterval());
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<SteadyClock::duration>(interval));
}

/// How long after its start the next frame is due: one animation interval while the game moves; while
/// it stands still, when its next timer fires (at most kLongestStillSeconds). Input wakes it sooner.
double secondsToNextFrame() {
    const easel::Director& director = easel::Director::instance();
    const double interval = director.getAnimationInterval();
    return std::max(interval, std::min(director.secondsUntilNextWork(), kLongestStillSeconds));
}

}  // namespace

int runInteractive(Platform& platform, AppLifecycle& lifecycle, SessionRecorder* recorder) {
    SteadyClock::time_point previous = SteadyClock::now();
    double plannedSeconds = 0;  // how long the loop meant to sleep before this frame
    while (!stopSignalReceived() && platform.pollEvents(&lifecycle)) {
        if (lifecycle.inBackground()) {
            // Paused (focus lost or minimised): the game stands still, so nothing is drawn or shown
            // until an event comes, and the pause does not count as frame time.
            platform.waitForEvents();
            previous = SteadyClock::now();
            continue;
        }
        const SteadyClock::time_point start = SteadyClock::now();
        const float elapsed = std::chrono::duration<float>(start - previous).count();
        previous = start;
        // A sleep the loop chose is game time that passed; only a stall beyond it is cut short. A
        // recorded session steps fixed frames, as its headless replay will.
        runGameFrame(recorder ? kScriptFrameSeconds
                              : std::min(elapsed, std::max(kMaxFrameSeconds,
                                                           static_cast<float>(plannedSeconds) * 1.5f)));
        if (recorder) recorder->frameRan();
        platform.present();
        if (gameLeftTopLevel()) break;
        if (!platform.pacedToRealTime()) continue;
        // Frames come at most at the animation pace. A still screen then sleeps on until its next
        // work or an event; a recording counts frames, so it keeps every one.
        sleepUntilNextFrame(start);
        plannedSeconds = recorder ? 0 : secondsToNextFrame();
        if (plannedSeconds > easel::Director::instance().getAnimationInterval())
            platform.waitForEventsUntil(start + std::chrono::duration_cast<SteadyClock::duration>(
                                                    std::chrono::duration<double>(plannedSeconds)));
    }
    return 0;
}

int runScript(Platform& platform, AppLifecycle& lifecycle, std::istream& in, const ScriptRun& run) {
    bool closed = false;
    easel::automation::HostHooks hooks;
    hooks.runFrame = [&] {
        const SteadyClock::time_point start = SteadyClock::now();
        closed = closed || stopSignalReceived() || !platform.pollEvents(nullptr);
        runGameFrame(kScriptFrameSeconds);
        if (run.afterFrame) run.afterFrame();
        if (closed) return;  // finish the current line quickly; the script stops after it
        // A run that skips drawing has nothing to present.
        if (easel::Director::instance().drawsEveryFrame()) platform.present();
        if (platform.pacedToRealTime()) sleepUntilNextFrame(start);
    };
    hooks.enterBackground = [&] { lifecycle.enterBackground(); };
    hooks.enterForeground = [&] { lifecycle.enterForeground(); };
    hooks.stopRequested = [&] { return closed; };
    hooks.launch = run.launch;
    easel::automation::AutomationDriver driver(std::move(hooks), std::cout, kScriptFrameSeconds);
    return driver.runScript(in);
}
