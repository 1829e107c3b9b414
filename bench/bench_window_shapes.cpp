// Frame cost by window shape: home and Matching on the phone's 2:3 window (640 x 960), and on a 9:19.5
// phone (1080 x 2340): the whole design area with the scenery continued into the bands above and below
// it, the same with the bands left black, and cropped to fill the window. The bands must not double a
// frame's cost.

#include <benchmark/benchmark.h>

#include "easel/clock.h"
#include "easel/director.h"
#include "easel/ref.h"
#include "easel/store.h"
#include "frontend/HelloWorld.h"
#include "game_bench_setup.h"
#include "minigames/Matching.h"
#include "shell/FirstRunSetup.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::bench::kStep;

struct Window {
    const char* label;
    int width, height;
    easel::ResolutionPolicy policy;
};

const Window kWindows[] = {
    {"640x960", 640, 960, easel::ResolutionPolicy::ShowAllFilled},
    {"1080x2340 whole, bands filled", 1080, 2340, easel::ResolutionPolicy::ShowAllFilled},
    {"1080x2340 whole, bands black", 1080, 2340, easel::ResolutionPolicy::ShowAll},
    {"1080x2340 cropped", 1080, 2340, easel::ResolutionPolicy::NoBorder},
};

// Home after its entrances; Matching once its countdown is over and the pile is in play.
constexpr int kHomeSettleFrames = 4 * 60;
constexpr int kMatchingPlayFrames = 6 * 60;

/// A first run whose daily reward was already shown and whose help cards are off, so no popup covers
/// the screens; `makeScene`'s screen on `window`, run for `frames` frames.
void showOn(const Window& window, easel::Scene* (*makeScene)(), int frames) {
    curlwick::bench::setUpGameOnce();
    easel::Store& store = easel::Store::instance();
    easel::Clock::instance().setDateOverride("2023-05-10");
    seedFirstRunIfNeeded(store, {10, 4, 2023, 31});
    store.setBoolForKey(StoreKeys::isRewardsOpenToday(10), true);
    store.setBoolForKey(StoreKeys::kMatchingHelp, false);
    easel::Director& director = easel::Director::instance();
    director.reset();
    director.setFrameSize(static_cast<float>(window.width), static_cast<float>(window.height));
    director.setDesignResolutionSize(320, 480, window.policy);
    director.runWithScene(makeScene());
    curlwick::bench::runFrames(frames);
}

void measureWholeFrames(benchmark::State& state, easel::Scene* (*makeScene)(), int settleFrames) {
    const Window& window = kWindows[state.range(0)];
    showOn(window, makeScene, settleFrames);
    for (auto _ : state) easel::Director::instance().drawFrame(kStep);
    state.SetLabel(window.label);
    easel::Director::instance().reset();
}

void BM_HomeFrameByWindow(benchmark::State& state) {
    measureWholeFrames(state, &HelloWorld::scene, kHomeSettleFrames);
}
BENCHMARK(BM_HomeFrameByWindow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_MatchingFrameByWindow(benchmark::State& state) {
    measureWholeFrames(state, &Matching::scene, kMatchingPlayFrames);
}
BENCHMARK(BM_MatchingFrameByWindow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
