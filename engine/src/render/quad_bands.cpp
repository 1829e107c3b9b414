#include "render/quad_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace easel::render {

namespace {

/// The least and greatest x seen.
struct Extent {
    float least = std::numeric_limits<float>::max(), greatest = std::numeric_limits<float>::lowest();
    void include(float x) {
        least = std::min(least, x);
        greatest = std::max(greatest, x);
    }
};

/// One side of a convex polygon, walked from its top corner down to its bottom one.
class Side {
  public:
    Side(const Vec2* corners, int count, int top, int bottom, int direction)
        : corners_(corners), count_(count), at_(top), bottom_(bottom), direction_(direction) {
        enterEdge();
    }

    /// Moves down to height `y` (at least the last one asked for): the corners passed above `y` go
    /// into `above`, those at `y` and the side's x there into `at`.
    void moveTo(float y, Extent& above, Extent& at) {
        while (at_ != bottom_ && corners_[next_].y <= y) {
            at_ = next_;
            if (corners_[at_].y < y)
                above.include(corners_[at_].x);
            else
                at.include(corners_[at_].x);
            enterEdge();
        }
        const Vec2 p = corners_[at_];
        at.include(at_ == bottom_ ? p.x : p.x + (y - p.y) * slope_);
    }

  private:
    void enterEdge() {
        if (at_ == bottom_) return;
        next_ = (at_ + direction_ + count_) % count_;
        const Vec2 p = corners_[at_], q = corners_[next_];
        slope_ = q.y > p.y ? (q.x - p.x) / (q.y - p.y) : 0;
    }

    const Vec2* corners_;
    int count_, at_, bottom_, direction_;
    int next_ = 0;  // the corner the edge from at_ leads to
    float slope_ = 0;
};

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
    const int first = std::max(box.y, static_cast<int>(std::max(std::ceil(topY) - 1, -1e9f)));
    const int last = std::min(box.y + box.height - 1, static_cast<int>(std::min(std::floor(bottomY), 1e9f)));
    if (first > last) return;
    // A row's extent is that of the polygon along its top line and its bottom one (each side is
    // straight between its corners) and of the corners between them; each line's extent serves the
    // rows on both sides of it.
    Side one(corners, count, top, bottom, 1), other(corners, count, top, bottom, -1);
    auto moveTo = [&](float y, Extent& above, Extent& at) {
        one.moveTo(y, above, at);
        other.moveTo(y, above, at);
    };
    Extent upperLine, passed;
    moveTo(std::max(static_cast<float>(first), topY), passed, upperLine);
    const double minX = box.x, width = box.width;
    for (int y = first; y <= last; ++y) {
        Extent row = upperLine, lowerLine;
        moveTo(std::min(static_cast<float>(y + 1), bottomY), row, lowerLine);
        row.include(lowerLine.least);
        row.include(lowerLine.greatest);
        upperLine.least = lowerLine.least;  // member by member: kept in registers
        upperLine.greatest = lowerLine.greatest;
        // The touched pixels, counted from the box's left edge and clamped to the box first so the
        // conversions stay in range and a cast rounds down.
        const double least = std::clamp(row.least - minX, 0.0, width);
        const double greatest = std::clamp(row.greatest - minX, 0.0, width);
        const int truncated = static_cast<int>(greatest);
        const size_t index = static_cast<size_t>(y - box.y);
        left_[index] = box.x + static_cast<int>(least);
        right_[index] = box.x + truncated + (truncated < greatest ? 1 : 0);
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
