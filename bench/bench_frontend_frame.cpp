// Per-frame cost of the home screen (HelloWorld) and character selection (LevelScreen) on a 640 x 960
// framebuffer, once their intro animations have settled: the whole frame (scheduler, actions and
// drawing) with the CPU renderer and with the GLES one, and the update alone. Both screens read six
// store keys per frame for the first-try badge and refresh the coin counter. A headless minute on the
// home screen, drawing no frame, is measured in game seconds per wall-clock second.
// The portrait colouring screen adds a fast drag (a two-colour stroke moving 20 points a frame: 21
// stamps into each of its two drawing surfaces, then the frame) with the heap allocations of those
// frames counted, and the snapshot capture (drawing the scene into a picture and writing the PNG).
// Matching's 56 physics boxes are measured twice: in their first two seconds, while they fall and
// push each other into a pile, and mid-game, with a tap every half second removing a group and
// dropping its boxes back in. There the update (physics included) and the drawing are measured apart.
// Boo Slide, the balloon shooter and Shoot the Jelly are measured mid-play, with a player's touch
// every few frames: the update, the whole frame and the drawing alone.
// Sum On and the bicycle ride are measured the same way: boxes tapped round the board, or lane
// changes while the obstacles the ride never removes pile up ahead.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <tuple>

#include "easel/clock.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/gles_renderer.h"
#include "easel/image.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/ref.h"
#include "easel/render_texture.h"
#include "easel/renderer.h"
#include "easel/scene.h"
#include "easel/scheduler.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "easel/touch.h"
#include "framebuffer_memcpy.h"
#include "frontend/Gallery.h"
#include "frontend/HelloWorld.h"
#include "frontend/LevelScreen.h"
#include "frontend/LookGallery.h"
#include "game_bench_setup.h"
#include "heap_counter.h"
#include "minigames/AddBox.h"
#include "minigames/Bicycle_Playarea.h"
#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/Matching.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "minigames/SumOn_Playarea.h"
#include "portrait/Design_Portrait.h"
#include "portrait/PaintUndo.h"
#include "shell/FirstRunSetup.h"
#include "shell/GameGlobals.h"
#include "shell/SnapshotCapture.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::bench::kStep;
using curlwick::bench::reportMemcpyRatio;
// Long enough for every entrance, pop and title wobble of both screens to finish.
constexpr int kSettleFrames = 4 * 60;

// A first-run store in a fresh folder, a fixed date whose daily reward was already shown (so no
// popup covers the home screen), and a 640 x 960 frame on the 320 x 480 design size.
void setUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    curlwick::bench::setUpGameOnce();
    easel::Store& store = easel::Store::instance();
    easel::Clock::instance().setDateOverride("2023-05-10");
    seedFirstRunIfNeeded(store, {10, 4, 2023, 31});
    store.setBoolForKey(StoreKeys::isRewardsOpenToday(10), true);
    RemainingMinigameToPlay = store.getIntegerForKey(StoreKeys::kRemainingMinigameToPlay);
}

// Runs `makeScene`'s screen until its intro has settled.
void showSettled(easel::Scene* (*makeScene)()) {
    setUpGame();
    easel::Director& director = easel::Director::instance();
    director.reset();
    director.runWithScene(makeScene());
    for (int i = 0; i < kSettleFrames; ++i) director.drawFrame(kStep);
}

/// Times whole frames; `finish` waits until a frame is really drawn (a GPU works behind the calls).
void measureFrames(
    benchmark::State& state, easel::Scene* (*makeScene)(), void (*finish)() = [] {}) {
    showSettled(makeScene);
    easel::Director& director = easel::Director::instance();
    finish();
    const uint64_t drawCallsBefore = director.getRenderer().drawCalls();
    for (auto _ : state) {
        director.drawFrame(kStep);
        finish();
    }
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(director.getRenderer().drawCalls() - drawCallsBefore) /
        static_cast<double>(state.iterations());
    reportMemcpyRatio(state);
    director.reset();
}

