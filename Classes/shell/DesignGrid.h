#pragma once
// The 768 x 1024 portrait grid the screens are laid out on, converted to the director's window size:
// a design point (X, Y) lands at (X * sx, Y * sy) with sx = W / 768 and sy = H / 1024.

#include "easel/geometry.h"

namespace easel {
class Node;
}

struct DesignGrid {
    float sx;
    float sy;

    /// The grid for the director's current window size.
    static DesignGrid current();
    /// The grid for a window of `width` x `height` points.
    static DesignGrid forWindow(float width, float height);

    /// A design point in window points.
    easel::Vec2 point(float x, float y) const { return {x * sx, y * sy}; }
    /// A design size (width, height) in window points.
    easel::Size size(easel::Size design) const { return {design.width * sx, design.height * sy}; }
    /// The uniform (mean) scale (sx + sy) / 2.
    float uniform() const { return (sx + sy) / 2; }
    /// Gives `node` the full scale (sx, sy), so grid-sized art covers its place on the grid.
    void applyFullScale(easel::Node* node) const;
};
