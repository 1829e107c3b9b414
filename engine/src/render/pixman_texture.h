#pragma once
// The pixman images the CPU renderer samples a texture through, cached on the texture.

#include <pixman.h>

#include "easel/texture.h"
#include "render/bilinear_span.h"
#include "render/quad_geometry.h"
#include "render/texel_coverage.h"

namespace easel::render {

/// The texture's `pixels` (non-empty, inside the texture) as texels to sample directly.
TexelRect texelRectOf(const Texture2D& texture, const PixelBox& pixels);

/// A bilinear-filtered pixman image over `pixels` of the texture (a view: no copy), so sampling
/// outside the rectangle sees transparency rather than neighbouring atlas frames. Created on first
/// use and kept on the texture until its pixels change; null for an empty box.
pixman_image_t* pixmanViewOf(const Texture2D& texture, const PixelBox& pixels);

/// The texture's coverage, measured once its pixels have stayed the same from one frame to a later one
/// (`frame` counts the renderer's frames) and kept until they change; null before, so pixels painted
/// every frame are never scanned.
const TexelCoverage* coverageOf(const Texture2D& texture, uint64_t frame);

}  // namespace easel::render
