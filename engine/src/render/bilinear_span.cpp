#include "render/bilinear_span.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define EASEL_SPAN_X86_SIMD 1
#define EASEL_AVX2_FUNCTION __attribute__((target("avx2")))
#define EASEL_AVX512_FUNCTION __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))
#endif

namespace easel::render {
namespace {

/// pixman keeps 7 bits of each bilinear weight; the weights of a pair sum to 128.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int32_t kFixedHalf = 0x8000;

/// A sample position in 16.16 fixed point, stepped pixel by pixel along a row.
struct Position {
    int32_t u, v;
};

/// `a + b` wrapping around 32 bits: pixman steps its 16.16 positions in 32-bit arithmetic that wraps
/// (on a sprite scaled almost to nothing they run past the range along a row), and so do the kernels,
/// without the undefined behaviour of a signed overflow.
int32_t wrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

#if defined(EASEL_SPAN_X86_SIMD)
/// `p` stepped `n` times by (stepU, stepV), wrapping as wrappingAdd() does. Positions are linear in x
/// and y modulo 2³² (positionOf() rounds only the constant part), so a row's are its pixel 0's
/// stepped, and a row's pixel 0 is the one above stepped by the matrix's second column.
Position steppedBy(Position p, int32_t stepU, int32_t stepV, int n) {
    const auto times = [n](int32_t step) {
        return static_cast<int32_t>(static_cast<uint32_t>(step) * static_cast<uint32_t>(n));
    };
    return {wrappingAdd(p.u, times(stepU)), wrappingAdd(p.v, times(stepV))};
}
#endif

/// The position of pixel (x, y) before it is cut to 32 bits.
struct WidePosition {
    int64_t u, v;
};

/// The position of pixel (x, y), rounded as pixman_transform_point_3d rounds it.
WidePosition widePositionOf(const BilinearSpanSource& source, int x, int y) {
    const int64_t px = (int64_t{x - source.originX} << 16) + kFixedHalf;
    const int64_t py = (int64_t{y - source.originY} << 16) + kFixedHalf;
    auto mapped = [px, py](const int32_t(&m)[3]) {
        return (m[0] * px + m[1] * py + (int64_t{m[2]} << 16) + kFixedHalf) >> 16;
    };
    return {mapped(source.toTexel[0]), mapped(source.toTexel[1])};
}

/// widePositionOf() in 32 bits, wrapped as pixman's are.
Position positionOf(const BilinearSpanSource& source, int x, int y) {
    const WidePosition p = widePositionOf(source, x, y);
    return {static_cast<int32_t>(p.u), static_cast<int32_t>(p.v)};
}

#if defined(EASEL_SPAN_X86_SIMD)
bool fitsIn32Bits(int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

/// Whether the positions of all pixels of the runs fit in 32 bits: those of their box's corners do,
/// and every other lies between them.
bool runsStayInRange(const BilinearSpanSource& source, int top, const SpanRun* runs, int count) {
    int left = INT32_MAX, right = INT32_MIN;
    for (int i = 0; i < count; ++i) {
        if (runs[i].left >= runs[i].right) continue;
        left = std::min(left, runs[i].left);
        right = std::max(right, runs[i].right);
    }
    if (left >= right) return true;
    for (const int x : {left, right - 1})
        for (const int y : {top, top + count - 1}) {
            const WidePosition p = widePositionOf(source, x, y);
            if (!fitsIn32Bits(p.u) || !fitsIn32Bits(p.v)) return false;
        }
    return true;
}
#endif

/// The 2 × 2 texels a sample blends: rows of (left, right), with the weights of the right column
/// and the bottom row (0..128).
struct Block {
    const uint32_t* top;
    const uint32_t* bottom;
    int rightWeight, bottomWeight;
};

uint32_t texelOrZero(const TexelRect& texels, int x, int y) {
    const bool inside = static_cast<unsigned>(x) < static_cast<unsigned>(texels.width) &&
                        static_cast<unsigned>(y) < static_cast<unsigned>(texels.height);
    return inside ? texels.pixels[static_cast<ptrdiff_t>(y) * texels.strideWords + x] : 0;
}

/// The block around `p`; blocks reaching past an edge are copied into `edge` with zeros outside.
Block blockAt(const TexelRect& texels, Position p, uint32_t (&edge)[4]) {
    const int32_t u = wrappingAdd(p.u, -kFixedHalf), v = wrappingAdd(p.v, -kFixedHalf);
    const int x = u >> 16, y = v >> 16;
    const int rightWeight = (u >> (16 - kWeightBits)) & (kWeightOne - 1);
    const int bottomWeight = (v >> (16 - kWeightBits)) & (kWeightOne - 1);
    if (static_cast<unsigned>(x) < static_cast<unsigned>(texels.width - 1) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(texels.height - 1)) {
        const uint32_t* top = texels.pixels + static_cast<ptrdiff_t>(y) * texels.strideWords + x;
        return {top, top + texels.strideWords, rightWeight, bottomWeight};
    }
    edge[0] = texelOrZero(texels, x, y);
    edge[1] = texelOrZero(texels, x + 1, y);
    edge[2] = texelOrZero(texels, x, y + 1);
    edge[3] = texelOrZero(texels, x + 1, y + 1);
    return {edge, edge + 2, rightWeight, bottomWeight};
}

/// How many rows below the one drawn have their pixels asked into the cache.
constexpr int kRowsFetchedAhead = 2;

/// Asks for the pixels of the run kRowsFetchedAhead rows below run `i`, for writing.
void fetchAhead(uint32_t* firstRow, ptrdiff_t strideWords, const SpanRun* runs, int count, int i) {
    const int ahead = i + kRowsFetchedAhead;
    if (ahead >= count) return;
    const uint32_t* row = firstRow + ahead * strideWords;
    constexpr int kPixelsPerLine = 16;
    for (int x = runs[ahead].left; x < runs[ahead].right + kPixelsPerLine; x += kPixelsPerLine)
        __builtin_prefetch(row + x, 1);
}

#if defined(__SSE2__)
/// Destination rows below the one drawn whose texels are asked into the cache.
constexpr int kTexelRowsFetchedAhead = 4;

/// How far, in words of the texels, a pixel's block lies from that of the pixel kTexelRowsFetchedAhead
/// rows below it. A rotated quad walks its texture across the rows, so the texels the next rows need
/// are not where the hardware looks ahead; fetched early, they are in the cache when drawn (a large
/// picture's texels come from memory, not the cache, on each frame).
int32_t texelsAhead(const BilinearSpanSource& source) {
    const int64_t across = (int64_t{source.toTexel[0][1]} * kTexelRowsFetchedAhead) >> 16;
    const int64_t down = (int64_t{source.toTexel[1][1]} * kTexelRowsFetchedAhead) >> 16;
    return static_cast<int32_t>(
        std::clamp<int64_t>(down * source.texels.strideWords + across, INT32_MIN, INT32_MAX));
}
#endif

// Plain C++, one pixel at a time; the SSE2 code below computes the same sums.

int channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xff);
}

/// a · b / 255, rounded the way pixman rounds it.
uint32_t mulUn8(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 0x80;
    return ((t >> 8) + t) >> 8;
}

uint32_t bilinear(const Block& b) {
    const int left = kWeightOne - b.rightWeight, top = kWeightOne - b.bottomWeight;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int upper = channel(b.top[0], shift) * left + channel(b.top[1], shift) * b.rightWeight;
        const int lower = channel(b.bottom[0], shift) * left + channel(b.bottom[1], shift) * b.rightWeight;
        out |= static_cast<uint32_t>((upper * top + lower * b.bottomWeight) >> (2 * kWeightBits)) << shift;
    }
    return out;
}

uint32_t multiplied(uint32_t pixel, uint32_t multiplier) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= mulUn8(channel(pixel, shift), channel(multiplier, shift)) << shift;
    return out;
}

uint32_t blended(uint32_t source, uint32_t destination, BlendMode blend) {
    const uint32_t keep = 255 - (source >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = channel(source, shift), d = channel(destination, shift);
        uint32_t c = 0;
        switch (blend) {
            case BlendMode::Over:
                c = s + mulUn8(d, keep);
                break;
            case BlendMode::Add:
                c = s + d;
                break;
            case BlendMode::OutReverse:
                c = mulUn8(d, keep);
                break;
        }
        out |= (c > 255 ? 255 : c) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels at a time, one channel per 16-bit lane.

__m128i loadPair(const uint32_t* pixels) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
}

/// One sample as four 32-bit channels (b, g, r, a); the same sums as bilinear().
__m128i bilinearSse2(const Block& b) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(loadPair(b.top), zero);
    const __m128i bottom = _mm_unpacklo_epi8(loadPair(b.bottom), zero);
    const __m128i columns =
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(kWeightOne - b.bottomWeight))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(b.bottomWeight))));
    const __m128i leftRight = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
    const __m128i weights = _mm_set1_epi32((b.rightWeight << 16) | (kWeightOne - b.rightWeight));
    return _mm_srli_epi32(_mm_madd_epi16(leftRight, weights), 2 * kWeightBits);
}

