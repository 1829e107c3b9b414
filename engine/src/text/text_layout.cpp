/*
 * Lays out text in pixels: it decodes the string, splits it into paragraphs, turns each into one
 * or more lines of shaped runs, and then places the glyphs. Placement has to wait until all lines
 * exist, because the box may take its size from the widest line and the summed heights, and
 * alignment depends on that box. When wrapping, text is shaped twice, first to measure clusters
 * for the line breaker and then line by line for the final glyphs.
 */
#include "text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "easel/log.h"
#include "text/alignment.h"
#include "text/font_cache.h"
#include "text/line_breaker.h"
#include "text/shaper.h"
#include "text/text_runs.h"
#include "text/utf8.h"

namespace easel {
namespace {

constexpr int kFallbackPixelSize = 12;

/// One laid-out line: its runs in visual order and the vertical room its fonts need.
struct Line {
    uint32_t paragraphOffset = 0;
    std::vector<ShapedRun> runs;
    float width = 0, ascent = 0, descent = 0;
    float height() const { return ascent + descent; }
};

int pixelSizeFor(float fontSize) {
    // The negated comparison sends NaN to the fallback as well; 0.9 also ends there, while 1.4
    // rounds to 1.
    if (!(fontSize >= 1)) {
        log("TextLayout: font size %g is not usable; using %d", static_cast<double>(fontSize),
            kFallbackPixelSize);
        return kFallbackPixelSize;
    }
    return static_cast<int>(std::lround(fontSize));
}

// Blank lines get the primary font's height. buildLine starts from the same values, so a fallback
// face can make a line taller but not shorter.
Line emptyLine(const FontFace& primary, uint32_t paragraphOffset) {
    return {paragraphOffset, {}, 0, primary.ascender(), primary.descender()};
}

Line buildLine(const Paragraph& paragraph, const std::vector<TextRun>& runs, LineRange range,
               const FontFace& primary) {
    Line line = emptyLine(primary, paragraph.offset);
    // Clipping comes before reordering because bidi reordering works on each line by itself. The
    // clipped runs are shaped afresh, as a run may have been cut at the line's edges.
    std::vector<TextRun> clipped = clipRuns(runs, range.start, range.end);
    for (size_t index : visualOrder(clipped)) {
        ShapedRun shaped = shapeRun(paragraph.text, clipped[index]);
        line.width += shaped.width;
        line.ascent = std::max(line.ascent, shaped.run.face->ascender());
        line.descent = std::max(line.descent, shaped.run.face->descender());
        line.runs.push_back(std::move(shaped));
    }
    return line;
}

ClusterAdvances measureClusters(const Paragraph& paragraph, const std::vector<TextRun>& runs) {
    ClusterAdvances clusters{std::vector<float>(paragraph.text.size(), 0.0f),
                             std::vector<bool>(paragraph.text.size(), false)};
    for (const TextRun& run : runs) {
        for (const ShapedGlyph& glyph : shapeRun(paragraph.text, run).glyphs) {
            // Several glyphs can share a cluster, such as a letter and its mark, so their advances
            // add up at the cluster's first code point. The other code points of the cluster keep
            // 0 and false.
            clusters.advance[glyph.cluster] += glyph.xAdvance;
            clusters.startsCluster[glyph.cluster] = true;
        }
    }
    return clusters;
}

void layoutParagraph(const Paragraph& paragraph, const std::vector<FontFace*>& chain, float maxWidth,
                     std::vector<Line>& lines) {
    const FontFace& primary = *chain.front();
    if (paragraph.text.empty()) {
        lines.push_back(emptyLine(primary, paragraph.offset));
        return;
    }
    std::vector<TextRun> runs = itemize(paragraph.text, chain);
    if (maxWidth <= 0) {
        lines.push_back(
            buildLine(paragraph, runs, {0, static_cast<uint32_t>(paragraph.text.size())}, primary));
        return;
    }
    for (LineRange range : breakLines(paragraph.text, measureClusters(paragraph, runs), maxWidth)) {
        lines.push_back(buildLine(paragraph, runs, range, primary));
    }
}

// Whole-pixel offsets keep glyph edges as crisp as the rasteriser made them.
float alignedOffset(float room, float alignmentFraction) {
    // A line wider than its box has negative room: -5 at a fraction of 0.5 gives -3, so the line
    // starts left of the box.
    return std::floor(room * alignmentFraction);
}

void placeLine(const Line& line, float left, float baseline, TextLayout& layout) {
    float penX = left;
    for (const ShapedRun& run : line.runs) {
        for (const ShapedGlyph& glyph : run.glyphs) {
            // HarfBuzz offsets point up while the box's y points down, hence the subtraction.
            // Offsets shift this glyph alone; the pen moves on by the advance.
            layout.glyphs.push_back({run.run.face,
                                     glyph.glyphId,
                                     line.paragraphOffset + glyph.cluster,
                                     {penX + glyph.xOffset, baseline - glyph.yOffset}});
            penX += glyph.xAdvance;
        }
    }
}

}  // namespace

TextLayout layoutText(const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    layout.boxSize = style.dimensions;
    std::u32string text = decodeUtf8(utf8);
    // Empty text, like a missing font below, returns no lines and the requested dimensions as the
    // box, so a dimension left at 0 stays 0.
    if (text.empty()) return layout;
    std::vector<FontFace*> chain =
        FontCache::instance().faceChain(style.fontName, pixelSizeFor(style.fontSize));
    if (chain.empty()) {
        log("TextLayout: no readable font for \"%s\"; the text stays empty", style.fontName.c_str());
        return layout;
    }

    std::vector<Line> lines;
    for (const Paragraph& paragraph : splitParagraphs(text))
        layoutParagraph(paragraph, chain, style.dimensions.width, lines);
    float width = 0, height = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
        height += line.height();
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.textSize = {std::ceil(width), std::ceil(height)};
    layout.boxSize = {style.dimensions.width > 0 ? style.dimensions.width : layout.textSize.width,
                      style.dimensions.height > 0 ? style.dimensions.height : layout.textSize.height};

    float lineTop = alignedOffset(layout.boxSize.height - height, alignmentFraction(style.vAlignment));
    for (const Line& line : lines) {
        float left = alignedOffset(layout.boxSize.width - line.width, alignmentFraction(style.hAlignment));
        // Each baseline depends on its own line's ascent: from a top of 0, lines with ascents 10
        // and 14 and descents of 4 get baselines at 10 and 28.
        placeLine(line, left, lineTop + line.ascent, layout);
        lineTop += line.height();
    }
    return layout;
}

}  // namespace easel
