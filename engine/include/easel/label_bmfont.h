#pragma once
// LabelBMFont: a text node drawn from the glyph images of an AngelCode bitmap font (.fnt, text form).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "easel/node.h"
#include "easel/ref.h"
#include "easel/renderer.h"
#include "easel/text_style.h"

namespace easel {

class Texture2D;

/// One character of a bitmap font. `rect` is on its page in pixels, top-left origin; the offsets place
/// the image from the pen position and the top of the line, y down.
struct BMFontChar {
    Rect rect;
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

/// The contents of a .fnt file that drawing needs.
struct BMFontDefinition {
    /// Distance from one line's top to the next.
    float lineHeight = 0;
    /// Page image file names by page id, as written in the file.
    std::map<int, std::string> pageFiles;
    std::unordered_map<uint32_t, BMFontChar> chars;
    /// Extra advance between two characters, keyed by (first << 32) | second.
    std::unordered_map<uint64_t, float> kernings;

    /// The character, or null when the font lacks it.
    const BMFontChar* find(uint32_t codepoint) const;
    /// The kerning between two characters (0 when none is given).
    float kerning(uint32_t first, uint32_t second) const;
};

/// Parses the text form of a .fnt file; nothing, and one log line naming `what`, when it is malformed.
std::optional<BMFontDefinition> parseBMFont(std::string_view text, const std::string& what);

/// One glyph of a label: a rectangle of a page image drawn with its lower-left corner at `origin`
/// (content coordinates, y up).
struct BMGlyph {
    const Texture2D* page = nullptr;
    Rect source;
    Vec2 origin;
    uint32_t codepoint = 0;
};

/// Text drawn glyph by glyph from the page images of a bitmap font.
class LabelBMFont : public Node {
  public:
    /// A label in the font of `fntFile` (an asset name or a path; page images are found next to it).
    /// A missing or malformed font gives an empty label and one log line, never null.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    /// A label whose lines wrap at spaces to fit `width` (0: no wrapping) and align to each other.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextHAlignment alignment = TextHAlignment::Left);
    /// Loads the font (once per file) and builds the glyphs; always succeeds.
    bool init(const std::string& text, const std::string& fntFile, float width, TextHAlignment alignment);
    /// An empty label without a font.
    bool init() override { return init("", "", 0, TextHAlignment::Left); }
    std::string className() const override { return "LabelBMFont"; }
    /// The label's text, for automation.
    std::string displayedText() const override { return text_; }

    /// Sets the text and rebuilds the glyphs; the content size becomes the width (or, without one, the
    /// widest line) by all lines.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// The font file the label was made with.
    const std::string& getFntFile() const { return fntFile_; }
    /// The glyphs the label draws, in text order.
    const std::vector<BMGlyph>& getGlyphs() const { return glyphs_; }

    /// The part of the content box the glyph images cover, in content points (empty for no glyph).
    Rect getInkBox() const;

    /// Draws every glyph as a quad of its page, tinted with the label's colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;

    /// Forgets every parsed .fnt file (they are read again on next use).
    static void purgeCachedFonts();

  private:
    void rebuildGlyphs();

    std::string text_;
    std::string fntFile_;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    std::shared_ptr<const BMFontDefinition> font_;
    std::map<int, RefPtr<Texture2D>> pages_;
    std::vector<BMGlyph> glyphs_;
};

}  // namespace easel
