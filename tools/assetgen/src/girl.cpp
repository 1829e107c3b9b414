/*
 * Paints a cartoon girl from cairo paths and hands the resulting pictures to a Registry. The
 * painters work in a space with y down and the origin at the face centre or at the part itself,
 * and they take their colours from one entry of a fixed table of looks. girlFront stacks them back
 * to front into a complete figure for the home screen and the portrait cards. The spa registration
 * instead wraps single painters in callbacks that first map design coordinates, where y goes up,
 * to that local space. Because both routes share the same painters, changing one shape alters the
 * spa parts and the complete figures together.
 */
#include "girl.h"

#include <cmath>
#include <utility>

namespace assetgen {

namespace {
// In each entry the first colour is the hair and the third the outfit, as the notes at the line
// ends show. The first entry names no fringe and so takes the default of Look. Painters keep
// references into this table, so it has to live as long as the program.
const Look kLooks[5] = {
    {hex(0x9a4f24), hex(0xf7d2b8), hex(0xff6fae), hex(0x3c7a3a), hex(0xe8457a)},  // auburn, pink dress
    {hex(0xf4c542), hex(0xfbe0cc), hex(0x4aa3ff), hex(0x2f6fd6), hex(0xf05a7a),
     Fringe::SideSwept},  // blonde, blue dress
    {hex(0x2a1a14), hex(0xa8683f), hex(0xffc21a), hex(0x5a3416), hex(0xc0395a),
     Fringe::CentreParted},  // black, yellow dress
    {hex(0xe2572b), hex(0xf9d9c0), hex(0x3fbf5f), hex(0x2f8f9f), hex(0xe04b6a),
     Fringe::Curly},  // ginger, green
    {hex(0x7a3fc0), hex(0xe3ab7c), hex(0xff8a2a), hex(0x6b3fa0), hex(0xd83f6a),
     Fringe::Blunt},  // violet, orange
};
}  // namespace

// Girls are numbered from 1, so 3 reads entry 2. A number outside 1 to 5, such as 0 or 6, falls
// back to the first girl instead of reading past the table. The reference stays valid after the
// call, which the spa callbacks depend on.
const Look& characterLook(int n) {
    return kLooks[(n >= 1 && n <= 5) ? n - 1 : 0];
}

// Numbers are treated as in characterLook, so a bad one gives the first girl's style along with
// her look. The order of the list ties each style to a girl: 3 gives the braid.
Style finalStyle(int n) {
    static const Style styles[5] = {Style::SidePonytail, Style::BunCrown, Style::Braid, Style::TopKnots,
                                    Style::Pigtails};
    return styles[(n >= 1 && n <= 5) ? n - 1 : 0];
}

// Moves the origin first and flips y second, so (x, y) itself becomes the origin and growing y
// then runs down the picture. With the face at y 612, the lips at design y 493 land at local y
// 119, close to the 118 that girlFront uses.
void localDown(cairo_t* cr, double x, double y) {
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);
}

// Collects n gently S-shaped lines in one path and strokes them together. The two control points
// bend to opposite sides, while the ends stay straight above each other.
static void strands(cairo_t* cr, Colour c, double x0, double y0, double x1, double y1, int n, double bend) {
    for (int i = 0; i < n; ++i) {
        // Takes the middle of each of n equal slots, so no strand runs along the border. From -150
        // to 150 with 9 strands, the slots are 33.3 wide and the outer strands lie at about -133
        // and 133.
        double t = (i + 0.5) / n;
        double sx = x0 + (x1 - x0) * t;
        cairo_move_to(cr, sx, y0);
        cairo_curve_to(cr, sx + bend, y0 + (y1 - y0) * 0.35, sx - bend, y0 + (y1 - y0) * 0.7, sx, y1);
    }
    stroke(cr, c, 3);
}

// Must be painted before the body and the face, because it covers the whole head area. Loose and
// Braid add the hanging part to the cap in the same path, so both share one gradient and one
// outline pass; the other styles get the cap alone.
void frontHairBehind(cairo_t* cr, const Look& look, Style style) {
    Colour dark = darker(look.hair, 0.3);
    bool longHair = style == Style::Loose || style == Style::Braid;
    cairo_new_path(cr);
    ellipse(cr, 0, -10, 172, 195);
    if (longHair) {
        cairo_move_to(cr, -170, 0);
        cairo_curve_to(cr, -190, 150, -185, 260, -160, 340);
        cairo_curve_to(cr, -60, 360, 60, 360, 160, 340);
        cairo_curve_to(cr, 185, 260, 190, 150, 170, 0);
        cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The gradient spans the long hair even when only the cap is drawn. The cap ends at y 185, so
    // there it has gone about 71 percent of the way to the dark colour. The path is kept for the
    // outline that follows.
    fillVertical(cr, lighter(look.hair, 0.1), dark, -200, 340, true);
    stroke(cr, darker(look.hair, 0.5), 4);
    // The strands start at y 180, about where the cap ends, so they mark only the hanging part.
    if (longHair) strands(cr, dark, -150, 180, 150, 330, 9, 8);
}

// The band is built around the origin after moving and turning, so its shine offset turns with it.
// Save and restore keep that transform from reaching the caller's next shape.
void hairBand(cairo_t* cr, Pt at, Colour c, double angle, const BandShape& shape) {
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, angle);
    ellipse(cr, 0, 0, shape.halfLength, 11);
    fillOutlined(cr, c, 3, darker(c, shape.rimDarkening));
    ellipse(cr, shape.shine.x, shape.shine.y, shape.shineHalfLength, 3);
    fill(cr, hex(0xffffff, 0.6));
    cairo_restore(cr);
}

