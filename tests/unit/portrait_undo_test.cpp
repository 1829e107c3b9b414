// Undo on the portrait: strokes, stickers and erases are taken back to the exact pixels before them,
// twenty steps deep, with the memory the steps keep bounded. Drawn by the CPU and by the GLES renderer
// at a 2x framebuffer, as a phone draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "easel/director.h"
#include "easel/image.h"
#include "easel/menu.h"
#include "easel/render_texture.h"
#include "easel/scene.h"
#include "easel/touch.h"
#include "game_test_support.h"
#include "portrait/Design_Portrait.h"
#include "portrait/PaintUndo.h"
#include "render_parity.h"

namespace {

using easel::testing::Backend;

class PortraitUndoTest : public curlwick::testing::GameTest, public ::testing::WithParamInterface<Backend> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        if (const std::string whyNot = easel::testing::useBackend(GetParam()); !whyNot.empty())
            GTEST_SKIP() << whyNot;
        easel::Director::instance().setFrameSize(640, 960);
        easel::Director::instance().setDrawsEveryFrame(false);  // only the surfaces are looked at
        easel::Scene* scene = Design_Portrait::scene();
        ASSERT_NE(scene, nullptr);
        easel::Director::instance().runWithScene(scene);
        runFrames(1);
        portrait = static_cast<Design_Portrait*>(scene->getChildren().front());
    }
    void TearDown() override {
        easel::Director::instance().setDrawsEveryFrame(true);
        easel::Director::instance().setRenderer(easel::createPixmanRenderer());
        GameTest::TearDown();
    }

    static void touch(easel::TouchPhase phase, easel::Vec2 point) {
        easel::Director::instance().getTouchDispatcher().dispatch(phase, {{0, point}});
    }
    static void drag(easel::Vec2 from, easel::Vec2 to) {
        touch(easel::TouchPhase::Began, from);
        for (int i = 1; i <= 8; ++i) touch(easel::TouchPhase::Moved, from + (to - from) * (i / 8.0f));
        touch(easel::TouchPhase::Ended, to);
        runFrames(1);
    }
    /// Presses a button handler with an item of tag `tag`, then lets a panel settle.
    void press(void (Design_Portrait::*handler)(easel::Ref*), int tag) {
        easel::MenuItem* item = easel::MenuItem::create();
        item->setTag(tag);
        (portrait->*handler)(item);
        runFrames(70);
    }
    /// Both drawing surfaces' pixels, as they are now.
    std::vector<uint32_t> picture() const {
        std::vector<uint32_t> pixels;
        for (easel::RenderTexture* surface : {portrait->getGlowLayer(), portrait->getPaintLayer()}) {
            const easel::Image image = surface->newImage();
            pixels.insert(pixels.end(), image.pixels(), image.pixels() + image.width() * image.height());
        }
        return pixels;
    }

    Design_Portrait* portrait = nullptr;
};

TEST_P(PortraitUndoTest, AStrokeAStickerAndAnEraseTakeThreeUndosBackToTheSamePixels) {
    const std::vector<uint32_t> blank = picture();
    drag({40, 100}, {280, 120});  // the white pencil: a stroke that stays
    const std::vector<uint32_t> before = picture();
    EXPECT_EQ(portrait->getUndoItem()->getOpacity(), 255);

    press(&Design_Portrait::TwoColor_Color_Menu_Method, 4011);
    drag({60, 300}, {260, 320});  // a core into the paint surface, a halo into the glow surface
    press(&Design_Portrait::ParentViewMenu_Method, Design_Portrait::kStickerTool);
    portrait->Sticker_Close_Method(nullptr);
    runFrames(70);
    drag({150, 200}, {150, 200});
    press(&Design_Portrait::ParentViewMenu_Method, Design_Portrait::kEraserTool);
    drag({20, 110}, {300, 310});  // through the kept stroke, the sticker and both surfaces' stroke
    ASSERT_NE(picture(), before);
    EXPECT_EQ(portrait->getUndo().stepCount(), 4u);

    for (int i = 0; i < 3; ++i) portrait->Undo_Method(nullptr);
    EXPECT_TRUE(picture() == before) << "every pixel as it was after the first stroke";
    portrait->Undo_Method(nullptr);
    EXPECT_TRUE(picture() == blank);
    EXPECT_EQ(portrait->getUndoItem()->getOpacity(), 150) << "nothing left: the button dims";
    portrait->Undo_Method(nullptr);
    EXPECT_TRUE(picture() == blank);
}

TEST_P(PortraitUndoTest, TwentyOneStrokesKeepTwentyUndos) {
    drag({20, 40}, {40, 40});
    const std::vector<uint32_t> afterFirst = picture();
    for (int i = 1; i < 21; ++i) drag({20.0f + 13 * i, 150}, {20.0f + 13 * i, 300});
    EXPECT_EQ(portrait->getUndo().stepCount(), PaintUndo::kMaxSteps);
    for (size_t i = 0; i < PaintUndo::kMaxSteps; ++i) portrait->Undo_Method(nullptr);
    EXPECT_TRUE(picture() == afterFirst) << "the oldest stroke is beyond reach and stays";
    EXPECT_FALSE(portrait->getUndo().canUndo());
}

INSTANTIATE_TEST_SUITE_P(Backends, PortraitUndoTest, ::testing::Values(Backend::Cpu, Backend::Gles),
                         easel::testing::backendName);

// Steps that each cover two whole 1080 x 1920 surfaces: the kept pixels stay within the budget and the
// newest step can always be taken back.
class PaintUndoTest : public easel::testing::DirectorTest {};

TEST_F(PaintUndoTest, KeptPixelsStayWithinTheBudgetAtAPhonesSize) {
    easel::RenderTexture* glow = easel::RenderTexture::create(1080, 1920);
    easel::RenderTexture* paint = easel::RenderTexture::create(1080, 1920);
    ASSERT_TRUE(glow && paint);
    PaintUndo undo;
    for (int step = 0; step < 5; ++step) {
        undo.startStep();
        for (easel::RenderTexture* surface : {glow, paint}) undo.willDraw(surface, {0, 0, 1080, 1920});
        EXPECT_LE(undo.bytesKept(), PaintUndo::kBudgetBytes);
        EXPECT_TRUE(undo.canUndo());
    }
    undo.startStep();
    undo.willDraw(paint, {100, 100, 10, 10});
    EXPECT_EQ(undo.stepCount(), 2u) << "a small step beside the last whole one";
    undo.clear();
    EXPECT_EQ(undo.bytesKept(), 0u);
}

}  // namespace
