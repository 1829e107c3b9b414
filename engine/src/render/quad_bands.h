#pragma once
// Splits the pixels a rotated quad touches into horizontal bands, each only as wide as the quad is
// at that height, so composites skip most of the empty corners of the bounding box.

#include "easel/geometry.h"
#include "render/pixman_support.h"

namespace easel::render {

/// Rows per band: shorter bands hug the outline better, each band costs one composite call.
inline constexpr int kBandRows = 8;

/// The part of `box` between rows `top` and `top + rows` that the convex quad `corners` (in order
/// around it) touches; empty when the quad misses those rows.
PixelBox bandOf(const Vec2 (&corners)[4], const PixelBox& box, int top, int rows);

}  // namespace easel::render