__m128i mulUn8Sse2(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x0101));
}

/// Source and destination: two pixels each, one channel per 16-bit lane; returns packed pixels.
__m128i blendedSse2(__m128i source, __m128i destination, BlendMode blend) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
    const __m128i keep = _mm_xor_si128(alpha, _mm_set1_epi16(0xff));
    const __m128i zero = _mm_setzero_si128();
    switch (blend) {
        case BlendMode::Over:
            return _mm_adds_epu8(_mm_packus_epi16(source, zero),
                                 _mm_packus_epi16(mulUn8Sse2(destination, keep), zero));
        case BlendMode::Add:
            return _mm_adds_epu8(_mm_packus_epi16(source, zero), _mm_packus_epi16(destination, zero));
        case BlendMode::OutReverse:
            break;
    }
    return _mm_packus_epi16(mulUn8Sse2(destination, keep), zero);
}

/// Two samples whose blocks lie inside the texels: `first` and `second` point at their top-left
/// texels, `weights` holds (right, bottom, right, bottom) weights in 32-bit lanes. Returns both as
/// one channel per 16-bit lane; the same sums as bilinear(), with the vertical step written as
/// top·128 + (bottom − top)·w so that one multiply does it.
__m128i bilinearInsideSse2(const uint32_t* first, const uint32_t* second, int stride, __m128i weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tops = _mm_unpacklo_epi64(loadPair(first), loadPair(second));
    const __m128i bottoms = _mm_unpacklo_epi64(loadPair(first + stride), loadPair(second + stride));
    const __m128i down = _mm_shufflehi_epi16(_mm_shufflelo_epi16(weights, 0xaa), 0xaa);
    const __m128i across =
        _mm_or_si128(_mm_slli_epi32(weights, 16), _mm_sub_epi32(_mm_set1_epi32(kWeightOne), weights));
    auto one = [](__m128i top, __m128i bottom, __m128i downWeight, __m128i acrossWeight) {
        const __m128i columns = _mm_add_epi16(_mm_slli_epi16(top, kWeightBits),
                                              _mm_mullo_epi16(_mm_sub_epi16(bottom, top), downWeight));
        const __m128i leftRight = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
        return _mm_srli_epi32(_mm_madd_epi16(leftRight, acrossWeight), 2 * kWeightBits);
    };
    const __m128i a = one(_mm_unpacklo_epi8(tops, zero), _mm_unpacklo_epi8(bottoms, zero),
                          _mm_unpacklo_epi64(down, down), _mm_shuffle_epi32(across, 0x00));
    const __m128i b = one(_mm_unpackhi_epi8(tops, zero), _mm_unpackhi_epi8(bottoms, zero),
                          _mm_unpackhi_epi64(down, down), _mm_shuffle_epi32(across, 0xaa));
    return _mm_packs_epi32(a, b);
}

/// Samples of pixels x and x + 1 from their positions (u, v, u, v) less half a texel; the texels
/// `ahead` words past the first one's block are asked into the cache (see texelsAhead()).
__m128i samplePairSse2(const TexelRect& texels, __m128i positions, int32_t ahead, uint32_t (&edge)[2][4]) {
    alignas(16) int32_t corner[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(corner), _mm_srai_epi32(positions, 16));
    const int lastX = texels.width - 1 + texels.margin, lastY = texels.height - 1 + texels.margin;
    const __m128i last = _mm_setr_epi32(lastX, lastY, lastX, lastY);
    const __m128i cornerVector = _mm_load_si128(reinterpret_cast<const __m128i*>(corner));
    const __m128i inside = _mm_and_si128(_mm_cmplt_epi32(cornerVector, last),
                                         _mm_cmpgt_epi32(cornerVector, _mm_set1_epi32(-1 - texels.margin)));
    if (_mm_movemask_epi8(inside) == 0xffff) {
        const __m128i weights =
            _mm_and_si128(_mm_srli_epi32(positions, 16 - kWeightBits), _mm_set1_epi32(kWeightOne - 1));
        const uint32_t* first =
            texels.pixels + static_cast<ptrdiff_t>(corner[1]) * texels.strideWords + corner[0];
        const uint32_t* second =
            texels.pixels + static_cast<ptrdiff_t>(corner[3]) * texels.strideWords + corner[2];
        // Only an address: it may lie outside the texels, which a prefetch never reads from.
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(first) +
                                                         sizeof(uint32_t) * static_cast<uintptr_t>(ahead)));
        return bilinearInsideSse2(first, second, texels.strideWords, weights);
    }
    alignas(16) int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(positions, _mm_set1_epi32(kFixedHalf)));
    return _mm_packs_epi32(bilinearSse2(blockAt(texels, {at[0], at[1]}, edge[0])),
                           bilinearSse2(blockAt(texels, {at[2], at[3]}, edge[1])));
}

void compositeSse2(const BilinearSpanSource& source, uint32_t* row, int y, int left, int right) {
    const int32_t stepU = source.toTexel[0][0], stepV = source.toTexel[1][0];
    const __m128i zero = _mm_setzero_si128();
    const __m128i multiplier = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source.multiplier)), zero);
    const bool multiply = source.multiplier != 0xffffffff;
    uint32_t edge[2][4];
    const Position start = positionOf(source, left, y);
    const int32_t u = wrappingAdd(start.u, -kFixedHalf), v = wrappingAdd(start.v, -kFixedHalf);
    __m128i positions = _mm_setr_epi32(u, v, wrappingAdd(u, stepU), wrappingAdd(v, stepV));
    const int32_t twoStepsU = wrappingAdd(stepU, stepU), twoStepsV = wrappingAdd(stepV, stepV);
    const __m128i step = _mm_setr_epi32(twoStepsU, twoStepsV, twoStepsU, twoStepsV);
    const int32_t ahead = texelsAhead(source);
    for (int x = left; x < right; x += 2, positions = _mm_add_epi32(positions, step)) {
        __m128i samples = samplePairSse2(source.texels, positions, ahead, edge);
        if (multiply) samples = mulUn8Sse2(samples, multiplier);
        uint32_t* out = row + x;
        if (x + 1 < right) {
            const __m128i destination = _mm_unpacklo_epi8(loadPair(out), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                             blendedSse2(samples, destination, source.blend));
        } else {
            const __m128i destination = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*out)), zero);
            *out = static_cast<uint32_t>(_mm_cvtsi128_si32(blendedSse2(samples, destination, source.blend)));
        }
    }
}

#endif

#if defined(EASEL_SPAN_X86_SIMD)
// Eight pixels at a time, pixel i in 32-bit lane i of the positions, and eight packed pixels in order
// between the steps. Each sample's block is loaded as its top pair of texels (left, right) and its
// bottom pair into one 128-bit half (plain loads: gathers are slower here), and the sums of bilinear()
// take two multiply-adds: across with maddubs, the weights as unsigned bytes and the texels less 128
// as signed ones, so every row sum stays inside 16 bits; then down with madd. The 128 taken off each
// texel comes out of the sample as exactly 128, put back when the samples are packed.

EASEL_AVX2_FUNCTION inline __m256i mulUn8Avx2(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x0101));
}

/// Eight packed pixels times `multiplier`, one channel per 16-bit lane (the same in every pixel).
EASEL_AVX2_FUNCTION inline __m256i multipliedAvx2(__m256i pixels, __m256i multiplier) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(mulUn8Avx2(_mm256_unpacklo_epi8(pixels, zero), multiplier),
                               mulUn8Avx2(_mm256_unpackhi_epi8(pixels, zero), multiplier));
}

/// d × (255 − source alpha) for eight packed pixels.
EASEL_AVX2_FUNCTION inline __m256i keptAvx2(__m256i source, __m256i destination) {
    const __m256i alphaEverywhere = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,
                                                     3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const __m256i keep = _mm256_xor_si256(_mm256_shuffle_epi8(source, alphaEverywhere), _mm256_set1_epi8(-1));
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(
        mulUn8Avx2(_mm256_unpacklo_epi8(destination, zero), _mm256_unpacklo_epi8(keep, zero)),
        mulUn8Avx2(_mm256_unpackhi_epi8(destination, zero), _mm256_unpackhi_epi8(keep, zero)));
}

/// Eight packed samples blended onto eight destination pixels.
EASEL_AVX2_FUNCTION inline __m256i blendedAvx2(BlendMode blend, __m256i samples, __m256i destination) {
    switch (blend) {
        case BlendMode::Over:
            return _mm256_adds_epu8(samples, keptAvx2(samples, destination));
        case BlendMode::Add:
            return _mm256_adds_epu8(samples, destination);
        case BlendMode::OutReverse:
            break;
    }
    return keptAvx2(samples, destination);
}

/// The blocks of two samples, the first in the low half and the second in the high one: each its top
/// pair of texels, then its bottom pair. `at` are the blocks' top-left texels counted from `first`.
EASEL_AVX2_FUNCTION inline __m256i blocksOfTwo(const uint32_t* first, size_t stride, uint32_t atLow,
                                               uint32_t atHigh) {
    auto block = [first, stride](uint32_t at) {
        const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + at));
        return _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(top), reinterpret_cast<const double*>(first + at + stride)));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(block(atLow)), block(atHigh), 1);
}

