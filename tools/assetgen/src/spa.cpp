// Spa tools: product bottles and their squeeze frames, drops, foam, shower, towel, dryer, clock.
#include <cmath>
#include <string>

#include "icons.h"

namespace assetgen {

namespace {

// A squeeze bottle around the origin, nozzle up, sized for a w x h image; squeeze narrows the body
// and shows a drop leaving the nozzle.
void bottleShape(cairo_t* cr, int w, int h, Colour c, double squeeze, const std::string& mark) {
    // bw is half the body's width and bh the vertical unit that the other parts are measured in.
    // Squeeze enters bw but not bh, so the relaxed and squeezed frames keep the nozzle tip at the
    // same height. In a 140 x 200 image bw falls from 50.4 to 37.8 at squeeze 1, while bh stays
    // 68.
    double bw = w * 0.36 * (1 - 0.25 * squeeze), bh = h * 0.34;
    // The body spans -0.75 bh to 1.2 bh. The neck ends at -0.7 bh and the nozzle at -1.15 bh, so
    // each part overlaps the one below it a little and no gap shows between them.
    roundRect(cr, -bw, -bh * 0.75, 2 * bw, bh * 1.95, bw * 0.5);
    // The final true keeps the path after filling, which the stroke on the next line needs for its
    // outline.
    fillVertical(cr, lighter(c, 0.35), darker(c, 0.15), -bh, bh, true);
    stroke(cr, darker(c, 0.5), 4);
    roundRect(cr, -bw * 0.45, -bh * 1.2, bw * 0.9, bh * 0.5, 6);
    fillOutlined(cr, hex(0xffffff), 3, darker(c, 0.5));
    // The top edge of the nozzle, -1.45 bh, is the tip that bottleInHand aims with. If this
    // rectangle moves, the 1.45 there must change with it.
    roundRect(cr, -bw * 0.15, -bh * 1.45, bw * 0.3, bh * 0.3, 4);
    fillOutlined(cr, darker(c, 0.2), 3, darker(c, 0.5));
    roundRect(cr, -bw * 0.7, -bh * 0.2, bw * 1.4, bh * 0.8, 10);
    fill(cr, hex(0xffffff, 0.85));
    // maxWidth is 1.3 bw against a label 1.4 bw wide, which leaves a narrow margin on both sides
    // of the mark.
    TextStyle t{.size = bh * 0.5, .fill = darker(c, 0.3), .maxWidth = bw * 1.3};
    drawText(cr, mark, 0, bh * 0.2, t);
    cairo_move_to(cr, -bw * 0.6, -bh * 0.6);
    cairo_line_to(cr, -bw * 0.6, bh * 0.9);
    stroke(cr, hex(0xffffff, 0.5), 6);
    if (squeeze > 0) {
        // Squeeze dents on both sides and a drop leaving the nozzle.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            // Each dent is a short arc of 0.9 radians either way, centred outside the body at 1.25
            // bw. The left arc is swept around angle 0 and the right one around pi, so both bulge
            // inwards. cairo_new_path keeps the arc from being joined by a line to an earlier
            // point.
            cairo_arc(cr, side * bw * 1.25, bh * 0.3, bw * 0.35, side < 0 ? -0.9 : M_PI - 0.9,
                      side < 0 ? 0.9 : M_PI + 0.9);
            stroke(cr, darker(c, 0.5), 3);
        }
        // The drop sits just above the nozzle's top edge, at 1.62 bh against 1.45 bh. Its radii
        // are plain pixels, but under bottleInHand they are scaled and turned along with the
        // bottle.
        ellipse(cr, 0, -bh * 1.62, 8, 10);
        fillOutlined(cr, lighter(c, 0.2), 2, darker(c, 0.4));
    }
}

// The upright bottle of a panel button, centred in w x h.
void bottle(cairo_t* cr, int w, int h, Colour c, const std::string& mark) {
    // bottleShape draws around the origin, so the origin is moved to the image centre first, and
    // the restore undoes that for whatever is drawn next. With h = 170 the tip lies 83.8 above the
    // centre, so the bottle nearly fills the upper half of the button.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    bottleShape(cr, w, h, c, 0, mark);
    cairo_restore(cr);
}

// The bottle in the hand, aimed so that its nozzle tip lands `tip` pixels from the image centre (y
// down): the game places the bottle's centre on the pour point, and the tip is then over the drop.
void bottleInHand(cairo_t* cr, int w, int h, Colour c, double squeeze, const std::string& mark, double tipX,
                  double tipY) {
    // The nozzle tip of bottleShape at scale 1, above its centre.
    const double nozzle = h * 0.34 * 1.45;
    // The distance from the image centre to the wanted tip sets the size of the whole bottle. For
    // (-36, -55) it is about 65.7, and with h = 200 the unscaled tip distance is 98.6, so the
    // bottle is drawn at about 0.67 of its size. The offset must not be (0, 0), since the scale
    // would then be zero.
    const double reach = std::hypot(tipX, tipY);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // Rotating the upward vector (0, -L) by an angle a gives (L sin a, -L cos a), hence
    // atan2(tipX, -tipY) rather than the usual argument order. (-36, -55) gives about -33 degrees,
    // a lean to the left; the serum's (-55, 53) gives about -134 degrees, so its nozzle points
    // down and to the left.
    cairo_rotate(cr, std::atan2(tipX, -tipY));
    // Scaling both axes alike keeps the bottle's proportions. It also scales the line widths and
    // the drop, because they are drawn under the same transform.
    cairo_scale(cr, reach / nozzle, reach / nozzle);
    bottleShape(cr, w, h, c, squeeze, mark);
    cairo_restore(cr);
}

// Draws the pot first and the lid after it. The lid reaches down to 0.38 h while the pot starts at
// 0.35 h, so the lid hides the pot's top edge. Positions follow w and h, but corner radii and
// outlines are fixed pixels.
void jar(cairo_t* cr, int w, int h, Colour c) {
    double cx = w / 2.0;
    roundRect(cr, w * 0.15, h * 0.35, w * 0.7, h * 0.58, 18);
    fillVertical(cr, lighter(c, 0.35), c, h * 0.35, h * 0.93, true);
    stroke(cr, darker(c, 0.5), 4);
    roundRect(cr, w * 0.1, h * 0.16, w * 0.8, h * 0.22, 10);
    fillOutlined(cr, hex(0xffd54f), 4, hex(0xa06a00));
    heart(cr, cx, h * 0.63, w * 0.32);
    fill(cr, hex(0xffffff, 0.85));
}

// A soft blob of product, as it sits on the hair.
void blob(cairo_t* cr, int w, int h, Colour c, uint64_t seed) {
    // The seed fixes the uneven outline. registerSpa passes 1, 2 and 3 for the three products, so
    // changing one seed reshapes that drop alone.
    Random rnd(seed);
    int n = 5;
    for (int i = 0; i < n; ++i) {
        // The five lobes are spaced 72 degrees apart, and each is shifted by up to 0.3 radians,
        // about 17 degrees, so the blob doesn't look like a regular flower.
        double a = i * 2 * M_PI / n + rnd.range(-0.3, 0.3);
        ellipse(cr, w / 2.0 + std::cos(a) * w * 0.18, h / 2.0 + std::sin(a) * h * 0.16,
                w * rnd.range(0.2, 0.28), h * rnd.range(0.2, 0.28));
    }
    // The middle ellipse closes the gap between the lobes. The lobes have no fill of their own:
    // the one fill below colours the gathered shape with a single gradient, which relies on
    // ellipse adding to the path instead of starting a new one.
    ellipse(cr, w / 2.0, h / 2.0, w * 0.3, h * 0.3);
    fillRadial(cr, w * 0.4, h * 0.35, w * 0.6, lighter(c, 0.6), c);
    ellipse(cr, w * 0.38, h * 0.36, w * 0.1, h * 0.07);
    fill(cr, hex(0xffffff, 0.8));
}

// A patch of rubbed-in cream: a soft glossy swirl with a rim, clearly lighter than the hair.
void creamPatch(cairo_t* cr, int w, int h, Colour c, uint64_t seed) {
    Random rnd(seed);
    cairo_new_path(cr);
    const int lobes = 7;
    // The loop runs to lobes inclusive: step 0 sets the start point and steps 1 to 7 draw one
    // curve each. Step 7 is back at the starting angle but with newly drawn radii, so it usually
    // ends slightly off the start, and cairo_close_path bridges the difference with a short
    // straight edge.
    for (int i = 0; i <= lobes; ++i) {
        // Neighbouring points are 2 pi / 7, about 0.9 radians, apart. The control points at a -
        // 0.6 and a - 0.3 therefore lie at about one and two thirds of the step. Their larger
        // radii make the edge bulge outwards; a different lobe count would need different offsets.
        double a = i * 2 * M_PI / lobes;
        double rx = w * rnd.range(0.36, 0.44), ry = h * rnd.range(0.34, 0.42);
        double x = w / 2.0 + std::cos(a) * rx, y = h / 2.0 + std::sin(a) * ry;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_curve_to(cr, w / 2.0 + std::cos(a - 0.6) * rx * 1.2, h / 2.0 + std::sin(a - 0.6) * ry * 1.2,
                           w / 2.0 + std::cos(a - 0.3) * rx * 1.15, h / 2.0 + std::sin(a - 0.3) * ry * 1.15,
                           x, y);
    }
    cairo_close_path(cr);
    fillRadial(cr, w * 0.4, h * 0.35, w * 0.6, lighter(c, 0.75), c, true);
    stroke(cr, darker(c, 0.25), 3);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h / 2.0, w * 0.17, 0.3, 5.0);
    // cairo_arc joins the current point to the start of the new arc with a straight line. That
    // line links the wide arc to this smaller, shifted one, so the two read as a single spiral.
    // The end angle has 2 pi added to stay above the start angle of 5.0.
    cairo_arc(cr, w / 2.0 + w * 0.04, h / 2.0, w * 0.08, 5.0, 0.3 + 2 * M_PI);
    stroke(cr, hex(0xffffff, 0.9), 4);
    ellipse(cr, w * 0.33, h * 0.3, w * 0.08, h * 0.06);
    fill(cr, hex(0xffffff, 0.95));
}

