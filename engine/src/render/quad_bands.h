#pragma once
// The pixels of each row that a rotated quad (or another convex polygon) touches, so drawing skips
// the empty corners of its bounding box.

#include <cstddef>
#include <vector>

#include "easel/geometry.h"
#include "render/quad_geometry.h"

namespace easel::render {

/// The rows of a convex polygon within a box, measured once: each side's x along the rows' lines, edge
/// by edge, then each row's extent from the lines above and below it and the corners inside it. Keeps
/// its storage from one polygon to the next.
class PolygonRows {
  public:
    /// Measures the polygon of `count` corners (in order around it) over the rows of `box`.
    void measure(const Vec2* corners, int count, const PixelBox& box);
    /// The pixels of row `y` (inside the box) that the polygon touches, as [left, right); left ≥ right
    /// when none.
    void span(int y, int& left, int& right) const {
        const size_t row = static_cast<size_t>(y - box_.y);
        left = left_[row];
        right = right_[row];
    }

  private:
    PixelBox box_;
    std::vector<int> left_, right_;  // per row of the box: the pixels touched, [left, right)
    // measure()'s own: each side's x along the rows' lines, and each row's least and greatest x.
    std::vector<float> one_, other_, least_, greatest_;
};

/// The pixels of each row that any of several convex polygons touch, as runs in order that neither
/// overlap nor touch, so each pixel is drawn once. Keeps its storage from one use to the next.
class PolygonUnionRows {
  public:
    struct Run {
        int left, right;  // [left, right)
    };
    /// Starts over for the rows of `box`, with no polygons.
    void start(const PixelBox& box);
    /// Adds the polygon of `count` corners (in order around it).
    void add(const Vec2* corners, int count);
    /// Sorts and merges the runs of every row; call once after the last add().
    void finish();
    /// The runs of row `y` (inside the box): `count` of them from the one returned.
    const Run* runs(int y, int& count) const;

  private:
    struct Piece {
        int row, left, right;
    };
    PixelBox box_;
    PolygonRows polygon_;
    std::vector<Piece> pieces_;
    std::vector<int> firstOfRow_, countOfRow_;
    std::vector<Run> runs_;
};

}  // namespace easel::render
