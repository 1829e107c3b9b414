/*
 * Cuts text into paragraphs at newlines, then fills the lines of a paragraph greedily up to a
 * width. breakLines alternates two steps: lineEnd finds where the current line must stop, and
 * skipSpaces finds where the next one begins. Positions are code point indices into the paragraph,
 * so the cluster measurements need one entry for each code point of that same string.
 */
#include "text/line_breaker.h"

namespace easel {
namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Needs i of at least 1 because it reads the character before; lineEnd asks only past the line's
// start. Refusing a break before a space keeps a stretch of spaces on the earlier line, where it
// gets trimmed.
bool mayBreakBefore(const std::u32string& text, size_t i) {
    if (isSpace(text[i])) return false;
    return isSpace(text[i - 1]) || breaksAnywhere(text[i - 1]) || breaksAnywhere(text[i]);
}

uint32_t skipSpaces(const std::u32string& text, uint32_t from) {
    while (from < text.size() && isSpace(text[from])) ++from;
    return from;
}

uint32_t trimTrailingSpaces(const std::u32string& text, uint32_t start, uint32_t end) {
    while (end > start && isSpace(text[end - 1])) --end;
    return end;
}

// The end of the line starting at `start`: the last break opportunity before the width runs out. A line
// without one (a word longer than the line) ends at the overflowing cluster, or at the next opportunity
// when long words overflow.
uint32_t lineEnd(const std::u32string& text, const ClusterAdvances& clusters, uint32_t start, float maxWidth,
                 LongWords longWords) {
    float width = 0;
    uint32_t lastOpportunity = 0;
    for (uint32_t i = start; i < text.size(); ++i) {
        // The line's first cluster is not a place to stop, so a line takes at least one cluster
        // even if that alone exceeds the width. Otherwise breakLines would not advance.
        bool clusterBoundary = i > start && clusters.startsCluster[i];
        if (clusterBoundary && mayBreakBefore(text, i)) lastOpportunity = i;
        if (lastOpportunity > start && longWords == LongWords::Overflow && width > maxWidth)
            return lastOpportunity;
        // With 10 px per character and a width of 35, "ab cd" reaches 30 after the space; "c"
        // would make 40, so the line ends at index 3 and is later trimmed to "ab".
        if (clusterBoundary && !isSpace(text[i]) && width + clusters.advance[i] > maxWidth) {
            if (lastOpportunity > start) return lastOpportunity;
            if (longWords == LongWords::Cut) return i;
        }
        width += clusters.advance[i];
    }
    return static_cast<uint32_t>(text.size());
}

}  // namespace

std::vector<Paragraph> splitParagraphs(const std::u32string& text) {
    std::vector<Paragraph> paragraphs;
    size_t start = 0;
    while (true) {
        size_t newline = text.find(U'\n', start);
        size_t end = newline == std::u32string::npos ? text.size() : newline;
        size_t contentEnd = end > start && text[end - 1] == U'\r' ? end - 1 : end;
        // The offset counts the dropped break characters: "a\r\nb" gives "a" at 0 and "b" at 3. A
        // final newline adds an empty paragraph.
        paragraphs.push_back({static_cast<uint32_t>(start), text.substr(start, contentEnd - start)});
        if (newline == std::u32string::npos) return paragraphs;
        start = newline + 1;
    }
}

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // CJK extension planes
}

std::vector<LineRange> breakLines(const std::u32string& paragraph, const ClusterAdvances& clusters,
                                  float maxWidth, LongWords longWords) {
    const auto length = static_cast<uint32_t>(paragraph.size());
    if (maxWidth <= 0 || length == 0) return {{0, length}};
    std::vector<LineRange> lines;
    uint32_t start = 0;
    do {
        uint32_t end = lineEnd(paragraph, clusters, start, maxWidth, longWords);
        lines.push_back({start, trimTrailingSpaces(paragraph, start, end)});
        start = skipSpaces(paragraph, end);
    } while (start < length);
    return lines;
}

}  // namespace easel