// A hair band as the front views draw them.
static void bandAt(cairo_t* cr, double x, double y, Colour c, double angle) {
    hairBand(cr, {x, y}, c, angle, {26, 0.4, {-6, -3}, 9});
}

static void braidDown(cairo_t* cr, Colour hair, double x0, double y0, double x1, double y1, int segs,
                      double w) {
    // Later segments are painted over earlier ones, which gives the plaited look. Each is tilted
    // and pushed to alternating sides. Its half height is 0.75 of the segment spacing, so
    // neighbours overlap: from y 60 to 380 in 7 segments, the spacing is 45.7 and the half height
    // 34.3.
    for (int i = 0; i < segs; ++i) {
        double t = (i + 0.5) / segs;
        double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        double side = (i % 2) ? 1 : -1;
        // Narrows the braid towards its end. With w at 60 and 7 segments, the first works with
        // 58.5 and the last with 40.5.
        double rw = w * (1.0 - 0.35 * t);
        cairo_save(cr);
        cairo_translate(cr, x + side * rw * 0.18, y);
        cairo_rotate(cr, side * 0.5);
        ellipse(cr, 0, 0, rw * 0.62, (y1 - y0) / segs * 0.75);
        fillOutlined(cr, lighter(hair, i % 2 ? 0.05 : 0.15), 3, darker(hair, 0.45));
        cairo_restore(cr);
    }
}

// The fringe's outline over the crown, its lower edge shaped as `fringe` falls; `shift` moves the
// hair sideways under the dryer.
static void fringePath(cairo_t* cr, Fringe fringe, double shift) {
    cairo_new_path(cr);
    cairo_move_to(cr, -150, -40);
    // Only the top of the crown takes the shift. The temples at x -150 and 150 stay put, so a
    // blown fringe bends without coming loose from the head.
    cairo_curve_to(cr, -170, -170, -80, -215, 0 + shift, -212);
    cairo_curve_to(cr, 80, -215, 170, -170, 150, -40);
    // Every case continues from the right temple at (150, -40) and works back to the left one. A
    // new fringe must run the same way, or the outline would cross itself. The scalloped kinds
    // stop a few units above the start, and closing the path bridges that.
    switch (fringe) {
        case Fringe::Scalloped:
        case Fringe::Curly: {
            // Scallops, or many small round curls, above the brows.
            const bool curly = fringe == Fringe::Curly;
            const int scallops = curly ? 9 : 6;
            for (int i = scallops; i > 0; --i) {
                // Counts down because the crown ended on the right. Six scallops are 50 wide, so i
                // = 6 runs from x 150 to 100; nine curls are 33.3 wide. The joins carry no shift,
                // only the control points between them do.
                double xa = -150 + 300.0 * i / scallops, xb = -150 + 300.0 * (i - 1) / scallops;
                // The first and last pieces hang lower, at -40, to meet the temples, while the
                // inner ones stay higher to clear the brows.
                double dip = (i == scallops || i == 1) ? -40 : curly ? -70 : -62;
                if (curly)
                    cairo_curve_to(cr, xa + shift, dip + 14, xb + shift, dip + 14, xb, dip - 4);
                else
                    cairo_curve_to(cr, xa - 10 + shift, dip - 30, xb + 20 + shift, dip + 8, xb, dip - 8);
            }
            break;
        }
        case Fringe::SideSwept:
            // One long sweep from a parting on the left down across to the right temple.
            cairo_curve_to(cr, 120, -70, 40, -95, -30 + shift, -120);
            cairo_curve_to(cr, -80 + shift, -140, -120, -150, -135, -130);
            cairo_curve_to(cr, -150, -110, -150, -70, -150, -40);
            break;
        case Fringe::CentreParted:
            // No fringe: the hair parts in the middle and falls to both sides, the forehead open.
            cairo_curve_to(cr, 120, -110, 60, -160, 0 + shift, -188);
            cairo_curve_to(cr, -60, -160, -120, -110, -150, -40);
            break;
        case Fringe::Blunt:
            // Straight-cut bangs with softly rounded corners.
            cairo_curve_to(cr, 150, -60, 140, -66, 120, -66);
            cairo_line_to(cr, -120 + shift, -66);
            cairo_curve_to(cr, -140, -66, -150, -60, -150, -40);
            break;
    }
    cairo_close_path(cr);
}

