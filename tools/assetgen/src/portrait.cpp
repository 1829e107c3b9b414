// Portrait colouring: tool buttons, pen buttons, the four colour grids, brushes and 24 stickers.
#include <cmath>
#include <string>

#include "icons.h"

namespace assetgen {

namespace {

// The colour table of the paint tools, index 1 to 24.
const uint32_t kPalette[24] = {0x000000, 0xffffff, 0x848284, 0xce0000, 0x7b0000, 0xff65a5,
                               0x0079ff, 0x0013ff, 0x5100ff, 0x9400ff, 0xff00ff, 0xff79ff,
                               0x00c7ff, 0x8befff, 0x63ffbc, 0x00ff29, 0x18be08, 0x006c18,
                               0xff0000, 0xff7900, 0xffb600, 0xffdf00, 0xffff00, 0xe7ff00};

// The value picks body width, colours and tip shape in penPicture. The rainbow pen has no value
// here because registerPortrait draws it with its own code.
enum class Pen { Pencil, Highlighter, Chalk, TwoColour };

// Five pen buttons and their spacing must fit between the panel's left edge and its close button.
constexpr int kPenButtonSide = 88;

// A pen of colour c drawn diagonally-free, point down, inside w x h.
void penPicture(cairo_t* cr, double cx, double top, double w, double h, Colour c, Pen pen) {
    // The rim is normally a darker shade of the pen colour. A near-black pen would lose its
    // outline that way, so a channel sum under 0.4 gets mid grey instead. In kPalette only
    // 0x000000 qualifies; the dark red 0x7b0000 sums to about 0.48 and keeps a darker red rim.
    Colour rim = c.r + c.g + c.b < 0.4 ? hex(0x888888) : darker(c, 0.45);
    double bodyW = pen == Pen::Highlighter ? w * 0.62 : pen == Pen::Chalk ? w * 0.5 : w * 0.42;
    // The barrel ends at 72% of the height and the tip takes the rest. A grid picture with top 4
    // and h 96 has its tip start at about 73 and end at 100.
    double tipTop = top + h * 0.72;
    // The two-colour pen gets a half-transparent halo 1.7 times the barrel's width. It has to be
    // painted first so that the white barrel lands on top of it.
    if (pen == Pen::TwoColour) {
        roundRect(cr, cx - bodyW * 0.85, top, bodyW * 1.7, h * 0.75, bodyW * 0.5);
        fill(cr, withAlpha(c, 0.45));
    }
    if (pen == Pen::Chalk) {
        roundRect(cr, cx - bodyW / 2, top + h * 0.08, bodyW, h * 0.84, 8);
        fillOutlined(cr, c, 3, rim);
        // The seed depends on a fixed word and the red channel only, so the specks do not change
        // from run to run. Colours with equal red, such as 0x0079ff and 0x0013ff, share the same
        // speck pattern.
        Random rnd(seedOf("chalk") + static_cast<uint64_t>(c.r * 255));
        for (int i = 0; i < 14; ++i) {
            ellipse(cr, cx + rnd.range(-bodyW * 0.4, bodyW * 0.4), top + rnd.range(h * 0.12, h * 0.88), 2, 2);
            fill(cr, hex(0xffffff, 0.5));
        }
        // Chalk is a plain stick from 8% to 92% of the height. Returning here keeps the barrel,
        // band and pointed tip below from being drawn over it.
        return;
    }
    roundRect(cr, cx - bodyW / 2, top, bodyW, tipTop - top, 6);
    fillOutlined(cr, pen == Pen::TwoColour ? hex(0xffffff) : c, 3, rim);
    // A pale band across the barrel, from 12% to 22% of the height. It must follow the barrel
    // fill, which would otherwise cover it.
    cairo_rectangle(cr, cx - bodyW / 2, top + h * 0.12, bodyW, h * 0.1);
    fill(cr, hex(0xffffff, 0.6));
    // Start the tip from an empty path, so that nothing left from the band can become part of its
    // outline.
    cairo_new_path(cr);
    // The highlighter ends in a slanted chisel edge: its right corner reaches the full height and
    // its left corner stops at 92%. The other pens narrow to a single point on the centre line.
    if (pen == Pen::Highlighter) {
        cairo_move_to(cr, cx - bodyW / 2, tipTop);
        cairo_line_to(cr, cx + bodyW / 2, tipTop);
        cairo_line_to(cr, cx + bodyW * 0.3, top + h);
        cairo_line_to(cr, cx - bodyW * 0.3, top + h * 0.92);
    } else {
        cairo_move_to(cr, cx - bodyW / 2, tipTop);
        cairo_line_to(cr, cx + bodyW / 2, tipTop);
        cairo_line_to(cr, cx, top + h);
    }
    cairo_close_path(cr);
    // The two-colour barrel is white, so its tip has to carry the pen colour at full strength. On
    // the other pens the tip is a slightly lighter shade, which sets it apart from the barrel.
    fillOutlined(cr, pen == Pen::TwoColour ? c : lighter(c, 0.2), 3, rim);
}

// Paints six flat stripes from top to bottom, red first, as plain rectangles. It does no shaping
// itself: callers set a clip before calling, and the clip gives the stripes their outline.
void rainbowBands(cairo_t* cr, double x, double y, double w, double h) {
    const uint32_t bands[6] = {0xff3b3b, 0xff9f1a, 0xffe21a, 0x3fd94f, 0x3f8cff, 0xa04fff};
    for (int i = 0; i < 6; ++i) {
        // The extra half unit makes each stripe run under the next one, so no thin seam shows
        // between them. The last stripe therefore passes y + h by 0.5, and the caller's clip trims
        // that.
        cairo_rectangle(cr, x, y + h * i / 6, w, h / 6 + 0.5);
        fill(cr, hex(bands[i]));
    }
}

void stickerPicture(cairo_t* cr, int n, double s) {
    // Every sticker sits on a white die-cut edge, like a real sticker.
    double r = s * 0.42;
    // The wide white stroke goes first and the coloured shape covers its inner half. At s = 200
    // the white line is 16 wide, 8 of it outside the outline, and the 4 wide rim hides 2 of those,
    // leaving about 6 visible. The shape callback runs once for each pass, so it should only build
    // a path and never paint.
    auto cut = [&](auto&& shape, Colour c, Colour rimC) {
        shape();
        stroke(cr, hex(0xffffff), s * 0.08);
        shape();
        fillOutlined(cr, c, s * 0.02, rimC);
    };
    // Drawing is centred on the origin, so callers translate to the middle of the picture first.
    // The case numbers follow the order of kStickers, which supplies the descriptions: case n
    // belongs to kStickers[n - 1], and the two must be changed together.
    switch (n) {
        case 1:
            cut([&] { star(cr, 0, s * 0.03, r, r * 0.45, 5); }, hex(0xffd23f), hex(0xb07800));
            break;
        case 2:
            cut([&] { heart(cr, 0, s * 0.04, r * 2); }, hex(0xff3b6b), hex(0x9a0f2a));
            break;
        case 3:
            cut(
                [&] {
                    // Six petals 60 degrees apart, centred at 0.55 r with radius 0.42 r.
                    // Neighbouring centres are also 0.55 r apart, less than two radii, so the
                    // petals overlap into one flower.
                    for (int i = 0; i < 6; ++i)
                        ellipse(cr, std::cos(i * M_PI / 3) * r * 0.55, std::sin(i * M_PI / 3) * r * 0.55,
                                r * 0.42, r * 0.42);
                },
                hex(0xff8ad8), hex(0xad1457));
            // The petals stop 0.13 r short of the centre. This disc of radius 0.32 r covers that
            // hole, so it has to come after them.
            ellipse(cr, 0, 0, r * 0.32, r * 0.32);
            fill(cr, hex(0xffeb3b));
            break;
        case 4:
            cut([&] { ellipse(cr, 0, 0, r * 0.62, r * 0.62); }, hex(0xffc107), hex(0xe65100));
            // Eight rays in 45 degree steps, each placed at distance r and turned to its own angle
            // so that it points away from the disc.
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                arrowHead(cr, std::cos(a) * r, std::sin(a) * r, a, r * 0.28, r * 0.3);
                fill(cr, hex(0xffa000));
            }
            break;
        case 5:
            cut(
                [&] {
                    cairo_new_path(cr);
                    // The outer arc runs from 63 to 297 degrees by way of the left side. The
                    // second arc is smaller, shifted right and drawn backwards, so it returns
                    // along the inside and the closed path is a crescent.
                    cairo_arc(cr, 0, 0, r * 0.8, M_PI * 0.35, M_PI * 1.65);
                    cairo_arc_negative(cr, r * 0.35, -r * 0.1, r * 0.6, M_PI * 1.45, M_PI * 0.55);
                    cairo_close_path(cr);
                },
                hex(0xfff176), hex(0xf9a825));
            break;
        case 6:
            cut(
                [&] {
                    ellipse(cr, -r * 0.4, r * 0.1, r * 0.45, r * 0.38);
                    ellipse(cr, r * 0.1, -r * 0.15, r * 0.55, r * 0.5);
                    ellipse(cr, r * 0.55, r * 0.15, r * 0.4, r * 0.33);
                },
                hex(0xe3f2fd), hex(0x64b5f6));
            break;
        case 7: {
            // Half a ring: with y pointing down, the arc from pi to 2 pi is the upper half, and
            // the inner arc runs back the other way to close the band. It is built twice, once for
            // the white edge and once as the clip.
            auto arch = [&] {
                cairo_new_path(cr);
                cairo_arc(cr, 0, r * 0.4, r, M_PI, 2 * M_PI);
                cairo_arc_negative(cr, 0, r * 0.4, r * 0.4, 2 * M_PI, M_PI);
                cairo_close_path(cr);
            };
            cairo_save(cr);
            arch();
            stroke(cr, hex(0xffffff), s * 0.08);
            arch();
            cairo_clip(cr);
            // The arch's top is at 0.4 r - r = -0.6 r and its feet are at 0.4 r, so bands of
            // height r starting at -0.6 r fill it exactly. The stripes run straight across and do
            // not follow the curve.
            rainbowBands(cr, -r, -r * 0.6, 2 * r, r);
            // Drops the clip again; otherwise later drawing on this context would stay confined to
            // the arch.
            cairo_restore(cr);
            break;
        }
        case 8:
            cut(
                [&] {
                    cairo_new_path(cr);
                    cairo_move_to(cr, -r * 0.8, r * 0.4);
                    cairo_line_to(cr, -r * 0.9, -r * 0.5);
                    cairo_line_to(cr, -r * 0.4, 0);
                    cairo_line_to(cr, 0, -r * 0.7);
                    cairo_line_to(cr, r * 0.4, 0);
                    cairo_line_to(cr, r * 0.9, -r * 0.5);
                    cairo_line_to(cr, r * 0.8, r * 0.4);
                    cairo_close_path(cr);
                },
                hex(0xffd54f), hex(0xa06a00));
            break;
        case 9:
            cut([&] { ellipse(cr, 0, 0, r * 0.9, r * 0.55); }, hex(0xff4fa0), hex(0x880e4f));
            break;
        case 10:
            cut(
                [&] {
                    roundRect(cr, -r * 0.6, 0, r * 1.2, r * 0.7, r * 0.15);
                    ellipse(cr, 0, 0, r * 0.75, r * 0.45);
                },
                hex(0xff80ab), hex(0xad1457));
            // The icing's top edge is at -0.45 r, the same height as this cherry's centre, so half
            // of the cherry stands above it.
            ellipse(cr, 0, -r * 0.45, r * 0.14, r * 0.14);
            fill(cr, hex(0xe53935));
            break;
        case 11:
            cut(
                [&] {
                    cairo_new_path(cr);
                    cairo_move_to(cr, -r * 0.45, 0);
                    cairo_line_to(cr, 0, r * 0.95);
                    cairo_line_to(cr, r * 0.45, 0);
                    cairo_close_path(cr);
                    ellipse(cr, 0, -r * 0.15, r * 0.5, r * 0.42);
                },
                hex(0xb2ebf2), hex(0x00838f));
            break;
        case 12:
            // The stick starts at the centre and is drawn before the candy. The candy's lower edge
            // is at 0.4 r, so it hides the upper part and only 0.4 r to r shows.
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, r);
            stroke(cr, hex(0xffffff), s * 0.12);
            stroke(cr, hex(0xd7ccc8), s * 0.05);
            cut([&] { ellipse(cr, 0, -r * 0.2, r * 0.6, r * 0.6); }, hex(0xff5252), hex(0x9a0f2a));
            cairo_new_path(cr);
            cairo_arc(cr, 0, -r * 0.2, r * 0.35, 0, 1.6 * M_PI);
            stroke(cr, hex(0xffffff), s * 0.04);
            break;
        case 13:
            cut([&] { ellipse(cr, 0, -r * 0.15, r * 0.6, r * 0.72); }, hex(0x7c4dff), hex(0x311b92));
            cairo_move_to(cr, 0, r * 0.55);
            cairo_curve_to(cr, r * 0.2, r * 0.8, -r * 0.2, r * 0.9, 0, r);
            stroke(cr, hex(0x607d8b), s * 0.02);
            break;
        case 14:
            cut([&] { ellipse(cr, 0, 0, r * 0.85, r * 0.85); }, hex(0xffeb3b), hex(0xf57f17));
            ellipse(cr, -r * 0.3, -r * 0.2, r * 0.1, r * 0.14);
            ellipse(cr, r * 0.3, -r * 0.2, r * 0.1, r * 0.14);
            fill(cr, hex(0x3e2723));
            cairo_new_path(cr);
            // With y pointing down, angles between 0 and pi lie below the centre, which turns this
            // arc into a smile. Trimming 0.3 radians from each end keeps the corners from reaching
            // the horizontal.
            cairo_arc(cr, 0, r * 0.05, r * 0.45, 0.3, M_PI - 0.3);
            stroke(cr, hex(0x3e2723), s * 0.03);
            break;
        case 15:
            cut(
                [&] {
                    // Stepping by 2 visits only -1 and 1, so each pair of wings is mirrored about
                    // the centre line. The upper wings meet exactly at x = 0, and the body drawn
                    // afterwards covers that seam.
                    for (int side = -1; side <= 1; side += 2) {
                        ellipse(cr, side * r * 0.45, -r * 0.25, r * 0.45, r * 0.5);
                        ellipse(cr, side * r * 0.35, r * 0.4, r * 0.3, r * 0.35);
                    }
                },
                hex(0x4fc3f7), hex(0x01579b));
            roundRect(cr, -r * 0.08, -r * 0.6, r * 0.16, r * 1.2, r * 0.08);
            fill(cr, hex(0x37474f));
            break;
        case 16:
            cut(
                [&] {
                    cairo_new_path(cr);
                    cairo_move_to(cr, 0, -r * 0.9);
                    cairo_line_to(cr, r * 0.7, 0);
                    cairo_line_to(cr, 0, r * 0.9);
                    cairo_line_to(cr, -r * 0.7, 0);
                    cairo_close_path(cr);
                },
                hex(0x80deea), hex(0x00838f));
            break;
        case 17:
            cut(
                [&] {
                    ellipse(cr, -r * 0.25, r * 0.5, r * 0.3, r * 0.22);
                    // The stem spans x from -0.02 r to 0.10 r and ends at the height of the head's
                    // centre. The head reaches to 0.05 r, so the two overlap and read as one note.
                    roundRect(cr, -r * 0.02, -r * 0.8, r * 0.12, r * 1.3, r * 0.05);
                },
                hex(0x7c4dff), hex(0x311b92));
            break;
        case 18:
            cut([&] { ellipse(cr, 0, r * 0.1, r * 0.75, r * 0.7); }, hex(0xff3d3d), hex(0x8e0000));
            ellipse(cr, r * 0.15, -r * 0.7, r * 0.25, r * 0.12);
            fill(cr, hex(0x43a047));
            break;
        case 19:
            for (int side = -1; side <= 1; side += 2)
                cut([&] { ellipse(cr, side * r * 0.38, r * 0.35, r * 0.35, r * 0.35); }, hex(0xd50000),
                    hex(0x7f0000));
            cairo_move_to(cr, -r * 0.38, r * 0.1);
            cairo_curve_to(cr, -r * 0.2, -r * 0.5, r * 0.1, -r * 0.7, r * 0.2, -r * 0.85);
            // A second move_to starts a separate line in the same path, so one stroke paints both
            // stalks. They both end at (0.2 r, -0.85 r), where they join.
            cairo_move_to(cr, r * 0.38, r * 0.1);
            cairo_curve_to(cr, r * 0.3, -r * 0.4, r * 0.2, -r * 0.7, r * 0.2, -r * 0.85);
            stroke(cr, hex(0x2e7d32), s * 0.03);
            break;
        case 20:
            cut(
                [&] {
                    roundRect(cr, -r * 0.55, -r * 0.3, r * 1.1, r * 0.6, r * 0.25);
                    star(cr, -r * 0.75, 0, r * 0.3, r * 0.1, 3, 30);
                    star(cr, r * 0.75, 0, r * 0.3, r * 0.1, 3, -30);
                },
                hex(0xff8a65), hex(0xbf360c));
            break;
        case 21:
            cut(
                [&] {
                    ellipse(cr, 0, r * 0.25, r * 0.45, r * 0.4);
                    // The comparison counts as 1 for the middle toe only, which lifts it to -0.45
                    // r while the outer two stay at -0.3 r.
                    for (int i = -1; i <= 1; ++i)
                        ellipse(cr, i * r * 0.45, -r * 0.3 - (i == 0) * r * 0.15, r * 0.18, r * 0.2);
                },
                hex(0xff80ab), hex(0x880e4f));
            break;
        case 22:
            cut(
                [&] {
                    ellipse(cr, 0, r * 0.15, r * 0.7, r * 0.6);
                    star(cr, -r * 0.45, -r * 0.45, r * 0.3, r * 0.3, 3);
                    star(cr, r * 0.45, -r * 0.45, r * 0.3, r * 0.3, 3);
                },
                hex(0xffb74d), hex(0xe65100));
            ellipse(cr, -r * 0.25, 0, r * 0.08, r * 0.12);
            ellipse(cr, r * 0.25, 0, r * 0.08, r * 0.12);
            fill(cr, hex(0x3e2723));
            break;
        case 23:
            // The sparkles are drawn directly, without cut. The outer two are pink, low and 0.5 r
            // in size; the middle one is yellow, raised to -0.3 r and 0.4 r in size.
            for (int i = 0; i < 3; ++i)
                sparkle(cr, (i - 1) * r * 0.55, (i % 2 ? -0.3 : 0.3) * r, r * (0.5 - 0.1 * (i % 2)),
                        hex(i == 1 ? 0xffd23f : 0xff8ad8));
            break;
        // This is sticker 24, the mushroom. As the default branch it also catches any number
        // outside 1 to 23, so a wrong n gives a mushroom and not an empty picture.
        default:
            cut(
                [&] {
                    cairo_new_path(cr);
                    cairo_arc(cr, 0, 0, r * 0.8, M_PI, 2 * M_PI);
                    cairo_close_path(cr);
                    roundRect(cr, -r * 0.25, 0, r * 0.5, r * 0.7, r * 0.15);
                },
                hex(0xef5350), hex(0x8e0000));
            for (int i = -1; i <= 1; ++i) {
                // The middle spot is raised to -0.5 r and the outer two stay at -0.35 r, so the
                // three follow the curve of the cap.
                ellipse(cr, i * r * 0.42, -r * 0.35 + (i == 0) * -r * 0.15, r * 0.12, r * 0.12);
                fill(cr, hex(0xffffff));
            }
    }
}

