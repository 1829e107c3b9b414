#pragma once
// The one way the screens put an image on screen: a sprite of the image at a point, scaled, added to
// a parent at a z-order. Layout tables and grids convert their design points to the point first
// (`DesignGrid::point`), then place through here.

#include <string>

#include "easel/geometry.h"

namespace easel {
class Node;
class Sprite;
}  // namespace easel

namespace SpritePlacement {

/// A sprite of `image` at `at` (the parent's points) with the scale `scale`, added to `parent` at `z`.
easel::Sprite* add(easel::Node* parent, const std::string& image, easel::Vec2 at, easel::Vec2 scale = {1, 1},
                   int z = 0);

}  // namespace SpritePlacement
