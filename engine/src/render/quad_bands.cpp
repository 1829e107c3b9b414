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
    auto include = [this](int row, float a, float b) {
        least_[static_cast<size_t>(row)] = std::min(least_[static_cast<size_t>(row)], std::min(a, b));
        greatest_[static_cast<size_t>(row)] = std::max(greatest_[static_cast<size_t>(row)], std::max(a, b));
    };
    for (int i = 0; i < count; ++i) {
        Vec2 p = corners[i], q = corners[(i + 1) % count];
        if (p.y > q.y) std::swap(p, q);
        if (!(p.y <= q.y)) continue;  // not finite
        // Every row [y, y + 1] the edge meets, its ends included.
        const int first = std::max(box.y, static_cast<int>(std::max(std::ceil(p.y) - 1, -1e9f)));
        const int last = std::min(box.y + box.height - 1, static_cast<int>(std::min(std::floor(q.y), 1e9f)));
        if (p.y == q.y) {
            for (int y = first; y <= last; ++y) include(y - box.y, p.x, q.x);
            continue;
        }
        const float slope = (q.x - p.x) / (q.y - p.y);
        for (int y = first; y <= last; ++y) {
            const float top = std::max(static_cast<float>(y), p.y);
            const float bottom = std::min(static_cast<float>(y + 1), q.y);
            include(y - box.y, p.x + (top - p.y) * slope, p.x + (bottom - p.y) * slope);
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

void PolygonUnionRows::start(const PixelBox& box) {
    box_ = box;
    pieces_.clear();
}

void PolygonUnionRows::add(const Vec2* corners, int count) {
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    for (int i = 0; i < count; ++i) {
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    if (!(top <= bottom)) return;  // none, or not finite
    const int first = std::max(box_.y, static_cast<int>(std::max(std::floor(top) - 1, -1e9f)));
    const int end = std::min(box_.y + box_.height, static_cast<int>(std::min(std::ceil(bottom) + 1, 1e9f)));
    if (first >= end) return;
    polygon_.measure(corners, count, {box_.x, first, box_.width, end - first});
    for (int y = first; y < end; ++y) {
        int left, right;
        polygon_.span(y, left, right);
        if (left < right) pieces_.push_back({y - box_.y, left, right});
    }
}

void PolygonUnionRows::finish() {
    const size_t rows = static_cast<size_t>(std::max(box_.height, 0));
    countOfRow_.assign(rows, 0);
    firstOfRow_.assign(rows + 1, 0);
    for (const Piece& piece : pieces_) ++firstOfRow_[static_cast<size_t>(piece.row) + 1];
    for (size_t row = 0; row < rows; ++row) firstOfRow_[row + 1] += firstOfRow_[row];
    runs_.resize(pieces_.size());
    for (const Piece& piece : pieces_) {
        const size_t row = static_cast<size_t>(piece.row);
        runs_[static_cast<size_t>(firstOfRow_[row] + countOfRow_[row]++)] = {piece.left, piece.right};
    }
    for (size_t row = 0; row < rows; ++row) {
        Run* begin = runs_.data() + firstOfRow_[row];
        Run* end = begin + countOfRow_[row];
        std::sort(begin, end, [](const Run& a, const Run& b) { return a.left < b.left; });
        int merged = 0;
        for (Run* run = begin; run != end; ++run) {
            if (merged > 0 && run->left <= begin[merged - 1].right)
                begin[merged - 1].right = std::max(begin[merged - 1].right, run->right);
            else
                begin[merged++] = *run;
        }
        countOfRow_[row] = merged;
    }
}

const PolygonUnionRows::Run* PolygonUnionRows::runs(int y, int& count) const {
    const size_t row = static_cast<size_t>(y - box_.y);
    count = countOfRow_[row];
    return runs_.data() + firstOfRow_[row];
}

}  // namespace easel::render
