#pragma once
// How the spa places the sprites of its layout tables: a placed image at its design point, anchor and
// z, at one pixel per point, full scale or the uniform scale (through shell/SpritePlacement.h), and
// the girl's blink. Placed parts of the girl are drawn from the files of the girl the spa shows. The
// styling scene builds its front-view girl from the same tables with these.

#include <array>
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

/// A sprite of `placed` at its design point, anchor and z, added to `parent`, in girl `girl`'s file.
easel::Sprite* addPlaced(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                         int girl = 1);
easel::Sprite* addAtFullScale(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                              int girl = 1);
easel::Sprite* addAtUniformScale(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                                 int girl = 1);

/// Girl `girl`'s blink on `eyelid`, forever: the `frames` patterns at 0.1 s each, then a 2 s pause.
void startBlinking(easel::Sprite* eyelid, const std::array<const char*, 7>& frames, int girl = 1);

}  // namespace SpaSprites
