#pragma once
// How the spa makes its sprites: an image at a point (window points) or at a placed design point,
// at one pixel per point, full scale or the uniform scale.

#include "easel/geometry.h"
#include "spa/SpaLayout.h"

namespace easel {
class Node;
class Sprite;
}  // namespace easel
struct DesignGrid;

namespace SpaSprites {

/// A sprite of `image` at `at` (window points), added to `parent` at `z`.
easel::Sprite* add(easel::Node* parent, const char* image, easel::Vec2 at, int z);
/// A sprite of `placed` at its design point, anchor and z, added to `parent`.
easel::Sprite* addPlaced(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid);
easel::Sprite* addAtFullScale(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid);
easel::Sprite* addAtUniformScale(easel::Node* parent, const SpaLayout::Placed& placed,
                                 const DesignGrid& grid);

}  // namespace SpaSprites
