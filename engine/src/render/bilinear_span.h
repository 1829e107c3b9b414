#pragma once
// Composites a transformed texture into one row of the destination, one pass per row: bilinear
// sampling, tint and opacity, and the blend, with the same fixed-point arithmetic and rounding as
// pixman's general path (which has no SIMD code for rotated sources and needs a second pass for a
// tint). Only the standard library and the neutral blend are included so that tests can compare the two
// directly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/blend_mode.h"

namespace easel::render {

/// Premultiplied ARGB32 texels; sampling beyond their edges sees transparency.
struct TexelRect {
    const uint32_t* pixels = nullptr;  // top-left texel
    int width = 0, height = 0;
    int strideWords = 0;  // uint32_t steps from one row to the next
    /// Texels around the rectangle that may be read and are transparent (a padded copy): samples
    /// reaching into them need no edge handling.
    int margin = 0;
    /// Set when every texel's four channels are equal (white with alpha, as most particle pictures
    /// are): for each texel, and laid out like `pixels`, the one channel of it and of its right,
    /// lower and lower-right neighbours (bytes 0 to 3), so one load gives a whole bilinear block
    /// and one channel is computed for all four. Made by attachGreyBlocks().
    const uint32_t* greyBlocks = nullptr;
};

/// Points `texels.greyBlocks` at blocks made in `storage` when `texels` (a padded copy, margin at least
/// 1) are all grey; leaves it null and `storage` empty otherwise.
void attachGreyBlocks(TexelRect& texels, std::vector<uint32_t>& storage);

/// A texture as pixman's bilinear filter with repeat NONE samples it: destination pixel (x, y)
/// samples texel position toTexel · (x − originX + ½, y − originY + ½).
struct BilinearSpanSource {
    TexelRect texels;
    int32_t toTexel[2][3] = {};  // 16.16 fixed point, the top rows of pixman's transform matrix
    int originX = 0, originY = 0;
    uint32_t multiplier =
        0xffffffff;  // premultiplied ARGB each sample is scaled by per channel (tint × opacity)
    BlendMode blend = BlendMode::Over;
};

/// The kernels: plain C++ (what runs without SSE2), SSE2 (every x86-64 CPU), AVX2 (eight pixels at a
/// time with gathered texels) and AVX-512 (sixteen at a time, short rows and ends through masks), each
/// where the CPU has it. All compute the same sums; tests check each.
enum class SpanKernel : uint8_t { Portable, Sse2, Avx2, Avx512 };

/// Whether this build and this CPU can run `kernel`.
bool spanKernelRuns(SpanKernel kernel);

/// Composites pixels [left, right) of destination row `y` with the best kernel that runs; `row` points
/// at that row's pixel 0.
void compositeBilinearSpan(const BilinearSpanSource& source, uint32_t* row, int y, int left, int right);

/// The same with a given kernel, which must run.
void compositeBilinearSpanWith(SpanKernel kernel, const BilinearSpanSource& source, uint32_t* row, int y,
                               int left, int right);

/// The pixels [left, right) of one destination row (none when left ≥ right).
struct SpanRun {
    int left = 0, right = 0;
};

/// compositeBilinearSpan() for `count` rows from row `top` down, each over its run (`runs[i]` of row
/// top + i, which `firstRow` + i · `strideWords` points at pixel 0 of): the kernel is chosen and made
/// ready once for them all, and each row's pixels are asked into the cache while the rows above are
/// drawn (a small quad's rows are too short for the hardware to see them coming).
void compositeBilinearRows(const BilinearSpanSource& source, uint32_t* firstRow, ptrdiff_t strideWords,
                           int top, const SpanRun* runs, int count);

/// The same with a given kernel, which must run.
void compositeBilinearRowsWith(SpanKernel kernel, const BilinearSpanSource& source, uint32_t* firstRow,
                               ptrdiff_t strideWords, int top, const SpanRun* runs, int count);

}  // namespace easel::render
