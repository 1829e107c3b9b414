/*
 * Turns debug shapes into a flat list of target-pixel corners. After start() has set the mapping,
 * the shape methods break their shape down into addTriangle() calls, whose corners pass through
 * toTarget(), which widens the bounds and clears the fits flag on a vertex out of range.
 */
#include "render/triangle_batch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace easel::render {
namespace {

constexpr float kFixedLimit = 32000.0f;

// A radius of 5 pixels gives 16 sides, 40.7 gives 40 and 500 gives 64.
int circleSegments(float radiusInPixels) {
    return std::clamp(static_cast<int>(radiusInPixels), 16, 64);
}

}  // namespace

void TriangleBatch::start(const AffineTransform& worldToTarget) {
    worldToTarget_ = worldToTarget;
    corners_.clear();
    // Inverted extremes let the first vertex set all four bounds.
    minX_ = minY_ = std::numeric_limits<float>::max();
    maxX_ = maxY_ = std::numeric_limits<float>::lowest();
    fits_ = true;
}

Vec2 TriangleBatch::toTarget(Vec2 world) {
    const Vec2 p = worldToTarget_.apply(world);
    if (!(std::fabs(p.x) < kFixedLimit && std::fabs(p.y) < kFixedLimit)) {  // also catches NaN
        fits_ = false;
        // The origin stands in for the bad vertex, so the list still holds three corners per
        // triangle.
        return {0, 0};
    }
    minX_ = std::min(minX_, p.x);
    maxX_ = std::max(maxX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxY_ = std::max(maxY_, p.y);
    return p;
}

void TriangleBatch::addTriangle(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 corners[3] = {toTarget(a), toTarget(b), toTarget(c)};
    corners_.insert(corners_.end(), std::begin(corners), std::end(corners));
}

void TriangleBatch::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void TriangleBatch::addSegment(Vec2 from, Vec2 to, float halfWidth) {
    const Vec2 delta = to - from;
    const float length = delta.length();
    // From (0, 0) to (10, 0) with half width 1, along is (1, 0) and across (0, 1), so the quad
    // spans y −1 to 1. A zero-length segment has no direction, so it takes the x axis and is
    // widened by along at both ends.
    const Vec2 along = length > 0 ? delta * (halfWidth / length) : Vec2(halfWidth, 0);
    const Vec2 across(-along.y, along.x);
    const Vec2 start = length > 0 ? from : from - along;
    const Vec2 end = length > 0 ? to : from + along;
    addQuad(start + across, end + across, end - across, start - across);
}

void TriangleBatch::addConvexPolygon(const Vec2* points, int count) {
    // Fewer than three points add nothing.
    for (int i = 1; i + 1 < count; ++i) addTriangle(points[0], points[i], points[i + 1]);
}

void TriangleBatch::addOutline(const Vec2* points, int count, float halfWidth) {
    for (int i = 0; i < count; ++i) addSegment(points[i], points[(i + 1) % count], halfWidth);
}

void TriangleBatch::addCircle(Vec2 centre, float radius, bool filled) {
    const AffineTransform& t = worldToTarget_;
    // The root of the determinant is the mean scale: scales of 2 and 8 give 4, so radius 10 counts
    // as 40 pixels.
    const float radiusInPixels = radius * std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    const int segments = circleSegments(radiusInPixels);
    constexpr float kOutlineHalfWidth = 0.5f;
    Vec2 previous = centre + Vec2(radius, 0);
    for (int i = 1; i <= segments; ++i) {
        const float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 next = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
        if (filled) {
            addTriangle(centre, previous, next);
        } else {
            addSegment(previous, next, kOutlineHalfWidth);
        }
        previous = next;
    }
}

}  // namespace easel::render
