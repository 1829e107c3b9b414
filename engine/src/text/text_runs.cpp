/*
 * Splits a paragraph into runs that can each be shaped with one font, script and direction, and
 * puts the runs of a line into display order. itemize works out level, script and font separately
 * for each code point and starts a new run wherever one of them changes. Once line ranges are
 * known, clipRuns cuts the runs to one line and visualOrder reorders that line alone. Indices
 * count code points of the paragraph, and the font chain must not be empty.
 */
#include "text/text_runs.h"

#include <fribidi.h>

#include <algorithm>

#include "text/font_cache.h"

namespace easel {
namespace {

bool isNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Code points that belong to the character before them: combining marks, joiners and variation selectors.
bool extendsCluster(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
    }
}

size_t clusterEnd(const std::u32string& text, size_t start) {
    // A joiner extends the cluster and also pulls in the character after it, so an emoji, U+200D
    // and a second emoji make one cluster of three code points.
    size_t end = start + 1;
    while (end < text.size() && (extendsCluster(text[end]) || text[end - 1] == 0x200D)) ++end;
    return end;
}

bool hasAll(const FontFace* face, const std::u32string& text, size_t start, size_t end) {
    for (size_t i = start; i < end; ++i) {
        // One missing code point rules the face out, because a letter and its mark have to come
        // from the same font to be shaped together.
        if (!face->hasCodepoint(text[i])) return false;
    }
    return true;
}

FontFace* fontForCluster(const std::u32string& text, size_t start, size_t end, bool neutral,
                         FontFace* previous, const std::vector<FontFace*>& chain) {
    // Spaces and punctuation stay with the font in use, even one late in the chain, so that they
    // do not split a run needlessly.
    if (neutral && previous && hasAll(previous, text, start, end)) return previous;
    for (FontFace* face : chain) {
        if (hasAll(face, text, start, end)) return face;
    }
    return chain.front();  // nobody has it: the chosen font shows its missing-glyph box
}

}  // namespace

std::vector<int> bidiLevels(const std::u32string& paragraph) {
    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    std::vector<int> result(paragraph.size(), 0);
    if (paragraph.empty()) return result;
    const auto* text = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> levels(paragraph.size());
    fribidi_get_bidi_types(text, length, types.data());
    fribidi_get_bracket_types(text, length, types.data(), brackets.data());
    // A neutral start lets FriBidi take the base direction from the first strong character, or
    // left to right when there is none.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        return result;  // allocation failure inside FriBidi: plain left-to-right is the safe reading
    }
    std::copy(levels.begin(), levels.end(), result.begin());
    return result;
}

std::vector<hb_script_t> resolvedScripts(const std::u32string& paragraph) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(paragraph.size());
    hb_script_t last = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < paragraph.size(); ++i) {
        hb_script_t script = hb_unicode_script(unicode, paragraph[i]);
        if (!isNeutralScript(script)) last = script;
        // Neutral characters continue the script before them. Those with none yet are marked
        // Common until the fill below, and keep that if the paragraph has no real script.
        scripts[i] = isNeutralScript(script) ? last : script;
    }
    // Leading neutral characters take the first real script after them.
    auto firstReal =
        std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return !isNeutralScript(s); });
    if (firstReal != scripts.end()) std::fill(scripts.begin(), firstReal, *firstReal);
    return scripts;
}

std::vector<FontFace*> chosenFonts(const std::u32string& paragraph, const std::vector<FontFace*>& chain) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<FontFace*> fonts(paragraph.size());
    FontFace* previous = nullptr;
    for (size_t start = 0; start < paragraph.size();) {
        size_t end = clusterEnd(paragraph, start);
        bool neutral = isNeutralScript(hb_unicode_script(unicode, paragraph[start]));
        // The cluster's first code point decides whether it counts as neutral. The whole cluster
        // gets one font, so a font change cannot split it.
        previous = fontForCluster(paragraph, start, end, neutral, previous, chain);
        std::fill(fonts.begin() + static_cast<ptrdiff_t>(start), fonts.begin() + static_cast<ptrdiff_t>(end),
                  previous);
        start = end;
    }
    return fonts;
}

std::vector<TextRun> itemize(const std::u32string& paragraph, const std::vector<FontFace*>& chain) {
    std::vector<int> levels = bidiLevels(paragraph);
    std::vector<hb_script_t> scripts = resolvedScripts(paragraph);
    std::vector<FontFace*> fonts = chosenFonts(paragraph, chain);
    std::vector<TextRun> runs;
    for (uint32_t i = 0; i < paragraph.size(); ++i) {
        // For "abc " followed by three Hebrew letters in one font, the space takes level 0 and the
        // Latin script, which gives runs of 4 and 3 code points.
        if (!runs.empty() && runs.back().level == levels[i] && runs.back().script == scripts[i] &&
            runs.back().face == fonts[i]) {
            ++runs.back().length;
        } else {
            runs.push_back({i, 1, levels[i], scripts[i], fonts[i]});
        }
    }
    return runs;
}

std::vector<TextRun> clipRuns(const std::vector<TextRun>& runs, uint32_t start, uint32_t end) {
    std::vector<TextRun> clipped;
    for (const TextRun& run : runs) {
        uint32_t from = std::max(run.start, start), to = std::min(run.end(), end);
        // Ranges are half-open, so a run that only touches the line is dropped. Runs 0-4 and 4-7
        // clipped to 2-6 become 2-4 and 4-6, with starts still counted from the paragraph.
        if (from >= to) continue;
        TextRun part = run;
        part.start = from;
        part.length = to - from;
        clipped.push_back(part);
    }
    return clipped;
}

std::vector<size_t> visualOrder(const std::vector<TextRun>& runs) {
    std::vector<size_t> order(runs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (runs.empty()) return order;
    // The huge start value keeps a line without odd levels out of the reversing loop, so its runs
    // stay in logical order.
    int highest = 0, lowestOdd = 1 << 30;
    for (const TextRun& run : runs) {
        highest = std::max(highest, run.level);
        if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, run.level);
    }
    // Rule L2: from the highest level down to the lowest odd one, reverse every stretch at or above it.
    for (int level = highest; level >= lowestOdd; --level) {
        // For levels 2, 2, 1 the order starts as 0, 1, 2; the pass at level 2 gives 1, 0, 2 and
        // the pass at level 1 gives 2, 0, 1, which leaves the two left-to-right runs in reading
        // order.
        for (size_t i = 0; i < order.size();) {
            if (runs[order[i]].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && runs[order[j]].level >= level) ++j;
            std::reverse(order.begin() + static_cast<ptrdiff_t>(i),
                         order.begin() + static_cast<ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

}  // namespace easel
