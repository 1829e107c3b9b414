// Styling scene props: stroke guides (arrows, hidden corridor and dots, brush), comb, tool buttons,
// tool movers and hair clips.
//
// Stroke tolerance lives in three sizes. The corridor (240 x 80, rotated with the guide) keeps every
// start, middle and end dot of every style step inside its bounding box; the dots are 44 x 44 and
// the brush 28 x 28, so the closest dot pair of any step (44 grid units apart) stays two separate
// targets while a finger within about 36 units of a dot still reaches it.
#include <cmath>
#include <string>

#include "icons.h"

namespace assetgen {

namespace {

// Draws the rounded button background that the tool icons sit on. The shadow ends at h - 3 and the
// panel at h - 7, so 4 pixels of shadow show below it. The panel's middle is therefore h / 2 - 2,
// not h / 2.
void tile(cairo_t* cr, int w, int h, Colour c) {
    roundRect(cr, 5, 7, w - 10, h - 10, 22);
    fill(cr, hex(0x000000, 0.25));
    roundRect(cr, 4, 3, w - 8, h - 10, 22);
    fillVertical(cr, lighter(c, 0.55), lighter(c, 0.2), 3, h - 7, true);
    stroke(cr, darker(c, 0.3), 4);
}

// Draws a ruffled ring of ten overlapping circles. Their centres are about 0.62 r apart and each
// is 0.84 r wide, so the ring has no gaps.
void bandRing(cairo_t* cr, double cx, double cy, double r, Colour c) {
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        ellipse(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.42, r * 0.42);
    }
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.6, lighter(c, 0.4), c, true);
    stroke(cr, darker(c, 0.4), 2.5);
    cairo_save(cr);
    ellipse(cr, cx, cy, r * 0.55, r * 0.55);
    // CLEAR makes the circle transparent instead of painting it, and erases whatever is already on
    // the image there, including anything drawn before the ring. The restore brings back the
    // normal operator; without it later drawing would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

// cx is the middle of the can and top the upper edge of its nozzle, so h covers nozzle, cap and
// body together. The parts overlap by 0.02 h, which hides the seams.
void sprayCan(cairo_t* cr, double cx, double top, double w, double h, Colour c) {
    roundRect(cr, cx - w / 2, top + h * 0.2, w, h * 0.8, w * 0.2);
    fillVertical(cr, lighter(c, 0.3), darker(c, 0.2), top + h * 0.2, top + h, true);
    stroke(cr, darker(c, 0.5), 4);
    roundRect(cr, cx - w * 0.3, top + h * 0.08, w * 0.6, h * 0.14, 6);
    fillOutlined(cr, hex(0xeeeeee), 3, hex(0x616161));
    roundRect(cr, cx - w * 0.45, top, w * 0.35, h * 0.1, 4);
    fillOutlined(cr, hex(0xbdbdbd), 3, hex(0x616161));
    star(cr, cx, top + h * 0.6, w * 0.28, w * 0.12, 5);
    fill(cr, hex(0xffffff, 0.9));
}

// Both legs go into one path and are stroked together. There is no cairo_new_path here, so the
// path must be empty on entry or the leftovers are stroked too.
void hairPin(cairo_t* cr, double cx, double cy, double len, Colour head) {
    cairo_move_to(cr, cx - 6, cy - len * 0.3);
    cairo_line_to(cr, cx - 6, cy + len * 0.5);
    cairo_move_to(cr, cx + 6, cy - len * 0.3);
    for (int i = 0; i < 4; ++i)
        cairo_line_to(cr, cx + 6 + (i % 2 ? -5 : 5), cy - len * 0.3 + (i + 1) * len * 0.2);
    stroke(cr, hex(0x455a64), 6);
    star(cr, cx, cy - len * 0.32, 24, 11, 5);
    fillOutlined(cr, head, 3, darker(head, 0.45));
    ellipse(cr, cx - 5, cy - len * 0.36, 5, 4);
    fill(cr, hex(0xffffff, 0.8));
}

// s is roughly the reach of one loop, so the bow is about 2 s wide. side mirrors the loop and
// tail, and the knot is drawn last to cover the point where all four pieces meet.
void bow(cairo_t* cr, double cx, double cy, double s, Colour c) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * s * 0.5, cy - s * 0.5, cx + side * s, cy - s * 0.3,
                       cx + side * s * 0.95, cy);
        cairo_curve_to(cr, cx + side * s, cy + s * 0.3, cx + side * s * 0.5, cy + s * 0.5, cx, cy);
        cairo_close_path(cr);
        fillOutlined(cr, c, 3, darker(c, 0.45));
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + side * s * 0.35, cy + s * 0.75);
        cairo_line_to(cr, cx + side * s * 0.55, cy + s * 0.6);
        cairo_close_path(cr);
        fillOutlined(cr, darker(c, 0.1), 3, darker(c, 0.45));
    }
    ellipse(cr, cx, cy, s * 0.18, s * 0.2);
    fillOutlined(cr, lighter(c, 0.3), 3, darker(c, 0.45));
}

