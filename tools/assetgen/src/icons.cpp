/*
 * Draws vector icons with cairo and registers button and overlay images that the registry paints
 * through callbacks. The icon painters work around the origin, with negative y towards the top,
 * and scale their shapes from s, so the caller chooses the place by translating first.
 * addIconButton does this: it paints the glossy base, moves to the centre and runs the icon twice,
 * first as a faint shadow and then at full strength. The coin takes its own centre and radius
 * instead. Painters share the cairo context, so a path or fill rule left behind would affect the
 * next one.
 */
#include "icons.h"

#include <cmath>

namespace assetgen {

// Sixteen arcs of 22.5 degrees alternate between r and 0.78 r, giving eight teeth; cairo joins
// successive arcs with straight lines, which form the flanks. For s = 100 the teeth reach 50, the
// gaps 39 and the hole 17.5.
void iconGear(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, rr = (i % 2 == 0) ? r : r * 0.78;
        cairo_arc(cr, 0, 0, rr, a0, a0 + M_PI / 8);
    }
    cairo_close_path(cr);
    ellipse(cr, 0, 0, r * 0.35, r * 0.35);
    // Even-odd filling turns the inner ellipse into a hole whichever way it winds, provided it
    // belongs to the same path as the teeth.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill(cr, c);
    // Back to cairo's default rule: under even-odd, overlapping shapes filled together, such as
    // the gamepad's cross, would get a hole where they overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void iconHouse(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -r);
    cairo_line_to(cr, r, -r * 0.05);
    cairo_line_to(cr, r * 0.7, -r * 0.05);
    cairo_line_to(cr, r * 0.7, r * 0.85);
    cairo_line_to(cr, r * 0.2, r * 0.85);
    cairo_line_to(cr, r * 0.2, r * 0.3);
    cairo_line_to(cr, -r * 0.2, r * 0.3);
    cairo_line_to(cr, -r * 0.2, r * 0.85);
    cairo_line_to(cr, -r * 0.7, r * 0.85);
    cairo_line_to(cr, -r * 0.7, -r * 0.05);
    cairo_line_to(cr, -r, -r * 0.05);
    cairo_close_path(cr);
    fill(cr, c);
}

void iconSpeaker(cairo_t* cr, double s, Colour c, bool on) {
    double r = s / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.9, -r * 0.3);
    cairo_line_to(cr, -r * 0.45, -r * 0.3);
    cairo_line_to(cr, r * 0.1, -r * 0.8);
    cairo_line_to(cr, r * 0.1, r * 0.8);
    cairo_line_to(cr, -r * 0.45, r * 0.3);
    cairo_line_to(cr, -r * 0.9, r * 0.3);
    cairo_close_path(cr);
    fill(cr, c);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // Without a fresh path, cairo_arc would draw a line from any current point to the
            // start of the wave.
            cairo_new_path(cr);
            cairo_arc(cr, r * 0.1, 0, r * 0.35 * i, -0.8, 0.8);
            stroke(cr, c, s * 0.08);
        }
    } else {
        cairo_move_to(cr, r * 0.35, -r * 0.35);
        cairo_line_to(cr, r * 0.95, r * 0.35);
        cairo_move_to(cr, r * 0.95, -r * 0.35);
        cairo_line_to(cr, r * 0.35, r * 0.35);
        // The mute cross stays red whatever colour c is.
        stroke(cr, hex(0xff3030), s * 0.1);
    }
}

void iconGlobe(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    ellipse(cr, 0, 0, r, r);
    stroke(cr, c, s * 0.07);
    ellipse(cr, 0, 0, r * 0.45, r);
    stroke(cr, c, s * 0.06);
    cairo_move_to(cr, -r, 0);
    cairo_line_to(cr, r, 0);
    // The circle is 0.866 r wide on either side at this height, so 0.85 r ends the line just
    // inside the rim.
    cairo_move_to(cr, -r * 0.85, -r * 0.5);
    cairo_line_to(cr, r * 0.85, -r * 0.5);
    cairo_move_to(cr, -r * 0.85, r * 0.5);
    cairo_line_to(cr, r * 0.85, r * 0.5);
    stroke(cr, c, s * 0.06);
}

void iconArrowRight(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.8, -r * 0.25);
    cairo_line_to(cr, r * 0.1, -r * 0.25);
    cairo_line_to(cr, r * 0.1, -r * 0.7);
    cairo_line_to(cr, r * 0.9, 0);
    cairo_line_to(cr, r * 0.1, r * 0.7);
    cairo_line_to(cr, r * 0.1, r * 0.25);
    cairo_line_to(cr, -r * 0.8, r * 0.25);
    cairo_close_path(cr);
    fill(cr, c);
}

