// Per-frame cost of the hair styling scene (character 1) on a 640 x 960 framebuffer: the scene at
// rest, a finger drawing a stroke (the brush stamped into the 768 x 1024 trail canvas on every move)
// and a finger spraying (can and mist following it). "Frame" is the touch event, the scheduler,
// the actions and the drawing; "Update" the same without drawing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/scene.h"
#include "easel/scheduler.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "easel/touch.h"
#include "framebuffer_memcpy.h"
#include "game_bench_setup.h"
#include "hair/HairDesigns.h"
#include "shell/GameGlobals.h"

namespace {

using curlwick::bench::kStep;
using curlwick::bench::reportMemcpyRatio;
constexpr int kSettleFrames = 3 * 60;
// A finger travels about 8 points per frame while drawing.
constexpr float kMovePerFrame = 8;

easel::Vec2 design(float x, float y) {
    return {x * 320 / 768, y * 480 / 1024};
}

easel::Vec2 centre(const easel::Node* node) {
    const easel::Rect box = node->getBoundingBox();
    return {box.midX(), box.midY()};
}

void setUpGame() {
    curlwick::bench::setUpGameOnce();
}

using curlwick::bench::runFrames;

void touch(easel::TouchPhase phase, easel::Vec2 at) {
    easel::Director::instance().getTouchDispatcher().dispatch(phase, {{0, at}});
}

HairDesign1* showSettled() {
    setUpGame();
    easel::Director& director = easel::Director::instance();
    director.reset();
    GameGlobals::resetAll();
    director.runWithScene(HairDesign1::scene());
    runFrames(kSettleFrames);
    return dynamic_cast<HairDesign1*>(director.getRunningScene()->getChildren().front());
}

/// A finger on the first stroke, moving up and down the corridor between dots 1 and 2.
struct StrokeFinger {
    explicit StrokeFinger(HairDesign1* scene)
        : top(centre(scene->getDot(1))), bottom(centre(scene->getDot(2))) {
        touch(easel::TouchPhase::Began, top);
        touch(easel::TouchPhase::Moved, top);
    }
    void move() {
        const float span = top.distance(bottom);
        travelled += kMovePerFrame;
        const float t = std::fmod(travelled, 2 * span) / span;  // 0..2: down, then back up
        touch(easel::TouchPhase::Moved, top + (bottom - top) * (t <= 1 ? t : 2 - t));
    }
    easel::Vec2 top, bottom;
    float travelled = 0;
};

/// A finger holding the spray can beside the hair (so the spray never finishes).
struct SprayFinger {
    explicit SprayFinger(HairDesign1* scene) {
        scene->runStep("Hair_Comb18");
        runFrames(2 * 60);
        const easel::Vec2 band = centre(scene->getBandButton());
        touch(easel::TouchPhase::Began, band);
        touch(easel::TouchPhase::Moved, design(247, 303));
        touch(easel::TouchPhase::Ended, design(247, 303));
        runFrames(60);
        touch(easel::TouchPhase::Began, centre(scene->getSprayButton()));
    }
    void move() {
        flip = !flip;
        touch(easel::TouchPhase::Moved, design(flip ? 90 : 110, 900));
    }
    bool flip = false;
};

template <class Finger>
void measure(benchmark::State& state, bool draw) {
    HairDesign1* scene = showSettled();
    Finger finger(scene);
    easel::Director& director = easel::Director::instance();
    for (auto _ : state) {
        finger.move();
        if (draw) {
            director.drawFrame(kStep);
        } else {
            director.getScheduler().update(kStep);
            easel::AutoreleasePool::current().drain();
        }
    }
    state.counters["hairDesignFlag"] = scene->hairDesignFlag();
    if (draw) reportMemcpyRatio(state);
    director.reset();
}

struct NoFinger {
    explicit NoFinger(HairDesign1*) {}
    void move() {}
};

void BM_HairStylingFrame(benchmark::State& state) {
    measure<NoFinger>(state, true);
}
BENCHMARK(BM_HairStylingFrame)->Unit(benchmark::kMillisecond);
void BM_HairStylingUpdate(benchmark::State& state) {
    measure<NoFinger>(state, false);
}
BENCHMARK(BM_HairStylingUpdate)->Unit(benchmark::kMicrosecond);
void BM_HairStrokeFrame(benchmark::State& state) {
    measure<StrokeFinger>(state, true);
}
BENCHMARK(BM_HairStrokeFrame)->Unit(benchmark::kMillisecond);
void BM_HairStrokeUpdate(benchmark::State& state) {
    measure<StrokeFinger>(state, false);
}
BENCHMARK(BM_HairStrokeUpdate)->Unit(benchmark::kMicrosecond);
void BM_HairSprayFrame(benchmark::State& state) {
    measure<SprayFinger>(state, true);
}
BENCHMARK(BM_HairSprayFrame)->Unit(benchmark::kMillisecond);
void BM_HairSprayUpdate(benchmark::State& state) {
    measure<SprayFinger>(state, false);
}
BENCHMARK(BM_HairSprayUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