const char* kStickers[24] = {"star",     "heart",  "flower",    "sun",     "moon",       "cloud",
                             "rainbow",  "crown",  "pink gem",  "cupcake", "ice cream",  "lollipop",
                             "balloon",  "smiley", "butterfly", "diamond", "music note", "apple",
                             "cherries", "candy",  "paw",       "kitten",  "sparkles",   "mushroom"};

}  // namespace

// Adds 159 pictures to the registry, each with a file name, a size, a description and a drawing
// callback. Callbacks that depend on a loop capture their values by copy, so they do not rely on
// loop variables that have since changed or gone.
void registerPortrait(Registry& r) {
    addIconButton(r, "Paint.png", 130, 130, hex(0xec407a), ButtonShape::Circle, "paint tools button (brush)",
                  [](cairo_t* cr, double s) { iconBrush(cr, s, hex(0xffffff)); });
    addIconButton(r, "Sticker.png", 130, 130, hex(0xffb300), ButtonShape::Circle, "stickers button (star)",
                  [](cairo_t* cr, double s) {
                      star(cr, 0, s * 0.04, s * 0.5, s * 0.22, 5);
                      fill(cr, hex(0xffffff));
                  });
    addIconButton(r, "Eraser.png", 130, 130, hex(0x42a5f5), ButtonShape::Circle, "eraser button",
                  [](cairo_t* cr, double s) {
                      cairo_save(cr);
                      cairo_rotate(cr, -0.6);
                      roundRect(cr, -s * 0.5, -s * 0.22, s, s * 0.44, s * 0.1);
                      fill(cr, hex(0xffffff));
                      // The pink end is painted over the left 40% of the white block, so it must
                      // come second. Both share the tilt set above, and the restore below undoes
                      // it.
                      roundRect(cr, -s * 0.5, -s * 0.22, s * 0.4, s * 0.44, s * 0.1);
                      fill(cr, hex(0xff8a80));
                      cairo_restore(cr);
                  });
    addIconButton(r, "Paint_Undo.png", 130, 130, hex(0x7e57c2), ButtonShape::Circle,
                  "undo button (hooked arrow back)",
                  [](cairo_t* cr, double s) { iconUndo(cr, s, hex(0xffffff)); });
    r.add("opacity-panel.png", 380, 60, "pen size slider track: thin to thick",
          [](cairo_t* cr, int w, int h) {
              // A corner radius of half the inner height makes the ends full half circles: for h =
              // 60 the track is 52 high and the radius is 26.
              roundRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
              fillOutlined(cr, hex(0xffffff), 4, hex(0xec407a));
              cairo_new_path(cr);
              // The wedge grows from a point at x = 30 to a height of 32 at x = 350, showing that
              // the pen gets thicker towards the right.
              cairo_move_to(cr, 30, h / 2.0);
              cairo_line_to(cr, w - 30, h / 2.0 - 16);
              cairo_line_to(cr, w - 30, h / 2.0 + 16);
              cairo_close_path(cr);
              fill(cr, hex(0xf8bbd0));
          });
    r.add("opacity_button.png", 60, 70, "pen size knob",
          [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, hex(0xec407a), ButtonShape::Circle); });
    struct PenButton {
        const char* file;
        Pen pen;
        const char* what;
    };
    const PenButton pens[4] = {{"Main_Button_pencil1.png", Pen::Pencil, "pencil"},
                               {"Main_Button_highlighter2.png", Pen::Highlighter, "highlighter"},
                               {"Main_Button_CHalk3.png", Pen::Chalk, "chalk"},
                               {"Main_Button_two_colour_pen4.png", Pen::TwoColour, "two-colour pen"}};
    for (const PenButton& p : pens) {
        // A lambda can capture a local variable but not a member of p, so the value is copied out
        // first and then captured by value.
        Pen pen = p.pen;
        r.add(p.file, kPenButtonSide, kPenButtonSide, std::string("pen button: ") + p.what,
              [pen](cairo_t* cr, int w, int h) {
                  glossyButton(cr, w, h, hex(0xfff59d), ButtonShape::Rounded);
                  cairo_save(cr);
                  cairo_translate(cr, w / 2.0, h / 2.0);
                  // Turning after the translate makes the pen rotate about the button's centre. A
                  // positive angle is clockwise on screen, so the tip, which points down before
                  // the turn, leans to the lower left by about 34 degrees.
                  cairo_rotate(cr, 0.6);
                  // The pen runs from -0.38 h to 0.38 h, centred on the new origin. For an 88
                  // pixel button that is about 67 pixels long.
                  penPicture(cr, 0, -h * 0.38, w * 0.34, h * 0.76, hex(0xff4081), pen);
                  cairo_restore(cr);
              });
    }
    r.add("Main_Button_RainbowPen5.png", kPenButtonSide, kPenButtonSide, "pen button: rainbow pen",
          [](cairo_t* cr, int w, int h) {
              glossyButton(cr, w, h, hex(0xfff59d), ButtonShape::Rounded);
              cairo_save(cr);
              cairo_translate(cr, w / 2.0, h / 2.0);
              cairo_rotate(cr, 0.6);
              const double body = w * 0.2;
              roundRect(cr, -body / 2, -h * 0.36, body, h * 0.55, body / 4);
              // This inner save limits the clip to the bands; without its restore, the tip drawn
              // below would be cut away. The barrel path set just before remains current, because
              // cairo_save does not touch the path. The outer save undoes the move and the turn.
              cairo_save(cr);
              cairo_clip(cr);
              rainbowBands(cr, -body / 2, -h * 0.36, body, h * 0.55);
              cairo_restore(cr);
              arrowHead(cr, 0, h * 0.38, M_PI / 2, h * 0.2, body);
              fill(cr, hex(0xffcc80));
              cairo_restore(cr);
          });
    r.add("RainbowPen_pen.png", 460, 200, "big rainbow pen (choose it to draw in rainbow colours)",
          [](cairo_t* cr, int w, int h) {
              glossyButton(cr, w, h, hex(0xffffff), ButtonShape::Rounded);
              // These coordinates are fixed for the 460 x 200 size and do not follow w and h. The
              // barrel covers x 40 to 340 and is centred on y = 100, the line on which the tip is
              // placed, so a new size means new numbers here.
              roundRect(cr, 40, 60, 300, 80, 20);
              cairo_save(cr);
              cairo_clip(cr);
              rainbowBands(cr, 40, 60, 300, 80);
              cairo_restore(cr);
              arrowHead(cr, 420, 100, 0, 80, 80);
              fillOutlined(cr, hex(0xffcc80), 3, hex(0xa06a00));
          });
    // These three arrays are read with the same index g, so their order must agree; otherwise a
    // file name would be paired with another pen's picture.
    const Pen gridPens[4] = {Pen::Pencil, Pen::Highlighter, Pen::Chalk, Pen::TwoColour};
    const char* gridNames[4] = {"Pencil_Color_", "Highlighter_Color_", "Chalk_Color_", "TwoColor_Color_"};
    const char* gridWhat[4] = {"pencil", "highlighter", "chalk", "two-colour pen"};
    // Produces 4 x 24 = 96 pictures. File numbers start at 1 and the table at 0, hence the i - 1.
    // With g = 1 and i = 4 the result is Highlighter_Color_4.png, drawn in 0xce0000.
    for (int g = 0; g < 4; ++g)
        for (int i = 1; i <= 24; ++i) {
            Colour c = hex(kPalette[i - 1]);
            Pen pen = gridPens[g];
            char rgb[16];
            // Padding to six digits keeps leading zeros, so 0x0079ff is written as #0079ff. That
            // takes 8 bytes with the terminator, well within the buffer.
            std::snprintf(rgb, sizeof rgb, "#%06x", kPalette[i - 1]);
            r.add(
                gridNames[g] + std::to_string(i) + ".png", 80, 104,
                std::string(gridWhat[g]) + " colour " + std::to_string(i) + " (" + rgb + ")",
                [c, pen](cairo_t* cr, int w, int h) { penPicture(cr, w / 2.0, 4, w * 0.8, h - 8, c, pen); });
        }
    r.add("Pencil_Brush.png", 40, 40, "round pencil brush (white, tinted by the game)",
          [](cairo_t* cr, int w, int h) {
              // The radius stops one pixel short of the border, which leaves room for the smoothed
              // edge of the circle.
              ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 1);
              fillRadial(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xffffff), hex(0xffffff, 0.85));
          });
    // Stamped about one point apart, so a brush's faint alpha builds up along the stroke: the
    // highlighter's broad tip ends up bright but still shows its edges.
    r.add("HighLighter_Brush.png", 96, 48, "broad flat highlighter brush (white, faint)",
          [](cairo_t* cr, int w, int h) {
              roundRect(cr, 2, 2, w - 4, h - 4, h / 4.0);
              // With ordinary alpha blending, n overlapping stamps reach 1 - 0.8^n: about 0.67
              // after five and 0.89 after ten. Raising this alpha makes strokes turn solid sooner
              // and lose their visible edges.
              fill(cr, hex(0xffffff, 0.2));
          });
    // A faint soft disc under bold grains: the chalk's skipped dabs leave a soft, broken line.
    r.add("Chalk_Brush.png", 48, 48, "soft grainy chalk brush (white grains)", [](cairo_t* cr, int w, int h) {
        ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
        fillRadial(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xffffff, 0.22), hex(0xffffff, 0.04));
        // A fixed seed gives the same grains on each run, so the brush picture does not change
        // when the assets are generated again.
        Random rnd(77);
        for (int i = 0; i < 60; ++i) {
            // The square root spreads the grains evenly over the disc's area; a plain random
            // distance would crowd them at the centre. The distance stays within 24 - 5 = 19 and a
            // grain's radius within 4, so grains reach at most 23 and stay inside the 48 pixel
            // picture.
            double a = rnd.range(0, 2 * M_PI), d = std::sqrt(rnd.unit()) * (w / 2.0 - 5);
            ellipse(cr, w / 2.0 + std::cos(a) * d, h / 2.0 + std::sin(a) * d, rnd.range(2, 4),
                    rnd.range(2, 4));
            fill(cr, hex(0xffffff, rnd.range(0.5, 0.9)));
        }
    });
    // Each number yields a full sticker and a thumbnail from the same drawing code, so a change in
    // stickerPicture shows in both.
    for (int n = 1; n <= 24; ++n) {
        std::string what = kStickers[n - 1];
        r.add("Stickers (" + std::to_string(n) + ").png", 200, 200, "sticker: " + what,
              [n](cairo_t* cr, int w, int h) {
                  cairo_translate(cr, w / 2.0, h / 2.0);
                  stickerPicture(cr, n, w);
              });
        r.add("Stickers_Thumbs (" + std::to_string(n) + ").png", 84, 84, "sticker thumbnail: " + what,
              [n](cairo_t* cr, int w, int h) {
                  roundRect(cr, 2, 2, w - 4, h - 4, 16);
                  fillOutlined(cr, hex(0xfff8fc), 3, hex(0xff8ac5));
                  cairo_translate(cr, w / 2.0, h / 2.0);
                  // The factor 0.85 keeps the sticker clear of the frame. The size becomes 71.4,
                  // so r is about 30 and the white edge ends near 33, while the frame's line
                  // begins at about 38 from the centre.
                  stickerPicture(cr, n, w * 0.85);
              });
    }
}

}  // namespace assetgen