/// The samples of pixels k (low half) and k + 4 (high half) as four 32-bit channels each, less 128.
/// `across` holds every pixel's (128 − right, right) weights as a byte pair twice in its lane, `down`
/// its (128 − bottom, bottom) as a 16-bit pair.
template <int k>
EASEL_AVX2_FUNCTION inline __m256i sampleTwoAvx2(__m256i blocks, __m256i across, __m256i down) {
    // Per channel c: its top-left and top-right bytes, then its bottom-left and bottom-right ones.
    const __m256i byChannel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8,
                                               12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    const __m256i lessHalf =
        _mm256_xor_si256(_mm256_shuffle_epi8(blocks, byChannel), _mm256_set1_epi8(static_cast<char>(0x80)));
    constexpr int lane = k * 0x55;  // lane k of each half in every lane
    const __m256i rows = _mm256_maddubs_epi16(_mm256_shuffle_epi32(across, lane), lessHalf);
    return _mm256_srai_epi32(_mm256_madd_epi16(rows, _mm256_shuffle_epi32(down, lane)), 2 * kWeightBits);
}

/// Eight samples whose blocks all lie inside the texels and their margin, packed in order; `u`, `v`
/// are their positions less half a texel. The texels `ahead` words past each block are asked into the
/// cache (see texelsAhead()).
EASEL_AVX2_FUNCTION inline __m256i sampleEightAvx2(const TexelRect& texels, __m256i u, __m256i v,
                                                   int32_t ahead) {
    // Counted from the margin's corner, every block's index is at least 0.
    const uint32_t* first =
        texels.pixels - static_cast<ptrdiff_t>(texels.margin) * texels.strideWords - texels.margin;
    const __m256i corner = _mm256_set1_epi32(texels.margin * texels.strideWords + texels.margin);
    const __m256i x = _mm256_srai_epi32(u, 16), y = _mm256_srai_epi32(v, 16);
    alignas(32) uint32_t index[8];
    _mm256_store_si256(
        reinterpret_cast<__m256i*>(index),
        _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(y, _mm256_set1_epi32(texels.strideWords)), x),
                         corner));
    const __m256i weightMask = _mm256_set1_epi32(kWeightOne - 1);
    const __m256i right = _mm256_and_si256(_mm256_srli_epi32(u, 16 - kWeightBits), weightMask);
    const __m256i bottom = _mm256_and_si256(_mm256_srli_epi32(v, 16 - kWeightBits), weightMask);
    const __m256i pair =
        _mm256_or_si256(_mm256_slli_epi32(right, 8), _mm256_sub_epi32(_mm256_set1_epi32(kWeightOne), right));
    const __m256i across = _mm256_or_si256(pair, _mm256_slli_epi32(pair, 16));
    const __m256i down = _mm256_or_si256(_mm256_slli_epi32(bottom, 16),
                                         _mm256_sub_epi32(_mm256_set1_epi32(kWeightOne), bottom));
    const size_t stride = static_cast<size_t>(texels.strideWords);
    // Only an address: it may lie outside the texels, which a prefetch never reads from.
    const uintptr_t firstAddress = reinterpret_cast<uintptr_t>(first);
    for (const uint32_t at : index)
        __builtin_prefetch(reinterpret_cast<const void*>(
            firstAddress + sizeof(uint32_t) * static_cast<uintptr_t>(int64_t{at} + ahead)));
    const __m256i s0 = sampleTwoAvx2<0>(blocksOfTwo(first, stride, index[0], index[4]), across, down);
    const __m256i s1 = sampleTwoAvx2<1>(blocksOfTwo(first, stride, index[1], index[5]), across, down);
    const __m256i s2 = sampleTwoAvx2<2>(blocksOfTwo(first, stride, index[2], index[6]), across, down);
    const __m256i s3 = sampleTwoAvx2<3>(blocksOfTwo(first, stride, index[3], index[7]), across, down);
    // Pixels 0, 1 | 4, 5 and 2, 3 | 6, 7 as 16-bit channels, then 0 … 3 | 4 … 7 as bytes, 128 put back.
    const __m256i packed = _mm256_packs_epi16(_mm256_packs_epi32(s0, s1), _mm256_packs_epi32(s2, s3));
    return _mm256_xor_si256(packed, _mm256_set1_epi8(static_cast<char>(0x80)));
}

/// Eight samples of grey texels (TexelRect::greyBlocks), positions as for sampleEightAvx2(): one
/// gathered block per sample, its one channel computed with the same sums as bilinear() and copied
/// into all four.
EASEL_AVX2_FUNCTION inline __m256i sampleEightGreyAvx2(const TexelRect& texels, __m256i u, __m256i v) {
    const __m256i x = _mm256_srai_epi32(u, 16), y = _mm256_srai_epi32(v, 16);
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(y, _mm256_set1_epi32(texels.strideWords)), x);
    const __m256i blocks =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels.greyBlocks), index, sizeof(uint32_t));
    const __m256i weightMask = _mm256_set1_epi32(kWeightOne - 1);
    const __m256i right = _mm256_and_si256(_mm256_srli_epi32(u, 16 - kWeightBits), weightMask);
    const __m256i bottom = _mm256_and_si256(_mm256_srli_epi32(v, 16 - kWeightBits), weightMask);
    // The left and right columns as 16-bit (top, bottom) pairs, blended across into the two rows, then
    // down into the sample.
    const __m256i byteMask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i left = _mm256_and_si256(blocks, byteMask);
    const __m256i rightColumn = _mm256_and_si256(_mm256_srli_epi32(blocks, 8), byteMask);
    const __m256i rows =
        _mm256_add_epi16(_mm256_slli_epi16(left, kWeightBits),
                         _mm256_mullo_epi16(_mm256_sub_epi16(rightColumn, left),
                                            _mm256_or_si256(right, _mm256_slli_epi32(right, 16))));
    const __m256i down = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(kWeightOne), bottom),
                                         _mm256_slli_epi32(bottom, 16));
    const __m256i sample = _mm256_srli_epi32(_mm256_madd_epi16(rows, down), 2 * kWeightBits);
    const __m256i intoEveryChannel = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0,
                                                      0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    return _mm256_shuffle_epi8(sample, intoEveryChannel);
}

/// Eight samples from grey blocks or from the texels themselves, times `multiplier` (16-bit channels)
/// when they are multiplied.
template <bool grey, bool multiply>
EASEL_AVX2_FUNCTION inline __m256i samplesAvx2(const TexelRect& texels, __m256i u, __m256i v,
                                               __m256i multiplier, int32_t ahead) {
    __m256i samples;
    if constexpr (grey)
        samples = sampleEightGreyAvx2(texels, u, v);
    else
        samples = sampleEightAvx2(texels, u, v, ahead);
    if constexpr (multiply) samples = multipliedAvx2(samples, multiplier);
    return samples;
}

EASEL_AVX2_FUNCTION inline bool allInsideAvx2(const TexelRect& texels, __m256i u, __m256i v) {
    const __m256i x = _mm256_srai_epi32(u, 16), y = _mm256_srai_epi32(v, 16);
    const __m256i beforeFirst = _mm256_set1_epi32(-1 - texels.margin);
    const __m256i inside = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpgt_epi32(x, beforeFirst),
                         _mm256_cmpgt_epi32(_mm256_set1_epi32(texels.width - 1 + texels.margin), x)),
        _mm256_and_si256(_mm256_cmpgt_epi32(y, beforeFirst),
                         _mm256_cmpgt_epi32(_mm256_set1_epi32(texels.height - 1 + texels.margin), y)));
    return _mm256_movemask_epi8(inside) == -1;
}

/// Whether the block sampled at `p` lies inside the texels and their margin (no edge handling needed).
bool blockInside(const TexelRect& texels, Position p) {
    const int x = wrappingAdd(p.u, -kFixedHalf) >> 16, y = wrappingAdd(p.v, -kFixedHalf) >> 16;
    return static_cast<unsigned>(x + texels.margin) <
               static_cast<unsigned>(texels.width - 1 + 2 * texels.margin) &&
           static_cast<unsigned>(y + texels.margin) <
               static_cast<unsigned>(texels.height - 1 + 2 * texels.margin);
}

/// Whether the blocks of the first and last of `length` pixels from position `leftmost` on lie inside.
/// Where the positions do not wrap, they lie on one line, and so do all the blocks between.
bool endsInside(const TexelRect& texels, Position leftmost, int32_t stepU, int32_t stepV, int length) {
    return blockInside(texels, leftmost) &&
           blockInside(texels, steppedBy(leftmost, stepU, stepV, length - 1));
}

/// Whether positions stepped `steps` times from `start` stay inside 32 bits. Then they lie on one line,
/// and with the blocks at both ends inside the texels every block between is inside too.
bool staysInRange(Position start, int32_t stepU, int32_t stepV, int steps) {
    return fitsIn32Bits(int64_t{start.u} + int64_t{stepU} * steps) &&
           fitsIn32Bits(int64_t{start.v} + int64_t{stepV} * steps);
}

