// Exact pixel values of the pixman renderer for cases simple enough to work out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "easel/log.h"
#include "easel/renderer.h"
#include "easel/texture.h"
#include "named_case_printer.h"
#include "render_test_support.h"

namespace easel {
namespace {

using easel::testing::PrintTo;

using testing::hex;
using testing::quadAt;
using testing::solidTexture;
using testing::textureFrom;
using testing::yUpView;

constexpr uint32_t kOpaqueBlue = 0xff0000ff;
constexpr uint32_t kOpaqueGreen = 0xff00ff00;
constexpr uint32_t kOpaqueRed = 0xffff0000;

class RendererTest : public testing::DrainsAutoreleasePool {
  protected:
    static constexpr int kSize = 8;

    void SetUp() override {
        LogBuffer::instance().takeNew();
        target = Texture2D::createWithImage(Image(kSize, kSize));
        renderer->beginTarget(*target, yUpView(kSize));
    }
    void TearDown() override {
        renderer->endTarget();
        testing::DrainsAutoreleasePool::TearDown();
    }
    void fill(uint32_t argb) {
        Image& pixels = target->pixelsForDrawing();
        std::fill(pixels.pixels(), pixels.pixels() + kSize * kSize, argb);
    }
    /// Pixel at (x, y) with y counted from the top row.
    std::string at(int x, int y) const { return hex(target->getImage().pixel(x, y)); }