// Draws nine bubbles, each finished before the next, so later ones overlap earlier ones. The seed
// determines their sizes and places.
void foam(cairo_t* cr, int w, int h, uint64_t seed) {
    Random rnd(seed);
    for (int i = 0; i < 9; ++i) {
        double r = rnd.range(14, 30);
        // The radius is drawn first because it limits the centre: keeping x and y at least r from
        // the edges holds each circle inside the image. The image must be at least 60 pixels on
        // both sides for the largest radius of 30, or the range would turn inside out.
        double x = rnd.range(r, w - r), y = rnd.range(r, h - r);
        ellipse(cr, x, y, r, r);
        fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.4, hex(0xffffff), hex(0xbfe8ff, 0.9), true);
        stroke(cr, hex(0x7fc8f0), 2);
        ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.22, r * 0.16);
        fill(cr, hex(0xffffff));
    }
}

// Draws a teardrop centred on (cx, cy): a point at the top, two mirrored curves and a half circle
// below. The half circle has radius w / 2 around cy + 0.2 h, so the bottom lands exactly at cy + h
// / 2 when w is 0.6 h. At 30 x 50 that is 10 + 15 = 25 below the centre.
void waterDrop(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_curve_to(cr, cx + w * 0.2, cy - h * 0.15, cx + w / 2, cy + h * 0.05, cx + w / 2, cy + h * 0.2);
    // With y pointing down, the angles from 0 to pi run from the right side through the bottom to
    // the left side. The arc therefore starts where the first curve ended and ends where the
    // second begins.
    cairo_arc(cr, cx, cy + h * 0.2, w / 2, 0, M_PI);
    cairo_curve_to(cr, cx - w / 2, cy + h * 0.05, cx - w * 0.2, cy - h * 0.15, cx, cy - h / 2);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xb3e5fc), hex(0x039be5), cy - h / 2, cy + h / 2, true);
    stroke(cr, hex(0x01579b), 2.5);
    ellipse(cr, cx - w * 0.15, cy + h * 0.15, w * 0.1, h * 0.1);
    fill(cr, hex(0xffffff, 0.9));
}

