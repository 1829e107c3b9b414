// LabelTTF as a node: content size, lazy rendering, tinting and drawing.

#include "easel/label_ttf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "easel/director.h"
#include "easel/texture.h"
#include "node_test_support.h"
#include "text/font_cache.h"
#include "text/text_layout.h"

namespace easel {
namespace {

using LabelTTFTest = testing::DirectorWithFontsTest;

TEST_F(LabelTTFTest, ContentSizeFollowsTheTextOrTheDimensions) {
    LabelTTF* label = LabelTTF::create("Score", "Test Sans", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The size is copied before the setters run and stays the baseline for the later comparisons.
    const Size textSize = label->getContentSize();
    EXPECT_GT(textSize.width, 30);
    EXPECT_GT(textSize.height, 30);

    label->setString("Score Score");
    // The size must follow a setter at once, without a draw in between. The factor 1.8 instead of
    // 2 leaves slack for sizes rounded to whole pixels.
    EXPECT_GT(label->getContentSize().width, textSize.width * 1.8f);
    label->setFontSize(60);
    EXPECT_GT(label->getContentSize().height, textSize.height * 1.8f);

    label->setDimensions({200, 100});
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    // Empty dimensions hand the size back to the text.
    label->setDimensions({});
    EXPECT_NE(label->getContentSize(), Size(200, 100));

    // A width with zero height fixes one side only: the box is 150 wide, and its height is that of
    // one line at this font size, whatever the letters are.
    LabelTTF* boxed = LabelTTF::create("Hi", "Test Sans", 30, {150, 0}, TextHAlignment::Center);
    EXPECT_EQ(boxed->getContentSize().width, 150);
    EXPECT_EQ(boxed->getContentSize().height, textSize.height);
}

TEST_F(LabelTTFTest, RendersOncePerChangeAndColourOnlyTints) {
    LabelTTF* label = LabelTTF::create("7", "Test Sans", 30);
    Texture2D* texture = label->getTexture();
    ASSERT_FALSE(texture->empty());
    EXPECT_EQ(texture->getContentSize(), label->getContentSize());
    // The pixels are copied, because a pointer into the image could not show whether a later
    // render had changed them.
    const std::vector<uint32_t> before(
        texture->getImage().pixels(),
        texture->getImage().pixels() + texture->getPixelsWide() * texture->getPixelsHigh());

    // The image holds white text and the colour is applied at draw time, so a new colour must
    // leave the pixels as they were.
    label->setColor(Color3B::RED);
    const uint32_t* pixels = label->getTexture()->getImage().pixels();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), pixels));

    label->setString("77");
    EXPECT_EQ(label->getTexture(), texture);  // the same texture gets the new pixels
    EXPECT_EQ(texture->getContentSize(), label->getContentSize());
    EXPECT_EQ(label->getString(), "77");
    EXPECT_EQ(label->displayedText(), "77");
}

