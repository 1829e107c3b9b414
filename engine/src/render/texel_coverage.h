#pragma once
// What a texture's alpha allows the CPU renderer to skip or copy: the box outside which every texel
// is transparent, and a box inside which every texel is opaque.

#include <vector>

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
    // The visible box of each cell of a grid of kCoverageCell-texel squares over the texture, row by
    // row (`cellColumns` to a row; empty boxes where a cell is all transparent), kept only where they
    // leave out much of the visible box: a picture with a hole or arms (hair around a face) is then
    // drawn where its cells show, not across the gaps between them.
    std::vector<PixelBox> cells;
    int cellColumns = 0;
};

/// The side of a coverage cell in texels.
constexpr int kCoverageCell = 64;

/// The most corners sampleOutline() gives.
constexpr int kOutlineCorners = 8;

/// The convex outline, in texel coordinates counted from the corner of `texels` (a box of the measured
/// texture), outside which every bilinear sample of those texels is transparent; returns the number of
/// its corners (in order around it), 0 when every sample is transparent.
int sampleOutline(const TexelCoverage& coverage, const PixelBox& texels, Vec2 (&corners)[kOutlineCorners]);

/// sampleOutline() of the coverage and texels last asked for, kept: the quads of a particle system all
/// ask for the same one.
class SampleOutlines {
  public:
    int of(const TexelCoverage& coverage, const PixelBox& texels, Vec2 (&corners)[kOutlineCorners]);

  private:
    bool kept_ = false;
    PixelBox visible_, texels_;  // what the kept outline was made from
    int leastSum_ = 0, greatestSum_ = 0, leastDifference_ = 0, greatestDifference_ = 0;
    Vec2 corners_[kOutlineCorners];
    int count_ = 0;
};

/// The outline (four corners, in texel coordinates counted from the corner of `texels`) outside which
/// every bilinear sample of the visible texels `box` is transparent; false when `box` lies outside `texels`.
bool boxSampleOutline(const PixelBox& box, const PixelBox& texels, Vec2 (&corners)[4]);

/// Scans the image: the visible box exactly, and as the opaque box the largest box of opaque texels
/// (what lies under a picture drawn opaque there is not drawn).
TexelCoverage measureCoverage(const Image& image);

}  // namespace easel::render
