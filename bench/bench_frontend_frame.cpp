// Per-frame cost of the home screen (HelloWorld) and character selection (LevelScreen) on a 640 x 960
// framebuffer, once their intro animations have settled: the whole frame (scheduler, actions and
// drawing) and the update alone. Both screens read six store keys per frame for the first-try badge
// and refresh the coin counter.
// Matching's 56 physics boxes are measured twice: in their first two seconds, while they fall and
// push each other into a pile, and mid-game, with a tap every half second removing a group and
// dropping its boxes back in. There the update (physics included) and the drawing are measured apart.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "easel/clock.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/scene.h"
#include "easel/scheduler.h"
#include "easel/store.h"
#include "easel/touch.h"
#include "frontend/HelloWorld.h"
#include "frontend/LevelScreen.h"
#include "minigames/Matching.h"
#include "shell/FirstRunSetup.h"
#include "shell/GameGlobals.h"
#include "shell/StoreKeys.h"

namespace {

constexpr float kStep = 1.0f / 60;
// Long enough for every entrance, pop and title wobble of both screens to finish.
constexpr int kSettleFrames = 4 * 60;

// A first-run store in a fresh folder, a fixed date whose daily reward was already shown (so no
// popup covers the home screen), and a 640 x 960 frame on the 320 x 480 design size.
void setUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    easel::LogBuffer::instance().setEchoToStderr(false);
    std::string dir = (std::filesystem::temp_directory_path() / "curlwick-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return;
    easel::FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
    easel::FileUtils::instance().setWritablePath(dir);
    easel::Store& store = easel::Store::instance();
    store.setFilePath(dir + "/UserDefault.xml");
    easel::Clock::instance().setDateOverride("2023-05-10");
    seedFirstRunIfNeeded(store, {10, 4, 2023, 31});
    store.setBoolForKey(StoreKeys::isRewardsOpenToday(10), true);
    RemainingMinigameToPlay = store.getIntegerForKey(StoreKeys::kRemainingMinigameToPlay);
    easel::Director& director = easel::Director::instance();
    director.setFrameSize(640, 960);
    director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::NoBorder);
}

// Runs `makeScene`'s screen until its intro has settled.
void showSettled(easel::Scene* (*makeScene)()) {
    setUpGame();
    easel::Director& director = easel::Director::instance();
    director.reset();
    director.runWithScene(makeScene());
    for (int i = 0; i < kSettleFrames; ++i) director.drawFrame(kStep);
}

void measureFrames(benchmark::State& state, easel::Scene* (*makeScene)()) {
    showSettled(makeScene);
    easel::Director& director = easel::Director::instance();
    for (auto _ : state) director.drawFrame(kStep);
    director.reset();
}

void measureUpdates(benchmark::State& state, easel::Scene* (*makeScene)()) {
    showSettled(makeScene);
    easel::Director& director = easel::Director::instance();
    for (auto _ : state) {
        director.getScheduler().update(kStep);
        easel::AutoreleasePool::current().drain();
    }
    director.reset();
}

