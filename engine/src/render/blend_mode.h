#pragma once
// The blends both renderers draw, on premultiplied pixels; each backend maps them to its own
// operators. Only <cstdint> is included so that the span compositor and its tests can use it.

#include <cstdint>

namespace easel::render {

/// Source over, saturating add, and destination × (1 − source alpha) (the eraser).
enum class BlendMode : uint8_t { Over, Add, OutReverse };

}  // namespace easel::render
