// Director: the no-border view fit and coordinate conversion, scene changes at the start of the next
// frame with their lifecycle calls, the scene-change hook, the frame loop's switches and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include "core_test_support.h"
#include "easel/actions.h"
#include "easel/animation.h"
#include "easel/http_client.h"
#include "easel/log.h"
#include "easel/scheduler.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "node_test_support.h"
#include "platform_temp_dir.h"

namespace easel::testing {
namespace {

struct FitCase {
    Size frame;
    float scale;
    Size visibleSize;
    Vec2 visibleOrigin;
};

// Names the case by its frame, as "Frame640x960": ctest shows this in place of the case's index.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << "Frame" << c.frame.width << "x" << c.frame.height;
}

class DirectorFitTest : public DirectorTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(DirectorFitTest, NoBorderScalesByTheLargerRatioAndCropsTheRest) {
    const FitCase& c = GetParam();
    Director& director = Director::instance();
    director.setFrameSize(c.frame.width, c.frame.height);
    director.setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    EXPECT_EQ(director.getWinSize(), Size(320, 480));
    EXPECT_FLOAT_EQ(director.getViewScale().x, c.scale);
    EXPECT_FLOAT_EQ(director.getViewScale().y, c.scale);
    EXPECT_NEAR(director.getVisibleSize().width, c.visibleSize.width, 1e-3);
    EXPECT_NEAR(director.getVisibleSize().height, c.visibleSize.height, 1e-3);
    EXPECT_NEAR(director.getVisibleOrigin().x, c.visibleOrigin.x, 1e-3);
    EXPECT_NEAR(director.getVisibleOrigin().y, c.visibleOrigin.y, 1e-3);

