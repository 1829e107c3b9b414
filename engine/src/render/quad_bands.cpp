#include "render/quad_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace easel::render {
namespace {

struct Extent {
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    void include(float x) {
        min = std::min(min, x);
        max = std::max(max, x);
    }
};

/// Widens `extent` by the part of edge p→q lying between heights y0 and y1.
void includeEdgeWithin(Vec2 p, Vec2 q, float y0, float y1, Extent& extent) {
    if (p.y == q.y) {
        if (p.y >= y0 && p.y <= y1) {
            extent.include(p.x);
            extent.include(q.x);
        }
        return;
    }
    float t0 = (y0 - p.y) / (q.y - p.y), t1 = (y1 - p.y) / (q.y - p.y);
    if (t0 > t1) std::swap(t0, t1);
    t0 = std::max(t0, 0.0f);
    t1 = std::min(t1, 1.0f);
    if (t0 > t1) return;
    extent.include(p.x + t0 * (q.x - p.x));
    extent.include(p.x + t1 * (q.x - p.x));
}

}  // namespace

PixelBox bandOf(const Vec2 (&corners)[4], const PixelBox& box, int top, int rows) {
    const float y0 = static_cast<float>(top), y1 = static_cast<float>(top + rows);
    Extent extent;
    for (int i = 0; i < 4; ++i) includeEdgeWithin(corners[i], corners[(i + 1) % 4], y0, y1, extent);
    if (extent.min > extent.max) return {};
    const int left = std::max(box.x, static_cast<int>(std::floor(extent.min)));
    const int right = std::min(box.x + box.width, static_cast<int>(std::ceil(extent.max)));
    if (left >= right) return {};
    return {left, top, right - left, rows};
}

}  // namespace easel::render
