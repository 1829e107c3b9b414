// Sprite: size from its texture or rectangle, the image name automation looks up, frames, a missing
// image, and the quad it hands the renderer.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "easel/log.h"
#include "easel/sprite.h"
#include "easel/sprite_frame.h"
#include "easel/texture.h"

namespace easel::testing {
namespace {

class SpriteTest : public DirectorTest {
  protected:
    static Texture2D* texture(int width, int height) {
        return Texture2D::createWithImage(Image(width, height));
    }
    // Draws one pass into a new recorder, at identity, full opacity and white, so the quads carry
    // only what the sprite itself contributes and counts do not add up between calls.
    static std::vector<TexturedQuad> draw(Sprite& sprite) {
        RecordingRenderer renderer;
        sprite.visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        return renderer.quads;
    }
};

TEST_F(SpriteTest, TakesItsSizeFromTheTextureOrRectangleAndPivotsAboutItsCentre) {
    Sprite* sprite = Sprite::createWithTexture(texture(40, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(100, 100);
    // The centre is at (100, 100), so the box starts at (100 - 40 / 2, 100 - 20 / 2) = (80, 90).
    EXPECT_EQ(sprite->getBoundingBox(), Rect(80, 90, 40, 20));

    sprite->setTextureRect(Rect(10, 0, 10, 5));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 5));
    ASSERT_EQ(draw(*sprite).size(), 1u);
    EXPECT_EQ(draw(*sprite)[0].source, Rect(10, 0, 10, 5));

    // A new texture discards the 10x5 rectangle set above: the sprite covers the whole of the new
    // image again.
    sprite->setTexture(texture(8, 8));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 8, 8));
}

TEST_F(SpriteTest, AMissingImageGivesAnEmptySpriteThatKeepsItsNameAndDrawsNothing) {
    LogBuffer::instance().takeNew();
    Sprite* sprite = Sprite::create("no such image.png");
    // A failed load still yields a sprite, so callers can go on using the result; the log is where
    // the failure shows.
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(LogBuffer::instance().takeNew().empty());
    EXPECT_EQ(sprite->imageFile(), "no such image.png");
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_TRUE(draw(*sprite).empty());
}

TEST_F(SpriteTest, SpriteFramesSetTextureRectangleAndImageName) {
    Texture2D* sheet = texture(64, 64);
    SpriteFrame* frame = SpriteFrame::create(sheet, Rect(32, 0, 16, 24), "Hair_1.png");
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 24));
    EXPECT_EQ(sprite->imageFile(), "Hair_1.png");
    // The very same frame object comes back, unlike for the sprite below, which was given none and
    // has to supply one of its own.
    EXPECT_EQ(sprite->getSpriteFrame(), frame);

    // A sprite made from a texture still reports its current frame, for animations that restore it.
    Sprite* plain = Sprite::createWithTexture(sheet, Rect(0, 0, 8, 8));
    SpriteFrame* current = plain->getSpriteFrame();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getRect(), Rect(0, 0, 8, 8));
    // Goes to another frame and back: the reported frame must hold enough to restore the 8x8
    // rectangle.
    plain->setSpriteFrame(frame);
    plain->setSpriteFrame(current);
    EXPECT_EQ(plain->getTextureRect(), Rect(0, 0, 8, 8));
}

TEST_F(SpriteTest, DoesNotCascadeItsOpacityToChildren) {
    Sprite* parent = Sprite::createWithTexture(texture(4, 4));
    Sprite* child = Sprite::createWithTexture(texture(4, 4));
    parent->addChild(child);
    parent->setOpacity(150);
    const std::vector<TexturedQuad> quads = draw(*parent);
    // The parent is drawn first, so quads[0] is the parent with 150 and quads[1] the child, still
    // at its own 255.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].opacity, 150);
    EXPECT_EQ(quads[1].opacity, 255);
}

}  // namespace
}  // namespace easel::testing
