// RenderTexture: sizes, where visited nodes land, painting across frames while shown on screen,
// clearing, erasing, read-back orientation and PNG saving.

#include "easel/render_texture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "easel/director.h"
#include "easel/log.h"
#include "easel/renderer.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "node_test_support.h"
#include "render_parity.h"
#include "render_test_support.h"

namespace easel {
namespace {

using testing::hex;

constexpr uint32_t kRed = 0xffff0000;

/// Each case runs with the CPU renderer and with the GLES one.
class RenderTextureTest : public testing::DirectorTest,
                          public ::testing::WithParamInterface<testing::Backend> {
  protected:
    static constexpr int kSide = 8;

    void SetUp() override {
        testing::DirectorTest::SetUp();
        if (const std::string whyNot = testing::useBackend(GetParam()); !whyNot.empty())
            GTEST_SKIP() << whyNot;
        LogBuffer::instance().takeNew();
        canvas = RenderTexture::create(kSide, kSide);
        ASSERT_NE(canvas, nullptr);
        red = testing::solidTexture(2, 2, kRed);
        brush = Sprite::createWithTexture(red.get());
        brush->setAnchorPoint({0, 0});
    }

    void TearDown() override {
        testing::useBackend(testing::Backend::Cpu);
        testing::DirectorTest::TearDown();
    }

    void stamp(Node* node, float x, float y) {
        node->setPosition(x, y);
        canvas->begin();
        canvas->visit(node);
        canvas->end();
    }
    /// Pixel of the upright read-back, (x, y) from the top-left.
    std::string at(int x, int y) const { return hex(canvas->newImage().pixel(x, y)); }
    /// Draws the render texture node (its sprite) the way a frame would into a kSide target.
    Image drawnOnScreen() {
        Renderer& renderer = Director::instance().getRenderer();
        renderer.beginFrame(kSide, kSide, testing::yUpView(kSide));
        renderer.clear({0, 0, 0, 0});
        canvas->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        renderer.endTarget();
        return renderer.framePixels();
    }

    RenderTexture* canvas = nullptr;
    RefPtr<Texture2D> red;
    Sprite* brush = nullptr;
};

TEST_P(RenderTextureTest, PixelSizeFollowsPointsAndScale) {
    EXPECT_EQ(canvas->getTexture()->getPixelsWide(), kSide);
    RenderTexture* sharp = RenderTexture::create(320, 480, 2);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->getTexture()->getPixelsWide(), 640);
    EXPECT_EQ(sharp->getTexture()->getPixelsHigh(), 960);
    EXPECT_FLOAT_EQ(sharp->getSprite()->getScaleX(), 0.5f);
}

TEST_P(RenderTextureTest, EmptyOrOversizedTargetsAreRefusedWithALogLine) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(5000, 10, 2), nullptr);
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 2u);
}

TEST_P(RenderTextureTest, VisitedNodesLandAtTheirWorldPointsAndReadBackUpright) {
    // World (1, 5)-(3, 7) is near the top: rows 1..2 of the upright image.
    stamp(brush, 1, 5);
    EXPECT_EQ(at(1, 1), hex(kRed));
    EXPECT_EQ(at(2, 2), hex(kRed));
    EXPECT_EQ(at(3, 1), "00000000");
    EXPECT_EQ(at(1, 3), "00000000");
}

TEST_P(RenderTextureTest, NodesUseTheirParentsTransform) {
    Node* parent = Node::create();
    parent->setPosition(4, 0);
    parent->addChild(brush);
    stamp(brush, 0, 0);
    EXPECT_EQ(at(4, 7), hex(kRed));
    EXPECT_EQ(at(0, 7), "00000000");
}

