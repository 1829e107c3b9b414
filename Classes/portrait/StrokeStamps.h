#pragma once
// Where a brush is stamped along one move of the finger: from the previous point to the current one,
// about one point apart, so a fast drag still draws a line without gaps.

#include <vector>

#include "easel/geometry.h"

namespace StrokeStamps {

/// Fills `positions` (cleared first; its storage is reused, so a warm vector does not allocate) with
/// current + (n / d) * (previous - current) for n = int(d) down to 0, d being the distance between the
/// points. A move of no distance (or a non-finite one) gives no positions.
void along(easel::Vec2 previous, easel::Vec2 current, std::vector<easel::Vec2>& positions);

}  // namespace StrokeStamps
