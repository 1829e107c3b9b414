#include "render/triangle_batch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace easel::render {
namespace {

constexpr float kFixedLimit = 32000.0f;

}  // namespace

void TriangleBatch::start(const AffineTransform& worldToTarget) {
    worldToTarget_ = worldToTarget;
    triangles_.clear();
    minX_ = minY_ = std::numeric_limits<float>::max();
    maxX_ = maxY_ = std::numeric_limits<float>::lowest();
    fits_ = true;
}

pixman_point_fixed_t TriangleBatch::toTarget(Vec2 world) {
    const Vec2 p = worldToTarget_.apply(world);
    if (!(std::fabs(p.x) < kFixedLimit && std::fabs(p.y) < kFixedLimit)) {  // also catches NaN
        fits_ = false;
        return {0, 0};
    }
    minX_ = std::min(minX_, p.x);
    maxX_ = std::max(maxX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxY_ = std::max(maxY_, p.y);
    return {pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
}

void TriangleBatch::addTriangle(Vec2 a, Vec2 b, Vec2 c) {
    triangles_.push_back({toTarget(a), toTarget(b), toTarget(c)});
}

void TriangleBatch::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void TriangleBatch::addSegment(Vec2 from, Vec2 to, float halfWidth) {
    const Vec2 delta = to - from;
    const float length = delta.length();
    const Vec2 along = length > 0 ? delta * (halfWidth / length) : Vec2(halfWidth, 0);
    const Vec2 across(-along.y, along.x);
    const Vec2 start = length > 0 ? from : from - along;
    const Vec2 end = length > 0 ? to : from + along;
    addQuad(start + across, end + across, end - across, start - across);
}

void TriangleBatch::addConvexPolygon(const Vec2* points, int count) {
    for (int i = 1; i + 1 < count; ++i) addTriangle(points[0], points[i], points[i + 1]);
}

void TriangleBatch::addOutline(const Vec2* points, int count, float halfWidth) {
    for (int i = 0; i < count; ++i) addSegment(points[i], points[(i + 1) % count], halfWidth);
}

}  // namespace easel::render
