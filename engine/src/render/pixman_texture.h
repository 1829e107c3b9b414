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

/// Notes that `box` of the texture was drawn into, from content version `before` to its version now.
void notePainted(const Texture2D& texture, uint64_t before, const PixelBox& box);

/// The box holding every texel drawn into since version `from`, when the texture is at version `to`
/// and every change since `from` was noted; then the next changes are counted from `to`.
bool paintedBetween(const Texture2D& texture, uint64_t from, uint64_t to, PixelBox& out);

}  // namespace easel::render