    std::unique_ptr<Renderer> renderer = createPixmanRenderer();
    RefPtr<Texture2D> target;
};

TEST_F(RendererTest, OpaqueBlitAtWholePixelsCopiesExactlyAndTouchesNothingElse) {
    const auto texture = textureFrom(2, 2, {0xff112233, 0xff445566, 0x80402010, 0x00000000});
    renderer->drawQuad(quadAt(texture.get(), 3, 2));  // lower-left at (3, 2): rows 4..5 from the top
    EXPECT_EQ(at(3, 4), "ff112233");
    EXPECT_EQ(at(4, 4), "ff445566");
    EXPECT_EQ(at(3, 5), "80402010");
    EXPECT_EQ(at(4, 5), "00000000");
    int touched = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) touched += target->getImage().pixel(x, y) != 0;
    EXPECT_EQ(touched, 3);
}

struct BlendCase {
    const char* name;
    BlendFunc blend;
    uint32_t source, destination, expected;
};

class RendererBlendTest : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RendererBlendTest, CompositesOnePixelAsTheBlendFunctionSays) {
    const BlendCase& c = GetParam();
    fill(c.destination);
    const auto texture = solidTexture(1, 1, c.source);
    TexturedQuad quad = quadAt(texture.get(), 2, 2);
    quad.blend = c.blend;
    renderer->drawQuad(quad);
    EXPECT_LE(testing::channelDistance(target->getImage().pixel(2, 5), c.expected), 1)
        << at(2, 5) << " instead of " << hex(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blends, RendererBlendTest,
    ::testing::Values(
        BlendCase{"OverHalfAlpha", BlendFunc::ALPHA_PREMULTIPLIED, 0x80800000, kOpaqueBlue, 0xff80007f},
        BlendCase{"NonPremultipliedIsOverToo", BlendFunc::ALPHA_NON_PREMULTIPLIED, 0x80800000, kOpaqueBlue,
                  0xff80007f},
        BlendCase{"EraseOpaqueClears", BlendFunc::ERASE, 0xffffffff, 0xff336699, 0x00000000},
        BlendCase{"EraseHalfAlphaHalves", BlendFunc::ERASE, 0x80808080, 0xff336699, 0x7f19334c},
        BlendCase{"EraseTransparentKeeps", BlendFunc::ERASE, 0x00000000, 0xff336699, 0xff336699},
        BlendCase{"AdditiveSums", BlendFunc::ADDITIVE, 0x40102030, 0x80204060, 0xc0306090},
        BlendCase{"AdditiveSaturates", BlendFunc::ADDITIVE, 0xc0c0c0c0, 0x80808080, 0xffffffff}),
    easel::testing::CaseName());

TEST_F(RendererTest, TintedOpaqueSpriteCoversTheDestinationInEveryChannel) {
    fill(kOpaqueGreen);
    const auto white = solidTexture(1, 1, 0xffffffff);
    TexturedQuad quad = quadAt(white.get(), 1, 1);
    quad.tint = Color3B::RED;
    renderer->drawQuad(quad);
    EXPECT_EQ(at(1, 6), hex(kOpaqueRed));
}

TEST_F(RendererTest, TintAndOpacityMultiplyTheSource) {
    fill(0xff000000);
    const auto white = solidTexture(1, 1, 0xffffffff);
    TexturedQuad quad = quadAt(white.get(), 1, 1);
    quad.tint = {255, 128, 0};
    quad.opacity = 128;
    renderer->drawQuad(quad);
    EXPECT_LE(testing::channelDistance(target->getImage().pixel(1, 6), 0xff804000), 1) << at(1, 6);
}

TEST_F(RendererTest, SourceRectShowsOnlyItsFrameEvenWhenScaled) {
    // Left half red, right half blue, like two frames of a sprite sheet.
    std::vector<uint32_t> halves;
    for (int i = 0; i < 16; ++i) halves.push_back(i % 4 < 2 ? kOpaqueRed : kOpaqueBlue);
    const auto sheet = textureFrom(4, 4, halves);
    TexturedQuad quad = quadAt(sheet.get(), 0, 0);
    quad.source = Rect(2, 0, 2, 4);
    quad.toWorld = AffineTransform::translation(1, 1) * AffineTransform::scaling(3, 1.5f);
    renderer->drawQuad(quad);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            EXPECT_EQ(target->getImage().pixel(x, y) & 0x00ff0000, 0u) << "red at " << x << "," << y;
    EXPECT_EQ(at(3, 4), hex(kOpaqueBlue));
}

TEST_F(RendererTest, FlipsMirrorTheTexture) {
    const auto texture = textureFrom(2, 2, {0xff000001, 0xff000002, 0xff000003, 0xff000004});
    TexturedQuad quad = quadAt(texture.get(), 0, 0);
    quad.flipX = true;
    quad.flipY = true;
    renderer->drawQuad(quad);
    EXPECT_EQ(at(0, 6), "ff000004");
    EXPECT_EQ(at(1, 6), "ff000003");
    EXPECT_EQ(at(0, 7), "ff000002");
    EXPECT_EQ(at(1, 7), "ff000001");
}

TEST_F(RendererTest, QuadsOffTheTargetOrDegenerateDrawNothing) {
    const auto texture = solidTexture(4, 4, kOpaqueRed);
    TexturedQuad parked = quadAt(texture.get(), 54544, 456645);
    TexturedQuad squashed = quadAt(texture.get(), 2, 2);
    squashed.toWorld = squashed.toWorld * AffineTransform::scaling(0, 1);
    TexturedQuad tiny = quadAt(texture.get(), 2, 2);
    tiny.toWorld = tiny.toWorld * AffineTransform::scaling(1e-6f, 1e-6f);
    for (const TexturedQuad& quad : {parked, squashed, tiny}) renderer->drawQuad(quad);
    EXPECT_TRUE(std::all_of(target->getImage().pixels(), target->getImage().pixels() + kSize * kSize,
                            [](uint32_t p) { return p == 0; }));
}

TEST_F(RendererTest, QuadHangingOverTheEdgeIsClipped) {
    const auto texture = solidTexture(4, 4, kOpaqueRed);
    renderer->drawQuad(quadAt(texture.get(), -2, 6));
    EXPECT_EQ(at(0, 0), hex(kOpaqueRed));
    EXPECT_EQ(at(1, 1), hex(kOpaqueRed));
    EXPECT_EQ(at(2, 0), "00000000");
}

TEST_F(RendererTest, UnsupportedBlendDrawsAsOverAndIsLoggedOnce) {
    const auto texture = solidTexture(1, 1, kOpaqueRed);
    TexturedQuad quad = quadAt(texture.get(), 0, 0);
    quad.blend = {0x0306, 0x0307};  // DST_COLOR, ONE_MINUS_DST_COLOR: nothing maps to it
    renderer->drawQuad(quad);
    renderer->drawQuad(quad);
    EXPECT_EQ(at(0, 7), hex(kOpaqueRed));
    const auto lines = LogBuffer::instance().takeNew();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("0x306, 0x307") != std::string::npos; }),
              1);
}

TEST_F(RendererTest, ClearFillsWithThePremultipliedColour) {
    renderer->clear({1, 0.5f, 0, 0.5f});
    EXPECT_EQ(at(0, 0), "80804000");
    EXPECT_EQ(at(7, 7), "80804000");
}

