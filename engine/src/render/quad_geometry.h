#pragma once
// Geometry both renderers share: how a quad maps to its texture and which mappings can be drawn.

#include "easel/geometry.h"
#include "easel/renderer.h"
#include "render/pixman_support.h"

namespace easel::render {

/// Maps the quad's local coordinates (y up, 0..source size) to texels counted from the corner of
/// `texels` (y down).
AffineTransform localToTexel(const TexturedQuad& quad, const PixelBox& texels);

bool isInvertible(const AffineTransform& t);

inline bool isAxisAligned(const AffineTransform& t) {
    return t.b == 0 && t.c == 0;
}

/// Corner-snapped pixel box of an axis-aligned rectangle, so solid fills have crisp edges.
Rect snapped(const Rect& r);

}  // namespace easel::render