// The shower head in w x h: the head at the upper left facing down-left, the handle running to the
// lower right where the finger holds it.
void showerHead(cairo_t* cr, int w, int h) {
    const double hx = w * 0.3, hy = h * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.88, h * 0.97);
    cairo_curve_to(cr, w * 0.8, h * 0.62, w * 0.62, h * 0.42, hx + w * 0.1, hy + h * 0.08);
    // The handle is drawn twice along the same curve, a wide dark stroke and then a narrower light
    // one, so the dark colour is left as a rim. At w = 200 the widths are 26 and 18, which leaves
    // 4 pixels on each side. Both curves must stay identical or the rim becomes uneven.
    stroke(cr, hex(0x546e7a), w * 0.13);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.88, h * 0.97);
    cairo_curve_to(cr, w * 0.8, h * 0.62, w * 0.62, h * 0.42, hx + w * 0.1, hy + h * 0.08);
    stroke(cr, hex(0xb0bec5), w * 0.09);
    cairo_save(cr);
    // From here to the restore the origin is the centre of the head, so the ellipse, the face and
    // its holes turn together. The head is drawn after the handle and hides its upper end.
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, -M_PI / 4);
    ellipse(cr, 0, 0, w * 0.26, h * 0.15);
    fillVertical(cr, hex(0xeceff1), hex(0x90a4ae), -h * 0.15, h * 0.15, true);
    stroke(cr, hex(0x546e7a), 4);
    // The face with its holes, turned towards the lower left.
    ellipse(cr, 0, h * 0.06, w * 0.2, h * 0.06);
    fill(cr, hex(0x78909c));
    for (int i = -2; i <= 2; ++i) {
        // The holes are 0.07 w apart but have a fixed radius of 3.5. On the 150 wide button the
        // spacing is 10.5 against a diameter of 7, so they stay separate; below a width of 100
        // they would run together.
        ellipse(cr, i * w * 0.07, h * 0.06, 3.5, 3.5);
        fill(cr, hex(0xe1f5fe));
    }
    cairo_restore(cr);
}

