// The span compositor's kernels side by side on the quads that cost most: a rotated, tinted particle
// of grey texels added, a rotated picture composited over, and a picture at its texels' width moved by
// a fraction of a pixel. Each quad is drawn over its rows as the renderer cuts them, on one core.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/bilinear_span.h"

namespace {

using easel::render::BilinearSpanSource;
using easel::render::BlendMode;
using easel::render::SpanKernel;
using easel::render::SpanRun;

constexpr int kMargin = 4;
constexpr int kTargetSide = 400;

/// A premultiplied texture inside a transparent margin, round and soft when `grey` (white with alpha,
/// as particle pictures are), coloured and partly opaque otherwise.
struct PaddedTexture {
    int side;
    std::vector<uint32_t> texels;
    std::vector<uint32_t> greyBlocks;

    PaddedTexture(int textureSide, bool grey) : side(textureSide) {
        const int stride = side + 2 * kMargin;
        texels.assign(static_cast<size_t>(stride) * stride, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double dx = (x + 0.5) / side - 0.5, dy = (y + 0.5) / side - 0.5;
                const uint32_t a =
                    grey ? static_cast<uint32_t>(std::max(0.0, 255.0 * (1 - 2 * std::hypot(dx, dy))))
                         : 255 - x % 64;
                const uint32_t r = grey ? a : (x * 7 % 256) * a / 255, g = grey ? a : (y * 3 % 256) * a / 255;
                texels[static_cast<size_t>(y + kMargin) * stride + x + kMargin] =
                    a << 24 | r << 16 | g << 8 | g;
            }
    }

    BilinearSpanSource source(double angle, double scale, double offset, uint32_t multiplier,
                              BlendMode blend) {
        BilinearSpanSource out;
        out.texels = {texels.data() + kMargin * (side + 2 * kMargin) + kMargin, side, side,
                      side + 2 * kMargin, kMargin};
        easel::render::attachGreyBlocks(out.texels, greyBlocks);
        // Destination → texel: rotate by −angle and scale by 1 / scale about the target's centre.
        const double c = std::cos(angle) / scale, s = std::sin(angle) / scale, centre = kTargetSide / 2.0;
        const double toTexel[2][3] = {{c, s, side / 2.0 - c * centre - s * centre + offset},
                                      {-s, c, side / 2.0 + s * centre - c * centre}};
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                out.toTexel[row][column] = static_cast<int32_t>(std::lround(toTexel[row][column] * 65536));
        out.multiplier = multiplier;
        out.blend = blend;
        return out;
    }
};

/// Each target row's pixels whose samples reach the texture (within half a texel of it).
std::vector<SpanRun> rowsOf(const BilinearSpanSource& source) {
    std::vector<SpanRun> runs(kTargetSide);
    for (int y = 0; y < kTargetSide; ++y) {
        SpanRun& run = runs[static_cast<size_t>(y)];
        run = {kTargetSide, 0};
        for (int x = 0; x < kTargetSide; ++x) {
            const double u = (source.toTexel[0][0] * (x + 0.5) + source.toTexel[0][1] * (y + 0.5)) / 65536 +
                             source.toTexel[0][2] / 65536.0;
            const double v = (source.toTexel[1][0] * (x + 0.5) + source.toTexel[1][1] * (y + 0.5)) / 65536 +
                             source.toTexel[1][2] / 65536.0;
            const double side = source.texels.width;
            if (u < -0.5 || v < -0.5 || u > side + 0.5 || v > side + 0.5) continue;
            run.left = std::min(run.left, x);
            run.right = std::max(run.right, x + 1);
        }
    }
    return runs;
}

void drawRows(benchmark::State& state, SpanKernel kernel, PaddedTexture texture, double angle, double scale,
              double offset, uint32_t multiplier, BlendMode blend) {
    if (!easel::render::spanKernelRuns(kernel)) return state.SkipWithError("this CPU lacks the kernel");
    const BilinearSpanSource source = texture.source(angle, scale, offset, multiplier, blend);
    const std::vector<SpanRun> runs = rowsOf(source);
    std::vector<uint32_t> target(static_cast<size_t>(kTargetSide) * kTargetSide, 0x80402010u);
    for (auto _ : state) {
        easel::render::compositeBilinearRowsWith(kernel, source, target.data(), kTargetSide, 0, runs.data(),
                                                 kTargetSide);
        benchmark::DoNotOptimize(target.data());
    }
}

void BM_TintedParticleAdded(benchmark::State& state, SpanKernel kernel) {
    drawRows(state, kernel, PaddedTexture(32, true), 0.6, 1.6, 0, 0xc0c08020u, BlendMode::Add);
}
void BM_RotatedPictureOver(benchmark::State& state, SpanKernel kernel) {
    drawRows(state, kernel, PaddedTexture(256, false), 0.35, 1.2, 0, 0xffffffffu, BlendMode::Over);
}
/// A picture much larger than the cache nearest the core, shrunk and rotated: its texels come from
/// further away.
void BM_ShrunkLargePictureOver(benchmark::State& state, SpanKernel kernel) {
    drawRows(state, kernel, PaddedTexture(1024, false), 0.35, 0.4, 0, 0xffffffffu, BlendMode::Over);
}
void BM_TexelWidePictureOver(benchmark::State& state, SpanKernel kernel) {
    drawRows(state, kernel, PaddedTexture(256, false), 0, 1, 0.3, 0xffffffffu, BlendMode::Over);
}

}  // namespace

#define SPAN_KERNELS(function)                                                          \
    BENCHMARK_CAPTURE(function, Sse2, SpanKernel::Sse2)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(function, Avx2, SpanKernel::Avx2)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(function, Avx512, SpanKernel::Avx512)->Unit(benchmark::kMicrosecond)

SPAN_KERNELS(BM_TintedParticleAdded);
SPAN_KERNELS(BM_RotatedPictureOver);
SPAN_KERNELS(BM_TexelWidePictureOver);
SPAN_KERNELS(BM_ShrunkLargePictureOver);