// Paints what lies in front of the face: side locks, fringe, shine, frizz and finally the parts of
// the chosen style, each over the one before. The sign of blow is the direction, negative for left
// and positive for right. Messiness 0 means combed hair. A lockEnd beyond kLocksToJaw selects the
// long locks.
void frontHairOver(cairo_t* cr, const Look& look, Style style, double messiness, double blow,
                   double lockEnd) {
    Colour dark = darker(look.hair, 0.45);
    Random rnd(seedOf("front") + static_cast<uint64_t>(messiness * 100) + static_cast<uint64_t>(blow * 1000));
    const double b = blow * 60;  // sideways sweep of the hair under the dryer
    // Side locks framing the face.
    for (int side = -1; side <= 1; side += 2) {
        // The lock the air blows away streams out; the one facing the dryer only stirs, so it does not
        // squash against the face.
        const double lb = side * blow >= 0 ? b : b * 0.25;
        cairo_new_path(cr);
        cairo_move_to(cr, side * 120, -120);
        // The short shape has its tip fixed at y 230, so here lockEnd only sets where the gradient
        // ends. In both shapes the roots at y -120 and -30 take no sway, which keeps a blown lock
        // attached to the head.
        if (lockEnd <= kLocksToJaw) {
            cairo_curve_to(cr, side * 185 + lb, -40, side * 178 + lb, 120, side * 150 + lb * 1.5, 230);
            cairo_curve_to(cr, side * 135 + lb, 180, side * 128, 60, side * 112, -30);
        } else {
            // Long locks lying over the shoulders, wide down to a rounded end.
            cairo_curve_to(cr, side * 190 + lb, -40, side * 200 + lb, 200, side * 192 + lb * 1.5,
                           lockEnd - 20);
            cairo_curve_to(cr, side * 180 + lb * 1.5, lockEnd + 8, side * 120 + lb * 1.3, lockEnd + 8,
                           side * 108 + lb * 1.2, lockEnd - 25);
            cairo_curve_to(cr, side * 112 + lb, 250, side * 128, 60, side * 112, -30);
        }
        cairo_close_path(cr);
        fillVertical(cr, look.hair, darker(look.hair, 0.2), -120, lockEnd, true);
        stroke(cr, dark, 4);
        if (lockEnd > kLocksToJaw)
            for (int i = 0; i < 3; ++i) {
                // On the right side in still air the three strands start at x 135, 153 and 171,
                // inside a lock that reaches from about 108 to 192 near its end. The sway is added
                // so that they follow a blown lock.
                double x = side * (135 + i * 18) + lb * 1.2;
                cairo_new_path(cr);
                cairo_move_to(cr, x, 40 + i * 20);
                cairo_curve_to(cr, x + side * 6, 160, x - side * 4, 260, x + lb * 0.3, lockEnd - 40 - i * 10);
                // Translucent black darkens whatever lies below, so the same strands suit every
                // hair colour.
                stroke(cr, hex(0x000000, 0.12), 3);
            }
    }
    // Fringe over the forehead, above the brows.
    fringePath(cr, look.fringe, b * 0.3);
    fillVertical(cr, lighter(look.hair, 0.15), look.hair, -215, -40, true);
    stroke(cr, dark, 4);
    // The centre parting leaves the crown closed between y -212 and -188. This short line marks
    // the parting there and uses the same shift as the fringe, so it stays on the parting when the
    // hair is blown.
    if (look.fringe == Fringe::CentreParted) {
        cairo_new_path(cr);
        cairo_move_to(cr, b * 0.3, -210);
        cairo_line_to(cr, b * 0.3, -186);
        stroke(cr, dark, 3);
    }
    // Shine on the fringe grows as the hair gets cared for.
    cairo_new_path(cr);
    // Angles above pi lie in the upper half when y goes down, so this arc runs along the upper
    // left of the crown.
    cairo_arc(cr, 0, -40, 150, M_PI * 1.2, M_PI * 1.45);
    // Opacity goes from 0.25 at messiness 1 to 0.6 at 0. The spa's uncombed hair, at 0.6, gets
    // 0.39.
    stroke(cr, hex(0xffffff, 0.25 + 0.35 * (1 - messiness)), 9);
    // Frizz: loose loops that disappear as the hair is combed.
    int frizz = static_cast<int>(messiness * 26);
    for (int i = 0; i < frizz; ++i) {
        // An angle from pi to 2 pi has a sine of zero or less, so the loops root on the upper half
        // of the head and not around the jaw.
        double a = M_PI + rnd.unit() * M_PI;
        double x = std::cos(a) * 175 + b, y = std::sin(a) * 200 - 20;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + rnd.range(-40, 40), y - rnd.range(10, 40), x + rnd.range(-40, 40),
                       y - rnd.range(20, 50), x + rnd.range(-30, 30), y - rnd.range(0, 30));
        stroke(cr, look.hair, 5);
    }
    Colour band = hex(0xff4fa0);
    // These additions come last so that they cover locks and frizz. They ignore the sweep, so a
    // style other than Loose combined with blow would keep its tail or braids still.
    switch (style) {
        case Style::SidePonytail:
            cairo_new_path(cr);
            cairo_move_to(cr, -150, -120);
            cairo_curve_to(cr, -260, -60, -250, 150, -205, 300);
            cairo_curve_to(cr, -190, 200, -175, 40, -140, -60);
            cairo_close_path(cr);
            fillOutlined(cr, look.hair, 4, dark);
            // Painted after the tail so that it hides where the tail leaves the head.
            bandAt(cr, -180, -95, band, 0.6);
            break;
        case Style::BunCrown:
            ellipse(cr, 0, -215, 72, 60);
            fillOutlined(cr, lighter(look.hair, 0.1), 4, dark);
            cairo_new_path(cr);
            // The arc stops short of a full circle, and the gap makes the bun look coiled.
            cairo_arc(cr, 0, -215, 40, 0.3, 5.2);
            stroke(cr, dark, 3);
            for (int i = 0; i < 5; ++i) {
                // Spreads five small tufts over the crown, starting and ending 0.2 radians inside
                // the horizontal. The middle one, i = 2, comes to 1.5 pi, which is straight up at
                // (0, -195).
                double a = M_PI + 0.2 + i * (M_PI - 0.4) / 4;
                ellipse(cr, std::cos(a) * 168, std::sin(a) * 175 - 20, 20, 14);
                fillOutlined(cr, lighter(look.hair, 0.2), 3, dark);
            }
            break;
        case Style::Braid:
            braidDown(cr, look.hair, 150, 60, 190, 380, 7, 60);
            bandAt(cr, 190, 385, band, 0.2);
            break;
        case Style::TopKnots:
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, side * 95, -195, 42, 38);
                fillOutlined(cr, lighter(look.hair, 0.1), 4, dark);
                bandAt(cr, side * 85, -160, hex(0x44ddff), side * 0.4);
            }
            break;
        case Style::Pigtails:
            for (int side = -1; side <= 1; side += 2) {
                braidDown(cr, look.hair, side * 165, 40, side * 200, 330, 6, 55);
                bandAt(cr, side * 198, 335, band, side * 0.3);
            }
            break;
        case Style::Loose:
            break;
    }
}

