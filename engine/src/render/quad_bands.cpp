#include "render/quad_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace easel::render {

void PolygonRows::measure(const Vec2* corners, int count, const PixelBox& box) {
    box_ = box;
    const size_t rows = static_cast<size_t>(std::max(box.height, 0));
    least_.assign(rows, std::numeric_limits<float>::max());
    greatest_.assign(rows, std::numeric_limits<float>::lowest());
    auto include = [this](int row, float x) {
        least_[static_cast<size_t>(row)] = std::min(least_[static_cast<size_t>(row)], x);
        greatest_[static_cast<size_t>(row)] = std::max(greatest_[static_cast<size_t>(row)], x);
    };
    for (int i = 0; i < count; ++i) {
        Vec2 p = corners[i], q = corners[(i + 1) % count];
        if (p.y > q.y) std::swap(p, q);
        if (!(p.y <= q.y)) continue;  // not finite
        // Every row [y, y + 1] the edge meets, its ends included.
        const int first = std::max(box.y, static_cast<int>(std::max(std::ceil(p.y) - 1, -1e9f)));
        const int last = std::min(box.y + box.height - 1, static_cast<int>(std::min(std::floor(q.y), 1e9f)));
        if (p.y == q.y) {
            for (int y = first; y <= last; ++y) {
                include(y - box.y, p.x);
                include(y - box.y, q.x);
            }
            continue;
        }
        const float slope = (q.x - p.x) / (q.y - p.y);
        for (int y = first; y <= last; ++y) {
            const float top = std::max(static_cast<float>(y), p.y);
            const float bottom = std::min(static_cast<float>(y + 1), q.y);
            include(y - box.y, p.x + (top - p.y) * slope);
            include(y - box.y, p.x + (bottom - p.y) * slope);
        }
    }
}

void PolygonRows::span(int y, int& left, int& right) const {
    const size_t row = static_cast<size_t>(y - box_.y);
    left = right = 0;
    if (least_[row] > greatest_[row]) return;
    left = std::max(box_.x, static_cast<int>(std::floor(least_[row])));
    right = std::min(box_.x + box_.width, static_cast<int>(std::ceil(greatest_[row])));
}

}  // namespace easel::render
