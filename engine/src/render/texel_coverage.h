#pragma once
// What a texture's alpha allows the CPU renderer to skip or copy: the box outside which every texel
// is transparent, and a box inside which every texel is opaque.

#include "easel/image.h"
#include "render/quad_geometry.h"

namespace easel::render {

/// In texture pixels (top-left origin); a box is empty when there is no such area.
struct TexelCoverage {
    PixelBox visible;  // every texel with alpha above 0 lies inside
    PixelBox opaque;   // every texel inside has alpha 255
};

/// Scans the image once: the visible box exactly, and as the opaque box the widest opaque run of the
/// visible box's middle row grown up and down while the rows stay opaque over it.
TexelCoverage measureCoverage(const Image& image);

}  // namespace easel::render