TEST_F(LabelTTFTest, DrawsOneTintedQuadCoveringTheContent) {
    LabelTTF* label = LabelTTF::create("Hello", "Test Sans", 24);
    testing::RecordingRenderer renderer;
    label->draw(renderer, AffineTransform::translation(10, 20), 200, Color3B::BLUE);
    ASSERT_EQ(renderer.quads.size(), 1u);
    // This reference points into the recorder's list and must not be used after the `clear()`
    // further down.
    const TexturedQuad& quad = renderer.quads[0];
    const Size size = label->getContentSize();
    EXPECT_EQ(quad.texture, label->getTexture());
    EXPECT_EQ(quad.source, Rect(0, 0, size.width, size.height));
    // The quad's corner at the source origin lands on the translation passed to draw.
    EXPECT_EQ(quad.toWorld.apply({0, 0}), Vec2(10, 20));
    EXPECT_EQ(quad.tint, Color3B::BLUE);
    EXPECT_EQ(quad.opacity, 200);

    // Text without pixels must add no quad at all, not an empty one.
    label->setString("");
    renderer.quads.clear();
    label->draw(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    EXPECT_TRUE(renderer.quads.empty());
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelTTFTest, RendersAtTheViewScaleOnALargerWindow) {
    const Size pointSize = LabelTTF::create("Hello", "Test Sans", 24)->getContentSize();
    Director::instance().setFrameSize(640, 960);
    LabelTTF* label = LabelTTF::create("Hello", "Test Sans", 24);
    // 640 x 960 is twice the 320 x 480 points of the view, so each point covers two pixels.
    EXPECT_EQ(label->getPixelsPerPoint(), 2);
    const Size size = label->getContentSize();
    // Sizes are rounded on a finer pixel grid here, so in points they may differ by up to one from
    // those measured at scale 1.
    EXPECT_NEAR(size.width, pointSize.width, 1);
    EXPECT_NEAR(size.height, pointSize.height, 1);

    testing::RecordingRenderer renderer;
    label->draw(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const TexturedQuad& quad = renderer.quads[0];
    // The source rectangle is in texture pixels while the content size is in points. The transform
    // must halve it again, so that the far corner lands on the content size.
    EXPECT_EQ(quad.source.size, Size(size.width * 2, size.height * 2));
    const Vec2 topRight = quad.toWorld.apply({quad.source.size.width, quad.source.size.height});
    EXPECT_FLOAT_EQ(topRight.x, size.width);
    EXPECT_FLOAT_EQ(topRight.y, size.height);

    // A label made before the window changed renders again at the new scale when drawn.
    Director::instance().setFrameSize(320, 480);
    renderer.quads.clear();
    label->draw(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    EXPECT_EQ(renderer.quads[0].source.size, label->getContentSize());
}

// The ink box is where the texture has covered pixels, in content points with y up, at any view scale;
// a fallback face's taller line leaves room above and below it inside the content box.
TEST_F(LabelTTFTest, InkBoxIsWhereTheTextDraws) {
    Director::instance().setFrameSize(640, 960);
    // The middle text mixes two Chinese characters with Latin letters, which brings in a fallback
    // face. The last one has two lines.
    for (const char* text : {"Score", "\xe5\x88\x86\xe6\x95\xb8 Ag", "two\nlines"}) {
        SCOPED_TRACE(text);
        LabelTTF* label = LabelTTF::create(text, "Test Sans", 24);
        const Image& image = label->getTexture()->getImage();
        // The bounds start inside out, so the first covered pixel sets all four; `maxX` stays -1
        // if there is none.
        int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixels()[static_cast<size_t>(y) * image.width() + x] != 0) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0);
        const float ppp = label->getPixelsPerPoint();
        const float top = label->getContentSize().height;
        const Rect ink = label->getInkBox();
        // A pixel index names the pixel's left or top edge, hence the + 1 on the far sides. Rows
        // count down from the top while content points count up: with 2 pixels per point and a
        // height of 30, rows 4 to 19 give a maxY of 28 and a minY of 20.
        EXPECT_FLOAT_EQ(ink.minX(), minX / ppp);
        EXPECT_FLOAT_EQ(ink.maxX(), (maxX + 1) / ppp);
        EXPECT_FLOAT_EQ(ink.maxY(), top - minY / ppp);
        EXPECT_FLOAT_EQ(ink.minY(), top - (maxY + 1) / ppp);
        EXPECT_LT(ink.size.height, label->getContentSize().height);
    }
    EXPECT_EQ(LabelTTF::create("", "Test Sans", 24)->getInkBox(), Rect());
}

TEST_F(LabelTTFTest, LaysOutAgainAfterTheFontCacheClosedItsFaces) {
    LabelTTF* label = LabelTTF::create("Hi", "Test Sans", 24);
    // Loading a mapping closes the open faces, so the face pointers in the layout the label
    // already has can no longer be used.
    FontCache::instance().loadMapping(std::string(EASEL_TEST_DATA_DIR) + "/text/fonts.txt");
    testing::RecordingRenderer renderer;
    label->draw(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    ASSERT_FALSE(label->getLayout().glyphs.empty());
    const FontFace* face = label->getLayout().glyphs[0].face;
    // The same pointer as the cache's current face shows that draw made a new layout instead of
    // using the old one.
    EXPECT_EQ(face, FontCache::instance().face(FontCache::instance().fontFileFor("Test Sans"), 24));
    EXPECT_EQ(renderer.quads.size(), 1u);
}

TEST_F(LabelTTFTest, UnknownFontStillShowsTheText) {
    LabelTTF* label = LabelTTF::create("Hi", "Missing Font", 24);
    EXPECT_GT(label->getContentSize().width, 0);
    // The label keeps the name it was given, even though another font supplies the glyphs.
    EXPECT_EQ(label->getFontName(), "Missing Font");
}

}  // namespace
}  // namespace easel
