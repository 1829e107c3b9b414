/*
 * Defines color constants and the affine transform operations that build a rotation, undo a
 * transform and bound a transformed rectangle.
 */
#include "easel/geometry.h"

#include <algorithm>
#include <numbers>

namespace easel {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};

// The angle is negated because a positive angle in this matrix turns counterclockwise with y up:
// 90 gives about {0, -1, 1, 0}, which takes (0, 1) to (1, 0).
AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const double radians = -degrees * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::inverted() const {
    const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // A transform that flattens the plane has no inverse; all zeros come back instead of a
    // division by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const double inv = 1.0 / det;
    return {static_cast<float>(d * inv),
            static_cast<float>(-b * inv),
            static_cast<float>(-c * inv),
            static_cast<float>(a * inv),
            static_cast<float>((c * ty - d * tx) * inv),
            static_cast<float>((b * tx - a * ty) * inv)};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                             apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    // Seeded from a corner, not from zero, so a box away from the origin is not stretched to
    // include it.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace easel