// The shower's water in w x h: a cone from the head at the upper right down through the middle to
// the lower left, so that the middle of the image (the game's spray area) is where the water falls.
void showerWater(cairo_t* cr, int w, int h) {
    // Start point shared by the gradient, the white streaks and the scattered drops. Moving it
    // shifts all of them together with the narrow end of the cone.
    const double ox = w * 0.64, oy = h * 0.36;
    cairo_new_path(cr);
    cairo_move_to(cr, ox + 8, oy - 8);
    cairo_curve_to(cr, w * 0.56, h * 0.5, w * 0.48, h * 0.8, w * 0.48, h * 0.99);
    cairo_line_to(cr, w * 0.01, h * 0.66);
    cairo_curve_to(cr, w * 0.2, h * 0.52, w * 0.45, h * 0.42, ox - 8, oy + 8);
    cairo_close_path(cr);
    // The gradient runs from the head towards the lower left, and its opacity falls from 0.95 to
    // 0.6 on the way, so the water thins out with distance.
    cairo_pattern_t* water = cairo_pattern_create_linear(ox, oy, w * 0.1, h * 0.9);
    cairo_pattern_add_color_stop_rgba(water, 0, 0.75, 0.93, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(water, 1, 0.31, 0.76, 0.97, 0.6);
    cairo_set_source(cr, water);
    cairo_fill(cr);
    // cairo_set_source takes its own reference to the pattern, so this releases the one held here.
    // Without it each drawing of the water would leak a pattern.
    cairo_pattern_destroy(water);
    for (int i = 0; i < 7; ++i) {
        // t runs from 0 to 1 over the seven streaks and spreads their ends across the mouth of the
        // cone. In 240 x 260 the first ends at about (106, 252) and the last at about (10, 177).
        double t = i / 6.0;
        cairo_new_path(cr);
        cairo_move_to(cr, ox, oy);
        cairo_curve_to(cr, w * (0.52 - 0.12 * t), h * (0.46 + 0.03 * t), w * (0.42 - 0.2 * t),
                       h * (0.72 - 0.05 * t), w * (0.44 - 0.4 * t), h * (0.97 - 0.29 * t));
        stroke(cr, hex(0xffffff, 0.7), 4);
    }
    Random rnd(42);
    for (int i = 0; i < 14; ++i) {
        // t is how far a drop has travelled and starts at a quarter of the way, which keeps the
        // area next to the head free. The scatter is multiplied by t, so drops lie close together
        // near the head and further apart below.
        double t = rnd.range(0.25, 1.0), spread = rnd.range(-0.5, 0.5);
        double x = ox + (w * 0.17 - ox) * t + spread * t * w * 0.25,
               y = oy + (h * 0.88 - oy) * t - spread * t * h * 0.15;
        waterDrop(cr, x, y, 16, 24);
    }
}

// Serves both the panel button and the towel in hand. The gradient's ends, 0.15 h and 0.85 h, are
// the top and bottom of the cloth, so they must follow if the rectangle changes.
void towel(cairo_t* cr, int w, int h, Colour c) {
    roundRect(cr, w * 0.08, h * 0.15, w * 0.84, h * 0.7, 18);
    fillVertical(cr, lighter(c, 0.3), c, h * 0.15, h * 0.85, true);
    stroke(cr, darker(c, 0.4), 4);
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, w * 0.08, h * (0.65 + i * 0.08), w * 0.84, h * 0.04);
        fill(cr, hex(0xffffff, 0.8));
    }
}