// Draws ornament n over the metal bar. Numbers 1 to 5 have their own case and any other number
// gives the crown, which is how clip 6 gets it. The order must match the clips names in
// registerStyling.
void clipShape(cairo_t* cr, int n, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0;
    // The metal clip behind every ornament.
    roundRect(cr, cx - w * 0.42, cy - 6, w * 0.84, 12, 6);
    fillOutlined(cr, hex(0xcfd8dc), 2, hex(0x607d8b));
    switch (n) {
        case 1:
            bow(cr, cx, cy, w * 0.42, hex(0xff4fa0));
            break;
        case 2:
            star(cr, cx, cy + 2, h * 0.45, h * 0.2, 5);
            fillOutlined(cr, hex(0xffd23f), 3, hex(0xb07800));
            break;
        case 3:
            heart(cr, cx, cy + 4, h * 0.85);
            fillOutlined(cr, hex(0xff3b5c), 3, hex(0x9a0f2a));
            break;
        case 4:
            for (int i = 0; i < 5; ++i) {
                // Subtracting pi / 2 puts the first petal straight up. The five petals are filled
                // by one call after the loop, and the yellow centre then covers where they meet.
                double a = i * 2 * M_PI / 5 - M_PI / 2;
                ellipse(cr, cx + std::cos(a) * h * 0.24, cy + std::sin(a) * h * 0.24, h * 0.2, h * 0.2);
            }
            fillOutlined(cr, hex(0xb388ff), 3, hex(0x5e35b1));
            ellipse(cr, cx, cy, h * 0.14, h * 0.14);
            fill(cr, hex(0xffeb3b));
            break;
        case 5:
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, cx + side * w * 0.2, cy - h * 0.12, w * 0.2, h * 0.26);
                ellipse(cr, cx + side * w * 0.16, cy + h * 0.2, w * 0.13, h * 0.17);
            }
            // One fill colours all four wings, gathered over both sides of the loop. The dark body
            // comes afterwards so that it covers the inner wing edges.
            fillOutlined(cr, hex(0x4fc3f7), 3, hex(0x01579b));
            roundRect(cr, cx - 5, cy - h * 0.3, 10, h * 0.6, 5);
            fill(cr, hex(0x37474f));
            break;
        default: {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - w * 0.35, cy + h * 0.3);
            cairo_line_to(cr, cx - w * 0.38, cy - h * 0.3);
            cairo_line_to(cr, cx - w * 0.18, cy);
            cairo_line_to(cr, cx, cy - h * 0.38);
            cairo_line_to(cr, cx + w * 0.18, cy);
            cairo_line_to(cr, cx + w * 0.38, cy - h * 0.3);
            cairo_line_to(cr, cx + w * 0.35, cy + h * 0.3);
            cairo_close_path(cr);
            fillOutlined(cr, hex(0xffd54f), 3, hex(0xa06a00));
            for (int i = -1; i <= 1; ++i) {
                ellipse(cr, cx + i * w * 0.2, cy + h * 0.12, 6, 6);
                fill(cr, i == 0 ? hex(0xe91e63) : hex(0x29b6f6));
            }
        }
    }
}

}  // namespace

