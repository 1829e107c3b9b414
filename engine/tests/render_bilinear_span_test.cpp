// The span compositor against pixman's general path, pixel for pixel: the same transformed texture,
// tint, opacity and blend composited both ways must give identical destinations.

#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../src/render/bilinear_span.h"
#include "../src/render/pixman_support.h"
#include "named_case_printer.h"
#include "render_test_support.h"

namespace easel {
namespace {

using easel::testing::PrintTo;

using render::BilinearSpanSource;
using render::BlendMode;

constexpr int kDestinationWide = 48, kDestinationHigh = 40;

struct TexelSize {
    int width, height;
};
/// The textures: the usual size, a single texel and one larger than the destination, coloured or
/// white with alpha.
struct TextureCase {
    TexelSize size;
    bool white;
};
constexpr TextureCase kTextures[] = {{{13, 9}, false}, {{1, 1}, false}, {{64, 56}, false},
                                     {{13, 9}, true},  {{1, 1}, true},  {{64, 56}, true}};

/// Premultiplied texels with opaque, translucent and clear areas repeating every 13 × 9, every
/// channel varying, or (`white`) white with that alpha, as particle pictures are, which the kernels
/// sample through grey blocks.
std::vector<uint32_t> sourceTexels(TexelSize size, bool white) {
    std::vector<uint32_t> texels;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const int column = x % 13, band = y % 9;
            const uint32_t a = column < 4 ? 255 : (column < 11 ? 40 + 30 * band : 0);
            const uint32_t r = white ? 255 : (x * 19 + y * 7) % 256, g = white ? 255 : (x * 5 + y * 31) % 256,
                           b = white ? 255 : (200 + x * y) % 256;
            texels.push_back((a << 24) | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255));
        }
    }
    return texels;
}

/// A premultiplied destination with colour and alpha changing over it.
std::vector<uint32_t> destinationPixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kDestinationHigh; ++y) {
        for (int x = 0; x < kDestinationWide; ++x) {
            const uint32_t a = 255 - (x * 3 + y) % 200, c = (x * 11 + y * 5) % 256;
            pixels.push_back((a << 24) | (c * a / 255) << 16 | ((255 - c) * a / 255) << 8 |
                             (y * 6 * a / 255));
        }
    }
    return pixels;
}

struct TransformCase {
    const char* name;
    double a, b, c, d, tx, ty;  // destination pixel → texel: u = a·x + c·y + tx, v = b·x + d·y + ty
};

pixman_transform_t fixedTransform(const TransformCase& t) {
    pixman_transform_t out;
    pixman_transform_init_identity(&out);
    const double entries[2][3] = {{t.a, t.c, t.tx}, {t.b, t.d, t.ty}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            out.matrix[row][column] = pixman_double_to_fixed(entries[row][column]);
    return out;
}

/// What the renderer composited before the span compositor: a bilinear transformed source with
/// repeat NONE, through an opacity mask, or tinted into a scratch surface first.
void compositeWithPixman(std::vector<uint32_t>& texels, TexelSize size, const pixman_transform_t& transform,
                         Color3B tint, uint8_t opacity, BlendMode blend, std::vector<uint32_t>& destination) {
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, size.width, size.height, texels.data(), size.width * 4);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(source, PIXMAN_REPEAT_NONE);
    pixman_image_set_transform(source, &transform);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kDestinationWide, kDestinationHigh,
                                                      destination.data(), kDestinationWide * 4);
    const auto channel = [opacity](uint8_t c) {
        return static_cast<uint16_t>((c * opacity + 127) / 255 * 257);
    };
    const pixman_color_t maskColour{channel(tint.r), channel(tint.g), channel(tint.b),
                                    static_cast<uint16_t>(opacity * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&maskColour);
    if (tint == Color3B::WHITE) {
        pixman_image_composite32(render::pixmanOperatorFor(blend), source, opacity == 255 ? nullptr : mask,
                                 target, 0, 0, 0, 0, 0, 0, kDestinationWide, kDestinationHigh);
    } else {
        pixman_image_set_component_alpha(mask, 1);
        pixman_image_t* tinted =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, kDestinationWide, kDestinationHigh, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_SRC, source, mask, tinted, 0, 0, 0, 0, 0, 0, kDestinationWide,
                                 kDestinationHigh);
        pixman_image_composite32(render::pixmanOperatorFor(blend), tinted, nullptr, target, 0, 0, 0, 0, 0, 0,
                                 kDestinationWide, kDestinationHigh);
        pixman_image_unref(tinted);
    }
    for (pixman_image_t* image : {mask, target, source}) pixman_image_unref(image);
}

