#pragma once
// The border fill: when the window has another shape than the design, the bands between the design
// area and the window's edges show the scene's own scenery continued past the design edges instead of
// black bars. A band mirrors, about its design edge, what the scene draws right across that edge: the
// full-window backgrounds and the backdrops of popups, a floor or panel that spans the whole width, a
// bar along the top. So the seam matches, a tall phone shows more wall and floor, and no button,
// label or game piece is ever shown twice (nothing narrower than the design area is mirrored, but a
// piece of a row of scenery tiles that spans it together). Pieces waiting wholly outside the design
// area stay unseen, as under a crop.

#include "easel/geometry.h"

namespace easel {

class Renderer;
class Scene;

namespace border_fill {

/// Whether the window (`view`, the world points it shows) reaches past the design area by at least one
/// frame pixel on some side.
bool hasBands(Size design, const Rect& view, float framePixelsPerPoint);

/// Draws `scene` into the frame `renderer` has begun, after the frame's clear, in one pass: each picture
/// reaching across a design edge continued into the band beyond just before it is drawn itself, and
/// nothing that lies wholly outside the design area (unless placed there as scenery).
void drawScene(Renderer& renderer, Scene& scene, Size design, const Rect& view, float framePixelsPerPoint);

}  // namespace border_fill

}  // namespace easel
