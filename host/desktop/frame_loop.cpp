#include "frame_loop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app_lifecycle.h"
#include "easel/automation.h"
#include "easel/director.h"
#include "easel/host_bridge.h"
#include "platform.h"
#include "session_recorder.h"
#include "shell/HostCallbacks.h"
#include "shell/demoClass.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr float kScriptFrameSeconds = 1.0f / 60;
// The longest step one frame may take: after a stall the game slows down instead of leaping ahead.
constexpr float kMaxFrameSeconds = 0.1f;

/// One frame of the game: callbacks the host queued run first on the frame thread (they also run from
/// the game's own schedule, but that one stops while the director is paused), then the director's frame.
void runGameFrame(float dt) {
    HostCallbacks::drainOnFrameThread();
    easel::Director::instance().drawFrame(dt);
}

void sleepUntilNextFrame(SteadyClock::time_point frameStart) {
    const auto interval = std::chrono::duration<double>(easel::Director::instance().getAnimationInterval());
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<SteadyClock::duration>(interval));
}

/// Whether the game made the top-level back call since the last look: on the desktop that closes the
/// window, as the phone's host closes the app. Taking the recorded calls also keeps them from piling up
/// over a long session; only a script reads them (dump host), and scripts do not come here.
bool gameLeftTopLevel() {
    const std::vector<std::string> calls = easel::host::takeRecordedCalls();
    return std::find(calls.begin(), calls.end(), demoClass::kTopLevelBackMethod) != calls.end();
}

}  // namespace

int runInteractive(Platform& platform, AppLifecycle& lifecycle, SessionRecorder* recorder) {
    SteadyClock::time_point previous = SteadyClock::now();
    while (platform.pollEvents(&lifecycle)) {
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
        runGameFrame(recorder ? kScriptFrameSeconds : std::min(elapsed, kMaxFrameSeconds));
        if (recorder) recorder->frameRan();
        platform.present();
        if (gameLeftTopLevel()) break;
        if (platform.pacedToRealTime()) sleepUntilNextFrame(start);
    }
    return 0;
}

int runScript(Platform& platform, AppLifecycle& lifecycle, std::istream& in, const ScriptRun& run) {
    bool closed = false;
    easel::automation::HostHooks hooks;
    hooks.runFrame = [&] {
        const SteadyClock::time_point start = SteadyClock::now();
        closed = closed || !platform.pollEvents(nullptr);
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
