/*
 * Turns placed glyphs into pixels: rasterizeText blends the coverage of each glyph into an alpha
 * plane the size of the box and widens it to white pixels, while inkBounds only measures where the
 * bitmaps fall. Both find a bitmap's position through spotOf, so measuring agrees with drawing,
 * except that drawing clips at the box and measuring does not.
 */
#include <algorithm>
#include <cmath>

#include "text/font_cache.h"
#include "text/text_layout.h"

namespace easel {
namespace {

// Coverage of overlapping glyphs (joined Arabic letters, marks) combines like "over", never above 255.
/// Where a glyph's bitmap lands in the box: its top-left pixel.
struct GlyphSpot {
    int left = 0, top = 0;
};

GlyphSpot spotOf(const PlacedGlyph& glyph, const GlyphBitmap& bitmap) {
    // The pen is rounded to a whole pixel before the bitmap's offsets apply. The top offset counts
    // upwards from the baseline and is subtracted: a pen y of 20.4 with a top of 15 starts at row
    // 5.
    return {static_cast<int>(std::lround(glyph.pen.x)) + bitmap.left,
            static_cast<int>(std::lround(glyph.pen.y)) - bitmap.top};
}

uint8_t combine(uint8_t below, uint8_t above) {
    // Adds both values and takes off their scaled product: 128 and 128 give 256 - 64 = 192, 255
    // with anything stays 255, and 0 leaves the other value unchanged.
    return static_cast<uint8_t>(below + above - (below * above + 127) / 255);
}

void drawGlyph(const GlyphBitmap& bitmap, int left, int top, int width, int height,
               std::vector<uint8_t>& alpha) {
    for (int row = 0; row < bitmap.height; ++row) {
        int y = top + row;
        if (y < 0 || y >= height) continue;
        for (int column = 0; column < bitmap.width; ++column) {
            int x = left + column;
            if (x < 0 || x >= width) continue;
            uint8_t& target = alpha[static_cast<size_t>(y) * width + x];
            target = combine(target, bitmap.coverage[static_cast<size_t>(row) * bitmap.width + column]);
        }
    }
}

}  // namespace

Image rasterizeText(const TextLayout& layout) {
    const int width = static_cast<int>(std::ceil(layout.boxSize.width));
    const int height = static_cast<int>(std::ceil(layout.boxSize.height));
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * height, 0);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const GlyphBitmap& bitmap = glyph.face->glyphBitmap(glyph.glyphId);
        const GlyphSpot spot = spotOf(glyph, bitmap);
        drawGlyph(bitmap, spot.left, spot.top, width, height, alpha);
    }
    Image image(width, height);
    uint32_t* pixels = image.pixels();
    // White premultiplied by its coverage: every channel equals alpha.
    for (size_t i = 0; i < alpha.size(); ++i) pixels[i] = alpha[i] * 0x01010101u;
    return image;
}

Rect inkBounds(const TextLayout& layout) {
    bool any = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const GlyphBitmap& bitmap = glyph.face->glyphBitmap(glyph.glyphId);
        // A glyph without pixels, such as a space, must not stretch the bounds to its pen
        // position.
        if (bitmap.width <= 0 || bitmap.height <= 0) continue;
        const GlyphSpot spot = spotOf(glyph, bitmap);
        const int right = spot.left + bitmap.width, bottom = spot.top + bitmap.height;
        // The first visible glyph sets the bounds outright; the starting zeros would otherwise
        // count as a point at the box's corner.
        minX = any ? std::min(minX, spot.left) : spot.left;
        minY = any ? std::min(minY, spot.top) : spot.top;
        maxX = any ? std::max(maxX, right) : right;
        maxY = any ? std::max(maxY, bottom) : bottom;
        any = true;
    }
    if (!any) return {};
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
                static_cast<float>(maxY - minY));
}

}  // namespace easel