/// The same frames drawn by the GLES renderer in an offscreen context (Mesa's llvmpipe without a GPU,
/// whose threads do the drawing: these run on wall-clock time).
void measureGlesFrames(benchmark::State& state, easel::Scene* (*makeScene)()) {
    static std::string whyNot;
    static const std::unique_ptr<easel::OffscreenGlContext> context =
        easel::OffscreenGlContext::create(whyNot);
    std::unique_ptr<easel::GlesRenderer> renderer =
        context ? easel::GlesRenderer::create(easel::GlesFrame::Offscreen, whyNot) : nullptr;
    if (!renderer) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    easel::Director::instance().setRenderer(std::move(renderer));
    measureFrames(state, makeScene, [] { glFinish(); });
    easel::Director::instance().setRenderer(easel::createPixmanRenderer());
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

void BM_HomeFrameGles(benchmark::State& state) {
    measureGlesFrames(state, &HelloWorld::scene);
}
BENCHMARK(BM_HomeFrameGles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CharacterSelectionFrameGles(benchmark::State& state) {
    measureGlesFrames(state, &LevelScreen::scene);
}
BENCHMARK(BM_CharacterSelectionFrameGles)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A minute of play on the home screen as a headless script runs it: every frame updates, none draws.
void BM_HomeHeadlessMinute(benchmark::State& state) {
    constexpr int kMinuteOfFrames = 60 * 60;
    easel::Director& director = easel::Director::instance();
    director.setDrawsEveryFrame(false);
    showSettled(&HelloWorld::scene);
    for (auto _ : state)
        for (int i = 0; i < kMinuteOfFrames; ++i) director.drawFrame(kStep);
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director.reset();
    director.setDrawsEveryFrame(true);
}
BENCHMARK(BM_HomeHeadlessMinute)->Unit(benchmark::kMillisecond);

void BM_HomeUpdate(benchmark::State& state) {
    measureUpdates(state, &HelloWorld::scene);
}
BENCHMARK(BM_HomeUpdate)->Unit(benchmark::kMicrosecond);

void BM_CharacterSelectionUpdate(benchmark::State& state) {
    measureUpdates(state, &LevelScreen::scene);
}
BENCHMARK(BM_CharacterSelectionUpdate)->Unit(benchmark::kMicrosecond);

/// The portrait screen, settled, with the two-colour pen in colour 11 (a core and a glow stamp at
/// every point of a stroke).
Design_Portrait* showPortraitWithTwoColourPen() {
    showSettled(&Design_Portrait::scene);
    easel::Scene* scene = easel::Director::instance().getRunningScene();
    auto* portrait = static_cast<Design_Portrait*>(scene->getChildren().front());
    easel::MenuItem* colour = easel::MenuItem::create();
    colour->setTag(4011);
    portrait->TwoColor_Color_Menu_Method(colour);
    for (int i = 0; i < 2 * 60; ++i) easel::Director::instance().drawFrame(kStep);
    return portrait;
}

void BM_PortraitFastDrag(benchmark::State& state) {
    showPortraitWithTwoColourPen();
    easel::Director& director = easel::Director::instance();
    easel::TouchDispatcher& touches = director.getTouchDispatcher();
    constexpr float kStride = 20;  // points per frame: 21 stamps per surface
    float x = 60;
    touches.dispatch(easel::TouchPhase::Began, {{0, {x, 240}}});
    auto dragFrame = [&] {
        x = x >= 240 ? 60 : x + kStride;
        touches.dispatch(easel::TouchPhase::Moved, {{0, {x, 240 + (x - 60) / 4}}});
        director.drawFrame(kStep);
    };
    for (int i = 0; i < 20; ++i) dragFrame();  // warms the texture views
    // Allocations per frame of a drag, of a frame without touches and of the touch event alone: the
    // stamping itself accounts for the first minus the other two.
    constexpr int kCountedFrames = 20;
    auto allocationsPerFrame = [](const auto& step) {
        const long before = heapAllocations.load();
        for (int i = 0; i < kCountedFrames; ++i) step();
        return static_cast<double>(heapAllocations.load() - before) / kCountedFrames;
    };
    const double dragAllocations = allocationsPerFrame(dragFrame);
    const double idleAllocations = allocationsPerFrame([&] { director.drawFrame(kStep); });
    const double touchAllocations = allocationsPerFrame([&] {
        touches.dispatch(easel::TouchPhase::Moved, {{0, {x, 240}}});
    });
    for (auto _ : state) dragFrame();
    reportMemcpyRatio(state);
    touches.dispatch(easel::TouchPhase::Ended, {{0, {x, 240}}});
    // -1 when the allocator cannot be counted (sanitizer builds).
    state.counters["allocs_per_frame"] = EASEL_BENCH_COUNTS_MALLOC ? dragAllocations : -1;
    state.counters["idle_allocs_per_frame"] = EASEL_BENCH_COUNTS_MALLOC ? idleAllocations : -1;
    state.counters["touch_allocs_per_event"] = EASEL_BENCH_COUNTS_MALLOC ? touchAllocations : -1;
    director.reset();
}
BENCHMARK(BM_PortraitFastDrag)->Unit(benchmark::kMillisecond);

// What undo adds to a frame of the fast drag above: the tiles each of its 21 stamps per surface covers
// are looked up and, the first time a stroke reaches them, copied. A new stroke starts every sweep of
// the drag, so new tiles are copied all the time. Given in framebuffer memcpys per frame.
void BM_PortraitUndoRecording(benchmark::State& state) {
    Design_Portrait* portrait = showPortraitWithTwoColourPen();
    easel::Sprite* brush = portrait->getMainBrush();
    easel::RenderTexture* surfaces[] = {portrait->getGlowLayer(), portrait->getPaintLayer()};
    PaintUndo undo;
    constexpr float kStride = 20;
    float x = 60;
    for (auto _ : state) {
        if (x >= 240) {
            x = 60;
            undo.startStep();
        }
        for (int stamp = 0; stamp <= static_cast<int>(kStride); ++stamp) {
            const float along = x + static_cast<float>(stamp);
            brush->setPosition(along, 240 + (along - 60) / 4);
            for (easel::RenderTexture* surface : surfaces)
                undo.willDraw(surface, surface->pixelBoundsAsShown(brush));
        }
        x += kStride;
    }
    reportMemcpyRatio(state);
    state.counters["kept_MB"] = static_cast<double>(undo.bytesKept()) / (1 << 20);
    easel::Director::instance().reset();
}
BENCHMARK(BM_PortraitUndoRecording)->Unit(benchmark::kMicrosecond);

// The gallery full of looks: sixty 640 x 960 pictures, nine thumbnails on the page. The thumbnails
// are made when the screen opens (during the settling frames), so a frame only draws them.
void BM_GalleryFrameWithSixtyLooks(benchmark::State& state) {
    setUpGame();
    if (LookGallery::list().size() < LookGallery::kMaxLooks) {
        easel::Image picture(640, 960);
        std::fill(picture.pixels(), picture.pixels() + 640 * 960, 0xffcc6699u);
        const std::string path = SnapshotCapture::path();
        if (!picture.savePngFile(path)) state.SkipWithError("no picture to keep");
        for (size_t i = 0; i < LookGallery::kMaxLooks; ++i) LookGallery::add(path);
    }
    measureFrames(state, &Gallery::scene);
}
BENCHMARK(BM_GalleryFrameWithSixtyLooks)->Unit(benchmark::kMillisecond);

void BM_PortraitIdleFrame(benchmark::State& state) {
    measureFrames(state, &Design_Portrait::scene);
}
BENCHMARK(BM_PortraitIdleFrame)->Unit(benchmark::kMillisecond);

void BM_PortraitCapture(benchmark::State& state) {
    Design_Portrait* portrait = showPortraitWithTwoColourPen();
    for (auto _ : state) {
        if (!SnapshotCapture::capture(portrait, {})) state.SkipWithError("the snapshot was not written");
        easel::AutoreleasePool::current().drain();
    }
    easel::Director::instance().reset();
}
BENCHMARK(BM_PortraitCapture)->Unit(benchmark::kMillisecond);
// Matching: the pile falls for its first two seconds; play starts after the 4 s countdown.
constexpr int kSettlingFrames = 2 * 60;
constexpr int kPlayStartFrames = 5 * 60;
// Mid-game runs well inside the 60 s clock, then starts a fresh game.
constexpr int kMidGameFrames = 30 * 60;
constexpr int kTapEveryFrames = 30;

/// One frame: the scheduler alone (`updateOnly`), or a whole frame with drawing.
void advanceFrame(bool updateOnly) {
    easel::Director& director = easel::Director::instance();
    if (updateOnly) {
        director.getScheduler().update(kStep);
        easel::AutoreleasePool::current().drain();
    } else {
        director.drawFrame(kStep);
    }
}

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
        advanceFrame(updateOnly);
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
    if (!updateOnly) reportMemcpyRatio(state);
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

/// Drawing alone: the director's time stands still, so each frame draws the mid-game pile whole (it
/// would redraw nothing, as nothing changes).
void BM_MatchingMidGameDraw(benchmark::State& state) {
    MatchingRun run(state, true);
    for (int i = 0; i < kTapEveryFrames * 4; ++i) run.step(false);
    easel::Director& director = easel::Director::instance();
    director.pause();
    director.setRedrawsOnlyChanges(false);
    for (auto _ : state) director.drawFrame(kStep);
    reportMemcpyRatio(state);
    director.setRedrawsOnlyChanges(true);
    director.resume();
    director.reset();
}
BENCHMARK(BM_MatchingMidGameDraw)->Unit(benchmark::kMillisecond);

// Boo Slide, the balloon shooter and Shoot the Jelly in play: a player's touch every few frames (a
// swipe round the board, taps that sweep over the balloons, a shot at the lowest jelly), the game
// restarted outside the timing when it ends or its window of frames is used up.
constexpr int kMiniGamePlayFrames = 40 * 60;
constexpr int kMiniGameTouchEvery = 36;

void dispatchTouch(easel::TouchPhase phase, easel::Vec2 at) {
    easel::Director::instance().getTouchDispatcher().dispatch(phase, {{0, at}});
}

void tapAt(easel::Vec2 at) {
    dispatchTouch(easel::TouchPhase::Began, at);
    dispatchTouch(easel::TouchPhase::Ended, at);
}

void swipeRound(Boo_Slide*, int n) {
    constexpr std::array<easel::Vec2, 4> kMoves = {{{0, 60}, {60, 0}, {0, -60}, {-60, 0}}};
    const easel::Vec2 from{160, 240};
    dispatchTouch(easel::TouchPhase::Began, from);
    dispatchTouch(easel::TouchPhase::Moved, from + kMoves[static_cast<size_t>(n % 4)]);
    dispatchTouch(easel::TouchPhase::Ended, from + kMoves[static_cast<size_t>(n % 4)]);
}

void sweepOverBalloons(Bubblel_Shooter*, int n) {
    constexpr std::array<easel::Vec2, 6> kAims = {
        {{200, 200}, {250, 250}, {280, 200}, {220, 300}, {300, 300}, {180, 250}}};
    tapAt(kAims[static_cast<size_t>(n) % kAims.size()]);
}

void shootLowestJelly(ShootTheJelly_Playarea* game, int) {
    const easel::Sprite* lowest = nullptr;
    for (const easel::Sprite* jelly : game->getJellies())
        if (!lowest || jelly->getPositionY() < lowest->getPositionY()) lowest = jelly;
    if (!lowest) return;
    // Along the line from the girl to the jelly, low enough to fire.
    const easel::Vec2 girl{160, 96};
    const easel::Vec2 toward = lowest->getPosition() - girl;
    tapAt(girl + toward * std::min(1.0f, (380 - girl.y) / std::max(toward.y, 1.0f)));
}

void tapSumOnBoxes(SumOn_Playarea* game, int n) {
    // Box after box round the board: some taps add up, some overshoot, some clear and deal new boards.
    game->tapAt(game->getBox(n % game->getBoard().count())->getPosition());
}

void changeLanes(Bicycle_Playarea* game, int n) {
    n % 4 < 2 ? game->laneUp() : game->laneDown();
}

template <class Game>
class MiniGamePlay {
  public:
    using Player = void (*)(Game*, int);
    MiniGamePlay(benchmark::State& state, Player player) : state_(state), player_(player) { restart(); }

    void step(bool updateOnly) {
        // Sum On goes on in a new scene when a board is empty: the game is always the one on screen.
        game_ = running();
        if (frame_ == kMiniGamePlayFrames || !game_ || game_->getStage() != MiniGameLayer::Stage::Playing) {
            state_.PauseTiming();
            restart();
            state_.ResumeTiming();
        }
        if (frame_ % kMiniGameTouchEvery == 0) player_(game_, touches_++);
        advanceFrame(updateOnly);
        ++frame_;
    }

  private:
    static Game* running() {
        easel::Scene* scene = easel::Director::instance().getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Game*>(scene->getChildren().front())
                                                      : nullptr;
    }

    void restart() {
        setUpGame();
        // Each visit deals a fresh board at a full clock.
        easel::Store::instance().setBoolForKey(StoreKeys::kIsRestartSumGame, false);
        easel::Director& director = easel::Director::instance();
        director.reset();
        easel::Scene* scene = Game::scene();
        game_ = static_cast<Game*>(scene->getChildren().front());
        director.runWithScene(scene);
        // The first frame puts the scene on screen; then past the countdown and a few seconds into play
        // so pieces are out, without drawing (a short update-only run restarts often).
        director.drawFrame(kStep);
        for (int i = 0; i < kPlayStartFrames + 3 * 60; ++i) advanceFrame(true);
        frame_ = 0;
    }

    benchmark::State& state_;
    Player player_;
    Game* game_ = nullptr;
    int frame_ = 0;
    int touches_ = 0;
};

enum class Measure { Update, Frame, Draw };

template <class Game>
void measurePlay(benchmark::State& state, typename MiniGamePlay<Game>::Player player, Measure measure) {
    MiniGamePlay<Game> run(state, player);
    easel::Director& director = easel::Director::instance();
    if (measure == Measure::Draw) {
        // Time stands still: each frame draws the game as it is mid-play, whole.
        director.pause();
        director.setRedrawsOnlyChanges(false);
        for (auto _ : state) director.drawFrame(kStep);
        director.setRedrawsOnlyChanges(true);
        director.resume();
    } else {
        for (auto _ : state) run.step(measure == Measure::Update);
    }
    if (measure != Measure::Update) reportMemcpyRatio(state);
    director.reset();
}

/// BM_<name>Update, BM_<name>Frame and BM_<name>Draw for one game and its player.
template <class Game>
bool registerPlay(const std::string& name, typename MiniGamePlay<Game>::Player player) {
    for (auto [suffix, measure, unit] : {std::tuple{"Update", Measure::Update, benchmark::kMicrosecond},
                                         std::tuple{"Frame", Measure::Frame, benchmark::kMillisecond},
                                         std::tuple{"Draw", Measure::Draw, benchmark::kMillisecond}}) {
        benchmark::RegisterBenchmark(("BM_" + name + suffix).c_str(), [player,
                                                                       measure](benchmark::State& state) {
            measurePlay<Game>(state, player, measure);
        })->Unit(unit);
    }
    return true;
}

const bool kPlayRegistered = registerPlay<Boo_Slide>("BooSlide", &swipeRound) &&
                             registerPlay<Bubblel_Shooter>("BalloonShooter", &sweepOverBalloons) &&
                             registerPlay<ShootTheJelly_Playarea>("ShootTheJelly", &shootLowestJelly) &&
                             registerPlay<SumOn_Playarea>("SumOn", &tapSumOnBoxes) &&
                             registerPlay<Bicycle_Playarea>("Bicycle", &changeLanes);

}  // namespace
