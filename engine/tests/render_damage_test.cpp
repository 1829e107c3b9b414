// Redrawing only what changed: for each kind of change to a scene, the next frame redraws where the
// node was and is, nothing beyond it, and leaves the same picture as a whole redraw. A
// frame where nothing changed redraws nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../src/render/frame_record.h"
#include "easel/director.h"
#include "easel/label_ttf.h"
#include "easel/particle_system.h"
#include "easel/random.h"
#include "easel/render_texture.h"
#include "easel/renderer.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "named_case_printer.h"
#include "node_test_support.h"
#include "render_test_support.h"

namespace easel {
namespace {

using easel::testing::PrintTo;

constexpr int kWide = 320, kHigh = 480;

struct Stage;

struct DamageCase {
    const char* name;
    std::function<void(Stage&)> change;
    /// The node whose place before and after bounds the redraw; null: only "not everything" is checked.
    std::function<Node*(Stage&)> watched;
    /// What the scene is like before its first frames, when not as built.
    std::function<void(Stage&)> prepare = nullptr;
    /// Whether the node's picture shows out to the edges of its box (a label's text does not, and only
    /// where it shows is redrawn).
    bool showsToItsEdges = true;
    /// Where the change shows when that is not one node's box (a particle system's particles); an empty
    /// rectangle where nothing shows.
    std::function<PixelRect(Stage&)> place = nullptr;
};

/// An opaque background, two overlapping sprites, a label, a particle system and a canvas.
struct Stage {
    Scene* scene = Scene::create();
    RefPtr<Texture2D> backdrop = testing::solidTexture(16, 16, 0xff204060);
    RefPtr<Texture2D> red = testing::solidTexture(10, 10, 0xffff0000);
    RefPtr<Texture2D> green = testing::solidTexture(12, 8, 0xc000c000);
    Sprite* sprite = nullptr;
    Sprite* neighbour = nullptr;
    Node* holder = Node::create();
    LabelTTF* label = nullptr;
    ParticleSystem* sparks = nullptr;
    RenderTexture* canvas = RenderTexture::create(40, 40);
    RefPtr<Sprite> extra{Sprite::createWithTexture(red.get())};  // not in the scene until added

