// Cost of the engine core per frame: a scheduler tick, an action-manager step, a scene-graph walk and
// a touch event, each over a typical-to-busy screen's number of nodes.

#include <benchmark/benchmark.h>

#include "easel/actions.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/renderer.h"
#include "easel/scene.h"
#include "easel/scheduler.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "easel/touch.h"

namespace {

using namespace easel;

// Measures four hot paths of the engine in isolation, driving each subsystem directly instead of
// asking the director for whole frames. The sprite benchmarks share one scene builder, load its
// nodes with timers or actions where needed, then time only the loop over `state`. The scheduler
// and action manager belong to the singleton director, so every benchmark must end with `tearDown`
// or its work would carry over into the next run.
constexpr float kStep = 1.0f / 60;

/// Accepts every draw call and does nothing, so a walk measures the tree alone.
class NullRenderer : public Renderer {
  public:
    void beginFrame(int, int, const AffineTransform&) override {}
    void beginTarget(Texture2D&, const AffineTransform&) override {}
    void endTarget() override {}
    const Image& framePixels() override { return frame_; }
    void clear(const Color4F&) override {}
    // Marking the transform as used keeps the compiler from discarding the matrix work that the
    // walk exists to measure.
    void drawQuad(const TexturedQuad& quad) override { benchmark::DoNotOptimize(quad.toWorld); }
    void drawSolidRect(const Rect&, const AffineTransform&, const Color4F&, BlendFunc) override {}
    void drawPolygon(const Vec2*, int, const Color4F&, float, const Color4F&) override {}
    void drawSegment(const Vec2&, const Vec2&, float, const Color4F&) override {}
    void drawCircle(const Vec2&, float, bool, const Color4F&) override {}

  private:
    // `framePixels` returns a reference, so the empty image has to live as long as the renderer.
    Image frame_;
};

/// A running scene holding `count` sprites in rows of ten groups.
RefPtr<Scene> sceneOfSprites(int count) {
    RefPtr<Scene> scene = Scene::create();
    Texture2D* texture = Texture2D::createWithImage(Image(16, 16));
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        // The grid is 32 columns wide at a 10 point pitch: sprite 40 lands at (80, 10), since 40 %
        // 32 = 8 and 40 / 32 = 1.
        sprite->setPosition(static_cast<float>(i % 32) * 10, static_cast<float>(i / 32) * 10);
        sprite->setRotation(static_cast<float>(i));
        // Z-orders cycle through 0, 1 and 2, so neighbours in creation order differ in depth.
        scene->addChild(sprite, i % 3);
    }
    // Entered by hand because no director runs this scene; `tearDown` makes the matching `onExit`
    // call.
    scene->onEnter();
    return scene;
}

void tearDown(Scene* scene) {
    scene->onExit();
    scene->cleanup();
    Director::instance().reset();
}

void BM_SchedulerTick(benchmark::State& state) {
    LogBuffer::instance().setEchoToStderr(false);
    RefPtr<Scene> scene = sceneOfSprites(static_cast<int>(state.range(0)));
    int calls = 0;
    for (Node* node : scene->getChildren()) {
        // At 1/60 s a step, a 0.5 s timer comes due about every 30 ticks, so most ticks only
        // advance it, while the update callback runs on each one. The lambda holds `calls` by
        // reference and must not fire after this function returns.
        node->schedule([&calls](float) { ++calls; }, "timer", 0.5f);
        node->scheduleUpdate();
    }
    Scheduler& scheduler = Director::instance().getScheduler();
    for (auto _ : state) scheduler.update(kStep);
    benchmark::DoNotOptimize(calls);
    // One item is one node for one tick, which makes the rates for 50 and 500 nodes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    tearDown(scene.get());
}
BENCHMARK(BM_SchedulerTick)->Arg(50)->Arg(500);

void BM_ActionStep(benchmark::State& state) {
    LogBuffer::instance().setEchoToStderr(false);
    RefPtr<Scene> scene = sceneOfSprites(static_cast<int>(state.range(0)));
    for (Node* node : scene->getChildren()) {
        // The two moves cancel out, so a node is back where it started after 2 s, or about 120
        // steps, and positions don't drift however many iterations run.
        node->runAction(
            RepeatForever::create(Sequence::create(MoveBy::create(1, {10, 0}), MoveBy::create(1, {-10, 0}))));
    }
    ActionManager& actions = Director::instance().getActionManager();
    for (auto _ : state) actions.update(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    tearDown(scene.get());
}
BENCHMARK(BM_ActionStep)->Arg(50)->Arg(500);

void BM_SceneVisit(benchmark::State& state) {
    LogBuffer::instance().setEchoToStderr(false);
    RefPtr<Scene> scene = sceneOfSprites(static_cast<int>(state.range(0)));
    NullRenderer renderer;
    for (auto _ : state) scene->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    tearDown(scene.get());
}
BENCHMARK(BM_SceneVisit)->Arg(50)->Arg(500);

/// Counts the touches it is sent.
class CountingLayer : public Layer {
  public:
    static CountingLayer* create() { return createAutoreleased<CountingLayer>(); }
    void onTouchesBegan(const TouchSet& touches) override { received += touches.size(); }
    void onTouchesMoved(const TouchSet& touches) override { received += touches.size(); }
    void onTouchesEnded(const TouchSet& touches) override { received += touches.size(); }
    size_t received = 0;
};

void BM_TouchGesture(benchmark::State& state) {
    LogBuffer::instance().setEchoToStderr(false);
    RefPtr<Scene> scene = Scene::create();
    scene->onEnter();
    for (int i = 0; i < state.range(0); ++i) {
        CountingLayer* layer = CountingLayer::create();
        scene->addChild(layer);
        layer->setTouchEnabled(true);
    }
    TouchDispatcher& touches = Director::instance().getTouchDispatcher();
    // One tap with a short drag: began, ten moves, ended.
    for (auto _ : state) {
        touches.dispatch(TouchPhase::Began, {{1, {10, 10}}});
        for (int i = 0; i < 10; ++i)
            touches.dispatch(TouchPhase::Moved, {{1, {10.0f + static_cast<float>(i), 10}}});
        // The last move reached x = 19, so the touch ends one point further on. The reported time
        // covers all twelve dispatches, not a single event.
        touches.dispatch(TouchPhase::Ended, {{1, {20, 10}}});
    }
    tearDown(scene.get());
}
BENCHMARK(BM_TouchGesture)->Arg(3)->Arg(20);

}  // namespace