TEST_F(RendererTest, NestedTargetsReturnToTheOuterOne) {
    const RefPtr<Texture2D> inner = Texture2D::createWithImage(Image(2, 2));
    renderer->beginTarget(*inner, yUpView(2));
    renderer->clear({0, 0, 1, 1});
    renderer->endTarget();
    renderer->clear({1, 0, 0, 1});
    EXPECT_EQ(hex(inner->getImage().pixel(1, 1)), hex(kOpaqueBlue));
    EXPECT_EQ(at(0, 0), hex(kOpaqueRed));
}

TEST_F(RendererTest, SolidRectsAxisAlignedAreExactAndRotatedOnesCoverTheirInside) {
    renderer->drawSolidRect(Rect(0, 0, 2, 3), AffineTransform::translation(1, 1), {0, 1, 0, 1},
                            BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(at(1, 6), hex(kOpaqueGreen));
    EXPECT_EQ(at(2, 4), hex(kOpaqueGreen));
    EXPECT_EQ(at(3, 6), "00000000");
    EXPECT_EQ(at(1, 3), "00000000");

    const AffineTransform diamond =
        AffineTransform::translation(6, 4) * AffineTransform::rotationClockwise(45);
    renderer->drawSolidRect(Rect(-1.5f, -1.5f, 3, 3), diamond, {0, 0, 1, 1}, BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(at(5, 3), hex(kOpaqueBlue));
    EXPECT_EQ(at(7, 1), "00000000");  // a corner of the bounding box stays outside the diamond
}

TEST_F(RendererTest, EraseRectClearsWhatItCovers) {
    fill(kOpaqueGreen);
    renderer->drawSolidRect(Rect(0, 0, 4, 8), AffineTransform::identity(), {1, 1, 1, 1}, BlendFunc::ERASE);
    EXPECT_EQ(at(3, 0), "00000000");
    EXPECT_EQ(at(4, 0), hex(kOpaqueGreen));
}

TEST_F(RendererTest, DebugShapesCoverTheirInsideAndLeaveTheOutside) {
    const Vec2 square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    renderer->drawPolygon(square, 4, {1, 0, 0, 1}, 0, {});
    EXPECT_EQ(at(2, 5), hex(kOpaqueRed));
    EXPECT_EQ(at(5, 5), "00000000");

    renderer->drawCircle({5, 5}, 2.5f, true, {0, 0, 1, 1});
    EXPECT_EQ(at(5, 3), hex(kOpaqueBlue));
    EXPECT_EQ(at(7, 0), "00000000");  // inside the bounding box, outside the circle

    renderer->drawSegment({0, 7.5f}, {8, 7.5f}, 0.5f, {0, 1, 0, 1});
    EXPECT_EQ(at(0, 0), hex(kOpaqueGreen));
    EXPECT_EQ(at(7, 0), hex(kOpaqueGreen));
}

TEST(RendererWithoutTarget, DrawCallsAreIgnoredWithOneLogLine) {
    LogBuffer::instance().takeNew();
    auto renderer = createPixmanRenderer();
    const Rect rect(0, 0, 1, 1);
    renderer->drawSolidRect(rect, AffineTransform::identity(), {1, 1, 1, 1}, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->clear({1, 1, 1, 1});
    renderer->endTarget();
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 2u);  // one for drawing, one for the unbalanced end
}

}  // namespace
}  // namespace easel

namespace easel {
namespace {

/// A side × side texture with the alpha `alphaAt(x, y)` gives and every colour channel varying.
RefPtr<Texture2D> varyingTexture(int side, const std::function<uint32_t(int, int)>& alphaAt) {
    std::vector<uint32_t> texels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const uint32_t a = alphaAt(x, y);
            const uint32_t c = (x * 37 + y * 11) % 256 * a / 255;
            texels.push_back(a << 24 | c << 16 | (255 - c) * a / 255 << 8 | (y * 13) % 256 * a / 255);
        }
    }
    return testing::textureFrom(side, side, texels);
}

/// Draws a side × side frame twice with one renderer, over the same clear: the first time it knows
/// nothing of the textures' texels, the second it has measured them. Both frames must be equal.
void expectMeasuredFrameEqualsUnmeasured(int side, const std::function<void(Renderer&)>& draw) {
    const std::unique_ptr<Renderer> renderer = createPixmanRenderer();
    renderer->setRedrawsOnlyChanges(false);  // the second frame is drawn too, though it is the same
    auto frame = [&] {
        renderer->beginFrame(side, side, testing::yUpView(side));
        renderer->clear({0.2f, 0.4f, 0.6f, 0.5f});
        draw(*renderer);
        renderer->endTarget();
        const Image& pixels = renderer->framePixels();
        return std::vector<uint32_t>(pixels.pixels(), pixels.pixels() + side * side);
    };
    const std::vector<uint32_t> unmeasured = frame(), measured = frame();
    for (size_t i = 0; i < unmeasured.size(); ++i)
        ASSERT_EQ(testing::hex(measured[i]), testing::hex(unmeasured[i]))
            << "at " << i % side << ", " << i / side;
}

