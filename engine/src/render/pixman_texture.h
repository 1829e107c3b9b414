#pragma once
// The pixman images the CPU renderer samples a texture through, cached on the texture.

#include <pixman.h>

#include "easel/texture.h"
#include "render/bilinear_span.h"
#include "render/pixman_support.h"

namespace easel::render {

/// The whole texture pixels a source rectangle (texture pixels, top-left origin) covers, clipped to
/// the texture; empty when nothing of the texture is covered.
PixelBox sourcePixelsOf(const Texture2D& texture, const Rect& source);

/// The texture's `pixels` (non-empty, inside the texture) as texels to sample directly.
TexelRect texelRectOf(const Texture2D& texture, const PixelBox& pixels);

/// A bilinear-filtered pixman image over `pixels` of the texture (a view: no copy), so sampling
/// outside the rectangle sees transparency rather than neighbouring atlas frames. Created on first
/// use and kept on the texture until its pixels change; null for an empty box.
pixman_image_t* pixmanViewOf(const Texture2D& texture, const PixelBox& pixels);

}  // namespace easel::render
