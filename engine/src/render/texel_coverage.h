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
    // The least and greatest x + y and x − y of the visible texels: with the box, an octagon that
    // leaves out the transparent corners of a round picture.
    int leastSum = 0, greatestSum = 0, leastDifference = 0, greatestDifference = 0;
};

/// The most corners sampleOutline() gives.
constexpr int kOutlineCorners = 8;

/// The convex outline, in texel coordinates counted from the corner of `texels` (a box of the measured
/// texture), outside which every bilinear sample of those texels is transparent; returns the number of
/// its corners (in order around it), 0 when every sample is transparent.
int sampleOutline(const TexelCoverage& coverage, const PixelBox& texels, Vec2 (&corners)[kOutlineCorners]);

/// Scans the image once: the visible box exactly, and as the opaque box the widest opaque run of the
/// visible box's middle row grown up and down while the rows stay opaque over it.
TexelCoverage measureCoverage(const Image& image);

}  // namespace easel::render