/// An opaque axis-aligned quad over a cleared frame, drawn the same way twice: the first time the
/// renderer knows nothing of its texels and blends them over, the second it has measured them and
/// copies the opaque part and leaves the clear out beneath it. Both frames must be identical.
struct OpaqueCopyCase {
    const char* name;
    float scaleX, scaleY, x, y;
    bool flipX;
};

class OpaqueCopyTest : public testing::DrainsAutoreleasePool,
                       public ::testing::WithParamInterface<OpaqueCopyCase> {};

TEST_P(OpaqueCopyTest, CopyingTheOpaqueSamplesDrawsWhatBlendingDraws) {
    constexpr int kFrame = 40, kSide = 16;
    // Opaque inside a two-texel transparent border, one translucent column.
    const auto texture = varyingTexture(kSide, [](int x, int y) -> uint32_t {
        const bool border = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
        return border ? 0 : (x == 9 ? 0x80 : 0xff);
    });
    const auto background = testing::solidTexture(kFrame, kFrame, 0xff204060);
    const OpaqueCopyCase& c = GetParam();
    TexturedQuad quad = testing::quadAt(texture.get(), 0, 0);
    quad.toWorld = AffineTransform::translation(c.x, c.y) * AffineTransform::scaling(c.scaleX, c.scaleY);
    quad.flipX = c.flipX;
    expectMeasuredFrameEqualsUnmeasured(kFrame, [&](Renderer& renderer) {
        renderer.drawQuad(quad);
        renderer.drawQuad(testing::quadAt(background.get(), 30, 30));  // only its corner shows
        renderer.drawQuad(quad);
    });
}

INSTANTIATE_TEST_SUITE_P(Placements, OpaqueCopyTest,
                         ::testing::Values(OpaqueCopyCase{"WholePixels", 1, 1, 5, 7, false},
                                           OpaqueCopyCase{"HalfPixelOffset", 1, 1, 5.5f, 7.25f, false},
                                           OpaqueCopyCase{"Doubled", 2, 2, 3, 2, false},
                                           OpaqueCopyCase{"HalvedAndFlipped", 0.5f, 0.5f, 10.3f, 4, true},
                                           OpaqueCopyCase{"Stretched", 2.3f, 1.37f, 1.1f, 9.6f, false},
                                           OpaqueCopyCase{"CoveringTheFrame", 3, 3, -4, -4, false}),
                         easel::testing::CaseName());

}  // namespace
}  // namespace easel

