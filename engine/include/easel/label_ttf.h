#pragma once
// LabelTTF: a text node drawn with a TrueType/OpenType font, shaped for every script the game uses.

#include <memory>
#include <string>

#include "easel/node.h"
#include "easel/ref.h"
#include "easel/renderer.h"
#include "easel/text_style.h"

namespace easel {

class Texture2D;
struct TextLayout;

/// Text in a TrueType/OpenType font, rendered to one white texture and tinted with the node colour.
class LabelTTF : public Node {
  public:
    /// The font size of a label made without one.
    static constexpr float kDefaultFontSize = 12;
    LabelTTF();
    /// A label sized to its text.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    /// A label with a fixed box (a zero width or height follows the text) and the text aligned in it.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    /// Sets everything up and lays the text out; always succeeds (bad fonts fall back with a log line).
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);
    /// An empty label in the default font.
    bool init() override {
        return init("", "", kDefaultFontSize, {}, TextHAlignment::Left, TextVAlignment::Top);
    }
    std::string className() const override { return "LabelTTF"; }
    /// The label's text, for automation.
    std::string displayedText() const override { return text_; }

    /// Replaces the text (UTF-8; "\n" starts a line); the content size follows at once.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Switches to a font name, font file name or path from the font mapping.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return style_.fontName; }
    /// Sets the size in points per em.
    void setFontSize(float fontSize);
    float getFontSize() const { return style_.fontSize; }
    /// Fixes the box the text is aligned in; (0, 0) sizes the label to its text again.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    /// Aligns each line left, centred or right in the box.
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
    /// Aligns the block of lines to the top, middle or bottom of the box.
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }

    /// The shaped and placed glyphs of the current text, in texture pixels.
    const TextLayout& getLayout() const { return *layout_; }
    /// The part of the content box the text's pixels cover, in content points (y up; empty for no
    /// text). It is what the text shows: a fallback face for another script may make the line, and so
    /// the content box, taller than the glyphs reach.
    Rect getInkBox();
    /// Texture pixels per point: the director's view scale when the text was last laid out.
    float getPixelsPerPoint() const { return pixelsPerPoint_; }
    /// The texture with the current text, rendered now if the text, the view scale or the fonts
    /// changed since the last draw.
    Texture2D* getTexture();

    /// Draws the text texture over the content box, tinted with the label's colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;

  protected:
    ~LabelTTF() override;

  private:
    /// Lays the text out again and takes its box as content size; the pixels follow at the next draw.
    void relayout();
    /// Whether the layout was made for another view scale or for fonts the cache has closed since.
    bool layoutOutdated() const;
    /// Sets one property and lays out again, unless it already has that value.
    template <typename T>
    void change(T& field, const T& value);

    std::string text_;
    TextStyle style_;
    std::unique_ptr<TextLayout> layout_;
    RefPtr<Texture2D> texture_;
    float pixelsPerPoint_ = 1;
    uint64_t fontGeneration_ = 0;
    bool textureStale_ = true;
};

}  // namespace easel
