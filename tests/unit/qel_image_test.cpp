// The sprite wrapper: a sprite made, placed and added in one call; the opacity and colour setters
// truncating to bytes; a sprite-frame name nobody registered.

#include <gtest/gtest.h>

#include "easel/node.h"
#include "easel/sprite_frame.h"
#include "game_test_support.h"
#include "shell/QELImage.h"

namespace {

using curlwick::testing::GameTest;

class QELImageTest : public GameTest {};

TEST_F(QELImageTest, ImageAddWithAParentPlacesTheSpriteAsItsChild) {
    // The RefPtr keeps the parent alive through the checks, while the image is reached through a
    // raw pointer.
    easel::RefPtr<easel::Node> parent(easel::Node::create());
    QELImage* image = QELImage::imageAdd(parent.get(), "tyre.png", 12.5f, 40);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getParent(), parent.get());
    EXPECT_EQ(image->getLocalZOrder(), 0);
    EXPECT_EQ(image->fetchPosition(), easel::Vec2(12.5f, 40));
    EXPECT_GT(image->fetchWidth(), 0);
    EXPECT_EQ(image->imageFile(), "tyre.png");

    QELImage* loose = QELImage::imageAdd("tyre.png");
    EXPECT_EQ(loose->getParent(), nullptr);
    loose->imageChange("L10_Watch.png");
    EXPECT_EQ(loose->imageFile(), "L10_Watch.png");
}

// Fractions are cut off, not rounded, and values beyond the byte range stop at the nearer end:
// 127.9 gives 127, 300 gives 255 and -4 gives 0.
TEST_F(QELImageTest, AlphaAndColourAreTruncatedToBytes) {
    QELImage* image = QELImage::imageAdd("tyre.png");
    const struct {
        float alpha;
        uint8_t opacity;
    } alphas[] = {{127.9f, 127}, {0, 0}, {255, 255}, {300, 255}, {-4, 0}};
    for (const auto& c : alphas) {
        image->applyAlpha(c.alpha);
        EXPECT_EQ(image->getOpacity(), c.opacity) << c.alpha;
        // The alpha read back comes from the stored byte, so the fraction is lost: 127.9 returns
        // as 127.
        EXPECT_EQ(image->fetchAlpha(), static_cast<float>(c.opacity));
    }
    // Colour channels wrap where alpha is clamped: 256 + 7 keeps its low eight bits and becomes 7,
    // not 255.
    image->applyColor(255, 256 + 7, 12);
    EXPECT_EQ(image->getColor(), (easel::Color3B{255, 7, 12}));
    image->applyHidden(true);
    EXPECT_FALSE(image->isVisible());
}

TEST_F(QELImageTest, AnUnknownSpriteFrameNameGivesNullAndOneLine) {
    // Clears earlier lines so that the message found below belongs to this lookup.
    newLogLines();
    EXPECT_EQ(QELImage::imageAddWithSpriteFrameName("no such frame"), nullptr);
    EXPECT_TRUE(contains(newLogLines(), "Invalid spriteFrameName: no such frame"));
    // A null frame also yields null instead of an empty sprite, so callers have to check the
    // result of both factories.
    EXPECT_EQ(QELImage::imageAddWithSpriteFrame(nullptr), nullptr);
}

}  // namespace
