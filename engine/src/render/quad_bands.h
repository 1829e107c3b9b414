#pragma once
// The horizontal band of pixels a rotated quad touches between two rows, so drawing skips the empty
// corners of its bounding box.

#include "easel/geometry.h"
#include "render/quad_geometry.h"

namespace easel::render {

/// The part of `box` between rows `top` and `top + rows` that the convex quad `corners` (in order
/// around it) touches; empty when the quad misses those rows.
PixelBox bandOf(const Vec2 (&corners)[4], const PixelBox& box, int top, int rows);

}  // namespace easel::render