    // The view's top-left pixel is the visible area's top-left point; its bottom-right the opposite.
    const Vec2 topLeft = director.convertToGL({0, 0});
    EXPECT_NEAR(topLeft.x, c.visibleOrigin.x, 1e-3);
    EXPECT_NEAR(topLeft.y, c.visibleOrigin.y + c.visibleSize.height, 1e-3);
    const Vec2 bottomRight = director.convertToGL({c.frame.width, c.frame.height});
    EXPECT_NEAR(bottomRight.x, c.visibleOrigin.x + c.visibleSize.width, 1e-3);
    EXPECT_NEAR(bottomRight.y, c.visibleOrigin.y, 1e-3);
    // What the window shows is the visible part of the design area.
    const Rect view = director.getViewRect();
    EXPECT_NEAR(view.origin.x, c.visibleOrigin.x, 1e-3);
    EXPECT_NEAR(view.origin.y, c.visibleOrigin.y, 1e-3);
    EXPECT_NEAR(view.size.width, c.visibleSize.width, 1e-3);
    EXPECT_NEAR(view.size.height, c.visibleSize.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, DirectorFitTest,
                         ::testing::Values(FitCase{{640, 960}, 2, {320, 480}, {0, 0}},
                                           FitCase{{768, 1024}, 2.4f, {320, 426.6667f}, {0, 26.6667f}},
                                           FitCase{{1080, 1920}, 4, {270, 480}, {25, 0}},
                                           FitCase{{1024, 768}, 3.2f, {320, 240}, {0, 120}}));

struct ShowAllCase {
    Size frame;
    float scale;
    Rect view;  // the point space the window shows
};

void PrintTo(const ShowAllCase& c, std::ostream* out) {
    *out << "Frame" << c.frame.width << "x" << c.frame.height;
}

class DirectorShowAllTest : public DirectorTest, public ::testing::WithParamInterface<ShowAllCase> {};

TEST_P(DirectorShowAllTest, ScalesByTheSmallerRatioAndTheWindowShowsTheDesignAreaWithBandsAround) {
    const ShowAllCase& c = GetParam();
    Director& director = Director::instance();
    director.setFrameSize(c.frame.width, c.frame.height);
    director.setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAllFilled);
    EXPECT_EQ(director.getWinSize(), Size(320, 480));
    EXPECT_EQ(director.getVisibleSize(), Size(320, 480));
    EXPECT_FLOAT_EQ(director.getViewScale().x, c.scale);
    const Rect view = director.getViewRect();
    EXPECT_NEAR(view.origin.x, c.view.origin.x, 1e-3);
    EXPECT_NEAR(view.origin.y, c.view.origin.y, 1e-3);
    EXPECT_NEAR(view.size.width, c.view.size.width, 1e-3);
    EXPECT_NEAR(view.size.height, c.view.size.height, 1e-3);
    // A touch at a window corner reaches the corner of the view, in the band beyond the design area.
    const Vec2 topLeft = director.convertToGL({0, 0});
    EXPECT_NEAR(topLeft.x, view.minX(), 1e-3);
    EXPECT_NEAR(topLeft.y, view.maxY(), 1e-3);
    const Vec2 bottomRight = director.convertToGL({c.frame.width, c.frame.height});
    EXPECT_NEAR(bottomRight.x, view.maxX(), 1e-3);
    EXPECT_NEAR(bottomRight.y, view.minY(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, DirectorShowAllTest,
                         ::testing::Values(ShowAllCase{{640, 960}, 2, {0, 0, 320, 480}},
                                           ShowAllCase{{1080, 2340}, 3.375f, {0, -106.6667f, 320, 693.3333f}},
                                           ShowAllCase{{1536, 2048}, 4.2666667f, {-20, 0, 360, 480}},
                                           ShowAllCase{{1, 1}, 1 / 480.0f, {-80, 0, 480, 480}}));

TEST_F(DirectorTest, BadViewSizesAreLoggedAndKeepTheOldOnes) {
    Director& director = Director::instance();
    LogBuffer::instance().takeNew();
    director.setFrameSize(0, 100);
    director.setFrameSize(-640, 960);
    director.setFrameSize(8193, 960);  // beyond the largest texture a GPU is sure to take
    director.setFrameSize(NAN, 960);
    director.setDesignResolutionSize(NAN, 480, ResolutionPolicy::NoBorder);
    director.setAnimationInterval(-1);
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 6u);
    EXPECT_EQ(director.getFrameSize(), Size(320, 480));
    EXPECT_EQ(director.getWinSize(), Size(320, 480));
    EXPECT_GT(director.getAnimationInterval(), 0);
}

class SceneFlowTest : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        Director::instance().setFrameSize(8, 12);  // little to draw
    }
    SceneProbe* scene(const std::string& name) {
        SceneProbe* scene = SceneProbe::create(name, events_);
        scene->scheduleUpdate();
        return scene;
    }
    /// Events of one frame, without the updates (checked separately).
    EventList frameEvents() {
        events_.clear();
        runFrames(1);
        EventList changes;
        for (const std::string& event : events_) {
            if (event.find(":update") == std::string::npos) changes.push_back(event);
        }
        return changes;
    }
    bool updatedLastFrame(const std::string& name) const {
        return std::find(events_.begin(), events_.end(), name + ":update") != events_.end();
    }
    EventList events_;
};

TEST_F(SceneFlowTest, ReplaceTakesEffectAtTheStartOfTheNextFrame) {
    Director& director = Director::instance();
    SceneProbe* first = scene("first");
    director.runWithScene(first);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(frameEvents(), EventList{"first:enter"});
    EXPECT_TRUE(updatedLastFrame("first"));

    SceneProbe* second = scene("second");
    director.replaceScene(second);
    EXPECT_EQ(director.getRunningScene(), first);  // the rest of the handler still sees the old scene
    EXPECT_EQ(frameEvents(), (EventList{"first:exit", "first:cleanup", "second:enter"}));
    EXPECT_EQ(director.getRunningScene(), second);
    EXPECT_FALSE(updatedLastFrame("first"));
    EXPECT_TRUE(updatedLastFrame("second"));
    EXPECT_EQ(director.getSceneStack(), std::vector<Scene*>{second});
}

