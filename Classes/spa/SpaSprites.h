#pragma once
// How the spa makes its sprites: an image at a point (window points) or at a placed design point,
// at one pixel per point, full scale or the uniform scale. Placed parts of the girl are drawn from
// the files of the girl the spa shows.

#include <string>

#include "easel/geometry.h"
#include "spa/SpaLayout.h"

namespace easel {
class Node;
class Sprite;
}  // namespace easel
struct DesignGrid;

namespace SpaSprites {

/// The file `placed` shows for girl `girl` (1-5).
std::string imageOf(const SpaLayout::Placed& placed, int girl);

/// A sprite of `image` at `at` (window points), added to `parent` at `z`.
easel::Sprite* add(easel::Node* parent, const std::string& image, easel::Vec2 at, int z);
/// A sprite of `placed` at its design point, anchor and z, added to `parent`, in girl `girl`'s file.
easel::Sprite* addPlaced(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                         int girl = 1);
easel::Sprite* addAtFullScale(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                              int girl = 1);
easel::Sprite* addAtUniformScale(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                                 int girl = 1);

}  // namespace SpaSprites