void eyeWhite(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -38, 0);
    // A curve like this reaches only three quarters of its control height: the top of the eye is
    // at y -22.5 and the bottom at 19.5. The eyeball and the lid are sized to these values.
    cairo_curve_to(cr, -26, -30, 26, -30, 38, 0);
    cairo_curve_to(cr, 26, 26, -26, 26, -38, 0);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xffffff), 3, hex(0x6a4a40));
}

// Nothing clips the iris. It fits because its half height of 19 stays within the white when both
// share a centre. Pupil and highlights follow in that order, since each covers the layer below.
void eyeBall(cairo_t* cr, const Look& look) {
    ellipse(cr, 0, 0, 18, 19);
    fillRadial(cr, 0, 3, 19, lighter(look.eyes, 0.35), darker(look.eyes, 0.25));
    ellipse(cr, 0, 1, 9, 9);
    fill(cr, hex(0x1a1010));
    ellipse(cr, -6, -7, 5, 5);
    fill(cr, hex(0xffffff));
    ellipse(cr, 6, 6, 2.5, 2.5);
    fill(cr, hex(0xffffff, 0.8));
}

// Here closed runs from 0 for wide open to 1 for shut, the reverse of girlFront's eyeOpen. It has
// to be painted over the white and the eyeball, because the lid hides them with plain skin colour.
void eyeLid(cairo_t* cr, const Look& look, double closed, bool leftEye) {
    // The lid comes down from the top of the almond; its lower edge carries the lashes.
    double edge = -24 + closed * 52;
    Colour lash = hex(0x2a1a18);
    if (closed > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, -42, 0);
        cairo_curve_to(cr, -30, -36, 30, -36, 42, 0);
        cairo_curve_to(cr, 26, edge, -26, edge, -42, 0);
        cairo_close_path(cr);
        fill(cr, darker(look.skin, 0.06));
        // Retraces only the lower edge of the lid, so the lash line does not run around the whole
        // skin patch.
        cairo_move_to(cr, -42, 0);
        cairo_curve_to(cr, -26, edge, 26, edge, 42, 0);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, -40, 0);
        cairo_curve_to(cr, -26, -30, 26, -30, 40, 0);
    }
    stroke(cr, lash, 5);
    // Three lashes at the outer corner.
    double dir = leftEye ? -1 : 1;
    // Nearly shut lids carry the lashes down with their edge: closed 0.8 gives 7.9 and 1 gives
    // 12.6. At or below 0.6 they stay near the upper lid, at -12 when open and -7.5 at 0.45.
    double ly = closed > 0.6 ? edge * 0.45 : -12 + closed * 10;
    for (int i = 0; i < 3; ++i) {
        double x = dir * (24 + i * 7);
        cairo_move_to(cr, x, ly + i * 4);
        cairo_line_to(cr, x + dir * 10, ly + i * 4 - 10);
    }
    stroke(cr, lash, 3);
}

// Starts a sub-path and does not clear the current path, so the face can be combined with a
// surrounding rectangle for clipping. A caller that wants the face alone has to begin a new path
// first, as faceShape does.
static void facePath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -170);
    cairo_curve_to(cr, 95, -170, 138, -90, 135, 10);
    cairo_curve_to(cr, 132, 110, 70, 170, 0, 172);
    cairo_curve_to(cr, -70, 170, -132, 110, -135, 10);
    cairo_curve_to(cr, -138, -90, -95, -170, 0, -170);
    cairo_close_path(cr);
}

static void faceShape(cairo_t* cr, const Look& look) {
    cairo_new_path(cr);
    facePath(cr);
    // The light centre sits up and to the left of the face centre, which gives the flat shape some
    // roundness. The path is kept for the outline.
    fillRadial(cr, -30, -40, 230, lighter(look.skin, 0.2), darker(look.skin, 0.06), true);
    stroke(cr, darker(look.skin, 0.35), 3);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, side * 82, 70, 30, 18);
        fill(cr, hex(0xff6f8f, 0.35));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -6, 40);
    cairo_curve_to(cr, -12, 62, 2, 70, 10, 66);
    stroke(cr, darker(look.skin, 0.3), 3);
}