template <BlendMode blend, bool multiply, bool grey>
EASEL_AVX2_FUNCTION inline void compositeAvx2Inside(const BilinearSpanSource& source, uint32_t* row, int y,
                                                    int left, int right);

template <BlendMode blend, bool multiply>
EASEL_AVX2_FUNCTION inline void compositeAvx2UnitStep(const BilinearSpanSource& source, uint32_t* row, int y,
                                                      int left, int right);

/// Whether the rows' samples step by exactly one texel across and none down (an axis-aligned quad at
/// its texels' width, plain or mirrored, at any offset and height): then all of a row's samples share
/// their weights and its blocks lie side by side, loaded eight at a time without gathers.
bool stepsOneTexel(const BilinearSpanSource& source) {
    const int32_t stepU = source.toTexel[0][0];
    return source.toTexel[1][0] == 0 && (stepU == 0x10000 || stepU == -0x10000);
}

/// The run of [left, right) between the pixels at either end whose blocks reach past the texels' edge.
void insideRun(const BilinearSpanSource& source, int y, int left, int right, int& first, int& end) {
    const int32_t stepU = source.toTexel[0][0], stepV = source.toTexel[1][0];
    first = left;
    for (Position p = positionOf(source, left, y); first < right && !blockInside(source.texels, p);
         ++first, p = {wrappingAdd(p.u, stepU), wrappingAdd(p.v, stepV)}) {
    }
    end = right;
    for (Position p = positionOf(source, right - 1, y); end > first && !blockInside(source.texels, p);
         --end, p = {wrappingAdd(p.u, -stepU), wrappingAdd(p.v, -stepV)}) {
    }
}

/// Each row's run: the pixels at either end whose blocks reach past the texels' edge go through the
/// SSE2 kernel, those between eight at a time.
template <BlendMode blend, bool multiply, bool grey>
void compositeAvx2Rows(const BilinearSpanSource& source, uint32_t* firstRow, ptrdiff_t strideWords, int top,
                       const SpanRun* runs, int count) {
    const bool unitStep = stepsOneTexel(source);
    const bool wrapFree = runsStayInRange(source, top, runs, count);
    const int32_t stepU = source.toTexel[0][0], stepV = source.toTexel[1][0];
    const int32_t downU = source.toTexel[0][1], downV = source.toTexel[1][1];
    Position rowStart = positionOf(source, 0, top);
    for (int i = 0; i < count; ++i, rowStart = steppedBy(rowStart, downU, downV, 1)) {
        const int left = runs[i].left, right = runs[i].right;
        if (left >= right) continue;
        fetchAhead(firstRow, strideWords, runs, count, i);
        uint32_t* row = firstRow + i * strideWords;
        const int y = top + i;
        int first = left, end = right;
        if (!wrapFree ||
            !endsInside(source.texels, steppedBy(rowStart, stepU, stepV, left), stepU, stepV, right - left))
            insideRun(source, y, left, right, first, end);
        if (first > left) compositeSse2(source, row, y, left, first);
        if (unitStep && end - first >= 8)
            compositeAvx2UnitStep<blend, multiply>(source, row, y, first, end);
        else if (end > first)
            compositeAvx2Inside<blend, multiply, grey>(source, row, y, first, end);
        if (right > end) compositeSse2(source, row, y, end, right);
    }
}

/// Calls `loop.operator()<blend, multiply, grey>()` with the source's blend, whether it multiplies (the
/// particles' Add with a tint, a picture's plain Over) and whether its texels are grey: each kernel's
/// rows are made for them, so no choice is made per pixel and none is read back from the source after
/// each store.
template <BlendMode blend, bool multiply, typename Loop>
void withTexelsOf(const BilinearSpanSource& source, const Loop& loop) {
    if (source.texels.greyBlocks)
        loop.template operator()<blend, multiply, true>();
    else
        loop.template operator()<blend, multiply, false>();
}

template <BlendMode blend, typename Loop>
void withMultiplierOf(const BilinearSpanSource& source, const Loop& loop) {
    if (source.multiplier != 0xffffffff)
        withTexelsOf<blend, true>(source, loop);
    else
        withTexelsOf<blend, false>(source, loop);
}

template <typename Loop>
void withLoopFor(const BilinearSpanSource& source, const Loop& loop) {
    switch (source.blend) {
        case BlendMode::Over:
            return withMultiplierOf<BlendMode::Over>(source, loop);
        case BlendMode::Add:
            return withMultiplierOf<BlendMode::Add>(source, loop);
        case BlendMode::OutReverse:
            return withMultiplierOf<BlendMode::OutReverse>(source, loop);
    }
}

void compositeAvx2(const BilinearSpanSource& source, uint32_t* firstRow, ptrdiff_t strideWords, int top,
                   const SpanRun* runs, int count) {
    withLoopFor(source, [&]<BlendMode blend, bool multiply, bool grey>() {
        compositeAvx2Rows<blend, multiply, grey>(source, firstRow, strideWords, top, runs, count);
    });
}

template <BlendMode blend, bool multiply, bool grey>
EASEL_AVX2_FUNCTION inline void compositeAvx2Inside(const BilinearSpanSource& source, uint32_t* row, int y,
                                                    int left, int right) {
    const TexelRect texels = source.texels;
    const int32_t stepU = source.toTexel[0][0], stepV = source.toTexel[1][0];
    const Position start = positionOf(source, left, y);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Positions less half a texel, pixel i in lane i; the 32-bit adds and multiplies wrap as pixman's
    // steps do.
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(wrappingAdd(start.u, -kFixedHalf)),
                                 _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepU)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(wrappingAdd(start.v, -kFixedHalf)),
                                 _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepV)));
    const __m256i stepEightU = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(stepU) * 8u));
    const __m256i stepEightV = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(stepV) * 8u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i multiplier =
        _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(source.multiplier)), zero);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    // The run's end blocks lie inside (see insideRun()); those between need a look only where the
    // positions wrap.
    const bool checkEach = !staysInRange(start, stepU, stepV, right - 1 - left);
    const int32_t ahead = texelsAhead(source);
    // A run longer than eight that ends part way through an eight ends with the eight pixels before its
    // end instead, blended onto the pixels as they were and stored last: where they overlap the eights
    // drawn before, both hold the same pixels (the same samples blended onto the same destination),
    // and this costs less than masked loads and stores.
    const int length = right - left;
    const bool endsWithLastEight = !checkEach && length > 8 && length % 8 != 0;
    __m256i lastEight = zero;
    if (endsWithLastEight) {
        const __m256i steps = _mm256_set1_epi32(length - 8);
        const __m256i samples = samplesAvx2<grey, multiply>(
            texels, _mm256_add_epi32(u, _mm256_mullo_epi32(steps, _mm256_set1_epi32(stepU))),
            _mm256_add_epi32(v, _mm256_mullo_epi32(steps, _mm256_set1_epi32(stepV))), multiplier, ahead);
        lastEight = blendedAvx2(blend, samples,
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + right - 8)));
    }

    int x = left;
    for (; x + 8 <= right; x += 8, u = _mm256_add_epi32(u, stepEightU), v = _mm256_add_epi32(v, stepEightV)) {
        if (checkEach && !allInsideAvx2(texels, u, v)) {
            compositeSse2(source, row, y, x, x + 8);  // positions that wrapped around: pixel by pixel
            continue;
        }
        const __m256i packed = samplesAvx2<grey, multiply>(texels, u, v, multiplier, ahead);
        // Transparent samples leave the pixels alone; for Add, adding them costs less than a branch on
        // the test of every eight.
        if (blend != BlendMode::Add && _mm256_testz_si256(packed, packed)) continue;
        auto* out = reinterpret_cast<__m256i*>(row + x);
        if (blend == BlendMode::Over && _mm256_testc_si256(packed, opaque)) {
            _mm256_storeu_si256(out, packed);  // all opaque: d × 0 drops out
            continue;
        }
        _mm256_storeu_si256(out, blendedAvx2(blend, packed, _mm256_loadu_si256(out)));
    }
    if (endsWithLastEight) return _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + right - 8), lastEight);
    if (x == right) return;
    // The last one to seven pixels: the lanes past the span repeat the last pixel's position (inside
    // like every pixel of the span) and are neither read nor written.
    const int count = right - x;
    const __m256i back = _mm256_sub_epi32(_mm256_min_epi32(lanes, _mm256_set1_epi32(count - 1)), lanes);
    u = _mm256_add_epi32(u, _mm256_mullo_epi32(back, _mm256_set1_epi32(stepU)));
    v = _mm256_add_epi32(v, _mm256_mullo_epi32(back, _mm256_set1_epi32(stepV)));
    if (checkEach && !allInsideAvx2(texels, u, v)) return compositeSse2(source, row, y, x, right);
    const __m256i packed = samplesAvx2<grey, multiply>(texels, u, v, multiplier, ahead);
    const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes);
    auto* out = reinterpret_cast<int*>(row + x);
    _mm256_maskstore_epi32(out, live, blendedAvx2(blend, packed, _mm256_maskload_epi32(out, live)));
}

