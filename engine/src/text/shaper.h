#pragma once
// Shaping one run with HarfBuzz, the whole paragraph given as context.

#include <cstdint>
#include <string>
#include <vector>

#include "text/text_runs.h"

namespace easel {

/// One shaped glyph; distances in pixels, offsets y up as HarfBuzz gives them.
struct ShapedGlyph {
    uint32_t glyphId = 0;
    uint32_t cluster = 0;
    float xAdvance = 0, xOffset = 0, yOffset = 0;
};

/// A run with its glyphs in visual order (left to right, also for right-to-left runs).
struct ShapedRun {
    TextRun run;
    std::vector<ShapedGlyph> glyphs;
    float width = 0;
};

/// Shapes `run` of `paragraph`; characters around the run still steer contextual forms.
ShapedRun shapeRun(const std::u32string& paragraph, const TextRun& run);

}  // namespace easel