// The smile only pulls the lower lip down; the corners and the upper lip do not move. The middle
// of the lower edge is at y 9.5 for smile 0 and at 14 for smile 1.
static void lipsShape(cairo_t* cr, const Look& look, double smile) {
    cairo_new_path(cr);
    cairo_move_to(cr, -34, -4);
    cairo_curve_to(cr, -14, -14, -4, -8, 0, -5);
    cairo_curve_to(cr, 4, -8, 14, -14, 34, -4);
    cairo_curve_to(cr, 20, 14 + smile * 6, -20, 14 + smile * 6, -34, -4);
    cairo_close_path(cr);
    fillOutlined(cr, look.lips, 2.5, darker(look.lips, 0.35));
    ellipse(cr, 8, 5, 9, 3);
    fill(cr, hex(0xffffff, 0.45));
}

// Origin is the ear's own centre. A side of -1 or 1 moves the darker inner part 4 units away from
// the face.
static void earShape(cairo_t* cr, const Look& look, double side) {
    ellipse(cr, 0, 0, 24, 38);
    fillOutlined(cr, look.skin, 3, darker(look.skin, 0.35));
    ellipse(cr, side * 4, 0, 11, 22);
    fill(cr, darker(look.skin, 0.12));
}

// The inner end is on the side facing the nose and lies slightly lower than the outer one, so
// passing the wrong side swaps the slant. The colour follows the hair.
static void browShape(cairo_t* cr, const Look& look, double side) {
    cairo_new_path(cr);
    cairo_move_to(cr, -side * 34, 6);
    cairo_curve_to(cr, -side * 12, -10, side * 14, -10, side * 36, 2);
    stroke(cr, darker(look.hair, 0.35), 8);
}

// Adds the dress outline as a new closed sub-path, left half first.
static void dressPath(cairo_t* cr, const Dress& d) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, d.neck.x, d.neck.y);
    cairo_curve_to(cr, d.shoulderPull1.x, d.shoulderPull1.y, d.shoulderPull2.x, d.shoulderPull2.y,
                   d.shoulder.x, d.shoulder.y);
    cairo_line_to(cr, d.hem.x, d.hem.y);
    // From here the same points return in reverse order with x negated, so the two halves match.
    // The dress data therefore describes only one half.
    cairo_line_to(cr, -d.hem.x, d.hem.y);
    cairo_line_to(cr, -d.shoulder.x, d.shoulder.y);
    cairo_curve_to(cr, -d.shoulderPull2.x, d.shoulderPull2.y, -d.shoulderPull1.x, d.shoulderPull1.y,
                   -d.neck.x, d.neck.y);
    cairo_curve_to(cr, -d.necklinePull.x, d.necklinePull.y, d.necklinePull.x, d.necklinePull.y, d.neck.x,
                   d.neck.y);
    cairo_close_path(cr);
}

// The gradient runs from the neck point to the hem point of the given dress, so another cut gets
// the same shading over its own height. Both amounts are shares of the way to white and to black.
void paintDress(cairo_t* cr, const Look& look, const Dress& dress, double lightenNeck, double darkenHem) {
    cairo_new_path(cr);
    dressPath(cr, dress);
    fillVertical(cr, lighter(look.outfit, lightenNeck), darker(look.outfit, darkenHem), dress.neck.y,
                 dress.hem.y, true);
    stroke(cr, darker(look.outfit, 0.45), 4);
}

// The dress of the front view, below a face centred at the origin.
constexpr Dress kFrontDress{{-40, 200}, {-150, 200}, {-215, 240}, {-220, 330}, {-230, 520}, {-20, 232}};

// Paints the loose back hair on top of a finished figure by masking out face, dress and neck. The
// masks are set before the hair is moved, so they stay with the figure while hairShift moves the
// hair. The value bodyDrop lowers only the dress mask.
void frontHairBehindAroundFace(cairo_t* cr, const Look& look, Pt hairShift, double bodyDrop) {
    // Everything of the hair behind the head that shows beside the face and above the dress.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Under the even-odd rule the area inside both the big rectangle and the added shape counts as
    // outside, which leaves a hole. Each call narrows the previous clip. Putting overlapping
    // shapes into one path instead would make their overlap visible again.
    auto clipOutside = [cr](auto&& addPath) {
        cairo_new_path(cr);
        cairo_rectangle(cr, -1000, -1000, 2000, 2000);
        addPath();
        cairo_clip(cr);
    };
    clipOutside([cr] { facePath(cr); });
    clipOutside([cr, bodyDrop] {
        // Cairo does not save the path with the graphics state. The restore therefore undoes the
        // shift, while the dress points already added keep their lowered position.
        cairo_save(cr);
        cairo_translate(cr, 0, bodyDrop);
        dressPath(cr, kFrontDress);
        cairo_restore(cr);
    });
    // Masks the skin from the chin to below the neckline, whose middle lies at y 224.
    clipOutside([cr] { cairo_rectangle(cr, -34, 120, 68, 130); });
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_translate(cr, hairShift.x, hairShift.y);
    // Scaling after the move enlarges the hair around its shifted centre and leaves hairShift
    // itself unscaled.
    cairo_scale(cr, 1.05, 1.03);
    frontHairBehind(cr, look, Style::Loose);
    cairo_restore(cr);
}

