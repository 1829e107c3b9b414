#pragma once
// Shared set-up of the window-sized nodes (scenes and layers).

#include "easel/node.h"

namespace easel {

/// Gives `node` the window's size, positioning by its lower-left corner and its centre as the pivot.
void makeWindowSized(Node& node);

}  // namespace easel