/// Eight texels from `at` on, in lane order for `direction` +1, reversed for −1.
template <int direction>
EASEL_AVX2_FUNCTION inline __m256i eightTexels(const uint32_t* at) {
    const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    if constexpr (direction > 0) return texels;
    return _mm256_permutevar8x32_epi32(texels, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

/// left · (128 − w) + right · w per 16-bit channel.
EASEL_AVX2_FUNCTION inline __m256i blendedAcross(__m256i left, __m256i right, __m256i across) {
    return _mm256_add_epi16(_mm256_slli_epi16(left, kWeightBits),
                            _mm256_mullo_epi16(_mm256_sub_epi16(right, left), across));
}

/// (upper · (128 − w) + lower · w) >> 14 per channel, as 32-bit lanes, of the interleaved `pairs`.
EASEL_AVX2_FUNCTION inline __m256i blendedDown(__m256i pairs, __m256i down) {
    return _mm256_srli_epi32(_mm256_madd_epi16(pairs, down), 2 * kWeightBits);
}

/// Eight samples of a row that steps one texel at a time (`direction` +1 or −1): lane i blends texels
/// x + direction · i and the one after them in rows `top` and `bottom`, with the row's weights (the
/// sums of bilinear(), across in 16 bits, then down in 32).
template <int direction>
EASEL_AVX2_FUNCTION inline __m256i sampleEightSideBySide(const uint32_t* top, const uint32_t* bottom, int x,
                                                         __m256i across, __m256i down) {
    const int first = direction > 0 ? x : x - 7;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i topLeft = eightTexels<direction>(top + first),
                  topRight = eightTexels<direction>(top + first + 1);
    const __m256i bottomLeft = eightTexels<direction>(bottom + first),
                  bottomRight = eightTexels<direction>(bottom + first + 1);
    // Channels of pixels 0, 1 | 4, 5 in the low halves, 2, 3 | 6, 7 in the high ones.
    const __m256i upperLow =
        blendedAcross(_mm256_unpacklo_epi8(topLeft, zero), _mm256_unpacklo_epi8(topRight, zero), across);
    const __m256i upperHigh =
        blendedAcross(_mm256_unpackhi_epi8(topLeft, zero), _mm256_unpackhi_epi8(topRight, zero), across);
    const __m256i lowerLow = blendedAcross(_mm256_unpacklo_epi8(bottomLeft, zero),
                                           _mm256_unpacklo_epi8(bottomRight, zero), across);
    const __m256i lowerHigh = blendedAcross(_mm256_unpackhi_epi8(bottomLeft, zero),
                                            _mm256_unpackhi_epi8(bottomRight, zero), across);
    return _mm256_packus_epi16(
        _mm256_packs_epi32(blendedDown(_mm256_unpacklo_epi16(upperLow, lowerLow), down),
                           blendedDown(_mm256_unpackhi_epi16(upperLow, lowerLow), down)),
        _mm256_packs_epi32(blendedDown(_mm256_unpacklo_epi16(upperHigh, lowerHigh), down),
                           blendedDown(_mm256_unpackhi_epi16(upperHigh, lowerHigh), down)));
}

/// sampleEightSideBySide() for pixel x of a run starting at `left` on texel `leftTexel`, multiplied
/// when `multiply`.
template <bool multiply, int direction>
EASEL_AVX2_FUNCTION inline __m256i samplesSideBySide(const uint32_t* top, const uint32_t* bottom,
                                                     int leftTexel, int left, int x, __m256i across,
                                                     __m256i down, __m256i multiplier) {
    __m256i samples =
        sampleEightSideBySide<direction>(top, bottom, leftTexel + direction * (x - left), across, down);
    if constexpr (multiply) samples = multipliedAvx2(samples, multiplier);
    return samples;
}

template <BlendMode blend, bool multiply, int direction>
EASEL_AVX2_FUNCTION inline void compositeAvx2SideBySide(const BilinearSpanSource& source, uint32_t* row,
                                                        int y, int left, int right) {
    const Position start = positionOf(source, left, y);
    const int32_t u = wrappingAdd(start.u, -kFixedHalf), v = wrappingAdd(start.v, -kFixedHalf);
    const TexelRect& texels = source.texels;
    const uint32_t* top = texels.pixels + static_cast<ptrdiff_t>(v >> 16) * texels.strideWords;
    const uint32_t* bottom = top + texels.strideWords;
    const int rightWeight = (u >> (16 - kWeightBits)) & (kWeightOne - 1);
    const int bottomWeight = (v >> (16 - kWeightBits)) & (kWeightOne - 1);
    const __m256i across = _mm256_set1_epi16(static_cast<int16_t>(rightWeight));
    const __m256i down = _mm256_set1_epi32((bottomWeight << 16) | (kWeightOne - bottomWeight));
    const __m256i multiplier =
        _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(source.multiplier)), _mm256_setzero_si256());
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    // As in compositeAvx2Inside(): a run that ends part way through an eight ends with the eight before
    // its end, blended onto the pixels as they were and stored last.
    const bool endsWithLastEight = (right - left) % 8 != 0;
    __m256i lastEight = _mm256_setzero_si256();
    if (endsWithLastEight)
        lastEight = blendedAvx2(blend,
                                samplesSideBySide<multiply, direction>(top, bottom, u >> 16, left, right - 8,
                                                                       across, down, multiplier),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + right - 8)));
    for (int x = left; x + 8 <= right; x += 8) {
        const __m256i packed =
            samplesSideBySide<multiply, direction>(top, bottom, u >> 16, left, x, across, down, multiplier);
        if (blend != BlendMode::Add && _mm256_testz_si256(packed, packed)) continue;
        auto* out = reinterpret_cast<__m256i*>(row + x);
        if (blend == BlendMode::Over && _mm256_testc_si256(packed, opaque)) {
            _mm256_storeu_si256(out, packed);
            continue;
        }
        _mm256_storeu_si256(out, blendedAvx2(blend, packed, _mm256_loadu_si256(out)));
    }
    if (endsWithLastEight) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + right - 8), lastEight);
}

/// A run of at least eight pixels whose blocks all lie inside the texels and their margin, on a row
/// that stepsOneTexel(); positions that would wrap around 32 bits go the general way.
template <BlendMode blend, bool multiply>
EASEL_AVX2_FUNCTION inline void compositeAvx2UnitStep(const BilinearSpanSource& source, uint32_t* row, int y,
                                                      int left, int right) {
    const int32_t stepU = source.toTexel[0][0];
    if (!staysInRange(positionOf(source, left, y), stepU, 0, right - 1 - left))
        return compositeAvx2Inside<blend, multiply, false>(source, row, y, left, right);
    if (stepU > 0) return compositeAvx2SideBySide<blend, multiply, 1>(source, row, y, left, right);
    compositeAvx2SideBySide<blend, multiply, -1>(source, row, y, left, right);
}

bool cpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// GCC 12 takes the undefined registers its AVX-512 intrinsics start from for uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

// Sixteen pixels at a time with AVX-512 (F, BW, VL), pixel i in 32-bit lane i: the sums of the AVX2
// kernel, each 128-bit quarter of a register doing what a half does there. A row's last one to fifteen
// pixels are read and written through a mask (no overlapping group, no second pass), and a group whose
// blocks are all transparent is skipped before its math.

/// `pattern` in every 128-bit quarter (byte shuffles stay inside their quarter).
EASEL_AVX512_FUNCTION inline __m512i inEveryQuarter(__m128i pattern) {
    return _mm512_broadcast_i32x4(pattern);
}

/// The lanes of the first `count` pixels of a group (count ≥ 1).
inline __mmask16 liveLanes(int count) {
    return count >= 16 ? __mmask16{0xffff} : static_cast<__mmask16>((1u << count) - 1);
}

EASEL_AVX512_FUNCTION inline __m512i mulUn8Avx512(__m512i a, __m512i b) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(0x80));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(0x0101));
}

/// Sixteen packed pixels times `multiplier`, one channel per 16-bit lane (the same in every pixel).
EASEL_AVX512_FUNCTION inline __m512i multipliedAvx512(__m512i pixels, __m512i multiplier) {
    const __m512i zero = _mm512_setzero_si512();
    return _mm512_packus_epi16(mulUn8Avx512(_mm512_unpacklo_epi8(pixels, zero), multiplier),
                               mulUn8Avx512(_mm512_unpackhi_epi8(pixels, zero), multiplier));
}

