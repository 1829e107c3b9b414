#pragma once
// Text layout for TTF labels: UTF-8 text shaped per script and direction, wrapped to a width,
// aligned in a box and rasterised to white glyphs whose alpha is their coverage.

#include <cstdint>
#include <string>
#include <vector>

#include "easel/geometry.h"
#include "easel/image.h"
#include "easel/text_style.h"

namespace easel {

class FontFace;

/// One glyph placed in the box. `pen` is its pen position on the baseline, in pixels from the box's
/// top-left corner with y pointing down.
struct PlacedGlyph {
    const FontFace* face = nullptr;
    uint32_t glyphId = 0;
    /// Index of the first code point of the glyph's cluster in the decoded text.
    uint32_t cluster = 0;
    Vec2 pen;
};

/// The result of laying out a text: glyphs line by line, each line in visual order, left to right.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// Size the lines need (widest line, all line heights), rounded up to whole pixels.
    Size textSize;
    /// The box the text is aligned in: the dimensions where given, the text size elsewhere.
    Size boxSize;
    int lineCount = 0;
};

/// Shapes, wraps and aligns the text; invalid UTF-8 shows as U+FFFD and "\n" starts a new line.
TextLayout layoutText(const std::string& utf8, const TextStyle& style);

/// Draws the layout's glyphs into a box-sized image: white, alpha = coverage, premultiplied.
Image rasterizeText(const TextLayout& layout);

/// The smallest rectangle holding every pixel the glyphs cover, in pixels from the box's top-left corner
/// with y pointing down (empty when no glyph draws anything). Unlike the line box it does not grow with
/// the line height of a fallback face, so it measures what the text shows.
Rect inkBounds(const TextLayout& layout);

}  // namespace easel