// The neck comes first so that the dress covers its lower end. All coordinates count from the face
// centre, so this painter needs the face's local space and not one centred on the body.
static void bodyFront(cairo_t* cr, const Look& look) {
    cairo_new_path(cr);
    cairo_rectangle(cr, -34, 130, 68, 80);
    fill(cr, darker(look.skin, 0.08));
    paintDress(cr, look, kFrontDress, 0.15, 0.2);
    // A row of white dots and a collar make the outfit read as a dress.
    for (int i = -2; i <= 2; ++i) {
        // In C++ the remainder of -1 by 2 is -1, so the dots sit at y 360, 330, 360, 390 and 360
        // from left to right and form a wave.
        ellipse(cr, i * 70, 360 + (i % 2) * 30, 12, 12);
        fill(cr, hex(0xffffff, 0.7));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 200);
    cairo_curve_to(cr, -20, 250, 20, 250, 40, 200);
    stroke(cr, hex(0xffffff, 0.9), 8);
}

// The order of the calls is the depth order: back hair, body, ears, face, eyes, brows, lips, front
// hair. Moving one of them changes what hides what. The caller sets position and scale beforehand,
// with the origin at the face centre.
void girlFront(cairo_t* cr, const Look& look, Style style, double eyeOpen, bool withBody) {
    frontHairBehind(cr, look, style);
    if (withBody) bodyFront(cr, look);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The ears reach from 103 to 151 beside a face edge near 131. The face is painted
        // afterwards and hides their inner part.
        cairo_translate(cr, side * 127, 45);
        earShape(cr, look, side);
        cairo_restore(cr);
    }
    faceShape(cr, look);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 70, 7);
        eyeWhite(cr);
        eyeBall(cr, look);
        // Turns openness into closedness: 0.55 open becomes 0.45 closed, and exactly 1 open
        // becomes 0, which draws only the lash line.
        eyeLid(cr, look, 1 - eyeOpen, side < 0);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, side * 74, -36);
        browShape(cr, look, side);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 4, 118);
    lipsShape(cr, look, 1);
    cairo_restore(cr);
    frontHairOver(cr, look, style, 0, 0);
}

// ---- the spa's character (character 1, front view), one image per part ---------------------------

