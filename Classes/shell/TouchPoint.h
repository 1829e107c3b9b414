#pragma once
// The last touch point every screen's touch handlers keep: the first touch of each event, either as
// the dispatcher gives it (window points) or converted into the layer's own space for hit tests.

#include "easel/geometry.h"
#include "easel/touch.h"

namespace easel {
class Node;
}

namespace TouchPoint {

/// Stores the first touch's location in window points in `point`; an empty set leaves it as it is.
void recordInWindow(const easel::TouchSet& touches, easel::Vec2& point);

/// Stores the first touch's location in `node`'s space in `point`; an empty set leaves it as it is.
void recordInNodeSpace(const easel::Node& node, const easel::TouchSet& touches, easel::Vec2& point);

}  // namespace TouchPoint