/// `texels` inside a transparent border `margin` texels wide, as a renderer pads small textures.
std::vector<uint32_t> padded(const std::vector<uint32_t>& texels, TexelSize size, int margin) {
    const int stride = size.width + 2 * margin;
    std::vector<uint32_t> out(static_cast<size_t>(stride) * (size.height + 2 * margin), 0);
    for (int y = 0; y < size.height; ++y)
        std::copy_n(texels.begin() + y * size.width, size.width,
                    out.begin() + (y + margin) * stride + margin);
    return out;
}

/// Every destination row whole.
const std::vector<render::SpanRun> kWholeRows(kDestinationHigh, {0, kDestinationWide});

void compositeWithSpans(render::SpanKernel kernel, const std::vector<uint32_t>& texels, TexelSize size,
                        int margin, const pixman_transform_t& transform, Color3B tint, uint8_t opacity,
                        BlendMode blend, std::vector<uint32_t>& destination,
                        const std::vector<render::SpanRun>& rows = kWholeRows) {
    const std::vector<uint32_t> withMargin = padded(texels, size, margin);
    const int stride = size.width + 2 * margin;
    BilinearSpanSource source;
    source.texels = {withMargin.data() + margin * stride + margin, size.width, size.height, stride, margin};
    std::vector<uint32_t> greyBlocks;
    render::attachGreyBlocks(source.texels, greyBlocks);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            source.toTexel[row][column] = transform.matrix[row][column];
    source.multiplier = (uint32_t{opacity} << 24) | (uint32_t{(tint.r * opacity + 127u) / 255} << 16) |
                        (uint32_t{(tint.g * opacity + 127u) / 255} << 8) | ((tint.b * opacity + 127u) / 255);
    source.blend = blend;
    render::compositeBilinearRowsWith(kernel, source, destination.data(), kDestinationWide, 0, rows.data(),
                                      kDestinationHigh);
}

/// "(x, y): actual instead of expected" for the first differing pixel, or "" when all agree.
std::string firstDifference(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected) {
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        return "(" + std::to_string(i % kDestinationWide) + ", " + std::to_string(i / kDestinationWide) +
               "): " + testing::hex(actual[i]) + " instead of " + testing::hex(expected[i]);
    }
    return "";
}

const struct {
    const char* name;
    render::SpanKernel kernel;
} kKernels[] = {{"portable", render::SpanKernel::Portable},
                {"SSE2", render::SpanKernel::Sse2},
                {"AVX2", render::SpanKernel::Avx2},
                {"AVX-512", render::SpanKernel::Avx512}};

class BilinearSpanTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(BilinearSpanTest, EveryKernelMatchesPixmanForEveryTextureSizeTintOpacityAndBlend) {
    const pixman_transform_t transform = fixedTransform(GetParam());
    struct Look {
        Color3B tint;
        uint8_t opacity;
    };
    const Look looks[] = {
        {Color3B::WHITE, 255}, {Color3B::WHITE, 160}, {{255, 140, 0}, 255}, {{40, 200, 255}, 90}};
    const BlendMode blends[] = {BlendMode::Over, BlendMode::Add, BlendMode::OutReverse};
    for (const auto [size, white] : kTextures) {
        std::vector<uint32_t> texels = sourceTexels(size, white);
        for (const Look& look : looks) {
            for (const BlendMode blend : blends) {
                std::vector<uint32_t> expected = destinationPixels();
                compositeWithPixman(texels, size, transform, look.tint, look.opacity, blend, expected);
                for (const auto& kernel : kKernels) {
                    if (!render::spanKernelRuns(kernel.kernel)) continue;
                    for (const int margin : {0, 3}) {
                        std::vector<uint32_t> actual = destinationPixels();
                        compositeWithSpans(kernel.kernel, texels, size, margin, transform, look.tint,
                                           look.opacity, blend, actual);
                        EXPECT_EQ(firstDifference(actual, expected), "")
                            << kernel.name << " kernel, " << size.width << " x " << size.height
                            << (white ? " white" : "") << " texels with a margin of " << margin << ", tint "
                            << int(look.tint.r) << "," << int(look.tint.g) << "," << int(look.tint.b)
                            << " opacity " << int(look.opacity) << " blend " << int(blend);
                    }
                }
            }
        }
    }
}

