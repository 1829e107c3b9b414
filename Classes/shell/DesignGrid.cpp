/*
 * Derives the grid's two scale factors from a window size; a 1536 x 1536 window gives sx 2 and sy
 * 1.5, so art at full scale stretches unevenly.
 */
#include "shell/DesignGrid.h"

#include "easel/director.h"
#include "easel/node.h"

namespace {
constexpr float kGridWidth = 768;
constexpr float kGridHeight = 1024;
}  // namespace

DesignGrid DesignGrid::forWindow(float width, float height) {
    return {width / kGridWidth, height / kGridHeight};
}

DesignGrid DesignGrid::current() {
    const easel::Size win = easel::Director::instance().getWinSize();
    return forWindow(win.width, win.height);
}

void DesignGrid::applyFullScale(easel::Node* node) const {
    node->setScale(sx, sy);
}