void dryer(cairo_t* cr, int w, int h) {
    // Nozzle to the left, handle down to the right.
    Colour body = hex(0xff5fa2);
    // The handle is drawn first so that the round housing covers its upper end. The save and
    // restore confine its tilt of 0.25 radians to this one part.
    cairo_save(cr);
    cairo_translate(cr, w * 0.62, h * 0.62);
    cairo_rotate(cr, 0.25);
    roundRect(cr, -w * 0.07, -h * 0.05, w * 0.14, h * 0.5, w * 0.06);
    fillOutlined(cr, darker(body, 0.1), 4, darker(body, 0.5));
    cairo_restore(cr);
    // The barrel reaches 0.46 w and the housing begins at 0.32 w, so the housing, drawn later,
    // hides the joint. The dark mouth comes last, over the barrel's left edge.
    roundRect(cr, w * 0.06, h * 0.22, w * 0.4, h * 0.3, 10);
    fillVertical(cr, lighter(body, 0.3), body, h * 0.22, h * 0.52, true);
    stroke(cr, darker(body, 0.5), 4);
    ellipse(cr, w * 0.62, h * 0.37, w * 0.3, h * 0.3);
    fillVertical(cr, lighter(body, 0.35), body, h * 0.07, h * 0.67, true);
    stroke(cr, darker(body, 0.5), 4);
    ellipse(cr, w * 0.62, h * 0.37, w * 0.14, h * 0.14);
    fillOutlined(cr, hex(0xffffff), 3, darker(body, 0.5));
    ellipse(cr, w * 0.06, h * 0.37, w * 0.03, h * 0.15);
    fill(cr, hex(0x37474f));
}

// Builds the hand from back to front: the pointing finger, the palm over its base, three folded
// fingers and the cuff over the lower edge of the palm. The fingertip lies at about 0.47 w and
// 0.04 h, which is (61, 6) in 130 x 150; anything that aims with the hand depends on that point.
void pointingHand(cairo_t* cr, int w, int h) {
    Colour skin = hex(0xffd7b5), rim = hex(0x8d5b3c);
    roundRect(cr, w * 0.36, h * 0.04, w * 0.22, h * 0.5, w * 0.11);
    fillOutlined(cr, skin, 4, rim);
    roundRect(cr, w * 0.2, h * 0.42, w * 0.62, h * 0.45, w * 0.2);
    fillOutlined(cr, skin, 4, rim);
    for (int i = 0; i < 3; ++i) {
        // The vertical step equals the height of a finger, 0.12 h, so the three stack without
        // gaps. The horizontal term i * 0.0 is zero, so they form a straight column, which sticks
        // out past the palm to 0.86 w.
        roundRect(cr, w * (0.56 + i * 0.0), h * (0.44 + i * 0.12), w * 0.3, h * 0.12, h * 0.06);
        fillOutlined(cr, skin, 3, rim);
    }
    roundRect(cr, w * 0.25, h * 0.84, w * 0.52, h * 0.14, 8);
    fillOutlined(cr, hex(0x4fc3f7), 3, hex(0x0277bd));
}

}  // namespace

