/*
 * Collects image recipes in call order; a placed sprite gets its pixel size from the box it must
 * cover and a y-up matrix before painting.
 */
#include "registry.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void Registry::add(std::string name, int w, int h, std::string what, Painter paint) {
    images_.push_back({std::move(name), w, h, std::move(what), std::move(paint)});
}

void Registry::addPlaced(std::string name, Pt pos, Pt anchor, Box cover, std::string what,
                         DesignPainter paint) {
    // The smallest image whose anchored placement at pos still reaches every side of the box.
    auto extent = [](double p, double a, double lo, double hi) {
        // Anchors of 0 or 1 skip the side they cannot extend, which also avoids dividing by zero.
        double need = 1;
        if (a > 0) need = std::max(need, (p - lo) / a);
        if (a < 1) need = std::max(need, (hi - p) / (1 - a));
        return static_cast<int>(std::ceil(need));
    };
    int w = extent(pos.x, anchor.x, cover.x0, cover.x1);
    int h = extent(pos.y, anchor.y, cover.y0, cover.y1);
    add(std::move(name), w, h, std::move(what), [pos, anchor, paint](cairo_t* cr, int iw, int ih) {
        double left = pos.x - anchor.x * iw;
        double bottom = pos.y - anchor.y * ih;
        cairo_matrix_t m;
        // Device y is bottom + ih - y, so the image's upper edge in design space lands on row 0.
        cairo_matrix_init(&m, 1, 0, 0, -1, -left, bottom + ih);
        cairo_set_matrix(cr, &m);
        paint(cr);
    });
}

}  // namespace assetgen