/// Runs of 0 to 33 pixels at offsets along the rows (a rotated particle's rows are a few pixels
/// long): every kernel draws each run's pixels as pixman does and leaves the rest of the row alone.
TEST_P(BilinearSpanTest, EveryKernelDrawsShortRunsAndTheirEndsLikePixman) {
    const pixman_transform_t transform = fixedTransform(GetParam());
    std::vector<render::SpanRun> runs;
    for (int i = 0; i < kDestinationHigh; ++i) {
        const int length = i % 20 + (i >= 20 ? 14 : 0);
        const int left = (i * 5) % (kDestinationWide - length + 1);
        runs.push_back({left, left + length});
    }
    const std::vector<uint32_t> before = destinationPixels();
    for (const auto [size, white] : kTextures) {
        std::vector<uint32_t> texels = sourceTexels(size, white);
        for (const BlendMode blend : {BlendMode::Over, BlendMode::Add}) {
            for (const Color3B tint : {Color3B::WHITE, Color3B{255, 140, 0}}) {
                std::vector<uint32_t> expected = before;
                compositeWithPixman(texels, size, transform, tint, 200, blend, expected);
                for (int y = 0; y < kDestinationHigh; ++y)
                    for (int x = 0; x < kDestinationWide; ++x)
                        if (x < runs[y].left || x >= runs[y].right)
                            expected[y * kDestinationWide + x] = before[y * kDestinationWide + x];
                for (const auto& kernel : kKernels) {
                    if (!render::spanKernelRuns(kernel.kernel)) continue;
                    std::vector<uint32_t> actual = before;
                    compositeWithSpans(kernel.kernel, texels, size, 3, transform, tint, 200, blend, actual,
                                       runs);
                    EXPECT_EQ(firstDifference(actual, expected), "")
                        << kernel.name << " kernel, " << size.width << " x " << size.height
                        << (white ? " white" : "") << " texels, tint " << int(tint.r) << "," << int(tint.g)
                        << "," << int(tint.b) << " blend " << int(blend);
                }
            }
        }
    }
}

/// Destination-to-texel maps: rotations and shears that pixman samples on its general path, and
/// scales, flips and a plain offset that it handles on its fast paths.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BilinearSpanTest,
    ::testing::Values(TransformCase{"Offset", 1, 0, 0, 1, -20, -15},
                      TransformCase{"HalfPixelOffset", 1, 0, 0, 1, -20.5, -15.25},
                      TransformCase{"ScaledUp", 0.3, 0, 0, 0.27, -2.1, -3.3},
                      // A texel per pixel across, plain and mirrored, stretched down: scrolling scenery.
                      TransformCase{"TexelWideStretchedDown", 1, 0, 0, 0.89, -3.7, -2.6},
                      TransformCase{"TexelWideMirroredStretchedDown", -1, 0, 0, 0.89, 40.3, -2.6},
                      TransformCase{"ScaledDownAndFlipped", -1.7, 0, 0, 1.3, 60, -10},
                      TransformCase{"Rotated30", 0.35 * std::cos(0.5236), 0.35 * std::sin(0.5236),
                                    -0.35 * std::sin(0.5236), 0.35 * std::cos(0.5236), -3, -6},
                      TransformCase{"RotatedMinus100", 0.4 * std::cos(-1.745), 0.4 * std::sin(-1.745),
                                    -0.4 * std::sin(-1.745), 0.4 * std::cos(-1.745), 14, 12},
                      TransformCase{"Sheared", 0.3, 0.12, -0.2, 0.25, 2, -5},
                      TransformCase{"RotatedShrinking", 0.9, -1.1, 1.2, 0.8, -30, 28},
                      // A sprite scaled almost to nothing: 16.16 positions step past 32 bits along a
                      // row and wrap as pixman's do.
                      TransformCase{"ShrunkToAlmostNothing", 27000, 0, 0, 26000, -5000, -7000}),
    easel::testing::CaseName());

}  // namespace
}  // namespace easel