/// d × (255 − source alpha) for sixteen packed pixels.
EASEL_AVX512_FUNCTION inline __m512i keptAvx512(__m512i source, __m512i destination) {
    const __m512i alphaEverywhere =
        inEveryQuarter(_mm_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15));
    const __m512i keep = _mm512_xor_si512(_mm512_shuffle_epi8(source, alphaEverywhere), _mm512_set1_epi8(-1));
    const __m512i zero = _mm512_setzero_si512();
    return _mm512_packus_epi16(
        mulUn8Avx512(_mm512_unpacklo_epi8(destination, zero), _mm512_unpacklo_epi8(keep, zero)),
        mulUn8Avx512(_mm512_unpackhi_epi8(destination, zero), _mm512_unpackhi_epi8(keep, zero)));
}

/// The `live` ones of sixteen packed samples blended onto the pixels from `out` on.
template <BlendMode blend>
EASEL_AVX512_FUNCTION inline void storeBlendedAvx512(uint32_t* out, __mmask16 live, __m512i samples) {
    if constexpr (blend != BlendMode::Add) {
        if (_mm512_mask_test_epi32_mask(live, samples, samples) == 0) return;  // transparent: nothing changes
    }
    if constexpr (blend == BlendMode::Over) {
        const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xff000000u));
        if (_mm512_mask_cmplt_epu32_mask(live, samples, opaque) == 0)
            return _mm512_mask_storeu_epi32(out, live, samples);  // all opaque: d × 0 drops out
    }
    const __m512i destination = _mm512_maskz_loadu_epi32(live, out);
    __m512i blended;
    if constexpr (blend == BlendMode::Over)
        blended = _mm512_adds_epu8(samples, keptAvx512(samples, destination));
    else if constexpr (blend == BlendMode::Add)
        blended = _mm512_adds_epu8(samples, destination);
    else
        blended = keptAvx512(samples, destination);
    _mm512_mask_storeu_epi32(out, live, blended);
}

/// What every row of a quad shares on the AVX-512 kernel, made once for all its rows.
struct RowsAvx512 {
    int32_t stepU, stepV;            // from one pixel to the next along a row
    __m512i laneStepsU, laneStepsV;  // lane i: i steps
    __m512i sixteenStepsU, sixteenStepsV;
    __m512i beforeFirst;  // a block is inside where x and y exceed this ...
    __m512i endX, endY;   // ... and stay below these
    __m512i multiplier;   // one channel per 16-bit lane
    int32_t ahead;        // see texelsAhead()
};

EASEL_AVX512_FUNCTION inline RowsAvx512 rowsAvx512(const BilinearSpanSource& source) {
    const int32_t stepU = source.toTexel[0][0], stepV = source.toTexel[1][0];
    const TexelRect& texels = source.texels;
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Position sixteen = steppedBy({0, 0}, stepU, stepV, 16);
    return {
        stepU,
        stepV,
        _mm512_mullo_epi32(lanes, _mm512_set1_epi32(stepU)),
        _mm512_mullo_epi32(lanes, _mm512_set1_epi32(stepV)),
        _mm512_set1_epi32(sixteen.u),
        _mm512_set1_epi32(sixteen.v),
        _mm512_set1_epi32(-1 - texels.margin),
        _mm512_set1_epi32(texels.width - 1 + texels.margin),
        _mm512_set1_epi32(texels.height - 1 + texels.margin),
        _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(source.multiplier)), _mm512_setzero_si512()),
        texelsAhead(source)};
}

/// The positions, less half a texel, of the sixteen pixels from the one at `start` on.
EASEL_AVX512_FUNCTION inline void positionsAvx512(const RowsAvx512& rows, Position start, __m512i& u,
                                                  __m512i& v) {
    u = _mm512_add_epi32(_mm512_set1_epi32(wrappingAdd(start.u, -kFixedHalf)), rows.laneStepsU);
    v = _mm512_add_epi32(_mm512_set1_epi32(wrappingAdd(start.v, -kFixedHalf)), rows.laneStepsV);
}

/// The lanes whose blocks lie inside the texels and their margin (blockInside() of each).
EASEL_AVX512_FUNCTION inline __mmask16 insideAvx512(const RowsAvx512& rows, __m512i u, __m512i v) {
    const __m512i x = _mm512_srai_epi32(u, 16), y = _mm512_srai_epi32(v, 16);
    __mmask16 inside = _mm512_cmpgt_epi32_mask(x, rows.beforeFirst);
    inside = _mm512_mask_cmpgt_epi32_mask(inside, rows.endX, x);
    inside = _mm512_mask_cmpgt_epi32_mask(inside, y, rows.beforeFirst);
    return _mm512_mask_cmpgt_epi32_mask(inside, rows.endY, y);
}

/// The live lanes of the `count` pixels from x on whose blocks lie inside; `rowStart` is the position
/// of the row's pixel 0.
EASEL_AVX512_FUNCTION inline __mmask16 insideFrom(const RowsAvx512& rows, Position rowStart, int x,
                                                  int count) {
    __m512i u, v;
    positionsAvx512(rows, steppedBy(rowStart, rows.stepU, rows.stepV, x), u, v);
    return insideAvx512(rows, u, v) & liveLanes(count);
}

/// insideRun() sixteen pixels at a time: the first pixel of [left, right) whose block lies inside,
/// from the left, and one past the last, from the right (the ends of the row's pixels between them).
EASEL_AVX512_FUNCTION inline void insideRunAvx512(const RowsAvx512& rows, Position rowStart, int left,
                                                  int right, int& first, int& end) {
    first = end = right;
    for (int x = left; x < right; x += 16) {
        const __mmask16 inside = insideFrom(rows, rowStart, x, right - x);
        if (!inside) continue;
        first = x + __builtin_ctz(inside);
        // A group reaching the row's end holds its last inside pixel too (a short row: one test).
        if (x + 16 >= right) return void(end = x + 32 - __builtin_clz(inside));
        break;
    }
    for (int x = right; x > first; x -= 16) {
        const int from = std::max(x - 16, first);
        const __mmask16 inside = insideFrom(rows, rowStart, from, x - from);
        if (inside) return void(end = from + 32 - __builtin_clz(inside));
    }
}

/// The samples of pixels k, k + 4, k + 8 and k + 12, one in each quarter, as four 32-bit channels
/// less 128 (sampleTwoAvx2() on four): `blocks` holds each one's top pair of texels, then its bottom
/// pair; `across` and `down` the weights of all sixteen.
template <int k>
EASEL_AVX512_FUNCTION inline __m512i sampleFourAvx512(__m512i blocks, __m512i across, __m512i down) {
    const __m512i byChannel =
        inEveryQuarter(_mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
    const __m512i lessHalf =
        _mm512_xor_si512(_mm512_shuffle_epi8(blocks, byChannel), _mm512_set1_epi8(static_cast<char>(0x80)));
    constexpr auto lane = static_cast<_MM_PERM_ENUM>(k * 0x55);  // lane k of each quarter in every lane
    const __m512i rows = _mm512_maddubs_epi16(_mm512_shuffle_epi32(across, lane), lessHalf);
    return _mm512_srai_epi32(_mm512_madd_epi16(rows, _mm512_shuffle_epi32(down, lane)), 2 * kWeightBits);
}

/// The blocks of pixels k, k + 4, k + 8 and k + 12, one in each quarter: its top pair of texels, then
/// its bottom pair (plain loads: gathers are slower here). `index` holds each pixel's top-left texel
/// counted from `first`.
template <int k>
EASEL_AVX512_FUNCTION inline __m512i blocksOfFour(const uint32_t* first, size_t stride,
                                                  const uint32_t* index) {
    auto block = [first, stride](uint32_t at) {
        const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + at));
        return _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(top), reinterpret_cast<const double*>(first + at + stride)));
    };
    __m512i blocks = _mm512_castsi128_si512(block(index[k]));
    blocks = _mm512_inserti32x4(blocks, block(index[k + 4]), 1);
    blocks = _mm512_inserti32x4(blocks, block(index[k + 8]), 2);
    return _mm512_inserti32x4(blocks, block(index[k + 12]), 3);
}

