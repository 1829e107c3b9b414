/*
 * Shows text in a bitmap font by laying it out once per text change and replaying the result on
 * each draw. init() takes the parsed font from a cache shared by all labels, loads the page
 * textures and builds the glyph list; setString() builds it again. Layout decodes the text, wraps
 * it, sets the content size and stores each glyph's lower-left corner in node space, with y
 * upwards. The list holds plain pointers to page textures, which the label's own page table keeps
 * alive.
 */
#include "easel/label_bmfont.h"

#include <algorithm>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/texture.h"
#include "text/alignment.h"
#include "text/line_breaker.h"
#include "text/utf8.h"

namespace easel {
namespace {

// Keeps the slash so a page name can be appended: "fonts/a.fnt" gives "fonts/", and a bare name
// gives "".
std::string folderOf(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

/// A parsed font with its page images' full paths, resolved once: a page FileUtils refuses (one
/// that climbs out of the asset folder) is logged by it the first time only, and keeps "" here.
struct LoadedFont {
    // Null when the file could not be read or parsed.
    std::shared_ptr<const BMFontDefinition> definition;
    std::map<int, std::string> pagePaths;
};

using FontCacheMap = std::map<std::string, LoadedFont>;

// Parsed fonts by file name; a file that failed stays cached as null so it is reported only once.
FontCacheMap& parsedFonts() {
    static FontCacheMap fonts;
    return fonts;
}

// The reference leads into a std::map, so later loads leave it valid, but purgeCachedFonts() does
// not.
const LoadedFont& loadFont(const std::string& fntFile) {
    FontCacheMap& fonts = parsedFonts();
    if (auto found = fonts.find(fntFile); found != fonts.end()) return found->second;
    LoadedFont font;
    std::optional<std::string> text = FileUtils::instance().getStringFromFile(fntFile);
    if (!text) {
        log("LabelBMFont: cannot read %s; the label stays empty", fntFile.c_str());
    } else if (std::optional<BMFontDefinition> parsed = parseBMFont(*text, fntFile)) {
        font.definition = std::make_shared<const BMFontDefinition>(std::move(*parsed));
        for (const auto& [id, file] : font.definition->pageFiles)
            font.pagePaths[id] = FileUtils::instance().fullPathForFilename(folderOf(fntFile) + file);
    }
    return fonts.emplace(fntFile, std::move(font)).first->second;
}

// Advance of every character including its kerning with the character before; unknown characters
// take no room.
ClusterAdvances advancesOf(const std::u32string& line, const BMFontDefinition& font) {
    ClusterAdvances advances{std::vector<float>(line.size(), 0.0f), std::vector<bool>(line.size(), true)};
    std::optional<char32_t> previous;
    for (size_t i = 0; i < line.size(); ++i) {
        const BMFontChar* c = font.find(line[i]);
        if (!c) continue;
        advances.advance[i] = c->xAdvance + (previous ? font.kerning(*previous, line[i]) : 0.0f);
        // Unknown characters do not become `previous`, so kerning applies between the known
        // characters on either side of them.
        previous = line[i];
    }
    return advances;
}

struct LineText {
    std::u32string text;
    ClusterAdvances advances;
    float width = 0;
};

// Breaks each paragraph by its advances and then measures every resulting line, summing its width
// for alignment.
std::vector<LineText> wrappedLines(const std::u32string& text, const BMFontDefinition& font, float width) {
    std::vector<LineText> lines;
    for (const Paragraph& paragraph : splitParagraphs(text)) {
        ClusterAdvances advances = advancesOf(paragraph.text, font);
        for (LineRange range : breakLines(paragraph.text, advances, width, LongWords::Overflow)) {
            // Measured again so a wrapped line does not keep the kerning with the line before it.
            LineText line{paragraph.text.substr(range.start, range.end - range.start), {}, 0};
            line.advances = advancesOf(line.text, font);
            for (float advance : line.advances.advance) line.width += advance;
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return create(text, fntFile, 0, TextHAlignment::Left);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    return createAutoreleased<LabelBMFont>(text, fntFile, width, alignment);
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, float width,
                       TextHAlignment alignment) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fntFile_ = fntFile;
    width_ = width;
    alignment_ = alignment;
    font_ = nullptr;
    if (!fntFile.empty()) {
        const LoadedFont& loaded = loadFont(fntFile);
        // Shares ownership of the definition, so the label keeps its font after the cache is
        // purged.
        font_ = loaded.definition;
        // A refused page draws nothing: its characters keep their room but show no glyph.
        for (const auto& [id, path] : loaded.pagePaths)
            pages_[id] =
                path.empty() ? Texture2D::createWithImage(Image()) : TextureCache::instance().addImage(path);
    }
    // Needs font_ and pages_ in place, since layout looks up the page of each visible glyph.
    rebuildGlyphs();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuildGlyphs();
}

// Replaces the whole glyph list and the content size from text_, font_, width_ and alignment_. It
// runs after each text change, as draw() reads only the list.
void LabelBMFont::rebuildGlyphs() {
    glyphs_.clear();
    std::u32string text = decodeUtf8(text_);
    if (!font_ || text.empty()) {
        // Without a font or text the height is 0, but a fixed width is kept.
        setContentSize({width_ > 0 ? width_ : 0, 0});
        return;
    }
    std::vector<LineText> lines = wrappedLines(text, *font_, width_);
    float widest = 0;
    for (const LineText& line : lines) widest = std::max(widest, line.width);
    // A fixed width stays even when a line is wider; otherwise the widest line decides. Three
    // lines of height 20 make the label 60 high.
    const Size size{width_ > 0 ? width_ : widest, font_->lineHeight * static_cast<float>(lines.size())};
    setContentSize(size);

    // Y grows upwards, so the first line starts at the full height and each following one lies
    // lower.
    float lineTop = size.height;
    for (const LineText& line : lines) {
        // The free room is shared out by alignment: a 140 wide line centred in 200 starts at 30. A
        // line wider than the box gives a negative start, so 140 centred in 100 begins at -20.
        float penX = (size.width - line.width) * alignmentFraction(alignment_);
        for (size_t i = 0; i < line.text.size(); ++i) {
            const BMFontChar* c = font_->find(line.text[i]);
            if (!c) continue;
            // The stored advance already includes kerning, so subtracting the plain advance
            // recovers it: 8 - 10 = -2. It moves the pen before the glyph is placed, and the plain
            // advance follows afterwards.
            const float kerning = line.advances.advance[i] - c->xAdvance;
            penX += kerning;
            // Characters without a picture, such as a space with an empty rectangle, only move the
            // pen.
            if (c->rect.size.width > 0 && c->rect.size.height > 0) {
                // yOffset runs down from the line's top to the glyph's top, while the origin is
                // its lower edge: a top of 60, offset 4 and height 12 give 44.
                Vec2 origin{penX + c->xOffset, lineTop - c->yOffset - c->rect.size.height};
                // at() finds the page because the parser rejects characters on missing pages and
                // init() fills an entry for each page.
                glyphs_.push_back({pages_.at(c->page).get(), c->rect, origin, line.text[i]});
            }
            penX += c->xAdvance;
        }
        lineTop -= font_->lineHeight;
    }
}

// Covers only the placed glyphs, so it can be smaller than the content size, or reach outside it
// when offsets or long lines do.
Rect LabelBMFont::getInkBox() const {
    if (glyphs_.empty()) return {};
    float minX = glyphs_.front().origin.x, minY = glyphs_.front().origin.y, maxX = minX, maxY = minY;
    for (const BMGlyph& glyph : glyphs_) {
        minX = std::min(minX, glyph.origin.x);
        minY = std::min(minY, glyph.origin.y);
        maxX = std::max(maxX, glyph.origin.x + glyph.source.size.width);
        maxY = std::max(maxY, glyph.origin.y + glyph.source.size.height);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                       const Color3B& color) {
    TexturedQuad quad;
    quad.tint = color;
    quad.opacity = opacity;
    quad.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    for (const BMGlyph& glyph : glyphs_) {
        if (glyph.page->empty()) continue;
        quad.texture = glyph.page;
        quad.source = glyph.source;
        // Moves the quad to the glyph's origin in node space, then applies the node's own
        // transform.
        quad.toWorld = nodeToWorld * AffineTransform::translation(glyph.origin.x, glyph.origin.y);
        renderer.drawQuad(quad);
    }
}

// Also forgets failed files, so the next label naming one reads it again. Existing labels are not
// affected.
void LabelBMFont::purgeCachedFonts() {
    parsedFonts().clear();
}

}  // namespace easel
