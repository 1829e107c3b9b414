#include "render/quad_geometry.h"

#include <algorithm>
#include <cmath>

#include "easel/texture.h"

namespace easel::render {
namespace {

uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

PixelBox pixelBoxAround(const Rect& area, int limitWidth, int limitHeight) {
    const float edges[4] = {area.minX(), area.minY(), area.maxX(), area.maxY()};
    for (const float edge : edges)
        if (std::isnan(edge)) return {};
    // Clamped to the surface first (rounding to whole pixels keeps such a clamp), so each value is in
    // range for the conversion.
    auto clamped = [](float edge, int limit) {
        return std::clamp(edge, 0.0f, static_cast<float>(std::max(limit, 0)));
    };
    const int minX = floorToInt(clamped(edges[0], limitWidth));
    const int minY = floorToInt(clamped(edges[1], limitHeight));
    const int maxX = ceilToInt(clamped(edges[2], limitWidth));
    const int maxY = ceilToInt(clamped(edges[3], limitHeight));
    if (minX >= maxX || minY >= maxY) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

PixelBox pixelsCentredIn(const Rect& area, int limitWidth, int limitHeight) {
    // Pixel i's centre is at i + 0.5: it lies inside [min, max) when min - 0.5 <= i < max - 0.5.
    return pixelBoxAround(Rect(std::ceil(area.minX() - 0.5f), std::ceil(area.minY() - 0.5f),
                               std::ceil(area.maxX() - 0.5f) - std::ceil(area.minX() - 0.5f),
                               std::ceil(area.maxY() - 0.5f) - std::ceil(area.minY() - 0.5f)),
                          limitWidth, limitHeight);
}

PixelBox intersection(const PixelBox& a, const PixelBox& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width),
              bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

int boxesAround(const PixelBox& box, const PixelBox& hole, PixelBox (&parts)[4]) {
    if (hole.empty()) {
        parts[0] = box;
        return 1;
    }
    const PixelBox candidates[4] = {
        {box.x, box.y, box.width, hole.y - box.y},
        {box.x, hole.y + hole.height, box.width, box.y + box.height - hole.y - hole.height},
        {box.x, hole.y, hole.x - box.x, hole.height},
        {hole.x + hole.width, hole.y, box.x + box.width - hole.x - hole.width, hole.height}};
    int count = 0;
    for (const PixelBox& part : candidates)
        if (!part.empty()) parts[count++] = part;
    return count;
}

PixelBox boundsOf(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width),
              bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

PixelBox sourcePixelsOf(const Texture2D& texture, const Rect& source) {
    return pixelBoxAround(source, texture.getPixelsWide(), texture.getPixelsHigh());
}

Rect reachOf(const TexturedQuad& quad) {
    const Rect whole(-0.5f, -0.5f, quad.source.size.width + 1, quad.source.size.height + 1);
    const Rect& clip = quad.localClip;
    if (clip.size.width <= 0 || clip.size.height <= 0) return whole;
    const float minX = std::max(whole.minX(), clip.minX()), maxX = std::min(whole.maxX(), clip.maxX());
    const float minY = std::max(whole.minY(), clip.minY()), maxY = std::min(whole.maxY(), clip.maxY());
    if (!(minX < maxX && minY < maxY)) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform localToTexel(const TexturedQuad& quad, const PixelBox& texels) {
    const float offsetX = quad.source.minX() - static_cast<float>(texels.x);
    const float offsetY = quad.source.minY() - static_cast<float>(texels.y);
    const float width = quad.source.size.width, height = quad.source.size.height;
    return {quad.flipX ? -1.0f : 1.0f,
            0,
            0,
            quad.flipY ? 1.0f : -1.0f,
            quad.flipX ? offsetX + width : offsetX,
            quad.flipY ? offsetY : offsetY + height};
}

bool isInvertible(const AffineTransform& t) {
    const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    return std::isfinite(det) && std::fabs(det) > 1e-12;
}

Rect snapped(const Rect& r) {
    const float minX = std::round(r.minX()), minY = std::round(r.minY());
    return {minX, minY, std::round(r.maxX()) - minX, std::round(r.maxY()) - minY};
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

}  // namespace easel::render
