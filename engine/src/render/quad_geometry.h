#pragma once
// Geometry and colour both renderers share: pixel boxes, how a quad maps to its texture, which
// mappings can be drawn, and premultiplied colours.

#include <algorithm>
#include <cstdint>

#include "easel/geometry.h"
#include "easel/renderer.h"

namespace easel {
class Texture2D;
}

namespace easel::render {

using PixelBox = PixelRect;

/// The pixels `a` and `b` share.
PixelBox intersection(const PixelBox& a, const PixelBox& b);
/// The smallest box holding `a` and `b` (either may be empty).
PixelBox boundsOf(const PixelBox& a, const PixelBox& b);
/// Whether `a` and `b` share a pixel (their intersection() is not empty).
inline bool overlaps(const PixelBox& a, const PixelBox& b) {
    return std::max(a.x, b.x) < std::min(a.x + a.width, b.x + b.width) &&
           std::max(a.y, b.y) < std::min(a.y + a.height, b.y + b.height);
}
/// Whether `outer` holds every pixel of `inner` (which is not empty).
inline bool contains(const PixelBox& outer, const PixelBox& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

/// The parts of `box` outside `hole` (which lies inside it, or is empty), as up to four boxes: the rows
/// above and below it across the whole of `box`, then the pieces left and right of it.
int boxesAround(const PixelBox& box, const PixelBox& hole, PixelBox (&parts)[4]);

/// ⌊x⌋ and ⌈x⌉ of an x in int's range: a cast, corrected by one (without the branches std::floor has
/// where the CPU lacks a rounding instruction, so loops of them run several at once).
inline int floorToInt(float x) {
    const int truncated = static_cast<int>(x);
    return truncated - (x < static_cast<float>(truncated) ? 1 : 0);
}
inline int ceilToInt(float x) {
    const int truncated = static_cast<int>(x);
    return truncated + (x > static_cast<float>(truncated) ? 1 : 0);
}

/// The whole pixels touched by `area`, clipped to a `limitWidth` × `limitHeight` surface; empty for
/// areas that are off the surface or not finite.
PixelBox pixelBoxAround(const Rect& area, int limitWidth, int limitHeight);

/// The pixels whose centres lie inside `area`, clipped to a `limitWidth` × `limitHeight` surface: two
/// areas that meet along an edge share none of them (a clip, unlike pixelBoxAround's touched pixels).
PixelBox pixelsCentredIn(const Rect& area, int limitWidth, int limitHeight);

/// The whole texture pixels a source rectangle (texture pixels, top-left origin) covers, clipped to
/// the texture; empty when nothing of the texture is covered.
PixelBox sourcePixelsOf(const Texture2D& texture, const Rect& source);

/// Maps the quad's local coordinates (y up, 0..source size) to texels counted from the corner of
/// `texels` (y down).
AffineTransform localToTexel(const TexturedQuad& quad, const PixelBox& texels);

/// The part of the quad's local space its samples reach (bilinear sampling fades the edges over half
/// a texel beyond the source), within its `localClip` where it has one; empty when nothing is drawn.
Rect reachOf(const TexturedQuad& quad);

bool isInvertible(const AffineTransform& t);

inline bool isAxisAligned(const AffineTransform& t) {
    return t.b == 0 && t.c == 0;
}

/// Corner-snapped pixel box of an axis-aligned rectangle, so solid fills have crisp edges.
Rect snapped(const Rect& r);

/// A straight colour as premultiplied ARGB32.
uint32_t premultipliedArgb(const Color4F& color);
/// A tint colour scaled by an opacity, as premultiplied ARGB32 (a component-alpha mask value).
uint32_t premultipliedArgb(const Color3B& tint, uint8_t opacity);

}  // namespace easel::render
