#pragma once
// How far into the free room of a box an alignment puts its content (0 start, 0.5 middle, 1 end).

#include "text/text_layout.h"

namespace easel {

inline float alignmentFraction(TextHAlignment alignment) {
    return alignment == TextHAlignment::Left ? 0.0f : alignment == TextHAlignment::Center ? 0.5f : 1.0f;
}

inline float alignmentFraction(TextVAlignment alignment) {
    return alignment == TextVAlignment::Top ? 0.0f : alignment == TextVAlignment::Center ? 0.5f : 1.0f;
}

}  // namespace easel