    Stage() {
        Random::instance().seed(11);  // the same sparks on every run, so that a failure can be replayed
        Sprite* background = Sprite::createWithTexture(backdrop.get());
        background->setPosition(kWide / 2.0f, kHigh / 2.0f);
        background->setScale(kWide / 16.0f, kHigh / 16.0f);
        scene->addChild(background);
        sprite = Sprite::createWithTexture(red.get());
        sprite->setPosition(70, 90);
        scene->addChild(sprite, 2);
        neighbour = Sprite::createWithTexture(green.get());
        neighbour->setPosition(74, 92);
        scene->addChild(neighbour, 3);
        holder->setPosition(200, 40);
        scene->addChild(holder, 2);
        label = LabelTTF::create("Hello", "Test Sans", 20);
        label->setPosition(160, 400);
        scene->addChild(label, 2);
        ParticleConfig config;
        config.totalParticles = 40;
        config.duration = -1;
        config.emissionRate = 120;  // two a frame
        config.life = 1;
        config.startSize = 6;
        config.endSize = ParticleConfig::kStartSizeEqualToEndSize;
        config.speed = 30;
        config.angleVar = 180;
        config.startColor = config.endColor = {1, 1, 1, 1};
        sparks = ParticleSystem::createWithConfig(config, red.get());
        sparks->setPosition(250, 250);
        sparks->stopSystem();
        scene->addChild(sparks, 2);
        canvas->setPosition(100, 300);
        scene->addChild(canvas, 2);
    }
};

/// The node's box in frame pixels (y down), one pixel wider each way for the bilinear edge.
PixelRect pixelsOf(const Node& node) {
    const Rect world = node.getParent()->getNodeToWorldTransform().applyToRect(node.getBoundingBox());
    const int left = static_cast<int>(std::floor(world.minX())) - 1;
    const int top = kHigh - static_cast<int>(std::ceil(world.maxY())) - 1;
    return {left, top, static_cast<int>(std::ceil(world.maxX())) - left + 1,
            kHigh - static_cast<int>(std::floor(world.minY())) + 1 - top};
}

/// Whether every pixel of `inner` lies in one of `rects`.
bool covered(const PixelRect& inner, const std::vector<PixelRect>& rects) {
    for (int y = std::max(inner.y, 0); y < std::min(inner.y + inner.height, kHigh); ++y)
        for (int x = std::max(inner.x, 0); x < std::min(inner.x + inner.width, kWide); ++x)
            if (std::none_of(rects.begin(), rects.end(), [x, y](const PixelRect& r) {
                    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                }))
                return false;
    return true;
}

/// The frame pixels the sparks' particles reach in the frame (they neither spin nor scale with the
/// system): each particle's square and the half texel around it that bilinear sampling blends into,
/// which shows in the frame even for a particle just beyond its edge.
PixelRect particlesOf(Stage& s) {
    int left = kWide, top = kHigh, right = 0, bottom = 0;
    for (const Particle& particle : s.sparks->getParticles()) {
        const Vec2 centre = particle.birthOrigin + particle.position;
        const float half = particle.size / 2 * (1 + 1.0f / static_cast<float>(s.red->getPixelsWide()));
        const int x0 = std::max(static_cast<int>(std::floor(centre.x - half)), 0);
        const int x1 = std::min(static_cast<int>(std::ceil(centre.x + half)), kWide);
        const int y0 = std::max(kHigh - static_cast<int>(std::ceil(centre.y + half)), 0);
        const int y1 = std::min(kHigh - static_cast<int>(std::floor(centre.y - half)), kHigh);
        if (x0 >= x1 || y0 >= y1) continue;  // outside the frame
        left = std::min(left, x0), right = std::max(right, x1);
        top = std::min(top, y0), bottom = std::max(bottom, y1);
    }
    if (left >= right) return {};
    return {left, top, right - left, bottom - top};
}

/// Forty sparks standing still, scattered over 200 x 200 points with gaps between them.
void stillSparks(Stage& s) {
    s.sparks->setSpeed(0);
    s.sparks->setLife(100);
    s.sparks->setPosVar({100, 100});
    s.sparks->resetSystem();
    s.sparks->update(1);  // fills the pool at once
}

std::vector<uint32_t> pixelsOf(const Image& image) {
    return {image.pixels(), image.pixels() + static_cast<size_t>(image.width()) * image.height()};
}

class DamageTest : public testing::DirectorWithFontsTest, public ::testing::WithParamInterface<DamageCase> {
  protected:
    static std::vector<PixelRect> changes() {
        std::vector<PixelRect> rects;
        EXPECT_TRUE(Director::instance().getRenderer().lastFrameChanges(rects));
        return rects;
    }
    /// The running scene drawn whole by a renderer of its own.
    static std::vector<uint32_t> wholeRedraw(Scene& scene) {
        const std::unique_ptr<Renderer> renderer = createPixmanRenderer();
        renderer->setRedrawsOnlyChanges(false);
        renderer->beginFrame(kWide, kHigh, testing::yUpView(kHigh));
        renderer->clear({0, 0, 0, 1});
        scene.visit(*renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        renderer->endTarget();
        return pixelsOf(renderer->framePixels());
    }
};

TEST_P(DamageTest, RedrawsWhereTheNodeWasAndIsAndDrawsWhatAWholeRedrawDraws) {
    Stage stage;
    const DamageCase& c = GetParam();
    if (c.prepare) c.prepare(stage);
    Director& director = Director::instance();
    director.runWithScene(stage.scene);
    runFrames(3);  // the textures' visible parts are measured on their second frame
    EXPECT_TRUE(changes().empty()) << "a frame where nothing changed redraws nothing";

    // Held here so that a case which removes the node can still ask where it was.
    const RefPtr<Node> watched = c.watched ? c.watched(stage) : nullptr;
    auto placeNow = [&]() -> PixelRect {
        if (c.place) return c.place(stage);
        return watched && watched->isVisible() && watched->getParent() ? pixelsOf(*watched) : PixelRect{};
    };
    const PixelRect before = placeNow();
    c.change(stage);
    runFrames(1);
    const std::vector<PixelRect> rects = changes();
    ASSERT_FALSE(rects.empty()) << "the change was not redrawn";
    EXPECT_EQ(pixelsOf(director.getFramebuffer()), wholeRedraw(*stage.scene));

    const PixelRect everything{0, 0, kWide, kHigh};
    EXPECT_FALSE(covered(everything, rects)) << "the whole frame was redrawn";
    if (!watched && !c.place) return;
    std::vector<PixelRect> places;
    if (!before.empty()) places.push_back(before);
    if (const PixelRect after = placeNow(); !after.empty()) places.push_back(after);
    if (c.showsToItsEdges) {
        for (const PixelRect& place : places) {
            EXPECT_TRUE(covered(place, rects)) << "a place of the node was not redrawn";
        }
    }
    // Nothing redrawn beyond where the node was or is (and the pixel its bilinear edge may reach).
    std::vector<PixelRect> reached;
    for (const PixelRect& place : places)
        reached.push_back({place.x - 1, place.y - 1, place.width + 2, place.height + 2});
    for (const PixelRect& rect : rects)
        EXPECT_TRUE(covered(rect, reached))
            << "the pixels at " << rect.x << ", " << rect.y << " (" << rect.width << " x " << rect.height
            << ") were redrawn though nothing changed there";
}

Node* theSprite(Stage& s) {
    return s.sprite;
}

/// Gives the sprite a 120 × 120 picture, with a 100 × 120 one over its right part and the green
/// neighbour: where the picture above draws opaque, what lies below need not be drawn, and everywhere
/// else it must be. `cover` sets the picture above up.
std::function<void(Stage&)> halfCoveredBy(void (*cover)(Sprite&)) {
    return [cover](Stage& s) {
        s.sprite->setTexture(testing::solidTexture(120, 120, 0xffff0000).get());  // 10 to 130 across
        Sprite* top = Sprite::createWithTexture(testing::solidTexture(100, 120, 0xff3060a0).get());
        top->setPosition(130, 90);  // 80 to 180 across
        cover(*top);
        s.scene->addChild(top, 4);
    };
}

void fadeTheSprite(Stage& s) {
    s.sprite->setOpacity(90);
}
void asItIs(Sprite&) {}
void seeThrough(Sprite& top) {
    top.setTexture(testing::solidTexture(100, 120, 0xe0306090).get());
}
void tinted(Sprite& top) {
    top.setColor({255, 128, 0});
}
void faded(Sprite& top) {
    top.setOpacity(254);
}
void additive(Sprite& top) {
    top.setBlendFunc(BlendFunc::ADDITIVE);
}
void rotated(Sprite& top) {
    top.setRotation(30);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DamageTest,
    ::testing::Values(DamageCase{"Move", [](Stage& s) { s.sprite->setPosition(140, 150); }, theSprite},
                      DamageCase{"Scale", [](Stage& s) { s.sprite->setScale(3); }, theSprite},
                      DamageCase{"Rotate", [](Stage& s) { s.sprite->setRotation(30); }, theSprite},
                      DamageCase{"Fade", [](Stage& s) { s.sprite->setOpacity(90); }, theSprite},
                      DamageCase{"Hide", [](Stage& s) { s.sprite->setVisible(false); }, theSprite},
                      DamageCase{"Show", [](Stage& s) { s.sprite->setVisible(true); }, theSprite,
                                 [](Stage& s) { s.sprite->setVisible(false); }},
                      DamageCase{"Add", [](Stage& s) { s.holder->addChild(s.extra.get()); },
                                 [](Stage& s) -> Node* { return s.extra.get(); }},
                      DamageCase{"Reparent",
                                 [](Stage& s) {
                                     RefPtr<Node> kept(s.sprite);
                                     s.sprite->removeFromParentAndCleanup(false);
                                     s.holder->addChild(s.sprite);
                                 },
                                 theSprite},
                      DamageCase{"ZOrder", [](Stage& s) { s.sprite->setLocalZOrder(5); }, theSprite},
                      DamageCase{"TextureSwap", [](Stage& s) { s.sprite->setTexture(s.green.get()); },
                                 theSprite},
                      DamageCase{"LabelText", [](Stage& s) { s.label->setString("Hi"); },
                                 [](Stage& s) -> Node* { return s.label; }, nullptr, false},
                      DamageCase{"Remove", [](Stage& s) { s.sprite->removeFromParent(); }, theSprite},
                      // A system redraws about each of its particles where it was and is (not the gaps
                      // between them).
                      DamageCase{"ParticlesStart", [](Stage& s) { s.sparks->resetSystem(); }, nullptr,
                                 nullptr, false, particlesOf},
                      DamageCase{"ParticlesRunning",
                                 [](Stage& s) {
                                     s.sparks->setGravity({0, -3000});
                                 },
                                 nullptr, stillSparks, false, particlesOf},
                      DamageCase{"ParticlesEnding",
                                 [](Stage& s) {
                                     s.sparks->stopSystem();
                                     s.sparks->update(200);
                                 },
                                 nullptr, stillSparks, false, particlesOf},
                      DamageCase{"PaintingIntoARenderTexture",
                                 [](Stage& s) {
                                     Sprite* brush = Sprite::createWithTexture(s.red.get());
                                     brush->setPosition(20, 20);
                                     s.canvas->begin();
                                     s.canvas->visit(brush);
                                     s.canvas->end();
                                 },
                                 [](Stage& s) -> Node* { return s.canvas->getSprite(); }},
                      // In part under a picture above: only what an opaque one covers is left out.
                      DamageCase{"HalfUnderOpaque", fadeTheSprite, theSprite, halfCoveredBy(asItIs), false},
                      DamageCase{"UnderSeeThrough", fadeTheSprite, theSprite, halfCoveredBy(seeThrough)},
                      DamageCase{"UnderTinted", fadeTheSprite, theSprite, halfCoveredBy(tinted)},
                      DamageCase{"UnderFaded", fadeTheSprite, theSprite, halfCoveredBy(faded)},
                      DamageCase{"UnderAdditive", fadeTheSprite, theSprite, halfCoveredBy(additive)},
                      DamageCase{"UnderRotatedOpaque", fadeTheSprite, theSprite, halfCoveredBy(rotated)}),
    easel::testing::CaseName());

TEST_F(DamageTest, ParticlesThatStopAreRedrawnUntilTheLastHasGone) {
    Stage stage;
    Director::instance().runWithScene(stage.scene);
    stage.sparks->resetSystem();
    runFrames(30);
    EXPECT_FALSE(changes().empty()) << "running particles redraw every frame";
    stage.sparks->stopSystem();
    runFrames(1);
    EXPECT_FALSE(changes().empty()) << "the particles that are left still move";
    runFrames(90);  // every particle has lived its second
    runFrames(1);
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(pixelsOf(Director::instance().getFramebuffer()), wholeRedraw(*stage.scene));
}

TEST_F(DamageTest, APictureWobblingOverAStillStageDrawsWhatAWholeRedrawDrawsWhileTheStageChangesBelow) {
    Stage stage;
    Director::instance().runWithScene(stage.scene);
    runFrames(3);
    // The top sprite turns every frame; now and then something beneath it changes too, or the
    // label above the still part, or the canvas is painted into.
    for (int frame = 0; frame < 14; ++frame) {
        stage.neighbour->setRotation(static_cast<float>(frame * 7));
        if (frame == 5) stage.sprite->setPosition(90, 100);
        if (frame == 9) stage.label->setString("Hi");
        if (frame == 11) stage.sprite->setOpacity(120);
        runFrames(1);
        ASSERT_EQ(pixelsOf(Director::instance().getFramebuffer()), wholeRedraw(*stage.scene))
            << "frame " << frame;
    }
}

TEST_F(DamageTest, APicturePulsingOverAStillOneAboveATwinklingStarRedrawsThePulseAndTheStarAlone) {
    Stage stage;
    Sprite* star = Sprite::createWithTexture(stage.red.get());
    star->setPosition(20, 20);
    stage.scene->addChild(star, 1);
    Sprite* still = Sprite::createWithTexture(stage.green.get());
    still->setPosition(200, 300);
    still->setScale(150.0f / 12, 150.0f / 8);
    stage.scene->addChild(still, 2);
    Sprite* pulse = Sprite::createWithTexture(stage.red.get());
    pulse->setPosition(200, 300);
    stage.scene->addChild(pulse, 6);
    Director& director = Director::instance();
    director.runWithScene(stage.scene);
    const Renderer& renderer = director.getRenderer();
    for (int frame = 0; frame < 12; ++frame) {
        star->setRotation(static_cast<float>(frame * 9));
        pulse->setScale(10 + 0.1f * static_cast<float>(frame));
        const uint64_t callsBefore = renderer.drawCalls();
        runFrames(1);
        ASSERT_EQ(pixelsOf(director.getFramebuffer()), wholeRedraw(*stage.scene)) << "frame " << frame;
        // Once kept, the still picture lies in the backdrop: each frame draws the star and the pulse.
        if (frame >= 8) {
            EXPECT_EQ(renderer.drawCalls() - callsBefore, 2u) << "frame " << frame;
        }
    }
}

TEST_F(DamageTest, AChangeHiddenUnderOpaquePicturesSideBySideRedrawsNothingAndOneShowingRedrawsWhatShows) {
    Stage stage;
    stage.sprite->setTexture(testing::solidTexture(80, 80, 0xffff0000).get());  // 30 to 110 across
    const RefPtr<Texture2D> cover = testing::solidTexture(50, 120, 0xff3060a0);
    for (float x : {46.0f, 94.0f}) {  // 21 to 71 and 69 to 119 across, 30 to 150 up, at whole pixels
        Sprite* top = Sprite::createWithTexture(cover.get());
        top->setPosition(x, 90);
        stage.scene->addChild(top, 4);
    }
    Director& director = Director::instance();
    director.runWithScene(stage.scene);
    runFrames(3);
    stage.sprite->setOpacity(90);
    const uint64_t callsBefore = director.getRenderer().drawCalls();
    runFrames(1);
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(director.getRenderer().drawCalls(), callsBefore);
    EXPECT_EQ(pixelsOf(director.getFramebuffer()), wholeRedraw(*stage.scene));

    stage.sprite->setPosition(70, 160);  // 120 to 200 up: shows above the covers
    runFrames(1);
    const std::vector<PixelRect> rects = changes();
    EXPECT_TRUE(covered({30, kHigh - 200, 80, 50}, rects)) << "where it shows now";
    EXPECT_FALSE(covered({30, kHigh - 140, 80, 1}, rects)) << "under the covers";
    EXPECT_EQ(pixelsOf(director.getFramebuffer()), wholeRedraw(*stage.scene));
}

TEST_F(DamageTest, PaintingADotIntoALargeCanvasRedrawsOnlyAroundTheDot) {
    Stage stage;
    RenderTexture* canvas = RenderTexture::create(300, 400);
    canvas->setPosition(160, 240);
    stage.scene->addChild(canvas, 4);
    Director::instance().runWithScene(stage.scene);
    runFrames(3);
    auto paintDot = [&](Vec2 at) {
        Sprite* brush = Sprite::createWithTexture(stage.red.get());
        brush->setPosition(at);
        canvas->begin();
        canvas->visit(brush);
        canvas->end();
    };
    paintDot({40, 60});  // the first stroke shows the canvas, all of it
    runFrames(1);
    paintDot({150, 200});
    paintDot({160, 205});  // two strokes before one frame
    runFrames(1);
    int redrawn = 0;
    for (const PixelRect& rect : changes()) redrawn += rect.width * rect.height;
    EXPECT_LE(redrawn, 4 * 32 * 32) << "more than the tiles around the dots";
    EXPECT_EQ(pixelsOf(Director::instance().getFramebuffer()), wholeRedraw(*stage.scene));
    // Pixels replaced outside drawing: the whole canvas is redrawn.
    Image cleared(canvas->getSprite()->getTexture()->getPixelsWide(),
                  canvas->getSprite()->getTexture()->getPixelsHigh());
    canvas->replacePixels(std::move(cleared));
    runFrames(1);
    EXPECT_EQ(pixelsOf(Director::instance().getFramebuffer()), wholeRedraw(*stage.scene));
}

TEST_F(DamageTest, AMostlyTransparentPictureIsRedrawnOnlyAroundWhatShows) {
    // 96 x 96 texels, of which only the 4 x 4 in the middle show.
    std::vector<uint32_t> texels(96 * 96, 0);
    for (int y = 46; y < 50; ++y)
        for (int x = 46; x < 50; ++x) texels[y * 96 + x] = 0xffffffff;
    const RefPtr<Texture2D> texture = testing::textureFrom(96, 96, texels);
    Stage stage;
    Sprite* picture = Sprite::createWithTexture(texture.get());
    picture->setPosition(96, 240);  // the middle on a tile corner: the dot spans four tiles
    stage.scene->addChild(picture, 4);
    Director::instance().runWithScene(stage.scene);
    runFrames(3);
    picture->setPosition(224, 240);
    runFrames(1);
    int redrawn = 0;
    for (const PixelRect& rect : changes()) redrawn += rect.width * rect.height;
    EXPECT_LE(redrawn, 2 * 4 * 32 * 32) << "more than the tiles around the dot before and after";
    EXPECT_EQ(pixelsOf(Director::instance().getFramebuffer()), wholeRedraw(*stage.scene));
}

/// The parts of `areas` as CoverSplit cuts them from the first `end` commands of `record`, ordered by
/// place.
std::vector<std::pair<PixelRect, size_t>> splitParts(const render::FrameRecord& record,
                                                     std::vector<PixelRect> areas, size_t end = SIZE_MAX) {
    render::CoverSplit split;
    std::vector<render::ReplayPart> parts;
    split.split(record, areas, end, parts);
    std::vector<std::pair<PixelRect, size_t>> out;
    for (const render::ReplayPart& part : parts) out.push_back({part.box, part.first});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.y, a.first.x) < std::tie(b.first.y, b.first.x);
    });
    return out;
}