void iconCross(cairo_t* cr, double s, Colour c) {
    // The arms stop at three quarters of the half size to leave room for the thick line: with s =
    // 100 they end at 37.5 and the line is 20 wide.
    double r = s / 2 * 0.75;
    cairo_move_to(cr, -r, -r);
    cairo_line_to(cr, r, r);
    cairo_move_to(cr, r, -r);
    cairo_line_to(cr, -r, r);
    stroke(cr, c, s * 0.2);
}

void iconPlay(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.6, -r * 0.85);
    cairo_line_to(cr, r * 0.9, 0);
    cairo_line_to(cr, -r * 0.6, r * 0.85);
    cairo_close_path(cr);
    fill(cr, c);
}

void iconGamepad(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    roundRect(cr, -r, -r * 0.5, 2 * r, r * 1.1, r * 0.5);
    fill(cr, c);
    // Two bars with the same centre (-0.45 r, -0.03 r) make the direction pad; filling them as one
    // path merges them.
    cairo_rectangle(cr, -r * 0.68, -r * 0.1, r * 0.46, r * 0.14);
    cairo_rectangle(cr, -r * 0.52, -r * 0.26, r * 0.14, r * 0.46);
    fill(cr, hex(0x333333));
    ellipse(cr, r * 0.45, -r * 0.12, r * 0.12, r * 0.12);
    fill(cr, hex(0xff4040));
    ellipse(cr, r * 0.65, r * 0.1, r * 0.12, r * 0.12);
    fill(cr, hex(0x40c040));
}

void iconBag(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    cairo_new_path(cr);
    // From pi to 2 pi is the upper half circle here. Its ends meet the top edge of the body, which
    // is painted afterwards and covers the lower half of the line there.
    cairo_arc(cr, 0, -r * 0.35, r * 0.35, M_PI, 2 * M_PI);
    stroke(cr, c, s * 0.08);
    roundRect(cr, -r * 0.8, -r * 0.35, r * 1.6, r * 1.2, r * 0.2);
    fill(cr, c);
}

void iconReplay(cairo_t* cr, double s, Colour c) {
    double r = s / 2 * 0.75;
    cairo_new_path(cr);
    // The arc runs from -54 to 252 degrees, leaving a 54 degree gap at the top; the arrow head
    // goes near its starting end.
    cairo_arc(cr, 0, 0, r, -M_PI * 0.3, M_PI * 1.4);
    stroke(cr, c, s * 0.14);
    arrowHead(cr, r * std::cos(-M_PI * 0.3) + s * 0.05, r * std::sin(-M_PI * 0.3) + s * 0.12, -M_PI * 0.45,
              s * 0.35, s * 0.4);
    fill(cr, c);
}

void iconPicture(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    roundRect(cr, -r * 0.8, -r * 0.62, r * 1.6, r * 1.24, r * 0.1);
    stroke(cr, c, s * 0.08);
    cairo_new_path(cr);
    // The hills stay inside the frame: their base is at 0.5 r, while the frame's line, 0.16 r wide
    // around 0.62 r, begins at 0.54 r.
    cairo_move_to(cr, -r * 0.66, r * 0.5);
    cairo_line_to(cr, -r * 0.2, -r * 0.1);
    cairo_line_to(cr, r * 0.1, r * 0.22);
    cairo_line_to(cr, r * 0.35, -r * 0.02);
    cairo_line_to(cr, r * 0.66, r * 0.5);
    cairo_close_path(cr);
    fill(cr, c);
    cairo_new_path(cr);
    cairo_arc(cr, r * 0.38, -r * 0.3, r * 0.14, 0, 2 * M_PI);
    fill(cr, c);
}

void iconUndo(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, r * 0.2, r * 0.7);
    cairo_curve_to(cr, r * 1.0, r * 0.55, r * 0.95, -r * 0.3, r * 0.1, -r * 0.3);
    // The straight last piece brings the shaft in level with the arrow head, which sits at the
    // same height.
    cairo_line_to(cr, -r * 0.35, -r * 0.3);
    stroke(cr, c, s * 0.14);
    arrowHead(cr, -r * 0.8, -r * 0.3, M_PI, s * 0.3, s * 0.4);
    fill(cr, c);
}

void iconPause(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    roundRect(cr, -r * 0.6, -r * 0.75, r * 0.42, r * 1.5, r * 0.1);
    roundRect(cr, r * 0.18, -r * 0.75, r * 0.42, r * 1.5, r * 0.1);
    fill(cr, c);
}