namespace easel {
namespace {

/// Where and how a measured-texels case draws its picture: turned about its centre, scaled, moved.
struct MeasuredTexelsCase {
    const char* name;
    float degrees, scale, x, y;
    BlendFunc blend;
    Color3B tint;
};

/// The case's quad of a square texture of the given side, its centre placed at (x, y).
TexturedQuad placedQuad(const MeasuredTexelsCase& c, Texture2D* texture, float side) {
    TexturedQuad quad = testing::quadAt(texture, 0, 0);
    quad.toWorld = AffineTransform::translation(c.x, c.y) * AffineTransform::rotationClockwise(c.degrees) *
                   AffineTransform::scaling(c.scale, c.scale) *
                   AffineTransform::translation(-side / 2, -side / 2);
    quad.blend = c.blend;
    quad.tint = c.tint;
    return quad;
}

/// A rotated or tinted quad of a small round picture drawn the same way twice: the first time the
/// renderer knows nothing of its texels and samples its whole reach, the second it has measured them,
/// samples a padded copy and leaves out the transparent corners around the disc. Both must be equal.

class MeasuredTexelsTest : public testing::DrainsAutoreleasePool,
                           public ::testing::WithParamInterface<MeasuredTexelsCase> {};

TEST_P(MeasuredTexelsTest, LeavingOutTheTransparentCornersDrawsWhatSamplingThemDraws) {
    constexpr int kFrame = 48, kSide = 14;
    // A disc off the centre with a soft rim and transparent corners.
    const auto texture = varyingTexture(kSide, [](int x, int y) -> uint32_t {
        const float distance = std::hypot(x - 6.0f, y - 7.5f);
        return distance < 4 ? 255
                            : (distance < 6.5f ? static_cast<uint32_t>(40 * (6.5f - distance) + 20) : 0);
    });
    TexturedQuad quad = placedQuad(GetParam(), texture.get(), kSide);
    quad.opacity = 200;
    expectMeasuredFrameEqualsUnmeasured(kFrame, [&](Renderer& renderer) { renderer.drawQuad(quad); });
}

INSTANTIATE_TEST_SUITE_P(
    Placements, MeasuredTexelsTest,
    ::testing::Values(
        MeasuredTexelsCase{"Rotated45Doubled", 45, 2, 24, 24, BlendFunc::ADDITIVE, Color3B::WHITE},
        MeasuredTexelsCase{"Rotated30Tinted", 30, 1.6f, 20.3f, 25.7f, BlendFunc::ADDITIVE, {255, 120, 40}},
        MeasuredTexelsCase{"RotatedOver", 200, 2.7f, 25, 22, BlendFunc::ALPHA_PREMULTIPLIED, Color3B::WHITE},
        MeasuredTexelsCase{"ShrunkAndRotated", 77, 0.4f, 10.5f, 30.2f, BlendFunc::ADDITIVE, {90, 200, 255}},
        MeasuredTexelsCase{"TintedAxisAligned", 0, 1.3f, 23.6f, 24.1f, BlendFunc::ADDITIVE, {255, 60, 60}},
        MeasuredTexelsCase{"HangingOverTheEdge", 120, 3, 3, 44, BlendFunc::ADDITIVE, Color3B::WHITE}),
    easel::testing::CaseName());

}  // namespace
}  // namespace easel

namespace easel {
namespace {

/// A rotated or tinted quad of a large picture with a wide gap between its parts (an arch of two
/// strands under a cap, and a faint dot alone in the gap), drawn the same way twice: the first time
/// the renderer knows nothing of its texels, the second it draws only where its cells' visible texels
/// reach, in runs across the gap. Both must be equal.
class MeasuredCellsTest : public testing::DrainsAutoreleasePool,
                          public ::testing::WithParamInterface<MeasuredTexelsCase> {};

TEST_P(MeasuredCellsTest, DrawingOnlyTheVisibleCellsDrawsWhatSamplingTheWholePictureDraws) {
    constexpr int kFrame = 240, kSide = 200;
    auto inside = [](int x, int y) {
        const bool cap = y >= 10 && y < 50 && x >= 20 && x < 180;
        const bool strand = y >= 10 && y < 190 && ((x >= 20 && x < 50) || (x >= 150 && x < 180));
        return cap || strand;
    };
    const auto texture = varyingTexture(kSide, [&](int x, int y) -> uint32_t {
        if (inside(x, y)) return 255;
        if (x == 100 && y == 120) return 0x30;
        const bool rim = inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1);
        return rim ? 0x50 : 0;
    });
    const TexturedQuad quad = placedQuad(GetParam(), texture.get(), kSide);
    expectMeasuredFrameEqualsUnmeasured(kFrame, [&](Renderer& renderer) { renderer.drawQuad(quad); });
}

INSTANTIATE_TEST_SUITE_P(
    Placements, MeasuredCellsTest,
    ::testing::Values(
        MeasuredTexelsCase{"WobbledOneDegree", 1, 1, 120.3f, 119.6f, BlendFunc::ALPHA_PREMULTIPLIED,
                           Color3B::WHITE},
        MeasuredTexelsCase{"Rotated30Tinted", 30, 1.1f, 118, 121.5f, BlendFunc::ADDITIVE, {255, 120, 40}},
        MeasuredTexelsCase{"RotatedShrunk", 200, 0.7f, 100.5f, 130, BlendFunc::ALPHA_PREMULTIPLIED,
                           Color3B::WHITE},
        MeasuredTexelsCase{"TinyAndRotated", 77, 0.15f, 60.2f, 70.7f, BlendFunc::ADDITIVE, {90, 200, 255}},
        MeasuredTexelsCase{
            "HangingOverTheEdge", 120, 1.4f, 20, 200, BlendFunc::ALPHA_PREMULTIPLIED, {200, 255, 255}}),
    easel::testing::CaseName());

}  // namespace
}  // namespace easel
