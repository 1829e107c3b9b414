// Per-frame cost of the spa on a 640 x 960 framebuffer in its two busiest moments: rubbing the
// shampoo in (foam bubbles and water drops animating, a move event per frame over the hair) and
// blowing the dryer (its air particles restarted at every move). Each is measured as the whole frame
// (touch, scheduler, actions, particles and drawing), the update alone (touch, scheduler, actions,
// particles) and the drawing alone (the same scene with the game's time paused).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/scene.h"
#include "easel/scheduler.h"
#include "easel/store.h"
#include "easel/touch.h"
#include "framebuffer_memcpy.h"
#include "game_bench_setup.h"
#include "shell/DesignGrid.h"
#include "shell/ScreenDirectory.h"

namespace {

using curlwick::bench::kStep;
using curlwick::bench::reportMemcpyRatio;

void setUpGame() {
    curlwick::bench::setUpGameOnce();
}

using curlwick::bench::runFrames;

/// One event of finger 0 at a design point, then one frame.
void touch(easel::TouchPhase phase, easel::Vec2 design) {
    easel::Director::instance().getTouchDispatcher().dispatch(
        phase, {{0, DesignGrid::current().point(design.x, design.y)}});
    runFrames(1);
}

/// The spa with the shampoo poured and every foam bubble rubbed in, the finger still on the hair.
void showRubbing() {
    touch(easel::TouchPhase::Began, {120, 212});
    touch(easel::TouchPhase::Ended, {120, 212});
    runFrames(80);
    touch(easel::TouchPhase::Began, {130, 212});
    for (easel::Vec2 pour : {easel::Vec2{245, 348}, easel::Vec2{319, 740}, easel::Vec2{543, 370}}) {
        touch(easel::TouchPhase::Moved, pour);
        runFrames(60);
    }
    touch(easel::TouchPhase::Ended, {543, 370});
    runFrames(80);
    touch(easel::TouchPhase::Began, {216, 315});
    for (easel::Vec2 bubble :
         {easel::Vec2{200, 413}, easel::Vec2{201, 535}, easel::Vec2{226, 685}, easel::Vec2{271, 772},
          easel::Vec2{484, 488}, easel::Vec2{494, 378}, easel::Vec2{486, 658}, easel::Vec2{432, 774}})
        touch(easel::TouchPhase::Moved, bubble);
}

/// The dryer in hand, blowing on the right of the hair.
void showDrying() {
    touch(easel::TouchPhase::Began, {608, 169});
    touch(easel::TouchPhase::Moved, {500, 600});
    runFrames(60);
}

enum class Measure { Frame, Update, Draw };

/// Opens the spa, lets its panel settle, brings it to `moment`, then measures frames in which the
/// finger moves between `a` and `b`.
void measure(benchmark::State& state, void (*moment)(), easel::Vec2 a, easel::Vec2 b, Measure what) {
    setUpGame();
    easel::Director& director = easel::Director::instance();
    director.reset();
    director.runWithScene(ScreenDirectory::sceneFor(ScreenName::kSpa));
    runFrames(180);
    moment();
    const DesignGrid grid = DesignGrid::current();
    easel::TouchDispatcher& touches = director.getTouchDispatcher();
    if (what == Measure::Draw) {
        director.pause();  // time stands still and each frame is drawn whole
        director.setRedrawsOnlyChanges(false);
    }
    bool atA = false;
    for (auto _ : state) {
        const easel::Vec2 at = atA ? b : a;
        atA = !atA;
        if (what != Measure::Draw) touches.dispatch(easel::TouchPhase::Moved, {{0, grid.point(at.x, at.y)}});
        if (what == Measure::Update) {
            director.getScheduler().update(kStep);
            easel::AutoreleasePool::current().drain();
        } else {
            director.drawFrame(kStep);
        }
    }
    if (what != Measure::Update) reportMemcpyRatio(state);
    director.setRedrawsOnlyChanges(true);
    director.resume();
    director.reset();
}

constexpr easel::Vec2 kHairLeft{210, 500};
constexpr easel::Vec2 kHairRight{480, 560};
constexpr easel::Vec2 kDryerRight{500, 600};
constexpr easel::Vec2 kDryerRightLower{520, 560};

void BM_SpaRubbingFrame(benchmark::State& state) {
    measure(state, &showRubbing, kHairLeft, kHairRight, Measure::Frame);
}
BENCHMARK(BM_SpaRubbingFrame)->Unit(benchmark::kMillisecond);

void BM_SpaRubbingUpdate(benchmark::State& state) {
    measure(state, &showRubbing, kHairLeft, kHairRight, Measure::Update);
}
BENCHMARK(BM_SpaRubbingUpdate)->Unit(benchmark::kMicrosecond);

void BM_SpaRubbingDraw(benchmark::State& state) {
    measure(state, &showRubbing, kHairLeft, kHairRight, Measure::Draw);
}
BENCHMARK(BM_SpaRubbingDraw)->Unit(benchmark::kMillisecond);

void BM_SpaDryerFrame(benchmark::State& state) {
    measure(state, &showDrying, kDryerRight, kDryerRightLower, Measure::Frame);
}
BENCHMARK(BM_SpaDryerFrame)->Unit(benchmark::kMillisecond);

void BM_SpaDryerUpdate(benchmark::State& state) {
    measure(state, &showDrying, kDryerRight, kDryerRightLower, Measure::Update);
}
BENCHMARK(BM_SpaDryerUpdate)->Unit(benchmark::kMicrosecond);

void BM_SpaDryerDraw(benchmark::State& state) {
    measure(state, &showDrying, kDryerRight, kDryerRightLower, Measure::Draw);
}
BENCHMARK(BM_SpaDryerDraw)->Unit(benchmark::kMillisecond);

}  // namespace
