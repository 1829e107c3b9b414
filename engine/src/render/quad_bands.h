#pragma once
// The pixels of each row that a rotated quad (or another convex polygon) touches, so drawing skips
// the empty corners of its bounding box.

#include <vector>

#include "easel/geometry.h"
#include "render/quad_geometry.h"

namespace easel::render {

/// The rows of a convex polygon within a box, measured once by walking its edges (no work per row
/// beyond what the edges crossing it need). Keeps its storage from one polygon to the next.
class PolygonRows {
  public:
    /// Measures the polygon of `count` corners (in order around it) over the rows of `box`.
    void measure(const Vec2* corners, int count, const PixelBox& box);
    /// The pixels of row `y` (inside the box) that the polygon touches, as [left, right); left ≥ right
    /// when none.
    void span(int y, int& left, int& right) const;

  private:
    PixelBox box_;
    std::vector<float> least_, greatest_;
};

}  // namespace easel::render
