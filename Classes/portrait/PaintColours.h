#pragma once
// The 24 colours every pen draws in. Colour i (1-24) is also the i-th image of each colour grid
// ("Pencil_Color_i.png", ...), so the table and the grid art must stay in the same order.

#include "easel/geometry.h"

namespace PaintColours {

inline constexpr int kCount = 24;

/// Colour `index` (1-24) of the table; an index outside it logs a line and gives white.
easel::Color3B at(int index);

}  // namespace PaintColours