TEST(CoverSplitTest, EachPartStartsFromTheTopCommandWhoseOpaqueBoxHoldsItAndSmallCutsAreNotMade) {
    render::FrameRecord record;
    auto command = [&record](PixelRect replaces) {
        render::FrameCommand c;
        c.kind = render::FrameCommand::Kind::Quad;
        c.bounds = {0, 0, 200, 200};
        c.replaces = replaces;
        record.commands.push_back(c);
    };
    command({0, 0, 200, 200});    // the clear
    command({10, 10, 110, 110});  // 10 to 120 across and down
    command({});                  // see-through
    command({80, 20, 110, 120});  // 80 to 190 across, 20 to 140 down
    command({15, 15, 10, 10});    // reaches 25 pixels of the area: not worth a cut
    using Parts = std::vector<std::pair<PixelRect, size_t>>;
    EXPECT_EQ(splitParts(record, {{20, 20, 120, 80}, {185, 185, 10, 10}}),
              (Parts{{{20, 20, 60, 80}, 1}, {{80, 20, 60, 80}, 3}, {{185, 185, 10, 10}, 0}}));
    EXPECT_EQ(splitParts(record, {{20, 20, 120, 80}}, 3),
              (Parts{{{20, 20, 100, 80}, 1}, {{120, 20, 20, 80}, 0}}))
        << "commands from the end on are left out";
}

}  // namespace
}  // namespace easel