// Images only a scene that left showed leave the texture cache once it is gone (replaced, or popped
// off the stack); the ones the new scene shows stay, and a scene on the stack keeps its own.
TEST_F(SceneFlowTest, TexturesOfASceneThatLeftLeaveTheCache) {
    Director& director = Director::instance();
    TextureCache& cache = TextureCache::instance();
    const std::string a = std::string(EASEL_TEST_DATA_DIR) + "/text/page a.png";
    const std::string b = std::string(EASEL_TEST_DATA_DIR) + "/text/page_b.png";
    auto showing = [&](const std::string& image) {
        SceneProbe* probe = scene(image);
        probe->addChild(Sprite::create(image));
        return probe;
    };
    director.runWithScene(showing(a));
    runFrames(1);
    director.replaceScene(showing(b));
    runFrames(1);
    EXPECT_EQ(cache.getTextureForKey(a), nullptr) << "the replaced scene's image";
    EXPECT_NE(cache.getTextureForKey(b), nullptr) << "the running scene's image";

    director.pushScene(showing(a));
    runFrames(1);
    EXPECT_NE(cache.getTextureForKey(b), nullptr) << "the scene underneath still shows it";
    director.popScene();
    runFrames(1);
    EXPECT_EQ(cache.getTextureForKey(a), nullptr) << "the popped scene's image";
    EXPECT_NE(cache.getTextureForKey(b), nullptr);
}

// Pictures a running screen stops showing stay cached only within a bound (16 MB: six 4 MB pictures
// shown one after another leave the oldest out), and an animation's frames made from files let their
// pictures go with the scene that played it.
TEST_F(SceneFlowTest, PicturesAScreenStopsShowingAreBoundedAndAnimationFramesGoWithTheirScene) {
    Director& director = Director::instance();
    TextureCache& cache = TextureCache::instance();
    TempDir folder;
    std::vector<std::string> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(folder.file("step" + std::to_string(i) + ".png"));
        Image picture(1024, 1024);
        std::fill_n(picture.pixels(), 1024 * 1024, 0xff000000u + static_cast<uint32_t>(i));
        ASSERT_TRUE(picture.savePngFile(pictures.back()));
    }
    SceneProbe* styling = scene("styling");
    Sprite* hair = Sprite::create(pictures[0]);
    styling->addChild(hair);
    director.runWithScene(styling);
    runFrames(1);
    for (int i = 1; i < 6; ++i) {
        hair->setTexture(pictures[static_cast<size_t>(i)]);
        runFrames(1);
    }
    EXPECT_EQ(cache.getTextureForKey(pictures[0]), nullptr) << "the oldest picture no longer shown";
    for (int i = 1; i < 6; ++i)
        EXPECT_NE(cache.getTextureForKey(pictures[static_cast<size_t>(i)]), nullptr) << i;

    Animation* frames = Animation::create();
    frames->addSpriteFrameWithFile(pictures[0]);
    frames->addSpriteFrameWithFile(pictures[1]);
    frames->setDelayPerUnit(kStep);
    hair->runAction(Animate::create(frames));
    runFrames(4);
    director.replaceScene(scene("next"));
    runFrames(1);
    for (const std::string& picture : pictures)
        EXPECT_EQ(cache.getTextureForKey(picture), nullptr) << picture;
}

TEST_F(SceneFlowTest, PushCoversTheSceneAndPopBringsItBack) {
    Director& director = Director::instance();
    SceneProbe* base = scene("base");
    director.runWithScene(base);
    runFrames(1);

    SceneProbe* game = scene("game");
    director.pushScene(game);
    EXPECT_EQ(frameEvents(), (EventList{"base:exit", "game:enter"}));
    EXPECT_FALSE(updatedLastFrame("base"));  // the covered scene's per-frame callbacks stop
    EXPECT_EQ(director.getSceneStack(), (std::vector<Scene*>{base, game}));
    runFrames(3);
    EXPECT_FALSE(updatedLastFrame("base"));

    director.popScene();
    EXPECT_EQ(director.getRunningScene(), game);
    EXPECT_EQ(frameEvents(), (EventList{"game:exit", "game:cleanup", "base:enter"}));
    EXPECT_TRUE(updatedLastFrame("base"));
    EXPECT_FALSE(updatedLastFrame("game"));

    LogBuffer::instance().takeNew();
    director.popScene();  // the last scene stays
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u);
    runFrames(1);
    EXPECT_EQ(director.getRunningScene(), base);
}