/// Sixteen samples of the texels themselves whose live blocks lie inside the texels and their margin,
/// packed in order, into `samples`; false, with no math done, when every block is transparent. `u`, `v`
/// are the positions less half a texel.
[[gnu::always_inline]] EASEL_AVX512_FUNCTION inline bool sampleSixteenAvx512(
    const TexelRect& texels, const RowsAvx512& rows, __m512i u, __m512i v, __mmask16 live, __m512i& samples) {
    // Counted from the margin's corner, every block's index is at least 0; lanes past the run read
    // the corner's block.
    const uint32_t* first =
        texels.pixels - static_cast<ptrdiff_t>(texels.margin) * texels.strideWords - texels.margin;
    const __m512i x = _mm512_srai_epi32(u, 16), y = _mm512_srai_epi32(v, 16);
    const __m512i top = _mm512_maskz_add_epi32(
        live, _mm512_add_epi32(_mm512_mullo_epi32(y, _mm512_set1_epi32(texels.strideWords)), x),
        _mm512_set1_epi32(texels.margin * texels.strideWords + texels.margin));
    alignas(64) uint32_t index[16];
    _mm512_store_si512(index, top);
    // Only an address: it may lie outside the texels, which a prefetch never reads from. Every fourth
    // pixel's: neighbouring pixels' blocks share cache lines.
    const uintptr_t firstAddress = reinterpret_cast<uintptr_t>(first);
    for (int i = 0; i < 16; i += 4)
        __builtin_prefetch(reinterpret_cast<const void*>(
            firstAddress + sizeof(uint32_t) * static_cast<uintptr_t>(int64_t{index[i]} + rows.ahead)));
    const size_t stride = static_cast<size_t>(texels.strideWords);
    const __m512i b0 = blocksOfFour<0>(first, stride, index), b1 = blocksOfFour<1>(first, stride, index);
    const __m512i b2 = blocksOfFour<2>(first, stride, index), b3 = blocksOfFour<3>(first, stride, index);
    const __m512i any = _mm512_or_si512(_mm512_or_si512(b0, b1), _mm512_or_si512(b2, b3));
    if (_mm512_test_epi64_mask(any, any) == 0) return false;
    const __m512i weightMask = _mm512_set1_epi32(kWeightOne - 1);
    const __m512i right = _mm512_and_si512(_mm512_srli_epi32(u, 16 - kWeightBits), weightMask);
    const __m512i lower = _mm512_and_si512(_mm512_srli_epi32(v, 16 - kWeightBits), weightMask);
    const __m512i pair =
        _mm512_or_si512(_mm512_slli_epi32(right, 8), _mm512_sub_epi32(_mm512_set1_epi32(kWeightOne), right));
    const __m512i across = _mm512_or_si512(pair, _mm512_slli_epi32(pair, 16));
    const __m512i down =
        _mm512_or_si512(_mm512_slli_epi32(lower, 16), _mm512_sub_epi32(_mm512_set1_epi32(kWeightOne), lower));
    const __m512i s0 = sampleFourAvx512<0>(b0, across, down), s1 = sampleFourAvx512<1>(b1, across, down);
    const __m512i s2 = sampleFourAvx512<2>(b2, across, down), s3 = sampleFourAvx512<3>(b3, across, down);
    // Pixels 4q … 4q + 3 in quarter q, 128 put back.
    const __m512i packed = _mm512_packs_epi16(_mm512_packs_epi32(s0, s1), _mm512_packs_epi32(s2, s3));
    samples = _mm512_xor_si512(packed, _mm512_set1_epi8(static_cast<char>(0x80)));
    return true;
}

/// sampleSixteenAvx512() for grey texels (TexelRect::greyBlocks): one gathered block per live sample,
/// its one channel computed with the sums of bilinear() and copied into all four.
EASEL_AVX512_FUNCTION inline bool sampleSixteenGreyAvx512(const TexelRect& texels, __m512i u, __m512i v,
                                                          __mmask16 live, __m512i& samples) {
    const __m512i x = _mm512_srai_epi32(u, 16), y = _mm512_srai_epi32(v, 16);
    const __m512i index = _mm512_add_epi32(_mm512_mullo_epi32(y, _mm512_set1_epi32(texels.strideWords)), x);
    const __m512i blocks =
        _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), live, index, texels.greyBlocks, sizeof(uint32_t));
    if (_mm512_test_epi32_mask(blocks, blocks) == 0) return false;
    const __m512i weightMask = _mm512_set1_epi32(kWeightOne - 1);
    const __m512i right = _mm512_and_si512(_mm512_srli_epi32(u, 16 - kWeightBits), weightMask);
    const __m512i lower = _mm512_and_si512(_mm512_srli_epi32(v, 16 - kWeightBits), weightMask);
    const __m512i byteMask = _mm512_set1_epi32(0x00ff00ff);
    const __m512i left = _mm512_and_si512(blocks, byteMask);
    const __m512i rightColumn = _mm512_and_si512(_mm512_srli_epi32(blocks, 8), byteMask);
    const __m512i rowSums =
        _mm512_add_epi16(_mm512_slli_epi16(left, kWeightBits),
                         _mm512_mullo_epi16(_mm512_sub_epi16(rightColumn, left),
                                            _mm512_or_si512(right, _mm512_slli_epi32(right, 16))));
    const __m512i down =
        _mm512_or_si512(_mm512_sub_epi32(_mm512_set1_epi32(kWeightOne), lower), _mm512_slli_epi32(lower, 16));
    const __m512i sample = _mm512_srli_epi32(_mm512_madd_epi16(rowSums, down), 2 * kWeightBits);
    samples = _mm512_shuffle_epi8(
        sample, inEveryQuarter(_mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12)));
    return true;
}

/// A run of pixels whose blocks at both ends lie inside the texels and their margin, starting at
/// position `start`; when `checkEach` (the run's positions wrap around 32 bits), groups with a block
/// outside go pixel by pixel.
template <BlendMode blend, bool multiply, bool grey>
EASEL_AVX512_FUNCTION inline void compositeAvx512Inside(const BilinearSpanSource& source,
                                                        const RowsAvx512& rows, uint32_t* row, int y,
                                                        Position start, int left, int right, bool checkEach) {
    __m512i u, v;
    positionsAvx512(rows, start, u, v);
    for (int x = left; x < right;
         x += 16, u = _mm512_add_epi32(u, rows.sixteenStepsU), v = _mm512_add_epi32(v, rows.sixteenStepsV)) {
        const __mmask16 live = liveLanes(right - x);
        if (checkEach && (insideAvx512(rows, u, v) & live) != live) {
            compositeSse2(source, row, y, x, std::min(x + 16, right));  // positions that wrapped around
            continue;
        }
        __m512i samples;
        const bool visible = grey ? sampleSixteenGreyAvx512(source.texels, u, v, live, samples)
                                  : sampleSixteenAvx512(source.texels, rows, u, v, live, samples);
        if (!visible) continue;
        if constexpr (multiply) samples = multipliedAvx512(samples, rows.multiplier);
        storeBlendedAvx512<blend>(row + x, live, samples);
    }
}

/// Sixteen texels of a row, lane i from `at` + direction · i, `count` of them (the rest zero).
template <int direction>
EASEL_AVX512_FUNCTION inline __m512i sixteenTexels(const uint32_t* at, int count) {
    if constexpr (direction > 0) return _mm512_maskz_loadu_epi32(liveLanes(count), at);
    const __m512i reversed = _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const auto lastLanes = static_cast<__mmask16>(~(0xffffu >> count));
    return _mm512_permutexvar_epi32(reversed, _mm512_maskz_loadu_epi32(lastLanes, at - 15));
}

/// left · (128 − w) + right · w per 16-bit channel.
EASEL_AVX512_FUNCTION inline __m512i blendedAcrossAvx512(__m512i left, __m512i right, __m512i across) {
    return _mm512_add_epi16(_mm512_slli_epi16(left, kWeightBits),
                            _mm512_mullo_epi16(_mm512_sub_epi16(right, left), across));
}

/// (upper · (128 − w) + lower · w) >> 14 per channel, as 32-bit lanes, of the interleaved `pairs`.
EASEL_AVX512_FUNCTION inline __m512i blendedDownAvx512(__m512i pairs, __m512i down) {
    return _mm512_srli_epi32(_mm512_madd_epi16(pairs, down), 2 * kWeightBits);
}

/// A run of a row that stepsOneTexel() in `direction`, its blocks inside and its positions within 32
/// bits: sixteen texels at a time from the row's two texel rows with the row's one pair of weights
/// (sampleEightSideBySide() on sixteen).
template <BlendMode blend, bool multiply, int direction>
EASEL_AVX512_FUNCTION inline void compositeAvx512SideBySide(const TexelRect& texels, const RowsAvx512& rows,
                                                            uint32_t* row, Position start, int left,
                                                            int right) {
    const int32_t u = wrappingAdd(start.u, -kFixedHalf), v = wrappingAdd(start.v, -kFixedHalf);
    const uint32_t* top = texels.pixels + static_cast<ptrdiff_t>(v >> 16) * texels.strideWords;
    const uint32_t* bottom = top + texels.strideWords;
    const int rightWeight = (u >> (16 - kWeightBits)) & (kWeightOne - 1);
    const int bottomWeight = (v >> (16 - kWeightBits)) & (kWeightOne - 1);
    const __m512i across = _mm512_set1_epi16(static_cast<int16_t>(rightWeight));
    const __m512i down = _mm512_set1_epi32((bottomWeight << 16) | (kWeightOne - bottomWeight));
    const __m512i zero = _mm512_setzero_si512();
    for (int x = left, texel = u >> 16; x < right; x += 16, texel += 16 * direction) {
        const int count = std::min(16, right - x);
        const __m512i topLeft = sixteenTexels<direction>(top + texel, count),
                      topRight = sixteenTexels<direction>(top + texel + 1, count);
        const __m512i bottomLeft = sixteenTexels<direction>(bottom + texel, count),
                      bottomRight = sixteenTexels<direction>(bottom + texel + 1, count);
        const __m512i any =
            _mm512_or_si512(_mm512_or_si512(topLeft, topRight), _mm512_or_si512(bottomLeft, bottomRight));
        if (_mm512_test_epi32_mask(any, any) == 0) continue;
        // Channels of pixels 4q, 4q + 1 in the low halves of the quarters, 4q + 2, 4q + 3 in the high ones.
        const __m512i upperLow = blendedAcrossAvx512(_mm512_unpacklo_epi8(topLeft, zero),
                                                     _mm512_unpacklo_epi8(topRight, zero), across);
        const __m512i upperHigh = blendedAcrossAvx512(_mm512_unpackhi_epi8(topLeft, zero),
                                                      _mm512_unpackhi_epi8(topRight, zero), across);
        const __m512i lowerLow = blendedAcrossAvx512(_mm512_unpacklo_epi8(bottomLeft, zero),
                                                     _mm512_unpacklo_epi8(bottomRight, zero), across);
        const __m512i lowerHigh = blendedAcrossAvx512(_mm512_unpackhi_epi8(bottomLeft, zero),
                                                      _mm512_unpackhi_epi8(bottomRight, zero), across);
        __m512i samples = _mm512_packus_epi16(
            _mm512_packs_epi32(blendedDownAvx512(_mm512_unpacklo_epi16(upperLow, lowerLow), down),
                               blendedDownAvx512(_mm512_unpackhi_epi16(upperLow, lowerLow), down)),
            _mm512_packs_epi32(blendedDownAvx512(_mm512_unpacklo_epi16(upperHigh, lowerHigh), down),
                               blendedDownAvx512(_mm512_unpackhi_epi16(upperHigh, lowerHigh), down)));
        if constexpr (multiply) samples = multipliedAvx512(samples, rows.multiplier);
        storeBlendedAvx512<blend>(row + x, liveLanes(count), samples);
    }
}

