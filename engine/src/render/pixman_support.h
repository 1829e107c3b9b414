#pragma once
// Small conversions between the engine's types and pixman's: pixel boxes, fixed-point transforms,
// premultiplied colours and blend operators.

#include <pixman.h>

#include <cstdint>
#include <vector>

#include "easel/geometry.h"
#include "easel/renderer.h"
#include "render/bilinear_span.h"

namespace easel::render {

/// A whole-pixel rectangle (top-left origin).
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelBox&) const = default;
};

/// The whole pixels touched by `area`, clipped to a `limitWidth` × `limitHeight` surface; empty for
/// areas that are off the surface or not finite.
PixelBox pixelBoxAround(const Rect& area, int limitWidth, int limitHeight);

/// Converts to pixman's 16.16 fixed point; false when an entry does not fit (the mapping is then
/// too extreme to draw anything sensible).
bool toPixmanTransform(const AffineTransform& transform, pixman_transform_t& out);

/// A straight colour as premultiplied ARGB32.
uint32_t premultipliedArgb(const Color4F& color);
/// A tint colour scaled by an opacity, as premultiplied ARGB32 (a component-alpha mask value).
uint32_t premultipliedArgb(const Color3B& tint, uint8_t opacity);

/// The pixman operator for an OpenGL-style blend pair. Unsupported pairs draw as OVER and are
/// logged the first time they meet `reported`, the list of pairs its renderer has logged.
pixman_op_t pixmanOperatorFor(const BlendFunc& blend, std::vector<BlendFunc>& reported);

/// The span compositor's blend for one of the operators pixmanOperatorFor returns.
SpanBlend spanBlendFor(pixman_op_t op);

}  // namespace easel::render