void BM_HomeFrame(benchmark::State& state) {
    measureFrames(state, &HelloWorld::scene);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

void BM_CharacterSelectionFrame(benchmark::State& state) {
    measureFrames(state, &LevelScreen::scene);
}
BENCHMARK(BM_CharacterSelectionFrame)->Unit(benchmark::kMillisecond);

void BM_HomeUpdate(benchmark::State& state) {
    measureUpdates(state, &HelloWorld::scene);
}
BENCHMARK(BM_HomeUpdate)->Unit(benchmark::kMicrosecond);

void BM_CharacterSelectionUpdate(benchmark::State& state) {
    measureUpdates(state, &LevelScreen::scene);
}
BENCHMARK(BM_CharacterSelectionUpdate)->Unit(benchmark::kMicrosecond);

// Matching: the pile falls for its first two seconds; play starts after the 4 s countdown.
constexpr int kSettlingFrames = 2 * 60;
constexpr int kPlayStartFrames = 5 * 60;
// Mid-game runs well inside the 60 s clock, then starts a fresh game.
constexpr int kMidGameFrames = 30 * 60;
constexpr int kTapEveryFrames = 30;

/// A Matching game on the director, restarted (outside the timing) whenever its window of frames is
/// used up. `midGame` skips the settling and taps a box every half second, walking over the pile.
class MatchingRun {
  public:
    MatchingRun(benchmark::State& state, bool midGame) : state_(state), midGame_(midGame) { restart(); }

    /// One frame's work: the scheduler alone (`updateOnly`), or a whole frame.
    void step(bool updateOnly) {
        if (frame_ == (midGame_ ? kPlayStartFrames + kMidGameFrames : kSettlingFrames)) {
            state_.PauseTiming();
            restart();
            state_.ResumeTiming();
        }
        if (midGame_ && frame_ % kTapEveryFrames == 0) tapNextBox();
        easel::Director& director = easel::Director::instance();
        if (updateOnly) {
            director.getScheduler().update(kStep);
            easel::AutoreleasePool::current().drain();
        } else {
            director.drawFrame(kStep);
        }
        ++frame_;
    }

  private:
    void restart() {
        setUpGame();
        easel::Director& director = easel::Director::instance();
        director.reset();
        director.runWithScene(Matching::scene());
        // The first frame puts the scene on screen; from then on its schedules run.
        director.drawFrame(kStep);
        frame_ = 1;
        if (!midGame_) return;
        for (; frame_ < kPlayStartFrames; ++frame_) director.drawFrame(kStep);
    }

    void tapNextBox() {
        // Window points of the pile's cells, column by column, in the game's 320 x 480 window.
        const float x = 160 + (40.0f * static_cast<float>(tap_ % 7 + 1) - 160) * 0.85f;
        const float y = 110 + 32.0f * static_cast<float>(tap_ / 7 % 8);
        ++tap_;
        easel::TouchDispatcher& touches = easel::Director::instance().getTouchDispatcher();
        touches.dispatch(easel::TouchPhase::Began, {{0, {x, y}}});
        touches.dispatch(easel::TouchPhase::Ended, {{0, {x, y}}});
    }

    benchmark::State& state_;
    bool midGame_;
    int frame_ = 0;
    int tap_ = 0;
};

void measureMatching(benchmark::State& state, bool midGame, bool updateOnly) {
    MatchingRun run(state, midGame);
    for (auto _ : state) run.step(updateOnly);
    easel::Director::instance().reset();
}

void BM_MatchingSettlingUpdate(benchmark::State& state) {
    measureMatching(state, false, true);
}
BENCHMARK(BM_MatchingSettlingUpdate)->Unit(benchmark::kMicrosecond);

void BM_MatchingSettlingFrame(benchmark::State& state) {
    measureMatching(state, false, false);
}
BENCHMARK(BM_MatchingSettlingFrame)->Unit(benchmark::kMillisecond);

void BM_MatchingMidGameUpdate(benchmark::State& state) {
    measureMatching(state, true, true);
}
BENCHMARK(BM_MatchingMidGameUpdate)->Unit(benchmark::kMicrosecond);

void BM_MatchingMidGameFrame(benchmark::State& state) {
    measureMatching(state, true, false);
}
BENCHMARK(BM_MatchingMidGameFrame)->Unit(benchmark::kMillisecond);

/// Drawing alone: the director's time stands still, so each frame only draws the mid-game pile.
void BM_MatchingMidGameDraw(benchmark::State& state) {
    MatchingRun run(state, true);
    for (int i = 0; i < kTapEveryFrames * 4; ++i) run.step(false);
    easel::Director& director = easel::Director::instance();
    director.pause();
    for (auto _ : state) director.drawFrame(kStep);
    director.resume();
    director.reset();
}
BENCHMARK(BM_MatchingMidGameDraw)->Unit(benchmark::kMillisecond);

}  // namespace
