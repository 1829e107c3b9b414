#pragma once
// Splitting a paragraph into runs of one bidi level, one script and one font.

#include <hb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace easel {

class FontFace;

/// Code points [start, start + length) of a paragraph sharing a level, a script and a font.
struct TextRun {
    uint32_t start = 0, length = 0;
    /// Bidi embedding level; odd levels are right to left.
    int level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    FontFace* face = nullptr;
    uint32_t end() const { return start + length; }
};

/// Bidi embedding levels of one paragraph, base direction from its first strong character.
std::vector<int> bidiLevels(const std::u32string& paragraph);

/// The script of every code point, with common and inherited ones taking their neighbour's script.
std::vector<hb_script_t> resolvedScripts(const std::u32string& paragraph);

/// The font of every code point: per character cluster, the first font of `chain` that has all of the
/// cluster's code points (punctuation and spaces stay with the font before them when it has them).
std::vector<FontFace*> chosenFonts(const std::u32string& paragraph, const std::vector<FontFace*>& chain);

/// The paragraph's runs in logical order; `chain` must not be empty.
std::vector<TextRun> itemize(const std::u32string& paragraph, const std::vector<FontFace*>& chain);

/// The parts of `runs` that fall inside [start, end), in logical order.
std::vector<TextRun> clipRuns(const std::vector<TextRun>& runs, uint32_t start, uint32_t end);

/// Indices of `runs` in visual order (left to right) after reversing by level.
std::vector<size_t> visualOrder(const std::vector<TextRun>& runs);

}  // namespace easel