// Hands the registry a file name, a size, a description and a drawing function for each spa
// picture. The lambdas copy the colours and loop values they need, so they don't depend on the
// locals of this function staying alive.
void registerSpa(Registry& r) {
    const Colour shampoo = hex(0x29b6f6), conditioner = hex(0xff6fae), serum = hex(0xab47bc);
    r.add("Shampoo_Button.png", 120, 170, "shampoo bottle (panel button)",
          [shampoo](cairo_t* cr, int w, int h) { bottle(cr, w, h, shampoo, "S"); });
    r.add("Conditioner_Button.png", 120, 170, "conditioner bottle (panel button)",
          [conditioner](cairo_t* cr, int w, int h) { bottle(cr, w, h, conditioner, "C"); });
    r.add("Cream_Button.png", 130, 130, "hair serum jar (panel button)",
          [serum](cairo_t* cr, int w, int h) { jar(cr, w, h, serum); });
    // The game holds each product by its centre and pours with the centre on the pour point; the
    // nozzle tip sits where the drop lands, seen in the image as it is shown (unrotated here; the
    // bottles are turned 25 degrees to the left in the game, the serum is not turned).
    struct Frames {
        // The relaxed frame, drawn with squeeze 0; second is drawn with squeeze 1. Both use the
        // same tip offset, so the nozzle doesn't jump when one replaces the other.
        const char* first;
        const char* second;
        Colour c;
        const char* mark;
        const char* what;
        // Offset of the nozzle tip from the image centre in pixels, y down. It sets both the lean
        // and the size of the drawn bottle.
        double tipX, tipY;
    };
    const Frames squeezes[3] = {
        {"Shampoo_Move1.png", "Shampoo_Move2.png", shampoo, "S", "shampoo", -36, -55},
        {"Conditioner_Move_1.png", "Conditioner_Move_2.png", conditioner, "C", "conditioner", -36, -55},
        {"Cream_Move_1.png", "Cream_Move_2.png", serum, "H", "serum", -55, 53}};
    for (const Frames& f : squeezes) {
        // f refers into an array that ends with this function, so its fields are copied to locals
        // and captured by value.
        Colour c = f.c;
        std::string mark = f.mark;
        double tx = f.tipX, ty = f.tipY;
        r.add(f.first, 140, 200, std::string(f.what) + " bottle in hand, aimed at the hair (relaxed)",
              [c, mark, tx, ty](cairo_t* cr, int w, int h) { bottleInHand(cr, w, h, c, 0, mark, tx, ty); });
        r.add(f.second, 140, 200, std::string(f.what) + " bottle in hand, squeezed with a drop",
              [c, mark, tx, ty](cairo_t* cr, int w, int h) { bottleInHand(cr, w, h, c, 1, mark, tx, ty); });
    }
    r.add("shampoo_drop.png", 70, 60, "blue shampoo drop on the hair",
          [shampoo](cairo_t* cr, int w, int h) { blob(cr, w, h, shampoo, 1); });
    r.add("Conditioner_Drop.png", 70, 60, "pink conditioner drop on the hair",
          [conditioner](cairo_t* cr, int w, int h) { blob(cr, w, h, conditioner, 2); });
    r.add("Cream_onHair.png", 70, 60, "purple serum drop on the hair",
          [serum](cairo_t* cr, int w, int h) { blob(cr, w, h, serum, 3); });
    // The number gives both the file name and the seed, 101 to 111, so each patch has an outline
    // of its own. i is captured by value because it changes with the next pass.
    for (int i = 1; i <= 11; ++i)
        r.add("cream_onHair_" + std::to_string(i) + ".png", 110, 90,
              "rubbed-in cream patch " + std::to_string(i),
              [i](cairo_t* cr, int w, int h) { creamPatch(cr, w, h, hex(0xf48fb1), 100 + i); });
    r.add("phase7_BUBBLE.png", 120, 100, "shampoo foam bubbles",
          [](cairo_t* cr, int w, int h) { foam(cr, w, h, 7); });
    r.add("water_drop.png", 40, 56, "water drop",
          [](cairo_t* cr, int w, int h) { waterDrop(cr, w / 2.0, h / 2.0, 30, 50); });
    r.add("Shower_Button.png", 150, 130, "shower head (panel button)",
          [](cairo_t* cr, int w, int h) { showerHead(cr, w, h); });
    r.add("Shower_Move.png", 200, 200, "shower head in hand",
          [](cairo_t* cr, int w, int h) { showerHead(cr, w, h); });
    r.add("Shower_Move_Ahim.png", 240, 260, "shower water spray (its box is the spray area)",
          [](cairo_t* cr, int w, int h) { showerWater(cr, w, h); });
    r.add("towel_button.png", 150, 120, "folded towel (panel button)",
          [](cairo_t* cr, int w, int h) { towel(cr, w, h, hex(0x80deea)); });
    r.add("towel_move.png", 200, 160, "towel in hand",
          [](cairo_t* cr, int w, int h) { towel(cr, w, h, hex(0x80deea)); });
    r.add("hair-dryer_move.png", 210, 160, "pink hair dryer, nozzle to the left",
          [](cairo_t* cr, int w, int h) { dryer(cr, w, h); });
    r.add("clock_1.png", 200, 200, "serum waiting clock face", [](cairo_t* cr, int w, int h) {
        // The 12 pixel rim is centred on the edge of the ellipse. With a radius of 94 it ends
        // exactly at 100, the border of the 200 x 200 image, so a wider rim needs a larger inset.
        ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
        fillOutlined(cr, hex(0xffffff), 12, hex(0xab47bc));
        for (int i = 0; i < 12; ++i) {
            // Twelve dots, 30 degrees apart. Their distance of 70 is in pixels and doesn't follow
            // w or h, so resizing the face means changing it too.
            double a = i * M_PI / 6;
            ellipse(cr, w / 2.0 + std::cos(a) * 70, h / 2.0 + std::sin(a) * 70, 6, 6);
            fill(cr, hex(0x6a1b9a));
        }
        ellipse(cr, w / 2.0, h / 2.0, 10, 10);
        fill(cr, hex(0x6a1b9a));
    });
    r.add("clock_2.png", 40, 110, "clock hand; it turns about a point near its foot",
          [](cairo_t* cr, int w, int h) {
              // The foot of the hand, (12, 99) in 40 x 110, marked by the dark hub drawn last. The
              // hand turns about a point near it, so moving px or py shifts the picture against
              // that pivot.
              double px = w * 0.3, py = h * 0.9;
              cairo_move_to(cr, px, py);
              cairo_line_to(cr, px, 14);
              stroke(cr, hex(0xe53935), 8);
              // The tip is at y = 2 and the shaft stops at 14, inside the head, so its blunt end
              // doesn't show beyond the point. The head is 24 wide around px = 12 and just reaches
              // the left border.
              arrowHead(cr, px, 2, -M_PI / 2, 22, 24);
              fill(cr, hex(0xe53935));
              ellipse(cr, px, py, 8, 8);
              fill(cr, hex(0x333333));
          });
    // Unlike the pictures above, this drawing function gets no size: its coordinates lie directly
    // in the box from (168, 600) to (548, 866). The outline is mirrored about x = 358, so a change
    // on one side needs its counterpart on the other, for example 180 and 536.
    r.addPlaced("spa_cream_onHair.png", {358, 726}, {0.5, 0.5}, {168, 600, 548, 866},
                "shower cap over the hair while the serum works", [](cairo_t* cr) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, 180, 640);
                    cairo_curve_to(cr, 170, 800, 260, 860, 358, 860);
                    cairo_curve_to(cr, 456, 860, 546, 800, 536, 640);
                    cairo_curve_to(cr, 460, 690, 256, 690, 180, 640);
                    cairo_close_path(cr);
                    fillVertical(cr, hex(0xe1bee7), hex(0xf3e5f5), 640, 860, true);
                    stroke(cr, hex(0x8e24aa), 5);
                    for (int i = 0; i < 7; ++i) {
                        ellipse(cr, 230 + i * 42, 760 + (i % 2) * 30, 12, 12);
                        fill(cr, hex(0xffffff, 0.8));
                    }
                });
    r.add("Indication Hand.png", 130, 150, "pointing hand (guide), finger up",
          [](cairo_t* cr, int w, int h) { pointingHand(cr, w, h); });
    r.add("Touch_3.png", 90, 90, "pulsing target ring: put it here", [](cairo_t* cr, int w, int h) {
        for (int i = 0; i < 3; ++i) {
            // In a 90 pixel image the radii are 41, 28 and 15. With strokes 6 wide that leaves 7
            // pixels clear between rings, which alternate pink, white, pink.
            ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 4 - i * 13, h / 2.0 - 4 - i * 13);
            stroke(cr, i % 2 ? hex(0xffffff) : hex(0xff4081), 6);
        }
        ellipse(cr, w / 2.0, h / 2.0, 7, 7);
        fill(cr, hex(0xff4081));
    });
    r.add("particleTexture.png", 64, 64, "soft white glow (particles, two-colour pen halo)",
          [](cairo_t* cr, int w, int h) {
              ellipse(cr, w / 2.0, h / 2.0, w / 2.0, h / 2.0);
              // The gradient reaches zero opacity at the same radius as the ellipse, so the glow
              // fades out without a visible edge. A smaller ellipse would cut it off.
              fillRadial(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xffffff, 1), hex(0xffffff, 0));
          });
}

}  // namespace assetgen
