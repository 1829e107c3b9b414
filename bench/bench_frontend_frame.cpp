// Per-frame cost of the home screen (HelloWorld) and character selection (LevelScreen) on a 640 x 960
// framebuffer, once their intro animations have settled: the whole frame (scheduler, actions and
// drawing) and the update alone. Both screens read six store keys per frame for the first-try badge
// and refresh the coin counter.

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
#include "frontend/HelloWorld.h"
#include "frontend/LevelScreen.h"
#include "shell/StoreKeys.h"
#include "shell/FirstRunSetup.h"
#include "shell/GameGlobals.h"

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

}  // namespace
