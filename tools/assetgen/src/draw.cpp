/*
 * Drawing helpers on top of cairo and Pango, in coordinates where y grows downwards. The shape
 * functions only add a closed outline to the current path; the fill and stroke functions then
 * paint that path and use it up, unless they are asked to keep it for another pass. Buttons,
 * sparkles and text do both steps themselves. Colours are plain values with channels from 0 to 1,
 * and the random numbers and text hash use fixed integer arithmetic, so the same input gives the
 * same result each time.
 */
#include "draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

// Takes red, green and blue from the low 24 bits and ignores anything above them: 0xff8000 gives
// 1, 128/255 (about 0.5) and 0. Opacity comes only from `a`.
Colour hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Blends alpha along with the colour, which is why lighter() and darker() hand in white or black
// with the colour's own alpha. `t` is not clamped, so values outside 0 to 1 run past the two
// colours.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour lighter(Colour c, double t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Colour darker(Colour c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Colour withAlpha(Colour c, double a) {
    return {c.r, c.g, c.b, a};
}

void source(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fillKeep(cairo_t* cr, Colour c) {
    source(cr, c);
    cairo_fill_preserve(cr);
}

void fill(cairo_t* cr, Colour c) {
    source(cr, c);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, Colour c, double w) {
    source(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The rim goes on after the fill and is centred on the edge, so half of `w` lies outside the
// shape: a width of 4 reaches 2 beyond it.
void fillOutlined(cairo_t* cr, Colour c, double w, Colour rim) {
    fillKeep(cr, c);
    stroke(cr, rim, w);
}

void fillVertical(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Colour inner, Colour outer, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a box 10 high with a radius of 8 gets 5, which
    // makes its ends half circles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the cairo context into an error state and stop all later drawing,
    // so a flat ellipse adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restored before anyone strokes, so the line keeps an even width; the path itself survives
    // the restore.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners. Five points make ten corners,
        // 36 degrees apart.
        double a = -M_PI / 2 + turnDeg * M_PI / 180 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.0, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.05, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void arrowHead(cairo_t* cr, double x, double y, double angle, double length, double width) {
    // (x, y) is the tip and `angle`, in radians, is where it points. With angle 0, length 10 and
    // width 6, the base corners lie 10 to the left of the tip, 3 above and 3 below.
    double bx = x - length * std::cos(angle), by = y - length * std::sin(angle);
    double nx = -std::sin(angle) * width / 2, ny = std::cos(angle) * width / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, bx + nx, by + ny);
    cairo_line_to(cr, bx - nx, by - ny);
    cairo_close_path(cr);
}

void glossyButton(cairo_t* cr, double w, double h, Colour base, ButtonShape shape) {
    // The margin leaves room for the rim and the shadow. At 100 x 100 it is 5, so the body is 90
    // high from y = 3, and the shadow, 4.5 lower, ends at 97.5.
    double m = std::max(3.0, std::min(w, h) * 0.05);
    double x = m, y = m * 0.6, bw = w - 2 * m, bh = h - 2 * m;
    auto body = [&](double dx, double dy, double shrink) {
        if (shape == ButtonShape::Circle)
            ellipse(cr, x + bw / 2 + dx, y + bh / 2 + dy, bw / 2 - shrink, bh / 2 - shrink);
        else
            roundRect(cr, x + dx + shrink, y + dy + shrink, bw - 2 * shrink, bh - 2 * shrink,
                      std::min(bw, bh) * 0.28 - shrink);
    };
    body(0, m * 0.9, 0);
    fill(cr, hex(0x000000, 0.28));
    body(0, 0, 0);
    fillVertical(cr, lighter(base, 0.25), darker(base, 0.25), y, y + bh, true);
    stroke(cr, darker(base, 0.45), std::max(2.0, m * 0.7));
    // The gloss: a pale cap over the upper half.
    cairo_save(cr);
    // Inset further than the rim's inner half, so the gloss never covers the rim. The clip uses up
    // this path and lasts until the restore.
    body(0, 0, m * 0.9);
    cairo_clip(cr);
    ellipse(cr, x + bw / 2, y + bh * 0.18, bw * 0.46, bh * 0.36);
    fillVertical(cr, hex(0xffffff, 0.75), hex(0xffffff, 0.05), y, y + bh * 0.5);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Colour c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit at the same spot near the centre, which pulls each side inwards and
    // leaves four thin tips.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    fill(cr, c);
}

// Centres the inked pixels, not the line box, on (cx, cy). It expects no unfinished path on the
// context, since that would shift the glyphs and be painted with them.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Fixed font options keep the output the same on every machine with the same fonts.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // Pango has to be told that its context was changed, or it may go on using a layout made with
    // the old options.
    pango_layout_context_changed(layout);

    PangoFontDescription* desc = pango_font_description_from_string(style.family.c_str());
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);

    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double scale = 1.0;
    double needed = ink.width + 2 * style.outlineWidth;
    // Only ever shrinks. Ink 180 wide with an outline of 5 needs 190; a limit of 95 gives a scale
    // of 0.5, and the outline shrinks too.
    if (style.maxWidth > 0 && needed > style.maxWidth) scale = style.maxWidth / needed;

    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        source(cr, style.outline);
        // Doubled because the fill painted afterwards covers the inner half of the stroke.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    fill(cr, style.fill);
    cairo_restore(cr);

    pango_font_description_free(desc);
    g_object_unref(layout);
}

double Random::unit() {
    // splitmix64: tiny, fast and the same everywhere.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so
    // the result can be 0 but never 1.
    return (z >> 11) * (1.0 / 9007199254740992.0);
}

uint64_t seedOf(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned, so bytes above 127 in UTF-8 text hash alike whether or not plain char is
    // signed. An empty text returns the starting value.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace assetgen