TEST_F(SceneFlowTest, AScenePushedAndPoppedWithinOneFrameNeverRunsAndIsCleanedUp) {
    Director& director = Director::instance();
    SceneProbe* base = scene("base");
    director.runWithScene(base);
    runFrames(1);
    SceneProbe* brief = scene("brief");
    RefPtr<Scene> watch(brief);
    events_.clear();
    director.pushScene(brief);
    director.popScene();
    EXPECT_EQ(events_, EventList{"brief:cleanup"});
    EXPECT_TRUE(frameEvents().empty());
    EXPECT_EQ(director.getRunningScene(), base);
    EXPECT_EQ(brief->referenceCount(), 1u);  // only ours: nothing scheduled keeps it alive
}

TEST_F(SceneFlowTest, SceneChangeHookSeesTheIncomingSceneAsNextOnReplaceAndPush) {
    Director& director = Director::instance();
    std::vector<std::string> calls;
    director.setSceneChangeHook([&](const SceneChange& change) {
        const bool push = change.kind == SceneChange::Kind::Push;
        calls.push_back(std::string(push ? "push " : "replace ") +
                        static_cast<SceneProbe*>(change.incoming)->name() + " over " +
                        static_cast<SceneProbe*>(change.outgoing)->name() + " stack " +
                        std::to_string(change.stack.size()));
        // What the screen fit does: a replace resets the outgoing scene; both squeeze the incoming one.
        if (!push) change.outgoing->setScaleY(1.0f);
        change.incoming->setScaleY(0.9f);
        EXPECT_EQ(director.getRunningScene(), change.outgoing);
    });
    SceneProbe* first = scene("first");
    director.runWithScene(first);  // the first scene is not a change
    runFrames(1);
    SceneProbe* second = scene("second");
    director.replaceScene(second);
    runFrames(1);
    SceneProbe* game = scene("game");
    director.pushScene(game);
    runFrames(1);
    director.popScene();  // popping is not a change either
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"replace second over first stack 1",
                                               "push game over second stack 1"}));
    EXPECT_FLOAT_EQ(second->getScaleY(), 0.9f);  // a popped-to scene keeps its scale
}

TEST_F(SceneFlowTest, StoppedAnimationDrawsNothingAndPauseStopsTimeOnly) {
    Director& director = Director::instance();
    director.runWithScene(scene("only"));
    runFrames(1);
    const uint64_t frames = director.getTotalFrames();

    director.stopAnimation();
    events_.clear();
    runFrames(5);
    EXPECT_EQ(director.getTotalFrames(), frames);
    EXPECT_TRUE(events_.empty());
    director.startAnimation();

    director.pause();
    events_.clear();
    runFrames(2);
    EXPECT_EQ(director.getTotalFrames(), frames + 2);
    EXPECT_TRUE(events_.empty());
    director.resume();
    runFrames(1);
    EXPECT_TRUE(updatedLastFrame("only"));
}

TEST_F(SceneFlowTest, TheFrameEndsByDrainingTheAutoreleasePool) {
    Director::instance().runWithScene(scene("only"));
    RefPtr<Node> node = Node::create();
    EXPECT_EQ(node->referenceCount(), 2u);
    runFrames(1);
    EXPECT_EQ(node->referenceCount(), 1u);
}

TEST_F(SceneFlowTest, ResetExitsAndCleansUpEveryScene) {
    Director& director = Director::instance();
    director.runWithScene(scene("base"));
    runFrames(1);
    director.pushScene(scene("top"));
    runFrames(1);
    events_.clear();
    director.reset();
    EXPECT_EQ(events_, (EventList{"top:exit", "top:cleanup", "base:cleanup"}));
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_TRUE(director.getSceneStack().empty());
}

