/*
 * Copies the position of an event's first touch into the caller's point, in window or node space,
 * ignoring further touches.
 */
#include "shell/TouchPoint.h"

#include "easel/node.h"

namespace TouchPoint {

void recordInWindow(const easel::TouchSet& touches, easel::Vec2& point) {
    if (!touches.empty()) point = touches.front()->getLocation();
}

void recordInNodeSpace(const easel::Node& node, const easel::TouchSet& touches, easel::Vec2& point) {
    if (!touches.empty()) point = node.convertTouchToNodeSpace(touches.front());
}

}  // namespace TouchPoint
