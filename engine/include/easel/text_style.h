#pragma once
// How a TTF label's text is set: font, size, box and alignment.

#include <string>

#include "easel/geometry.h"

namespace easel {

/// Where each line sits across its box.
enum class TextHAlignment { Left, Center, Right };
/// Where the block of lines sits down its box.
enum class TextVAlignment { Top, Center, Bottom };

/// What to lay out the text with.
struct TextStyle {
    /// A font name from the font mapping, a font file name or a path.
    std::string fontName;
    /// Pixels per em (one point is one pixel).
    float fontSize = 12;
    /// The box: a width wraps the lines, a height fixes the box height; 0 means "as the text needs".
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

}  // namespace easel