/// Records the view transform each target is begun with, on top of the draw calls.
class ViewRecordingRenderer : public RecordingRenderer {
  public:
    void beginFrame(int width, int height, const AffineTransform& worldToFrame) override {
        targetSize = Size(static_cast<float>(width), static_cast<float>(height));
        views.push_back(worldToFrame);
    }
    Size targetSize;
    std::vector<AffineTransform> views;
};

TEST_F(SceneFlowTest, DrawsTheRunningSceneThroughTheViewTransform) {
    Director& director = Director::instance();
    director.setFrameSize(768, 1024);  // scale 2.4, 64 pixels cropped above and below
    auto owned = std::make_unique<ViewRecordingRenderer>();
    ViewRecordingRenderer* renderer = owned.get();
    director.setRenderer(std::move(owned));

    Scene* root = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(Image(10, 20)));
    sprite->setPosition(100, 200);
    sprite->setFlipX(true);
    sprite->setOpacity(100);
    sprite->setColor(Color3B{1, 2, 3});
    root->addChild(sprite);
    director.runWithScene(root);
    runFrames(1);

    EXPECT_EQ(renderer->targetSize, Size(768, 1024));
    ASSERT_EQ(renderer->views.size(), 1u);
    const AffineTransform& view = renderer->views[0];
    // The design area's top-left corner (0, 480) lands 64 pixels above the frame; y runs down.
    EXPECT_NEAR(view.apply({0, 480}).x, 0, 1e-3);
    EXPECT_NEAR(view.apply({0, 480}).y, -64, 1e-3);
    EXPECT_NEAR(view.apply({320, 0}).x, 768, 1e-3);
    EXPECT_NEAR(view.apply({320, 0}).y, 1088, 1e-3);

    ASSERT_EQ(renderer->quads.size(), 1u);
    const TexturedQuad& quad = renderer->quads[0];
    EXPECT_EQ(quad.source, Rect(0, 0, 10, 20));
    EXPECT_EQ(quad.toWorld, sprite->getNodeToWorldTransform());
    EXPECT_EQ(quad.toWorld.apply({0, 0}), Vec2(95, 190));
    EXPECT_TRUE(quad.flipX);
    EXPECT_EQ(quad.opacity, 100);
    EXPECT_EQ(quad.tint, (Color3B{1, 2, 3}));
    director.reset();
    director.setRenderer(nullptr);
}

TEST_F(SceneFlowTest, DrawsIntoAFramebufferOfTheFrameSize) {
    Director& director = Director::instance();
    director.setFrameSize(40, 120);  // scale 0.25: 80 pixels wide, 20 cropped on each side
    Scene* root = Scene::create();
    // Left 80 points of the design are outside the view; the middle is inside.
    LayerColor* cropped = LayerColor::create(Color4B{255, 0, 0, 255}, 80, 480);
    LayerColor* shown = LayerColor::create(Color4B{0, 0, 255, 255}, 40, 480);
    shown->setPosition(140, 0);
    root->addChild(cropped);
    root->addChild(shown);
    director.runWithScene(root);
    runFrames(1);

    const Image& frame = director.getFramebuffer();
    ASSERT_EQ(frame.width(), 40);
    ASSERT_EQ(frame.height(), 120);
    uint8_t rgba[4];
    frame.rgbaAt(0, 60, rgba);
    EXPECT_EQ(rgba[0], 0) << "the cropped red strip must not show";
    frame.rgbaAt(20, 60, rgba);
    EXPECT_EQ(rgba[2], 255);
    EXPECT_EQ(rgba[0], 0);
}

using Rgba = std::array<uint8_t, 4>;

Rgba rgbaOf(const Image& frame, int x, int y) {
    Rgba rgba{};
    frame.rgbaAt(x, y, rgba.data());
    return rgba;
}

