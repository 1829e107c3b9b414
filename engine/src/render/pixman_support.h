#pragma once
// Conversions from the engine's types to pixman's: fixed-point transforms and blend operators.

#include <pixman.h>

#include "easel/geometry.h"
#include "render/blend_mode.h"

namespace easel::render {

/// Converts to pixman's 16.16 fixed point; false when an entry does not fit (the mapping is then
/// too extreme to draw anything sensible).
bool toPixmanTransform(const AffineTransform& transform, pixman_transform_t& out);

/// The pixman operator that draws `mode`.
pixman_op_t pixmanOperatorFor(BlendMode mode);

}  // namespace easel::render
