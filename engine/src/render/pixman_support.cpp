#include "render/pixman_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "easel/log.h"

namespace easel::render {
namespace {

/// pixman_fixed_t holds ±32768; stay a little inside so sums of terms cannot wrap.
constexpr double kFixedLimit = 32000.0;

uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

bool fitsFixed(double value) {
    return std::isfinite(value) && std::fabs(value) < kFixedLimit;
}

}  // namespace

PixelBox pixelBoxAround(const Rect& area, int limitWidth, int limitHeight) {
    const double minX = std::max<double>(std::floor(area.minX()), 0.0);
    const double minY = std::max<double>(std::floor(area.minY()), 0.0);
    const double maxX = std::min<double>(std::ceil(area.maxX()), limitWidth);
    const double maxY = std::min<double>(std::ceil(area.maxY()), limitHeight);
    if (!(minX < maxX && minY < maxY)) return {};  // also rejects NaN
    return {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX),
            static_cast<int>(maxY - minY)};
}

bool toPixmanTransform(const AffineTransform& t, pixman_transform_t& out) {
    const double entries[6] = {t.a, t.c, t.tx, t.b, t.d, t.ty};
    if (!std::all_of(std::begin(entries), std::end(entries), fitsFixed)) return false;
    pixman_transform_init_identity(&out);
    for (int i = 0; i < 6; ++i) out.matrix[i / 3][i % 3] = pixman_double_to_fixed(entries[i]);
    return true;
}

uint32_t premultipliedArgb(const Color4F& color) {
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    return (uint32_t{toByte(alpha)} << 24) | (uint32_t{toByte(color.r * alpha)} << 16) |
           (uint32_t{toByte(color.g * alpha)} << 8) | toByte(color.b * alpha);
}

uint32_t premultipliedArgb(const Color3B& tint, uint8_t opacity) {
    auto scaled = [opacity](uint8_t channel) {
        return static_cast<uint32_t>((channel * opacity + 127) / 255);
    };
    return (uint32_t{opacity} << 24) | (scaled(tint.r) << 16) | (scaled(tint.g) << 8) | scaled(tint.b);
}

pixman_op_t pixmanOperatorFor(const BlendFunc& blend, std::vector<BlendFunc>& reported) {
    using namespace blend;
    const uint32_t src = blend.src, dst = blend.dst;
    // Textures are premultiplied, so "source alpha, one minus source alpha" is plain OVER as well.
    if ((src == kOne || src == kSrcAlpha) && dst == kOneMinusSrcAlpha) return PIXMAN_OP_OVER;
    if ((src == kOne || src == kSrcAlpha) && dst == kOne) return PIXMAN_OP_ADD;
    if (src == kZero && dst == kOneMinusSrcAlpha) return PIXMAN_OP_OUT_REVERSE;
    if (std::find(reported.begin(), reported.end(), blend) == reported.end()) {
        reported.push_back(blend);
        log("Renderer: blend function (0x%x, 0x%x) is not supported; drawing it as normal", src, dst);
    }
    return PIXMAN_OP_OVER;
}

SpanBlend spanBlendFor(pixman_op_t op) {
    switch (op) {
        case PIXMAN_OP_ADD:
            return SpanBlend::Add;
        case PIXMAN_OP_OUT_REVERSE:
            return SpanBlend::OutReverse;
        default:
            return SpanBlend::Over;
    }
}

}  // namespace easel::render