TEST_F(SceneFlowTest, BandsBesideTheDesignAreaContinueTheSceneryButShowNoControlTwice) {
    Director& director = Director::instance();
    // Scale 0.25: the design area is 80 × 120 pixels in the middle of 80 × 200, with 40-pixel bands above
    // and below (160 points each).
    director.setFrameSize(80, 200);
    director.setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAllFilled);
    Scene* root = Scene::create();
    // A wall with a darker floor strip across the bottom, and a button at the bottom edge.
    root->addChild(LayerColor::create(Color4B{200, 0, 0, 255}, 320, 480));
    root->addChild(LayerColor::create(Color4B{0, 200, 0, 255}, 320, 40));
    LayerColor* button = LayerColor::create(Color4B{0, 0, 255, 255}, 40, 40);
    button->setPosition(140, 0);
    root->addChild(button);
    // A piece waiting below the design area to slide in.
    LayerColor* waiting = LayerColor::create(Color4B{255, 255, 0, 255}, 40, 40);
    waiting->setPosition(140, -120);
    root->addChild(waiting);
    director.runWithScene(root);
    runFrames(1);

    const Image& frame = director.getFramebuffer();
    ASSERT_EQ(frame.width(), 80);
    ASSERT_EQ(frame.height(), 200);
    const auto rgbaAt = [&frame](int x, int y) { return rgbaOf(frame, x, y); };
    EXPECT_EQ(rgbaAt(40, 100), (Rgba{200, 0, 0, 255})) << "the design area shows the wall";
    EXPECT_EQ(rgbaAt(40, 2), (Rgba{200, 0, 0, 255})) << "the wall continues up to the window's top";
    EXPECT_EQ(rgbaAt(5, 162), (Rgba{0, 200, 0, 255})) << "the floor continues below the design area";
    EXPECT_EQ(rgbaAt(40, 162), (Rgba{0, 200, 0, 255})) << "the button at the edge is not mirrored";
    EXPECT_EQ(rgbaAt(40, 198), (Rgba{200, 0, 0, 255})) << "past the floor's reflection, the wall's";
    EXPECT_EQ(rgbaAt(40, 157), (Rgba{0, 0, 255, 255})) << "the button itself shows";
    EXPECT_EQ(rgbaAt(40, 185), (Rgba{200, 0, 0, 255})) << "what waits wholly outside stays unseen";
}

// A picture may ask for its edge to be drawn out across a band instead of mirrored, and a window-sized
// overlay that is transparent at the edges (a ring framing a button) is not mirrored at all.
TEST_F(SceneFlowTest, BandsStretchAPicturesEdgeWhereItAsksAndSkipOverlaysClearAtTheEdges) {
    Director& director = Director::instance();
    director.setFrameSize(80, 200);  // as above: the design area in the middle, 40-pixel bands
    director.setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAllFilled);
    // 32 x 48 texels scaled to the design area (a texel is 10 points, 2.5 pixels): a red room whose
    // bottom four rows are a green floor and whose fifth row from the bottom is a dark skirting line.
    constexpr uint32_t kRed = 0xffc80000, kGreen = 0xff00c800, kDark = 0xff202020, kBlue = 0xff0000ff;
    Image room(32, 48);
    for (int y = 0; y < 48; ++y)
        std::fill(room.pixels() + y * 32, room.pixels() + (y + 1) * 32,
                  y >= 44   ? kGreen
                  : y == 43 ? kDark
                            : kRed);
    // The overlay: clear but for a blue bar in the middle, five to eight texels above the bottom.
    Image overlay(32, 48);
    for (int y = 40; y < 43; ++y)
        std::fill(overlay.pixels() + y * 32 + 8, overlay.pixels() + y * 32 + 24, kBlue);
    Scene* root = Scene::create();
    for (Image* image : {&room, &overlay}) {
        Sprite* picture = Sprite::createWithTexture(Texture2D::createWithImage(*image));
        picture->setPosition(160, 240);
        picture->setScale(10);
        if (image == &room) picture->setBandFill({.below = BandFill::Stretch});
        root->addChild(picture);
    }
    director.runWithScene(root);
    runFrames(1);

    const Image& frame = director.getFramebuffer();
    const auto rgbaAt = [&frame](int x, int y) { return rgbaOf(frame, x, y); };
    for (int y : {162, 175, 185, 198})
        EXPECT_EQ(rgbaAt(40, y), (Rgba{0, 200, 0, 255})) << "the floor runs on to the bottom, row " << y;
    EXPECT_EQ(rgbaAt(40, 144), (Rgba{0, 0, 255, 255})) << "the overlay's bar shows where it is";
    EXPECT_EQ(rgbaAt(40, 2), (Rgba{200, 0, 0, 255})) << "above, the room is mirrored as before";
}

