/*
 * Turns one run of a paragraph into positioned glyphs through HarfBuzz: a shared buffer is
 * emptied, filled, given the run's direction and script, shaped, and its result copied into the
 * ShapedRun. Because each call reuses that buffer, calls must not overlap across threads.
 */
#include "text/shaper.h"

#include <hb.h>

#include "text/font_cache.h"

namespace easel {
namespace {

float fromFixed26_6(hb_position_t value) {
    return static_cast<float>(value) / 64.0f;
}

// One buffer reused for every run keeps shaping free of per-call allocations once it has grown.
hb_buffer_t* sharedBuffer() {
    static hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_clear_contents(buffer);
    return buffer;
}

}  // namespace

ShapedRun shapeRun(const std::u32string& paragraph, const TextRun& run) {
    ShapedRun shaped{run, {}, 0};
    hb_buffer_t* buffer = sharedBuffer();
    // The run goes in as a slice of the paragraph, so cluster values come back as paragraph
    // indices, not run-relative ones.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(paragraph.data()),
                        static_cast<int>(paragraph.size()), run.start, static_cast<int>(run.length));
    hb_buffer_set_direction(buffer, run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    hb_shape(run.face->hbFont(), buffer, nullptr, 0);

    unsigned count = 0;
    // After shaping, the codepoint field holds a glyph index. These arrays stay valid only until
    // the buffer changes.
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    shaped.glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph glyph{infos[i].codepoint, infos[i].cluster, fromFixed26_6(positions[i].x_advance),
                          fromFixed26_6(positions[i].x_offset), fromFixed26_6(positions[i].y_offset)};
        shaped.width += glyph.xAdvance;
        shaped.glyphs.push_back(glyph);
    }
    return shaped;
}

}  // namespace easel
