#include "render/quad_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace easel::render {

namespace {

/// ⌊y⌋ and ⌈y⌉ of a finite y, limited to ±1e9.
int floorOf(float y) {
    return floorToInt(std::clamp(y, -1e9f, 1e9f));
}
int ceilOf(float y) {
    return ceilToInt(std::clamp(y, -1e9f, 1e9f));
}

/// x on the side of a convex polygon that runs from `corners[top]` down to `corners[bottom]` (the
/// other way round the polygon for `direction` −1), at each of `count` + 1 heights: first + i clamped to
/// [topY, bottomY]. Each edge fills the heights it spans in one loop (several at once, where the CPU can).
void traceSide(const Vec2* corners, int cornerCount, int top, int bottom, int direction, int first, int count,
               float* x) {
    const float topY = corners[top].y, bottomY = corners[bottom].y;
    for (int at = top; at != bottom;) {
        int next = at + direction;  // around the polygon, without a division
        if (next == cornerCount) next = 0;
        if (next < 0) next = cornerCount - 1;
        const Vec2 p = corners[at], q = corners[next];
        at = next;
        if (!(q.y > p.y)) continue;  // flat: its corners are counted on their own
        float slope = (q.x - p.x) / (q.y - p.y);
        if (!std::isfinite(slope)) slope = 0;  // all but flat: its corners again
        const int from = p.y == topY ? 0 : std::max(0, ceilOf(p.y) - first);
        const int to = q.y == bottomY ? count : std::min(count, floorOf(q.y) - first);
        for (int i = from; i <= to; ++i) {
            const float y = std::min(std::max(static_cast<float>(first + i), topY), bottomY);
            x[i] = p.x + (y - p.y) * slope;
        }
    }
}

}  // namespace

void PolygonRows::measure(const Vec2* corners, int count, const PixelBox& box) {
    box_ = box;
    const size_t rows = static_cast<size_t>(std::max(box.height, 0));
    left_.assign(rows, 0);
    right_.assign(rows, 0);
    if (count < 1 || rows == 0) return;
    int top = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) {
            // No shape to follow: every pixel of the box, which the quad's own sampling then decides.
            std::fill(left_.begin(), left_.end(), box.x);
            std::fill(right_.begin(), right_.end(), box.x + box.width);
            return;
        }
        if (corners[i].y < corners[top].y) top = i;
        if (corners[i].y > corners[bottom].y) bottom = i;
    }
    const float topY = corners[top].y, bottomY = corners[bottom].y;
    // Every row [y, y + 1] the polygon meets, its ends included.
    const int first = std::max(box.y, ceilOf(topY) - 1);
    const int last = std::min(box.y + box.height - 1, floorOf(bottomY));
    if (first > last) return;
    const int measured = last - first + 1;
    // Each side's x along the rows' lines (the first and last at the polygon's top and bottom where it
    // ends inside them). A flat polygon has no edge that reaches a line: its corners give its extent,
    // and the top one stands in for the lines.
    one_.assign(static_cast<size_t>(measured) + 1, corners[top].x);
    other_.assign(static_cast<size_t>(measured) + 1, corners[top].x);
    traceSide(corners, count, top, bottom, 1, first, measured, one_.data());
    traceSide(corners, count, top, bottom, -1, first, measured, other_.data());
    // A row's extent is that of both sides along its top and bottom lines (each side is straight
    // between its corners) and of the corners inside it.
    least_.resize(static_cast<size_t>(measured));
    greatest_.resize(static_cast<size_t>(measured));
    const float* a = one_.data();
    const float* b = other_.data();
    for (int i = 0; i < measured; ++i) {
        least_[i] = std::min(std::min(a[i], a[i + 1]), std::min(b[i], b[i + 1]));
        greatest_[i] = std::max(std::max(a[i], a[i + 1]), std::max(b[i], b[i + 1]));
    }
    for (int c = 0; c < count; ++c) {
        const Vec2 corner = corners[c];
        const int from = std::max(first, ceilOf(corner.y) - 1);
        const int to = std::min(last, floorOf(corner.y));
        for (int y = from; y <= to; ++y) {
            least_[y - first] = std::min(least_[y - first], corner.x);
            greatest_[y - first] = std::max(greatest_[y - first], corner.x);
        }
    }
    // The touched pixels: clamped to the box first, so every value converts in range.
    const float minX = static_cast<float>(box.x), maxX = static_cast<float>(box.x + box.width);
    int* left = left_.data() + (first - box.y);
    int* right = right_.data() + (first - box.y);
    for (int i = 0; i < measured; ++i) {
        left[i] = floorToInt(std::clamp(least_[i], minX, maxX));
        right[i] = ceilToInt(std::clamp(greatest_[i], minX, maxX));
    }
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