// A see-through picture drawn out across the bands (a panel's dim) covers every pixel once: at the design
// edges neither the stretched rows' fade nor the picture's own reaches over the other.
TEST_F(SceneFlowTest, BandsStretchASeeThroughPictureWithoutASeamAtTheEdges) {
    Director& director = Director::instance();
    struct Shape {
        int width, height;   // bands above and below, then beside
        int alongX, alongY;  // the line of pixels checked runs along y, then along x
    };
    for (const Shape shape : {Shape{80, 200, 40, -1}, Shape{200, 120, -1, 60}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        director.setFrameSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
        director.setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAllFilled);
        Image dim(32, 48);
        std::fill(dim.pixels(), dim.pixels() + 32 * 48, 0x59391a4au);  // 35 % dark violet, premultiplied
        Scene* root = Scene::create();
        root->addChild(LayerColor::create(Color4B{200, 240, 220, 255}, 320, 480));
        Sprite* picture = Sprite::createWithTexture(Texture2D::createWithImage(dim));
        picture->setPosition(160, 240);
        picture->setScale(10);  // a texel is 10 points: 2.5 or 2.5 / 1.6 pixels
        picture->setBandFill(
            {.above = BandFill::Stretch, .below = BandFill::Stretch, .beside = BandFill::Stretch});
        root->addChild(picture);
        director.runWithScene(root);
        runFrames(1);

        const Image& frame = director.getFramebuffer();
        const int length = shape.alongX < 0 ? shape.width : shape.height;
        const Rgba middle = shape.alongX < 0 ? rgbaOf(frame, shape.width / 2, shape.alongY)
                                             : rgbaOf(frame, shape.alongX, shape.height / 2);
        for (int i = 0; i < length; ++i) {
            const Rgba seen =
                shape.alongX < 0 ? rgbaOf(frame, i, shape.alongY) : rgbaOf(frame, shape.alongX, i);
            EXPECT_EQ(seen, middle) << "pixel " << i << " of the line across the bands";
        }
    }
}

// The bands keep the scene's order (a piece drawn under the wall stays under it beyond the edge), continue
// a row of tiles that spans an edge only together, and show scenery a screen placed in a band on purpose.
TEST_F(SceneFlowTest, BandsKeepTheScenesOrderContinueRowsOfTilesAndShowSceneryPlacedThere) {
    Director& director = Director::instance();
    director.setFrameSize(80, 200);  // the design area in the middle, 40-pixel (160-point) bands
    director.setDesignResolutionSize(320, 480, ResolutionPolicy::ShowAllFilled);
    constexpr uint32_t kRed = 0xffc80000, kYellow = 0xffffff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;
    Scene* root = Scene::create();
    // A plain picture of `colour` covering `box`, a texel every 5 points (its edges fade within one pixel).
    const auto addPicture = [root](uint32_t colour, const Rect& box, const BandFills& fills) {
        Image image(static_cast<int>(box.size.width / 5), static_cast<int>(box.size.height / 5));
        std::fill(image.pixels(), image.pixels() + image.width() * image.height(), colour);
        Sprite* picture = Sprite::createWithTexture(Texture2D::createWithImage(image));
        picture->setAnchorPoint({0, 0});
        picture->setPosition(box.origin);
        picture->setScale(5);
        picture->setBandFill(fills);
        root->addChild(picture);
    };
    addPicture(kYellow, Rect(140, -40, 40, 80), {});  // under the wall, across the bottom edge
    addPicture(kRed, Rect(0, 0, 320, 480), {});
    // Sky tiles scrolled 60 points along: none of them spans the top edge alone.
    for (float x : {-60.0f, 100.0f, 260.0f}) addPicture(kBlue, Rect(x, 440, 160, 40), {.rowPiece = true});
    addPicture(kWhite, Rect(0, -120, 40, 40), {.shownBeyondDesign = true});
    director.runWithScene(root);
    runFrames(1);

    const Image& frame = director.getFramebuffer();
    const auto rgbaAt = [&frame](int x, int y) { return rgbaOf(frame, x, y); };
    EXPECT_EQ(rgbaAt(40, 165), (Rgba{200, 0, 0, 255})) << "the piece under the wall shows in the band";
    for (int x : {5, 40, 75})
        EXPECT_EQ(rgbaAt(x, 35), (Rgba{0, 0, 255, 255})) << "the row of tiles runs on above, column " << x;
    EXPECT_EQ(rgbaAt(40, 20), (Rgba{200, 0, 0, 255})) << "past the tiles' reflection, the wall's";
    EXPECT_EQ(rgbaAt(5, 185), (Rgba{255, 255, 255, 255})) << "the scenery placed in the band";
}

