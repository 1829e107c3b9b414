#pragma once
// Greedy line breaking of one paragraph for a maximum width.

#include <cstdint>
#include <string>
#include <vector>

namespace easel {

/// One line of text between hard line breaks.
struct Paragraph {
    /// Index of its first code point in the whole text.
    uint32_t offset = 0;
    std::u32string text;
};

/// Splits text at "\n" (a "\r" before it is dropped too); an empty text is one empty paragraph.
std::vector<Paragraph> splitParagraphs(const std::u32string& text);

/// Code points [start, end) of a paragraph that make one line (spaces at the break left out).
struct LineRange {
    uint32_t start = 0, end = 0;
};

/// Per code point: the advance of the shaping cluster it starts (0 inside a cluster) and whether a
/// cluster starts there.
struct ClusterAdvances {
    std::vector<float> advance;
    std::vector<bool> startsCluster;
};

/// Whether `c` is a character that lines may break around without spaces (CJK scripts).
bool breaksAnywhere(char32_t c);

/// What to do with a word wider than a whole line.
enum class LongWords { Cut, Overflow };

/// Splits the paragraph into lines no wider than `maxWidth` (0: one line). Breaks after spaces or next
/// to CJK characters; a word wider than the line is cut between clusters or left to overflow.
std::vector<LineRange> breakLines(const std::u32string& paragraph, const ClusterAdvances& clusters,
                                  float maxWidth, LongWords longWords = LongWords::Cut);

}  // namespace easel