void iconBrush(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    cairo_save(cr);
    // The brush is built upright and tilted by 45 degrees as a whole; the surrounding save and
    // restore keep the turn from reaching later drawing.
    cairo_rotate(cr, M_PI / 4);
    roundRect(cr, -r * 0.12, -r, r * 0.24, r * 1.2, r * 0.1);
    fill(cr, c);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.2, r * 0.25);
    cairo_curve_to(cr, -r * 0.3, r * 0.8, 0, r * 1.0, 0, r * 1.05);
    cairo_curve_to(cr, 0, r * 1.0, r * 0.3, r * 0.8, r * 0.2, r * 0.25);
    cairo_close_path(cr);
    fill(cr, hex(0xff3f8f));
    cairo_restore(cr);
}

void iconTrash(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    roundRect(cr, -r * 0.6, -r * 0.45, r * 1.2, r * 1.35, r * 0.12);
    fill(cr, c);
    // The lid ends at -0.54 r and the bin starts at -0.45 r, so a narrow slit separates them. The
    // knob overlaps the lid.
    roundRect(cr, -r * 0.8, -r * 0.72, r * 1.6, r * 0.18, r * 0.08);
    roundRect(cr, -r * 0.2, -r * 0.9, r * 0.4, r * 0.25, r * 0.08);
    fill(cr, c);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * r * 0.3, -r * 0.2);
        cairo_line_to(cr, i * r * 0.3, r * 0.7);
    }
    // Translucent black darkens the bin whatever its colour.
    stroke(cr, hex(0x000000, 0.3), s * 0.06);
}

void iconMenu(cairo_t* cr, double s, Colour c) {
    double r = s / 2;
    for (int i = -1; i <= 1; ++i)
        roundRect(cr, -r * 0.8, i * r * 0.5 - r * 0.12, r * 1.6, r * 0.24, r * 0.12);
    fill(cr, c);
}

// The dark disc, set 0.08 r lower, shows as the coin's thickness, so the drawing reaches below cy
// + r and needs that room.
void coin(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy + r * 0.08, r, r);
    fill(cr, hex(0xb07800));
    ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, hex(0xfff27a), hex(0xf0a800), true);
    // The minimum width keeps the rim visible on small coins: it applies below r = 15, where a
    // tenth of the radius would be under 1.5.
    stroke(cr, hex(0xa06a00), std::max(1.5, r * 0.1));
    star(cr, cx, cy, r * 0.55, r * 0.24, 5);
    fill(cr, hex(0xffffff, 0.85));
}

// The icon callback receives only the context and size, so colour or an on/off state must already
// be bound into it. It runs twice per painting and must draw the same both times. The lambda holds
// copies, so it does not depend on the arguments outliving this call.
void addIconButton(Registry& r, const std::string& name, int w, int h, Colour base, ButtonShape shape,
                   const std::string& what, std::function<void(cairo_t*, double)> icon, double iconScale) {
    r.add(name, w, h, what, [base, shape, icon, iconScale](cairo_t* cr, int iw, int ih) {
        glossyButton(cr, iw, ih, base, shape);
        cairo_save(cr);
        cairo_translate(cr, iw / 2.0, ih / 2.0);
        // The shorter side sets the size: a 200 x 100 button with iconScale 0.6 gets s = 60 and a
        // shadow offset of (1.8, 3).
        double s = std::min(iw, ih) * iconScale;
        cairo_save(cr);
        cairo_translate(cr, s * 0.03, s * 0.05);
        // Grouping fades the finished icon as one picture; fading its parts separately would make
        // overlaps show as stronger patches. The shadow keeps the icon's own colours.
        cairo_push_group(cr);
        icon(cr, s);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.25);
        cairo_restore(cr);
        icon(cr, s);
        cairo_restore(cr);
    });
}

void addWordButton(Registry& r, const std::string& name, int w, int h, Colour base, const std::string& word,
                   const std::string& what) {
    r.add(name, w, h, what, [base, word](cairo_t* cr, int iw, int ih) {
        glossyButton(cr, iw, ih, base, ButtonShape::Rounded);
        // Lettering scales with the height, so at ih = 100 the size is 50 and the outline 4, while
        // the width limit follows iw. The outline is derived from the base colour to match the
        // button.
        TextStyle t{.size = ih * 0.5,
                    .fill = hex(0xffffff),
                    .outline = darker(base, 0.5),
                    .outlineWidth = ih * 0.04,
                    .maxWidth = iw * 0.8};
        drawText(cr, word, iw / 2.0, ih * 0.47, t);
    });
}

// cairo_paint covers the whole surface, so the painter can ignore the size; the alpha in c decides
// how much shows through the overlay.
void addDimmer(Registry& r, const std::string& name, Colour c, const std::string& what, int w, int h) {
    r.add(name, w, h, what, [c](cairo_t* cr, int, int) {
        source(cr, c);
        cairo_paint(cr);
    });
}

}  // namespace assetgen