/// Each row's run: the pixels at either end whose blocks reach past the texels' edge go through the
/// SSE2 kernel, those between sixteen at a time. A row's positions are stepped from the row above's.
template <BlendMode blend, bool multiply, bool grey>
EASEL_AVX512_FUNCTION void compositeAvx512Rows(const BilinearSpanSource& source, uint32_t* firstRow,
                                               ptrdiff_t strideWords, int top, const SpanRun* runs,
                                               int count) {
    const RowsAvx512 rows = rowsAvx512(source);
    const bool unitStep = stepsOneTexel(source);
    // Without wrapping, a row's blocks lie on a line, all inside when those at its ends are.
    const bool wrapFree = runsStayInRange(source, top, runs, count);
    const int32_t downU = source.toTexel[0][1], downV = source.toTexel[1][1];
    Position rowStart = positionOf(source, 0, top);
    for (int i = 0; i < count; ++i, rowStart = steppedBy(rowStart, downU, downV, 1)) {
        const int left = runs[i].left, right = runs[i].right;
        if (left >= right) continue;
        fetchAhead(firstRow, strideWords, runs, count, i);
        uint32_t* row = firstRow + i * strideWords;
        const int y = top + i;
        int first = left, end = right;
        const Position leftmost = steppedBy(rowStart, rows.stepU, rows.stepV, left);
        if (!wrapFree || !endsInside(source.texels, leftmost, rows.stepU, rows.stepV, right - left))
            insideRunAvx512(rows, rowStart, left, right, first, end);
        if (first > left) compositeSse2(source, row, y, left, first);
        if (end > first) {
            const Position start =
                first == left ? leftmost : steppedBy(rowStart, rows.stepU, rows.stepV, first);
            const bool checkEach = !wrapFree && !staysInRange(start, rows.stepU, rows.stepV, end - 1 - first);
            if (!unitStep || checkEach)
                compositeAvx512Inside<blend, multiply, grey>(source, rows, row, y, start, first, end,
                                                             checkEach);
            else if (rows.stepU > 0)
                compositeAvx512SideBySide<blend, multiply, 1>(source.texels, rows, row, start, first, end);
            else
                compositeAvx512SideBySide<blend, multiply, -1>(source.texels, rows, row, start, first, end);
        }
        if (right > end) compositeSse2(source, row, y, end, right);
    }
}

bool cpuHasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl");
    return has;
}

void compositeAvx512(const BilinearSpanSource& source, uint32_t* firstRow, ptrdiff_t strideWords, int top,
                     const SpanRun* runs, int count) {
    withLoopFor(source, [&]<BlendMode blend, bool multiply, bool grey>() {
        compositeAvx512Rows<blend, multiply, grey>(source, firstRow, strideWords, top, runs, count);
    });
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

void compositePortable(const BilinearSpanSource& source, uint32_t* row, int y, int left, int right) {
    const int32_t stepU = source.toTexel[0][0], stepV = source.toTexel[1][0];
    const bool multiply = source.multiplier != 0xffffffff;
    uint32_t edge[4];
    Position p = positionOf(source, left, y);
    for (int x = left; x < right; ++x, p = {wrappingAdd(p.u, stepU), wrappingAdd(p.v, stepV)}) {
        uint32_t sample = bilinear(blockAt(source.texels, p, edge));
        if (multiply) sample = multiplied(sample, source.multiplier);
        row[x] = blended(sample, row[x], source.blend);
    }
}

}  // namespace

bool spanKernelRuns(SpanKernel kernel) {
    switch (kernel) {
        case SpanKernel::Portable:
            return true;
        case SpanKernel::Sse2:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case SpanKernel::Avx2:
#if defined(EASEL_SPAN_X86_SIMD)
            return cpuHasAvx2();
#else
            return false;
#endif
        case SpanKernel::Avx512:
#if defined(EASEL_SPAN_X86_SIMD)
            return cpuHasAvx512();
#else
            return false;
#endif
    }
    return false;
}

void compositeBilinearSpanWith(SpanKernel kernel, const BilinearSpanSource& source, uint32_t* row, int y,
                               int left, int right) {
    const SpanRun run{left, right};
    compositeBilinearRowsWith(kernel, source, row, 0, y, &run, 1);
}

void compositeBilinearRowsWith(SpanKernel kernel, const BilinearSpanSource& source, uint32_t* firstRow,
                               ptrdiff_t strideWords, int top, const SpanRun* runs, int count) {
#if defined(EASEL_SPAN_X86_SIMD)
    if (kernel == SpanKernel::Avx2) return compositeAvx2(source, firstRow, strideWords, top, runs, count);
    if (kernel == SpanKernel::Avx512) return compositeAvx512(source, firstRow, strideWords, top, runs, count);
#endif
    for (int i = 0; i < count; ++i) {
        if (runs[i].left >= runs[i].right) continue;
        fetchAhead(firstRow, strideWords, runs, count, i);
        uint32_t* row = firstRow + i * strideWords;
#if defined(__SSE2__)
        if (kernel == SpanKernel::Sse2) {
            compositeSse2(source, row, top + i, runs[i].left, runs[i].right);
            continue;
        }
#endif
        compositePortable(source, row, top + i, runs[i].left, runs[i].right);
    }
}

namespace {
/// The fastest kernel that runs here.
SpanKernel bestKernel() {
    static const SpanKernel best = spanKernelRuns(SpanKernel::Avx512) ? SpanKernel::Avx512
                                   : spanKernelRuns(SpanKernel::Avx2) ? SpanKernel::Avx2
                                   : spanKernelRuns(SpanKernel::Sse2) ? SpanKernel::Sse2
                                                                      : SpanKernel::Portable;
    return best;
}
}  // namespace

void compositeBilinearSpan(const BilinearSpanSource& source, uint32_t* row, int y, int left, int right) {
    compositeBilinearSpanWith(bestKernel(), source, row, y, left, right);
}

void compositeBilinearRows(const BilinearSpanSource& source, uint32_t* firstRow, ptrdiff_t strideWords,
                           int top, const SpanRun* runs, int count) {
    compositeBilinearRowsWith(bestKernel(), source, firstRow, strideWords, top, runs, count);
}

void attachGreyBlocks(TexelRect& texels, std::vector<uint32_t>& storage) {
    texels.greyBlocks = nullptr;
    storage.clear();
    const int margin = texels.margin, stride = texels.strideWords;
    if (margin < 1) return;
    const int wide = texels.width + 2 * margin, high = texels.height + 2 * margin;
    const uint32_t* first = texels.pixels - static_cast<ptrdiff_t>(margin) * stride - margin;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            const uint32_t texel = first[static_cast<ptrdiff_t>(y) * stride + x];
            if (texel != (texel & 0xff) * 0x01010101u) return;
        }
    // Each block takes its neighbours from inside the padded texels; the last row and column, which no
    // sample inside the margin starts from, take transparency beyond.
    auto channel = [&](int x, int y) {
        return x < wide && y < high ? first[static_cast<ptrdiff_t>(y) * stride + x] & 0xff : 0;
    };
    storage.assign(static_cast<size_t>(stride) * static_cast<size_t>(high), 0);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            storage[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)] =
                channel(x, y) | channel(x + 1, y) << 8 | channel(x, y + 1) << 16 |
                channel(x + 1, y + 1) << 24;
    texels.greyBlocks = storage.data() + static_cast<ptrdiff_t>(margin) * stride + margin;
}

}  // namespace easel::render
