/*
 * Opens font files through FreeType, attaches a HarfBuzz font for shaping, and renders glyphs to
 * grey bitmaps. A face leaves open() either completely set up or not at all, so the other methods
 * use both handles without testing them. Rendered bitmaps collect in a map inside the face and
 * live as long as it does.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "easel/log.h"
#include "text/font_cache.h"

namespace easel {
namespace {

// One FreeType library for the process; faces are only touched on the frame thread.
FT_Library freetype() {
    // Runs once per process; after a failed start the null stays, and each later open() returns
    // null.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            log("FontFace: FreeType failed to start; text will not show");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

// FreeType gives these metrics in 1/64 pixel, so 96 becomes 1.5.
float fromFixed26_6(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

GlyphBitmap copyBitmap(const FT_GlyphSlot slot) {
    const FT_Bitmap& source = slot->bitmap;
    GlyphBitmap out;
    out.width = static_cast<int>(source.width);
    out.height = static_cast<int>(source.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Source rows lie `pitch` bytes apart, which can be more than the width, while the copy is
        // packed. With width 5 and pitch 8, row 2 starts at byte 16 and is copied to byte 10.
        const unsigned char* line = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        std::copy(line, line + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
    }
    return out;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(const std::string& file, int pixelSize) {
    FT_Library library = freetype();
    if (!library) return nullptr;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &ftFace) != 0) {
        log("FontFace: cannot open font file %s", file.c_str());
        return nullptr;
    }
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        log("FontFace: font file %s has no size %d", file.c_str(), pixelSize);
        FT_Done_Face(ftFace);
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->file_ = file;
    face->pixelSize_ = pixelSize;
    face->ftFace_ = ftFace;
    // The HarfBuzz font takes its own reference to the FreeType face, so the destructor has to
    // release both.
    face->hbFont_ = hb_ft_font_create_referenced(ftFace);
    face->ascender_ = fromFixed26_6(ftFace->size->metrics.ascender);
    // FreeType counts the descender as negative below the baseline; -256 becomes 4 pixels here.
    face->descender_ = -fromFixed26_6(ftFace->size->metrics.descender);
    return face;
}

FontFace::~FontFace() {
    hb_font_destroy(hbFont_);
    FT_Done_Face(ftFace_);
}

bool FontFace::hasCodepoint(char32_t codepoint) const {
    return nominalGlyph(codepoint) != 0;
}

uint32_t FontFace::nominalGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(ftFace_, codepoint);
}

const GlyphBitmap& FontFace::glyphBitmap(uint32_t glyphId) const {
    auto found = bitmaps_.find(glyphId);
    if (found != bitmaps_.end()) return found->second;
    GlyphBitmap bitmap;
    if (FT_Load_Glyph(ftFace_, glyphId, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(ftFace_->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
        ftFace_->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        bitmap = copyBitmap(ftFace_->glyph);
    }
    // A glyph that failed to render is stored as an empty bitmap and not tried again. References
    // handed out earlier stay valid, because an unordered_map does not move its elements when it
    // grows.
    return bitmaps_.emplace(glyphId, std::move(bitmap)).first->second;
}

}  // namespace easel