namespace {
constexpr Pt kFace{349, 612};

// Paints a part in the local space around p (y down, p at the origin).
DesignPainter around(Pt p, std::function<void(cairo_t*)> paint) {
    // Both values are copied into the callback, so it does not depend on the locals of the
    // function that registered it.
    return [p, paint](cairo_t* cr) {
        localDown(cr, p.x, p.y);
        paint(cr);
    };
}

// Paints a part in the face's local space (face centre at the origin).
DesignPainter aroundFace(std::function<void(cairo_t*)> paint) {
    return around(kFace, std::move(paint));
}

// Corners come in the order low x, low y, high x, high y, with y going up. The face box with half
// sizes 140 and 176 is 209, 436, 489, 788.
Box boxAround(Pt p, double hw, double hh) {
    return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

// Girl n's file of a spa part named for girl 1: "char1_face.png" becomes "char3_face.png".
std::string girlFile(const std::string& girlOneFile, int n) {
    // Cuts off the first five characters without looking at them, so the name passed in has to
    // start with "char1".
    return "char" + std::to_string(n) + girlOneFile.substr(std::string("char1").size());
}

// The dryer's blown hair: girl 1's images have the design's names, the other girls' are numbered.
std::string blownFile(const std::string& girlOneFile, const std::string& numbered, int n) {
    return n == 1 ? girlOneFile : "char" + std::to_string(n) + "_" + numbered;
}

// One girl's spa parts, all painted in design coordinates on the same points and boxes, so the spa's
// drop points, foam spots, rubbing box and dryer areas fall on every girl's hair alike.
void registerSpaCharacter(Registry& r, int n) {
    // Bound to the static table and not to a local copy. The callbacks below capture it by
    // reference and would be left dangling if this were a Look of its own.
    const Look& look = characterLook(n);
    const std::string girl = n == 1 ? "" : " (girl " + std::to_string(n) + ")";
    r.addPlaced(girlFile("char1_face.png", n), kFace, {0.5, 0.5}, boxAround(kFace, 140, 176),
                "spa girl's face with cheeks and nose" + girl,
                aroundFace([&look](cairo_t* cr) { faceShape(cr, look); }));
    // The spa positions are not mirrored exactly: relative to the face the ears are at -120 and
    // 133, where girlFront uses 127 on both sides.
    const Pt earL{229, 565}, earR{482, 571};
    r.addPlaced(girlFile("char1_ear_L.png", n), earL, {0.5, 0.5}, boxAround(earL, 28, 42), "left ear" + girl,
                around(earL, [&look](cairo_t* cr) { earShape(cr, look, -1); }));
    r.addPlaced(girlFile("char1_ear_R.png", n), earR, {0.5, 0.5}, boxAround(earR, 28, 42), "right ear" + girl,
                around(earR, [&look](cairo_t* cr) { earShape(cr, look, 1); }));
    const Pt browL{278, 648}, browR{424, 648};
    r.addPlaced(girlFile("char1_eyebrow_L_5.png", n), browL, {0.5, 0.5}, boxAround(browL, 44, 18),
                "left eyebrow" + girl, around(browL, [&look](cairo_t* cr) { browShape(cr, look, -1); }));
    r.addPlaced(girlFile("char1_eyebrow_R_5.png", n), browR, {0.5, 0.5}, boxAround(browR, 44, 18),
                "right eyebrow" + girl, around(browR, [&look](cairo_t* cr) { browShape(cr, look, 1); }));
    // White and eyeball of one eye share a point but are separate images. The lids below are
    // painted around the same point, so moving it moves all three layers together.
    const Pt eyeL{281, 604}, eyeR{420, 606};
    r.addPlaced(girlFile("char1_eyeback_L.png", n), eyeL, {0.5, 0.5}, boxAround(eyeL, 42, 30),
                "left eye white" + girl, around(eyeL, [](cairo_t* cr) { eyeWhite(cr); }));
    r.addPlaced(girlFile("char1_eyeback_R.png", n), eyeR, {0.5, 0.5}, boxAround(eyeR, 42, 30),
                "right eye white" + girl, around(eyeR, [](cairo_t* cr) { eyeWhite(cr); }));
    r.addPlaced(girlFile("char1_eyeball_L.png", n), eyeL, {0.5, 0.5}, boxAround(eyeL, 21, 21),
                "left eyeball (iris, pupil)" + girl,
                around(eyeL, [&look](cairo_t* cr) { eyeBall(cr, look); }));
    r.addPlaced(girlFile("char1_eyeball_R.png", n), eyeR, {0.5, 0.5}, boxAround(eyeR, 21, 21),
                "right eyeball (iris, pupil)" + girl,
                around(eyeR, [&look](cairo_t* cr) { eyeBall(cr, look); }));
    // Blink frames: every frame of one eye has the same size and is drawn around the same eye centre,
    // so the frames line up with frame 1's position.
    const double closedness[4] = {0, 0.45, 0.8, 1.0};
    const Pt lidL{286, 603}, lidR{412, 606};
    for (int k = 1; k <= 4; ++k) {
        // Copied into the callbacks by value, because each frame needs its own amount after the
        // loop has moved on.
        double c = closedness[k - 1];
        std::string what = k == 1 ? "eyelid open (lashes)" : k == 4 ? "eyelid closed" : "eyelid closing";
        r.addPlaced(girlFile("char1_eye_ani_L_", n) + std::to_string(k) + ".png", lidL, {0.5, 0.5},
                    {235, 570, 337, 640}, "left " + what + girl,
                    around(eyeL, [&look, c](cairo_t* cr) { eyeLid(cr, look, c, true); }));
        r.addPlaced(girlFile("char1_eye_ani_R_", n) + std::to_string(k) + ".png", lidR, {0.5, 0.5},
                    {364, 572, 466, 642}, "right " + what + girl,
                    around(eyeR, [&look, c](cairo_t* cr) { eyeLid(cr, look, c, false); }));
    }
    const Pt lips{355, 493};
    r.addPlaced(girlFile("char1_lips_normal.png", n), lips, {0.5, 0.5}, boxAround(lips, 40, 24),
                "smiling lips" + girl, around(lips, [&look](cairo_t* cr) { lipsShape(cr, look, 1); }));
    r.addPlaced(girlFile("char1_body.png", n), {357, 292}, {0.5, 0.5}, {120, 120, 594, 470},
                std::string(n == 1 ? "neck, shoulders and pink dress" : "neck, shoulders and dress") + girl,
                aroundFace([&look](cairo_t* cr) { bodyFront(cr, look); }));
    // The box follows from the hair outline. Its top at 820 is local y -208 and its bottom at 250
    // is local 362, while the hair with its stroke runs from about -207 to 357. Longer hair needs
    // a lower bottom edge here.
    r.addPlaced(girlFile("char1_back_hair.png", n), {347, 466}, {0.5, 0.5}, {160, 250, 540, 820},
                "long loose hair behind the head" + girl,
                aroundFace([&look](cairo_t* cr) { frontHairBehind(cr, look, Style::Loose); }));
    r.addPlaced(girlFile("char1_hair.png", n), {350, 485}, {0.5, 0.5}, {160, 150, 540, 830},
                "front hair: fringe and side locks, face left open (rubbing area)" + girl,
                aroundFace([&look](cairo_t* cr) {
                    // Messiness 0.6 gives the hair some frizz and a weaker shine; the two blown
                    // versions below use 0.
                    frontHairOver(cr, look, Style::Loose, 0.6, 0, kLocksOverShoulders);
                }));
    // Under the dryer the hair streams away from the dryer's side.
    r.addPlaced(blownFile("image_hair_dryer1.png", "hair_dryer1.png", n), {463, 745}, {0.9, 0.85},
                {110, 150, 540, 830}, "front hair blown to the left (dryer on the right)" + girl,
                aroundFace([&look](cairo_t* cr) {
                    frontHairOver(cr, look, Style::Loose, 0, -1, kLocksOverShoulders);
                }));
    r.addPlaced(blownFile("image_hair_dryer2.png", "hair_dryer2.png", n), {290, 750}, {0.2, 0.85},
                {160, 150, 600, 830}, "front hair blown to the right (dryer on the left)" + girl,
                aroundFace([&look](cairo_t* cr) {
                    frontHairOver(cr, look, Style::Loose, 0, 1, kLocksOverShoulders);
                }));
    // A dir of 1 sways the hair to the left, the opposite of the sign of blow in frontHairOver.
    auto blownBack = [&look](double dir) {
        return aroundFace([&look, dir](cairo_t* cr) {
            cairo_save(cr);
            // The game draws the blown back hair over the body: leave the dress and the neck showing.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_new_path(cr);
            cairo_rectangle(cr, -1000, -1000, 2000, 2000);
            dressPath(cr, kFrontDress);
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, -1000, -1000, 2000, 2000);
            cairo_rectangle(cr, -34, 120, 68, 130);
            cairo_clip(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // Sway the hanging hair; the crown stays where it is.
            cairo_translate(cr, 0, -200);
            cairo_matrix_t shear;
            cairo_matrix_init(&shear, 1, 0, -dir * 0.15, 1, 0, 0);
            cairo_transform(cr, &shear);
            cairo_translate(cr, 0, 200);
            frontHairBehind(cr, look, Style::Loose);
            cairo_restore(cr);
        });
    };
    // The game anchors these two near a corner, so every unit of box beyond the far side costs many
    // transparent pixels: the boxes end where the swayed hair does (its crown lies under the fringe).
    r.addPlaced(blownFile("image_back_hair_dryer1.png", "back_hair_dryer1.png", n), {389, 778}, {0.8, 0.95},
                {100, 250, 505, 800}, "back hair blown to the left" + girl, blownBack(1));
    r.addPlaced(blownFile("image_back_hair_dryer2.png", "back_hair_dryer2.png", n), {232, 718}, {0.05, 0.8},
                {196, 250, 620, 800}, "back hair blown to the right" + girl, blownBack(-1));
}

void registerHomeGirls(Registry& r) {
    // Frames 1-4: a blink and a smile; the home screen plays 1,2,3,4,1 then rests.
    const double open[4] = {1, 0.55, 0.1, 0.55};
    for (int k = 1; k <= 4; ++k) {
        double eye = open[k - 1];
        // Only the frame with the nearly closed eyes leans, by about 3 degrees around the face
        // centre, and the entire figure leans with it.
        double tilt = (k == 3) ? -0.05 : 0;
        r.add("mainscreen_girl" + std::to_string(k) + ".png", 420, 800,
              "home girl waving, frame " + std::to_string(k) + " of her blink",
              [eye, tilt, k](cairo_t* cr, int, int) {
                  const Look& look = characterLook(1);
                  cairo_translate(cr, 215, 290);
                  cairo_scale(cr, 0.6, 0.6);
                  cairo_rotate(cr, tilt);
                  girlFront(cr, look, Style::SidePonytail, eye, true);
                  // The waving arm goes up a little further on every frame.
                  cairo_save(cr);
                  cairo_translate(cr, 200, 260);
                  cairo_rotate(cr, -0.6 - 0.12 * k);
                  roundRect(cr, -22, -190, 44, 200, 22);
                  fillOutlined(cr, look.skin, 3, darker(look.skin, 0.35));
                  // Drawn in the arm's turned space, so the hand stays at the end of the arm at
                  // every angle.
                  ellipse(cr, 0, -200, 34, 34);
                  fillOutlined(cr, look.skin, 3, darker(look.skin, 0.35));
                  cairo_restore(cr);
                  // Skirt and legs down to the floor.
                  cairo_new_path(cr);
                  // Starts 10 units above the dress hem at 520, so the skirt joins the dress
                  // without a gap and covers the hem line.
                  cairo_move_to(cr, -230, 510);
                  cairo_line_to(cr, -300, 700);
                  cairo_line_to(cr, 300, 700);
                  cairo_line_to(cr, 230, 510);
                  cairo_close_path(cr);
                  fillOutlined(cr, lighter(look.outfit, 0.1), 4, darker(look.outfit, 0.45));
                  // Legs and shoes end inside the picture: the home screen shows them only where a tall
                  // window continues the room below, and there she stands on her shoes.
                  for (int side = -1; side <= 1; side += 2) {
                      roundRect(cr, side * 80 - 26, 690, 52, 125, 20);
                      fillOutlined(cr, look.skin, 3, darker(look.skin, 0.35));
                      // The lowest point of the shoes is y 836, which scaled by 0.6 and moved by
                      // 290 is about 792 in a picture 800 high. Longer legs would be cut off.
                      ellipse(cr, side * 90, 812, 55, 24);
                      fillOutlined(cr, hex(0xff3d7f), 3, hex(0x8a1040));
                  }
              });
    }
}

void registerPortraits(Registry& r) {
    for (int n = 1; n <= 5; ++n) {
        r.add("level_hair" + std::to_string(n) + ".png", 220, 270,
              "character " + std::to_string(n) + " portrait card (hair, skin and outfit of that girl)",
              [n](cairo_t* cr, int w, int h) {
                  const Look& look = characterLook(n);
                  glossyButton(cr, w, h, lighter(look.outfit, 0.35), ButtonShape::Rounded);
                  // Saved only after the card is painted, so the clip limits the girl and not the
                  // button behind her.
                  cairo_save(cr);
                  // The dress hem would reach y 310 on a card 270 high. The clip ends at 250 and
                  // turns the figure into a bust inside the card's border.
                  roundRect(cr, 14, 12, w - 28, h - 32, 40);
                  cairo_clip(cr);
                  cairo_translate(cr, w / 2.0, 112);
                  cairo_scale(cr, 0.38, 0.38);
                  girlFront(cr, look, finalStyle(n), 1, true);
                  cairo_restore(cr);
              });
    }
}

}  // namespace

void registerHairStages(Registry& r);

void registerCharacters(Registry& r) {
    // Starts at 1 to match the file names and the numbering of characterLook. Starting at 0 would
    // register the first girl's look a second time under names beginning with "char0".
    for (int n = 1; n <= 5; ++n) registerSpaCharacter(r, n);
    registerHomeGirls(r);
    registerPortraits(r);
    registerHairStages(r);
}

}  // namespace assetgen
