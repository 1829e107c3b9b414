#pragma once
// FontCache: turns a font name into a font file through the asset font mapping, keeps every font
// file open once per pixel size, and supplies the fallback chain for characters a font lacks.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace easel {

/// An 8-bit coverage bitmap of one glyph, rows top to bottom, placed relative to the pen position.
struct GlyphBitmap {
    int width = 0, height = 0;
    /// Pixels from the pen position to the bitmap's left edge.
    int left = 0;
    /// Pixels from the baseline up to the bitmap's top edge.
    int top = 0;
    std::vector<uint8_t> coverage;
};

/// One font file opened at one pixel size, ready for shaping (HarfBuzz) and rasterising (FreeType).
class FontFace {
  public:
    /// Opens `file` at `pixelSize` pixels per em; null and a log line when it cannot be read.
    static std::unique_ptr<FontFace> open(const std::string& file, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// The font file this face was opened from.
    const std::string& file() const { return file_; }
    /// The pixel size the face is set to.
    int pixelSize() const { return pixelSize_; }
    /// Whether the font maps the code point to a glyph of its own.
    bool hasCodepoint(char32_t codepoint) const;
    /// The glyph the font's character map gives the code point (0, the missing glyph, when none).
    uint32_t nominalGlyph(char32_t codepoint) const;
    /// Distance from the baseline up to the top of a line, in pixels.
    float ascender() const { return ascender_; }
    /// Distance from the baseline down to the bottom of a line, in pixels (positive).
    float descender() const { return descender_; }
    /// The grey coverage of a glyph, rendered on first use and kept.
    const GlyphBitmap& glyphBitmap(uint32_t glyphId) const;
    /// The HarfBuzz font for shaping.
    hb_font_t* hbFont() const { return hbFont_; }

  private:
    FontFace() = default;
    std::string file_;
    int pixelSize_ = 0;
    FT_FaceRec_* ftFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    float ascender_ = 0, descender_ = 0;
    mutable std::unordered_map<uint32_t, GlyphBitmap> bitmaps_;
};

/// Font names the game uses resolved to files, and the opened faces, shared by every label.
class FontCache {
  public:
    /// The cache every label uses; it reads "fonts/fonts.txt" through FileUtils on first use.
    static FontCache& instance();

    /// Replaces the name-to-file mapping with the one in `mappingFile` and drops every opened face;
    /// a missing file leaves only the system default font, with a log line.
    void loadMapping(const std::string& mappingFile);
    /// The font file for a font name, a font file name or a path; an unknown name gives the default
    /// font and logs one line per name.
    std::string fontFileFor(const std::string& fontName);
    /// The fonts tried, in order, for characters the chosen font does not have.
    const std::vector<std::string>& fallbackFiles();
    /// The face for a font file at a pixel size, opened once; null when the file cannot be read.
    FontFace* face(const std::string& file, int pixelSize);
    /// The chosen font for `fontName` followed by its own fallbacks and the shared ones, at `pixelSize`,
    /// without duplicates or unreadable files.
    std::vector<FontFace*> faceChain(const std::string& fontName, int pixelSize);
    /// Forgets the mapping and closes every face (the next use reloads the mapping).
    void clear();
    /// Counts clear() calls; a layout made under an older generation points at closed faces.
    uint64_t generation() const { return generation_; }

  private:
    void ensureMapping();
    std::string resolveFileName(const std::string& fontName) const;

    bool mappingLoaded_ = false;
    std::string mappingFolder_;
    std::unordered_map<std::string, std::string> namedFiles_;
    std::vector<std::string> fallbackFiles_;
    /// By font name: the font's own fallbacks, tried before the shared ones.
    std::unordered_map<std::string, std::vector<std::string>> ownFallbackFiles_;
    std::string defaultFile_;
    std::unordered_set<std::string> reportedNames_;
    std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;
    uint64_t generation_ = 0;
};

}  // namespace easel
