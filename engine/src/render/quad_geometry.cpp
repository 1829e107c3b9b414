#include "render/quad_geometry.h"

#include <cmath>

namespace easel::render {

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

}  // namespace easel::render
