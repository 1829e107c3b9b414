/*
 * Applies the director's window size once, at the call; later changes don't follow.
 */
#include "scene/window_sized.h"

#include "easel/director.h"

namespace easel {

void makeWindowSized(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setContentSize(Director::instance().getWinSize());
}

}  // namespace easel