// A texture and a brush under one squeezed parent (a screen under the host's fit): drawn as shown, the
// stamp lands on screen where the brush itself would show, and the bounds name its pixels.
TEST_P(RenderTextureTest, DrawnAsShownAStampLandsWhereTheNodeShowsThroughItsParents) {
    Node* squeezed = Node::create();
    squeezed->setScale(1, 0.5f);
    canvas->setPosition(kSide / 2.0f, kSide / 2.0f);
    squeezed->addChild(canvas);
    squeezed->addChild(brush);
    brush->setPosition(0, 4);  // shows at world (0, 2)-(2, 3)
    canvas->begin();
    canvas->visitAsShown(brush);
    canvas->end();
    EXPECT_EQ(canvas->pixelBoundsAsShown(brush), Rect(0, 1, 3, 4))
        << "texture points (0, 4)-(2, 6), a pixel round";
    brush->setVisible(false);

    Renderer& renderer = Director::instance().getRenderer();
    renderer.beginFrame(kSide, kSide, testing::yUpView(kSide));
    renderer.clear({0, 0, 0, 0});
    squeezed->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    renderer.endTarget();
    const Image& frame = renderer.framePixels();
    EXPECT_EQ(hex(frame.pixel(1, 5)), hex(kRed)) << "world (1, 2.5), under the brush";
    EXPECT_EQ(hex(frame.pixel(1, 6)), "00000000");
    EXPECT_EQ(hex(frame.pixel(1, 3)), "00000000");
}

TEST_P(RenderTextureTest, PaintingAcrossFramesShowsUpInTheOnScreenSprite) {
    canvas->setPosition(kSide / 2.0f, kSide / 2.0f);
    stamp(brush, 0, 0);
    EXPECT_EQ(hex(drawnOnScreen().pixel(0, 7)), hex(kRed));
    stamp(brush, 6, 6);  // a later frame paints more while the sprite is shown
    const Image frame = drawnOnScreen();
    EXPECT_EQ(hex(frame.pixel(0, 7)), hex(kRed));
    EXPECT_EQ(hex(frame.pixel(7, 0)), hex(kRed));
}

TEST_P(RenderTextureTest, ClearAndEraseLeaveTransparency) {
    canvas->clear(0, 0, 1, 1);
    EXPECT_EQ(at(5, 5), "ff0000ff");
    brush->setBlendFunc(BlendFunc::ERASE);
    stamp(brush, 0, 0);
    EXPECT_EQ(at(0, 7), "00000000");
    EXPECT_EQ(at(2, 7), "ff0000ff");
    canvas->beginWithClear(1, 1, 1, 0.5f);
    canvas->end();
    EXPECT_EQ(at(0, 7), "80808080");
}

TEST_P(RenderTextureTest, HiddenNodesAndStrayCallsDrawNothing) {
    brush->setVisible(false);
    stamp(brush, 0, 0);
    EXPECT_EQ(at(0, 7), "00000000");
    canvas->visit(brush);  // outside begin/end
    canvas->end();
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 2u);
}

TEST_P(RenderTextureTest, StrayEndLeavesTheOuterTargetInPlace) {
    Renderer& renderer = Director::instance().getRenderer();
    renderer.beginFrame(kSide, kSide, testing::yUpView(kSide));
    canvas->end();
    renderer.clear({1, 0, 0, 1});
    renderer.endTarget();
    EXPECT_EQ(hex(renderer.framePixels().pixel(3, 3)), hex(kRed));
}

TEST_P(RenderTextureTest, SavesAPngWithAlpha) {
    stamp(brush, 0, 0);
    const std::string path = testing::privateTempPath("render_texture_save.png");
    ASSERT_TRUE(canvas->saveToFile(path));
    Image saved;
    ASSERT_TRUE(saved.loadPngFile(path));
    EXPECT_EQ(saved.width(), kSide);
    EXPECT_EQ(hex(saved.pixel(0, 7)), hex(kRed));
    EXPECT_EQ(hex(saved.pixel(7, 0)), "00000000");
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderTextureTest,
                         ::testing::Values(testing::Backend::Cpu, testing::Backend::Gles),
                         testing::backendName);

}  // namespace
}  // namespace easel