/// Counts how often it is drawn, and makes an object while drawing as a label makes its texture.
class DrawCounter : public Node {
  public:
    static DrawCounter* create() { return createAutoreleased<DrawCounter>(); }
    void draw(Renderer&, const AffineTransform&, uint8_t, const Color3B&) override {
        ++draws;
        madeWhileDrawing = Node::create();
    }
    int draws = 0;
    RefPtr<Node> madeWhileDrawing;
};

TEST_F(SceneFlowTest, FramesThatSkipDrawingDrawTheLatestOneWhenItsPixelsAreAskedFor) {
    Director& director = Director::instance();
    director.setDrawsEveryFrame(false);
    Scene* root = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B{255, 0, 0, 255});
    DrawCounter* counter = DrawCounter::create();
    root->addChild(layer);
    root->addChild(counter);
    director.runWithScene(root);
    const uint64_t framesBefore = director.getTotalFrames();
    runFrames(3);
    EXPECT_EQ(counter->draws, 0);
    EXPECT_EQ(director.getTotalFrames() - framesBefore, 3u) << "frames run though none is drawn";

    layer->setColor(Color3B{0, 0, 255});
    runFrames(1);
    // A scene change asked for after the frame shows from the next frame on, drawn or not.
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B{0, 255, 0, 255}));
    director.replaceScene(next);
    RefPtr<Node> fromTheGame = Node::create();
    uint8_t rgba[4];
    director.getFramebuffer().rgbaAt(4, 6, rgba);
    EXPECT_EQ(rgba[2], 255) << "the latest frame's colour";
    EXPECT_EQ(rgba[0], 0);
    director.getFramebuffer();
    EXPECT_EQ(counter->draws, 1) << "a frame is drawn once however often it is looked at";
    // What drawing autoreleased is released with it, as at a frame's end; the game's own stays pending.
    EXPECT_EQ(counter->madeWhileDrawing->referenceCount(), 1u);
    EXPECT_EQ(fromTheGame->referenceCount(), 2u);

    director.setDrawsEveryFrame(true);
    runFrames(1);
    director.getFramebuffer().rgbaAt(4, 6, rgba);
    EXPECT_EQ(rgba[1], 255);
}

TEST_F(DirectorTest, ResetDropsAnswersInFlightAndRestoresRealTime) {
    Director& director = Director::instance();
    director.getScheduler().setTimeScale(2);
    int callbacks = 0;
    HttpRequest* request = HttpRequest::create();
    request->setUrl("http://127.0.0.1:1/closed");  // refused at once: the answer is queued quickly
    request->setResponseCallback(nullptr, [&callbacks](HttpClient*, HttpResponse*) { ++callbacks; });
    HttpClient::instance().send(request);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    director.reset();
    HttpClient::instance().dispatchCompletions();
    EXPECT_EQ(callbacks, 0) << "an answer from before the reset reached code after it";
    EXPECT_EQ(director.getScheduler().getTimeScale(), 1.0f);
}

}  // namespace
}  // namespace easel::testing