void registerStyling(Registry& r) {
    // The guides draw a white rim under an amber body so they read on every hair colour.
    r.add("arrow_1.png", 170, 64, "straight stroke guide arrow, pointing left",
          [](cairo_t* cr, int w, int h) {
              double y = h / 2.0;
              // Pass 0 draws the white rim and pass 1 the amber body on top, so the order matters.
              // With grow = 7 the shaft is 32 wide against 18, leaving 7 pixels of white on each
              // side.
              for (int pass = 0; pass < 2; ++pass) {
                  Colour c = pass ? hex(0xffb300) : hex(0xffffff);
                  double grow = pass ? 0 : 7;
                  cairo_move_to(cr, w - 14, y);
                  cairo_line_to(cr, 50, y);
                  stroke(cr, c, 18 + 2 * grow);
                  // The amber head runs from x = 6 to 62 and the shaft ends at 50, inside it. The
                  // white tip is moved out by 4.2 to x = 1.8, so the rim also shows in front of
                  // the point.
                  arrowHead(cr, 6 - grow * 0.6, y, M_PI, 56 + grow, 50 + 2 * grow);
                  fill(cr, c);
              }
              for (int i = 0; i < 3; ++i) {
                  ellipse(cr, 70 + i * 30, y, 4, 4);
                  fill(cr, hex(0xffffff));
              }
          });
    r.add("arrow_2.png", 170, 110, "curved stroke guide arrow: down, then to the right",
          [](cairo_t* cr, int, int) {
              for (int pass = 0; pass < 2; ++pass) {
                  Colour c = pass ? hex(0xffb300) : hex(0xffffff);
                  double grow = pass ? 0 : 7;
                  cairo_move_to(cr, 18, 14);
                  cairo_curve_to(cr, 30, 70, 70, 92, 118, 88);
                  stroke(cr, c, 18 + 2 * grow);
                  // The curve arrives at (118, 88) from the control point (70, 92), a slope of
                  // about -0.083, and the head is turned by -0.08 to continue it. If the end of
                  // the curve changes, this angle must follow.
                  arrowHead(cr, 164 + grow * 0.6, 84, -0.08, 52 + grow, 46 + 2 * grow);
                  fill(cr, c);
              }
          });
    r.add("arrow_intersect.png", 240, 80, "stroke corridor (hidden hit area along the guide)",
          [](cairo_t* cr, int w, int h) {
              roundRect(cr, 2, 2, w - 4, h - 4, 20);
              fillOutlined(cr, hex(0x00e5ff, 0.25), 3, hex(0x00b8d4, 0.6));
          });
    r.add("dot.png", 44, 44, "stroke dot: start, middle and end targets (hidden hit areas)",
          [](cairo_t* cr, int w, int h) {
              // The radius of 20 plus half the outline gives 21.5, just inside the 22 pixel half
              // size, so the ring isn't cut off at the border.
              ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
              fillOutlined(cr, hex(0xffffff, 0.8), 3, hex(0xff4081));
          });
    // Half of this brush and half of a dot add up to 14 + 22 = 36, the reach given at the top.
    // Resizing either picture changes how far from a dot a stroke still counts.
    r.add("VaccumeDot.png", 28, 28, "round white brush: the finger's hit box and trail stamp",
          [](cairo_t* cr, int w, int h) {
              ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 1);
              // The opacity stays at 0.7 or more out to the edge, so the brush keeps a firm
              // outline.
              fillRadial(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xffffff, 1), hex(0xffffff, 0.7));
          });
    r.add("comb.png", 170, 64, "pink comb, teeth down", [](cairo_t* cr, int w, int h) {
        roundRect(cr, 6, 6, w - 12, 22, 11);
        fillOutlined(cr, hex(0xff80ab), 3, hex(0xad1457));
        // Teeth are 6 wide at a step of 10, which leaves gaps of 4. At w = 170 they run from x =
        // 14 to 154, fifteen in all, and the last ends at 160, within the bar. They start at y =
        // 24, under the bar's lower edge at 28, so they join it.
        for (int x = 14; x < w - 12; x += 10) {
            roundRect(cr, x, 24, 6, h - 30, 3);
            fillOutlined(cr, hex(0xff80ab), 1.5, hex(0xad1457));
        }
        ellipse(cr, 40, 15, 14, 4);
        fill(cr, hex(0xffffff, 0.6));
    });
    r.add("runbber_band_button.png", 120, 110, "rubber band tool button", [](cairo_t* cr, int w, int h) {
        tile(cr, w, h, hex(0xff4fa0));
        // The 2 pixel lift centres the ring on the panel of the tile, which sits that much above
        // the middle of the image.
        bandRing(cr, w / 2.0, h / 2.0 - 2, 26, hex(0xff4fa0));
    });
    r.add("spary_button.png", 110, 140, "hair spray tool button", [](cairo_t* cr, int w, int h) {
        tile(cr, w, h, hex(0x7e57c2));
        sprayCan(cr, w / 2.0 + 4, 18, 50, 100, hex(0x7e57c2));
    });
    r.add("hair_bow_button.png", 130, 110, "hair bow button: opens the clips", [](cairo_t* cr, int w, int h) {
        tile(cr, w, h, hex(0xffc107));
        // The tails hang 0.75 s, or 33 pixels, below the knot, further than the loops rise above
        // it, so the bow is placed 6 pixels up to look centred.
        bow(cr, w / 2.0, h / 2.0 - 6, 44, hex(0xff4fa0));
    });
    r.add("hair_pin_move1.png", 60, 140, "hair pin with a star (button and the pin in hand)",
          [](cairo_t* cr, int w, int h) { hairPin(cr, w / 2.0, h / 2.0 + 10, h * 0.8, hex(0xffd23f)); });
    r.add("rubber_move.png", 70, 70, "pink rubber band in hand",
          [](cairo_t* cr, int w, int h) { bandRing(cr, w / 2.0, h / 2.0, 22, hex(0xff4fa0)); });
    r.add("rubberband_move.png", 70, 70, "blue rubber band in hand",
          [](cairo_t* cr, int w, int h) { bandRing(cr, w / 2.0, h / 2.0, 22, hex(0x29b6f6)); });
    r.add("spary_move.png", 110, 170, "hair spray can in hand, nozzle at the top",
          [](cairo_t* cr, int w, int h) { sprayCan(cr, w / 2.0, 8, 70, h - 16, hex(0x7e57c2)); });
    const char* clips[6] = {"pink bow",      "yellow star",    "red heart",
                            "purple flower", "blue butterfly", "gold crown"};
    // n starts at 1 to match the file names and the cases of clipShape, so the description is
    // taken from clips[n - 1]. A seventh clip would need a name here and a case there, or it would
    // be drawn as another crown.
    for (int n = 1; n <= 6; ++n)
        r.add("hair_clip" + std::to_string(n) + ".png", 100, 80, std::string("hair clip: ") + clips[n - 1],
              [n](cairo_t* cr, int w, int h) { clipShape(cr, n, w, h); });
}

}  // namespace assetgen
