// The six mini-games: backgrounds, pieces, chooser tiles and help cards.
#include <cmath>
#include <string>

#include "girl.h"
#include "icons.h"

namespace assetgen {

namespace {

// Registers the recipes for the images of six small games: chooser tiles, help cards, backdrops
// and pieces. The register functions store a name, a size and a painting lambda for each image,
// and nothing is drawn until writeImages later runs the lambda on a surface of that size. Lambdas
// therefore outlive the function that made them, so they copy loop values or refer to objects that
// last. Shape painters such as ghost, jelly and balloonShape are shared by the small pictures on
// tiles and cards and by the playing pieces, so a change to one shows in both.
enum class Game { BooSlide, Matching, Bicycle, Balloons, SumOn, Jelly };

// Draws the ghost in proportion to s: 0.84 s wide, from 0.47 s above cy down to 0.4 s below it.
// The outline runs up the left side, over the domed head, down the right side and back along the
// hem.
void ghost(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.42, cy - s * 0.05);
    // With y pointing down, angles from pi to 2 pi pass over the top, so this half circle makes
    // the head and not a bowl.
    cairo_arc(cr, cx, cy - s * 0.05, s * 0.42, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.4);
    // Four scallops of 0.21 s add up to the full width of 0.84 s. For s = 100 and cx = 0 they end
    // at x = 21, 0, -21 and -42, the last being the starting point of the outline. A change to the
    // count or the step must keep this product.
    for (int i = 0; i < 4; ++i) {
        double x0 = cx + s * 0.42 - i * s * 0.21;
        cairo_curve_to(cr, x0 - s * 0.05, cy + s * 0.3, x0 - s * 0.16, cy + s * 0.3, x0 - s * 0.21,
                       cy + s * 0.4);
    }
    cairo_close_path(cr);
    // The last argument asks the fill to leave the path in place, because the stroke that follows
    // outlines the same shape.
    fillRadial(cr, cx - s * 0.15, cy - s * 0.2, s * 0.7, hex(0xffffff), hex(0xd1c4e9), true);
    stroke(cr, hex(0x5e35b1), s * 0.04);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, cx + side * s * 0.15, cy - s * 0.1, s * 0.07, s * 0.1);
        fill(cr, hex(0x311b92));
        ellipse(cr, cx + side * s * 0.27, cy + s * 0.05, s * 0.07, s * 0.04);
        fill(cr, hex(0xff80ab, 0.8));
    }
    // cairo_arc adds a line from the current point when there is one, so the path is emptied
    // before the mouth. The angles from 0.2 to pi - 0.2 follow the lower half of the circle, which
    // gives a smile.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.03, s * 0.08, 0.2, M_PI - 0.2);
    stroke(cr, hex(0x311b92), s * 0.03);
}

// Draws a jelly about 0.9 s wide. The upper control points lie 0.5 s above cy, but a curve stays
// inside its control points, so the body rises only to about 0.29 s above cy. The number face
// picks the expression and may be any non-negative value, since only its remainders are used.
void jelly(cairo_t* cr, double cx, double cy, double s, Colour c, int face) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.45, cy + s * 0.35);
    cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.5, cx + s * 0.5, cy - s * 0.5, cx + s * 0.45, cy + s * 0.35);
    cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.45, cx - s * 0.2, cy + s * 0.45, cx - s * 0.45,
                   cy + s * 0.35);
    cairo_close_path(cr);
    fillRadial(cr, cx - s * 0.15, cy - s * 0.2, s * 0.7, lighter(c, 0.5), withAlpha(c, 0.95), true);
    stroke(cr, darker(c, 0.45), s * 0.04);
    ellipse(cr, cx - s * 0.2, cy - s * 0.2, s * 0.08, s * 0.05);
    fill(cr, hex(0xffffff, 0.8));
    for (int side = -1; side <= 1; side += 2) {
        double ey = cy - s * 0.02;
        // The remainder by 3 picks the eyes: 0 gives tall ovals, 1 slanted strokes with the inner
        // end higher, 2 flattened ovals.
        if (face % 3 == 1) {
            cairo_move_to(cr, cx + side * s * 0.2, ey);
            cairo_line_to(cr, cx + side * s * 0.1, ey - s * 0.06);
            stroke(cr, hex(0x1a1010), s * 0.04);
        } else {
            ellipse(cr, cx + side * s * 0.15, ey, s * 0.07, s * (face % 3 == 2 ? 0.05 : 0.09));
            fill(cr, hex(0x1a1010));
        }
    }
    cairo_new_path(cr);
    // An odd face smiles and an even one has a small round mouth. Together with the eyes this
    // makes six expressions that repeat: face 4 has slanted eyes and a round mouth, and face 7
    // looks like face 1 again.
    if (face % 2)
        cairo_arc(cr, cx, cy + s * 0.1, s * 0.1, 0.2, M_PI - 0.2);
    else
        ellipse(cr, cx, cy + s * 0.16, s * 0.06, s * 0.05);
    stroke(cr, hex(0x1a1010), s * 0.035);
}

// Draws a balloon whose centre is the middle of its round part, not of the whole figure: it
// reaches 1.1 r up but 2.6 r down to the end of the string. The string comes first so that the
// body lies over it. Line widths are fixed at 3 and do not follow r.
void balloonShape(cairo_t* cr, double cx, double cy, double r, Colour c) {
    cairo_move_to(cr, cx, cy + r * 1.15);
    cairo_curve_to(cr, cx + r * 0.4, cy + r * 1.6, cx - r * 0.5, cy + r * 2.0, cx + r * 0.3, cy + r * 2.6);
    stroke(cr, hex(0x757575), 3);
    ellipse(cr, cx, cy, r * 0.9, r * 1.1);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.5, lighter(c, 0.5), c, true);
    stroke(cr, darker(c, 0.45), 3);
    cairo_new_path(cr);
    // The tip of the knot at 1.08 r lies just inside the body's lower edge at 1.1 r, so no gap
    // shows between them.
    cairo_move_to(cr, cx - r * 0.12, cy + r * 1.22);
    cairo_line_to(cr, cx + r * 0.12, cy + r * 1.22);
    cairo_line_to(cr, cx, cy + r * 1.08);
    cairo_close_path(cr);
    fill(cr, darker(c, 0.2));
    ellipse(cr, cx - r * 0.35, cy - r * 0.45, r * 0.16, r * 0.26);
    fill(cr, hex(0xffffff, 0.7));
}

// Draws a blue number box inset by 4 on each side, which leaves room for the 4 wide outline and a
// little space between neighbours. An empty text leaves the box blank, as the Color_box1.png piece
// needs.
void numberBox(cairo_t* cr, double x, double y, double w, double h, const std::string& text) {
    roundRect(cr, x + 4, y + 4, w - 8, h - 8, w * 0.18);
    fillVertical(cr, hex(0x4fc3f7), hex(0x0277bd), y, y + h, true);
    stroke(cr, hex(0x01579b), 4);
    // A pale band across the upper part serves as the gloss. It is painted before the text so that
    // it does not veil the number.
    roundRect(cr, x + 12, y + 10, w - 24, h * 0.3, w * 0.12);
    fill(cr, hex(0xffffff, 0.35));
    if (!text.empty()) {
        TextStyle t{.size = h * 0.55, .fill = hex(0xffffff), .outline = hex(0x01579b), .outlineWidth = 3};
        drawText(cr, text, x + w / 2, y + h / 2, t);
    }
}

// Draws frame and rider from the axles at (wx1, wy) and (wx2, wy), without the wheels. Offsets and
// line widths are fixed, so a caller that wants another size must scale the context. In
// char_ani_1.png the axles are at x 64 and 143, y 240, which is 36 left, 43 right and 90 below the
// image centre (100, 150). From the rider's place (263, 420), with y upwards, that gives 227, 306
// and 330.
void bicycleRider(cairo_t* cr, double wx1, double wx2, double wy, double wheelR) {
    Colour frame = hex(0xe91e63);
    // The closed frame runs from the rear axle to a point midway between the axles, up to the
    // front of the frame and back to the saddle. The fork to the front axle is a second sub-path,
    // stroked together with it.
    cairo_move_to(cr, wx1, wy);
    cairo_line_to(cr, (wx1 + wx2) / 2, wy);
    cairo_line_to(cr, wx2 - 10, wy - 70);
    cairo_line_to(cr, wx1 + 20, wy - 62);
    cairo_close_path(cr);
    cairo_move_to(cr, wx2 - 10, wy - 70);
    cairo_line_to(cr, wx2, wy);
    stroke(cr, frame, 9);
    cairo_move_to(cr, wx2 - 10, wy - 70);
    cairo_line_to(cr, wx2 - 20, wy - 95);
    stroke(cr, hex(0x455a64), 7);
    (void)wheelR;
    const Look& look = characterLook(1);
    // Leg, body, arm and head of the girl on the saddle.
    cairo_move_to(cr, wx1 + 40, wy - 70);
    cairo_line_to(cr, (wx1 + wx2) / 2 + 8, wy - 10);
    stroke(cr, look.skin, 14);
    // The body is painted after the leg and covers its upper end. The arm comes later still, so it
    // lies over the body and ends at (wx2 - 20, wy - 95), the end of the handlebar.
    roundRect(cr, wx1 + 12, wy - 150, 56, 86, 24);
    fillOutlined(cr, look.outfit, 3, darker(look.outfit, 0.45));
    cairo_move_to(cr, wx1 + 55, wy - 130);
    cairo_line_to(cr, wx2 - 20, wy - 95);
    stroke(cr, look.skin, 12);
    // The save and restore pair keeps the shift and the 0.2 scale to the head alone.
    cairo_save(cr);
    cairo_translate(cr, wx1 + 45, wy - 185);
    cairo_scale(cr, 0.2, 0.2);
    girlFront(cr, look, Style::SidePonytail, 1, false);
    cairo_restore(cr);
}

// Paints the small scene for one game into a window of w x h whose corner is the current origin.
// It does not clip, so the fractions used here are what keep the scene inside the window. The tile
// and the help card call it with different proportions, so check both after a change.
void gamePicture(cairo_t* cr, Game g, double w, double h) {
    double cx = w / 2, cy = h / 2;
    switch (g) {
        case Game::BooSlide:
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    // Cells repeat every 0.24 of the window and are 0.22 large, which leaves gaps
                    // of 0.02.
                    roundRect(cr, cx - w * 0.36 + j * w * 0.24, cy - h * 0.36 + i * h * 0.24, w * 0.22,
                              h * 0.22, 8);
                    fill(cr, hex(0xb39ddb, 0.7));
                }
            ghost(cr, cx - w * 0.12, cy + h * 0.12, w * 0.3);
            star(cr, cx + w * 0.24, cy - h * 0.24, w * 0.1, w * 0.045, 5);
            fill(cr, hex(0xffd23f));
            break;
        case Game::Matching: {
            const uint32_t colours[2] = {0xff3030, 0x30d040};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 5; ++j) {
                    roundRect(cr, cx - w * 0.4 + j * w * 0.16, cy - h * 0.25 + i * h * 0.15, w * 0.15,
                              h * 0.14, 6);
                    // For the remainder by 2 the index comes down to i + j + i * j, which is even
                    // only when row and column are both even. So row 2, column 2 gives 6 + 14 + 4
                    // = 24 and red, while row 1, column 1 gives 3 + 7 + 1 = 11 and green. In all,
                    // 6 of the 20 boxes are red.
                    fillOutlined(cr, hex(colours[(i * 3 + j * 7 + i * j) % 2]), 2, hex(0x333333));
                }
            break;
        }
        case Game::Bicycle: {
            cairo_rectangle(cr, 0, cy + h * 0.3, w, h * 0.08);
            fill(cr, hex(0x8d6e63));
            // The rider image's own layout (wheels at y 205, 35 wide, her hair's top near y -25),
            // shrunk so that her head stays inside the picture's window.
            double s = h * 0.6 / 230;
            // The shift puts the layout's y 240 on the upper edge of the road and its x 103,
            // midway between the wheels, on the centre. With h = 230 the scale is 0.6 and the road
            // starts at 184, so the origin moves to y 40: the wheels reach 40 + 238 * 0.6 = 182.8
            // and the hair top is at 25.
            cairo_save(cr);
            cairo_translate(cr, cx - 103 * s, cy + h * 0.3 - 240 * s);
            cairo_scale(cr, s, s);
            // The wheels are painted here because bicycleRider leaves them out. Their centres must
            // equal the axles passed to it below.
            for (double x : {64.0, 143.0}) {
                ellipse(cr, x, 205, 33, 33);
                stroke(cr, hex(0x333333), 8);
            }
            bicycleRider(cr, 64, 143, 205, 35);
            cairo_restore(cr);
            break;
        }
        case Game::Balloons:
            balloonShape(cr, cx - w * 0.2, cy - h * 0.15, w * 0.11, hex(0xff5252));
            balloonShape(cr, cx + w * 0.05, cy - h * 0.25, w * 0.1, hex(0x40c4ff));
            balloonShape(cr, cx + w * 0.27, cy - h * 0.08, w * 0.1, hex(0xffeb3b));
            cairo_move_to(cr, cx - w * 0.35, cy + h * 0.35);
            cairo_line_to(cr, cx - w * 0.05, cy + h * 0.05);
            stroke(cr, hex(0x6d4c41), 6);
            arrowHead(cr, cx - w * 0.02, cy + h * 0.02, -M_PI / 4, 22, 20);
            fill(cr, hex(0x9e9e9e));
            break;
        case Game::SumOn:
            // Three boxes of 0.26 and two gaps of 0.03 make 0.84 of the width, so the row runs
            // evenly from -0.42 to +0.42 around the centre.
            numberBox(cr, cx - w * 0.42, cy - h * 0.18, w * 0.26, h * 0.32, "3");
            numberBox(cr, cx - w * 0.13, cy - h * 0.18, w * 0.26, h * 0.32, "4");
            numberBox(cr, cx + w * 0.16, cy - h * 0.18, w * 0.26, h * 0.32, "7");
            {
                TextStyle t{
                    .size = h * 0.14, .fill = hex(0xff4081), .outline = hex(0xffffff), .outlineWidth = 3};
                drawText(cr, "3 + 4 = 7", cx, cy + h * 0.28, t);
            }
            break;
        case Game::Jelly:
            jelly(cr, cx - w * 0.2, cy - h * 0.15, w * 0.3, hex(0x66bb6a), 1);
            jelly(cr, cx + w * 0.2, cy - h * 0.22, w * 0.26, hex(0xff7043), 2);
            ellipse(cr, cx, cy + h * 0.08, w * 0.04, w * 0.04);
            fill(cr, hex(0x40c4ff));
            roundRect(cr, cx - 10, cy + h * 0.15, 20, h * 0.22, 8);
            fill(cr, hex(0x546e7a));
            break;
    }
}

// Ties a game to its two images. The tile and hint strings become the output file names exactly as
// spelled here, while label only goes into the description written to the manifest.
struct GameInfo {
    Game game;
    const char* tile;
    const char* hint;
    const char* label;
    uint32_t colour;
};

// The table must have static lifetime, because the lambdas in registerChooserAndHints keep
// references to its entries and run long after that function has returned.
const GameInfo kGames[6] = {
    {Game::BooSlide, "MiniGameLevel_boo_slide.png", "Hint_BooSlide.png", "Boo Slide", 0x7e57c2},
    {Game::Matching, "MiniGameLevel_Matching.png", "Hint_Matching.png", "Matching", 0x43a047},
    {Game::Bicycle, "MiniGameLevel_cycle.png", "Hint_Bycicle.png", "Bicycle", 0xff7043},
    {Game::Balloons, "MiniGameLevel_shoot-balloon.png", "Hint_BaloonHit.png", "Balloons", 0xe53935},
    {Game::SumOn, "MiniGameLevel_sumon].png", "Hint_Sumon.png", "Sum On", 0x1e88e5},
    {Game::Jelly, "MiniGameLevel_shoot-jelly.png", "Hint_ShootTheJellys.png", "Shoot the Jelly", 0x00897b},
};

// Paints a vertical gradient with six clouds. Their places come from a generator seeded by the
// given text, so a backdrop keeps its clouds from one run to the next, and another text gives
// another layout. Callers paint ground and scenery afterwards, which may cover the lower clouds.
void sky(cairo_t* cr, int w, int h, Colour top, Colour bottom, const std::string& seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, top, bottom, 0, h);
    Random rnd(seedOf(seed));
    for (int i = 0; i < 6; ++i) {
        // Two numbers are drawn per cloud, x before y. Adding, dropping or swapping a draw moves
        // the later clouds too. For a height of 1024, y lies between 60 and about 614.
        double x = rnd.range(0, w), y = rnd.range(60, h * 0.6);
        ellipse(cr, x, y, 70, 26);
        ellipse(cr, x + 40, y - 12, 46, 28);
        fill(cr, hex(0xffffff, 0.75));
    }
}

// Adds a tile and a help card for each table entry, both built around gamePicture.
void registerChooserAndHints(Registry& r) {
    for (const GameInfo& g : kGames) {
        // No words on the tile: the picture alone says which game it is, in every language.
        r.add(g.tile, 270, 240, std::string("chooser tile: ") + g.label, [&g](cairo_t* cr, int w, int h) {
            glossyButton(cr, w, h, hex(g.colour), ButtonShape::Rounded);
            // The white window and the picture share the corner (24, 22) and the size w - 48 by h
            // - 62, here 222 x 178. Change both together, or the picture slides off its window.
            roundRect(cr, 24, 22, w - 48, h - 62, 20);
            fill(cr, hex(0xffffff, 0.9));
            cairo_save(cr);
            cairo_translate(cr, 24, 22);
            gamePicture(cr, g.game, w - 48, h - 62);
            cairo_restore(cr);
        });
        r.add(g.hint, 520, 560, std::string("help card: how to play ") + g.label,
              [&g](cairo_t* cr, int w, int h) {
                  roundRect(cr, 8, 8, w - 16, h - 16, 40);
                  fillOutlined(cr, hex(0xfffde7), 8, hex(g.colour));
                  cairo_save(cr);
                  cairo_translate(cr, 40, 60);
                  // The picture gets 440 x 347 on the card, so it ends near y 407 and leaves the
                  // lower part for the gesture.
                  gamePicture(cr, g.game, w - 80, h * 0.62);
                  cairo_restore(cr);
                  // A finger shows the gesture: swipe for Boo Slide, tap for the others.
                  double hx = w * 0.62, hy = h * 0.78;
                  if (g.game == Game::BooSlide) {
                      cairo_move_to(cr, w * 0.25, hy);
                      cairo_line_to(cr, w * 0.7, hy);
                      stroke(cr, hex(0xff4081), 10);
                      arrowHead(cr, w * 0.8, hy, 0, 36, 36);
                      fill(cr, hex(0xff4081));
                  } else {
                      // The two rings have radii 18 and 36 and are centred at hy - 40, the height
                      // of the fingertip.
                      for (int i = 1; i <= 2; ++i) {
                          ellipse(cr, hx, hy - 40, 18.0 * i, 18.0 * i);
                          stroke(cr, hex(0xff4081), 5);
                      }
                  }
                  // The hand is painted after the gesture so that it lies on top, and the finger
                  // after the palm so that it hides the outline where they meet.
                  ellipse(cr, hx + 30, hy + 30, 30, 40);
                  fillOutlined(cr, hex(0xffd7b5), 4, hex(0x8d5b3c));
                  roundRect(cr, hx - 6, hy - 40, 22, 70, 11);
                  fillOutlined(cr, hex(0xffd7b5), 4, hex(0x8d5b3c));
              });
    }
}

// Adds the Matching backdrop and box and the Boo Slide board, player and pieces.
void registerMatchingAndSlide(Registry& r) {
    r.add("Boo_Sky.png", 768, 1024, "Matching: sky with a glass box for the pile",
          [](cairo_t* cr, int w, int h) {
              sky(cr, w, h, hex(0x81d4fa), hex(0xe1f5fe), "matching");
              cairo_rectangle(cr, 0, 1024 - 200, w, 200);
              fill(cr, hex(0x8bc34a));
              // The glass stands on the grass, whose upper edge is at 1024 - 200 = 824. It spans x
              // from 20 to 747, so its right side agrees with the w - 21 used by the outline
              // below.
              cairo_rectangle(cr, 20, 56, w - 41, 1024 - 200 - 56);
              fill(cr, hex(0xffffff, 0.25));
              // The path goes down, across and up again and is left unclosed, so the box stays
              // open at the top.
              cairo_move_to(cr, 20, 56);
              cairo_line_to(cr, 20, 1024 - 200);
              cairo_line_to(cr, w - 21, 1024 - 200);
              cairo_line_to(cr, w - 21, 56);
              stroke(cr, hex(0x5d4037), 8);
          });
    r.add("collecting chart.png", 86, 72, "Matching box (white, tinted red or green by the game)",
          [](cairo_t* cr, int w, int h) {
              roundRect(cr, 2, 2, w - 4, h - 4, 14);
              fillVertical(cr, hex(0xffffff), hex(0xcfcfcf), 2, h - 2, true);
              stroke(cr, hex(0x555555), 3);
              roundRect(cr, 10, 8, w - 20, h * 0.3, 8);
              fill(cr, hex(0xffffff, 0.8));
              star(cr, w / 2.0, h * 0.6, 14, 6, 5);
              fill(cr, hex(0xffffff));
          });
    r.add("Boo_BG_slide.png", 768, 1024, "Boo Slide: night garden", [](cairo_t* cr, int w, int h) {
        sky(cr, w, h, hex(0x4527a0), hex(0xb39ddb), "boo");
        // The stars are spread by remainders instead of the random generator, so they stay the
        // same on each run. For i = 8 the place is (776 % 768, 488) = (8, 488), and the size is 6
        // + 2 * 3 = 12.
        for (int i = 0; i < 30; ++i)
            sparkle(cr, (i * 97) % w, (i * 61) % 500, 6 + i % 3 * 3, hex(0xffffff, 0.8));
    });
    // The board is drawn at (384, 552) with vertical scale 0.97; its cells line up with the grid
    // (98 + 115 c, 840 - 112 r).
    r.add("Boo_BG_slide_box.png", 720, 924, "Boo Slide board: 6 x 7 cells", [](cairo_t* cr, int w, int h) {
        roundRect(cr, 4, 4, w - 8, h - 8, 40);
        fillOutlined(cr, hex(0x7e57c2, 0.85), 8, hex(0xffffff));
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 6; ++col) {
                // Turns a grid place into image pixels. The board's place (384, 552) maps to the
                // image centre, y is flipped because the grid counts upwards, and dividing by 0.97
                // cancels the later squeeze. Row 0, column 0 lies at (98, 840) on the grid, which
                // gives x = 74 and y = 462 - 288 / 0.97, about 165.
                double x = 98 + 115 * col - 384 + w / 2.0;
                double y = h / 2.0 - (840 - 112 * row - 552) / 0.97;
                // The cell is 106 wide and 106 / 0.97 high, so it becomes square once the board is
                // drawn at 0.97. With a column step of 115 this leaves 9 between neighbours.
                roundRect(cr, x - 53, y - 53 / 0.97 * 0.97 - 2, 106, 106 / 0.97, 16);
                fill(cr, (row + col) % 2 ? hex(0xd1c4e9) : hex(0xede7f6));
            }
    });
    r.add("collecting chart copy.png", 100, 100, "Boo Slide player: a friendly ghost",
          [](cairo_t* cr, int w, int h) { ghost(cr, w / 2.0, h / 2.0 + 4, w * 0.95); });
    // Corner pieces: walls on the two closed sides.
    const char* open[4] = {"top and left", "bottom and left", "top and right", "bottom and right"};
    for (int t = 1; t <= 4; ++t) {
        // Each piece has one wall across and one upright: bottom or top, and right or left. Piece
        // 2 gets the top and right walls, so it is open at the bottom and left, as its text in
        // open says. The two must be changed together.
        bool wallBottom = t == 1 || t == 3, wallRight = t == 1 || t == 2;
        r.add("Boo_Stop_" + std::to_string(t) + ".png", 115, 112,
              std::string("Boo Slide corner stop, open ") + open[t - 1],
              [wallBottom, wallRight](cairo_t* cr, int w, int h) {
                  roundRect(cr, 4, 4, w - 8, h - 8, 16);
                  fill(cr, hex(0xfff59d, 0.6));
                  Colour c = hex(0x8d6e63);
                  double tkn = 24;
                  // A wall is 24 thick and sits 4 from the edge, so the bottom wall starts at 112
                  // - 4 - 24 = 84 and the top one at 4.
                  roundRect(cr, 4, wallBottom ? h - 4 - tkn : 4, w - 8, tkn, 10);
                  fillOutlined(cr, c, 3, darker(c, 0.4));
                  roundRect(cr, wallRight ? w - 4 - tkn : 4, 4, tkn, h - 8, 10);
                  fillOutlined(cr, c, 3, darker(c, 0.4));
              });
    }
    r.add("Boo_Stop_Drum.png", 115, 112, "Boo Slide drum: a stop closed on every side",
          [](cairo_t* cr, int w, int h) {
              // Painted from back to front: the lower rim, the side over its upper half, then the
              // skin over the side's top edge.
              ellipse(cr, w / 2.0, h * 0.7, w * 0.4, h * 0.16);
              fill(cr, hex(0xc62828));
              cairo_rectangle(cr, w * 0.1, h * 0.3, w * 0.8, h * 0.4);
              fillVertical(cr, hex(0xef5350), hex(0xc62828), h * 0.3, h * 0.7);
              ellipse(cr, w / 2.0, h * 0.3, w * 0.4, h * 0.16);
              fillOutlined(cr, hex(0xffecb3), 4, hex(0x8d6e63));
              for (int i = 0; i < 4; ++i) {
                  cairo_move_to(cr, w * (0.14 + i * 0.22), h * 0.38);
                  cairo_line_to(cr, w * (0.25 + i * 0.22), h * 0.62);
              }
              stroke(cr, hex(0xffd54f), 4);
          });
    r.add("Boo_Star_1.png", 80, 80, "Boo Slide star to collect", [](cairo_t* cr, int w, int h) {
        star(cr, w / 2.0, h / 2.0 + 3, w * 0.46, w * 0.2, 5);
        fillOutlined(cr, hex(0xffd23f), 4, hex(0xb07800));
    });
}

// Adds the Sum On backdrop, box and target plate, then the Bicycle park, rider, wheel, buttons,
// hurdles and bonuses.
void registerSumOnAndBicycle(Registry& r) {
    r.add("sumon_minigame_bg.png", 768, 1024, "Sum On: classroom board", [](cairo_t* cr, int w, int h) {
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, hex(0xfff3e0), hex(0xffcc80), 0, h);
        roundRect(cr, 60, 270, w - 120, 620, 30);
        fillOutlined(cr, hex(0x2e7d32), 16, hex(0x8d6e63));
        TextStyle t{.size = 60, .fill = hex(0xffffff, 0.25)};
        drawText(cr, "1 + 2 = 3", w / 2.0, 420, t);
        drawText(cr, "5 + 4 = 9", w / 2.0, 700, t);
        (void)h;
    });
    r.add("Color_box1.png", 134, 128, "Sum On number box (its size is the board pitch)",
          [](cairo_t* cr, int w, int h) { numberBox(cr, 0, 0, w, h, ""); });
    // 100 high: centred at design y 851 it stays below the top bar (its plates end at 904).
    r.add("sumon_target.png", 420, 100, "Sum On target plate: bullseye, number goes right of centre",
          [](cairo_t* cr, int w, int h) {
              // With the plate's centre at 851, its half height of 50 puts the upper edge at 901,
              // 3 short of the plates that end at 904.
              roundRect(cr, 6, 6, w - 12, h - 12, 34);
              fillVertical(cr, hex(0xff80ab), hex(0xc2185b), 6, h - 6, true);
              stroke(cr, hex(0xffffff), 6);
              // The discs go from large to small, radius 36, 24 and 12, because each covers the
              // middle of the one before. In the other order only the largest would show.
              for (int i = 3; i >= 1; --i) {
                  ellipse(cr, 80, h / 2.0, 12.0 * i, 12.0 * i);
                  fill(cr, i % 2 ? hex(0xffffff) : hex(0xe53935));
              }
              // The dark field for the number spans x from 180 to 340, so its middle at 260 lies
              // 50 right of the plate's centre at 210.
              roundRect(cr, 180, 26, 160, h - 52, 24);
              fill(cr, hex(0x000000, 0.2));
          });
    // Four tiles of this image, every second one mirrored, scroll by; scaled 1.2 and centred on
    // design y 512, so the road lines fall under the three lanes (wheels at 295, 435 and 575).
    r.add("Bicycle_bg.png", 768, 1024, "Bicycle: park with three lanes", [](cairo_t* cr, int w, int h) {
        sky(cr, w, h, hex(0x81d4fa), hex(0xc8e6c9), "bike");
        cairo_rectangle(cr, 0, 380, w, h - 380);
        fill(cr, hex(0x9ccc65));
        // The heights come from the lanes through 512 + (512 - groundY) * 1.2. That gives 575 for
        // 459.5, 435.2 for 576 and about 295 for 692.8. If a lane, the scale or the centre
        // changes, these must be worked out again.
        for (double groundY : {459.5, 576.0, 692.8}) {
            cairo_rectangle(cr, 0, groundY - 70, w, 82);
            fill(cr, hex(0xbcaaa4));
            cairo_rectangle(cr, 0, groundY, w, 12);
            fill(cr, hex(0x6d4c41));
            // The last dash starts at 740 and is cut by the edge at 768. As every second tile is
            // mirrored, the remaining 28 pixels meet their own mirror image, so the marking joins
            // up at the seam.
            for (int x = 20; x < w; x += 120) {
                cairo_rectangle(cr, x, groundY - 34, 50, 6);
                fill(cr, hex(0xffffff, 0.8));
            }
        }
        for (int i = 0; i < 5; ++i) {
            double x = 80 + i * 160;
            // The trunks end at y 390, just below the start of the grass at 380, so the trees
            // stand on the ground. The crown is painted afterwards to hide the top of the trunk.
            cairo_rectangle(cr, x - 10, 300, 20, 90);
            fill(cr, hex(0x795548));
            ellipse(cr, x, 280, 60, 55);
            fill(cr, hex(0x43a047));
        }
    });
    // Centred on the rider's place (263, 420), the frame reaches the wheels at (227, 330) and (306, 330).
    r.add("char_ani_1.png", 200, 300, "Bicycle rider: girl on a bike frame (wheels are separate)",
          [](cairo_t* cr, int, int) { bicycleRider(cr, 64, 143, 240, 35); });
    r.add("tyre.png", 76, 76, "bicycle wheel with spokes", [](cairo_t* cr, int w, int h) {
        // The rim's radius is 33 and its line is 9 wide, so it reaches 37.5 and just fits the half
        // width of 38.
        ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 5, h / 2.0 - 5);
        stroke(cr, hex(0x263238), 9);
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            cairo_move_to(cr, w / 2.0, h / 2.0);
            cairo_line_to(cr, w / 2.0 + std::cos(a) * 30, h / 2.0 + std::sin(a) * 30);
        }
        stroke(cr, hex(0xb0bec5), 3);
        ellipse(cr, w / 2.0, h / 2.0, 6, 6);
        fill(cr, hex(0xe91e63));
    });
    for (bool up : {true, false}) {
        r.add(up ? "L10_Up.png" : "L10_Down.png", 150, 130, up ? "lane up button" : "lane down button",
              [up](cairo_t* cr, int w, int h) {
                  glossyButton(cr, w, h, hex(up ? 0x43c94e : 0x29b6f6), ButtonShape::Rounded);
                  cairo_save(cr);
                  cairo_translate(cr, w / 2.0, h / 2.0);
                  // The arrow icon points right. With y downwards a negative quarter turn makes it
                  // point up and a positive one down.
                  cairo_rotate(cr, up ? -M_PI / 2 : M_PI / 2);
                  iconArrowRight(cr, h * 0.6, hex(0xffffff));
                  cairo_restore(cr);
              });
    }
    const uint32_t hurdleColours[4] = {0xff5252, 0xffb300, 0x7e57c2, 0x26a69a};
    for (int n = 1; n <= 4; ++n) {
        Colour c = hex(hurdleColours[n - 1]);
        r.add("L10_Hurdle_" + std::to_string(n) + ".png", 110, 110, "Bicycle hurdle " + std::to_string(n),
              [c, n](cairo_t* cr, int w, int h) {
                  for (double x : {18.0, w - 18.0}) {
                      roundRect(cr, x - 6, 20, 12, h - 24, 5);
                      fillOutlined(cr, hex(0xeeeeee), 2, hex(0x616161));
                  }
                  // Odd hurdles have two bars and even ones three, at y 24, 50 and 76. The middle
                  // bar is white and the others take the hurdle's colour, which the lambda copies
                  // because c ends with the loop step.
                  for (int bar = 0; bar < (n % 2 ? 2 : 3); ++bar) {
                      double y = 24 + bar * 26;
                      roundRect(cr, 8, y, w - 16, 18, 8);
                      fillOutlined(cr, bar % 2 ? hex(0xffffff) : c, 2.5, darker(c, 0.5));
                  }
              });
    }
    r.add("L10_Watch.png", 80, 80, "Bicycle bonus watch (+3 seconds)", [](cairo_t* cr, int w, int h) {
        roundRect(cr, w / 2.0 - 12, 2, 24, h - 4, 8);
        fill(cr, hex(0x8e24aa));
        ellipse(cr, w / 2.0, h / 2.0, 28, 28);
        fillOutlined(cr, hex(0xffffff), 6, hex(0xffb300));
        cairo_move_to(cr, w / 2.0, h / 2.0);
        cairo_line_to(cr, w / 2.0, h / 2.0 - 16);
        // The pen goes back to the centre so that the second hand starts there and not at the tip
        // of the first.
        cairo_move_to(cr, w / 2.0, h / 2.0);
        cairo_line_to(cr, w / 2.0 + 12, h / 2.0 + 4);
        stroke(cr, hex(0x333333), 4);
    });
    r.add("L10_aRROW.png", 110, 80, "Bicycle speed boost arrows", [](cairo_t* cr, int w, int h) {
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, 14 + i * 40, 12);
            cairo_line_to(cr, 50 + i * 40, h / 2.0);
            cairo_line_to(cr, 14 + i * 40, h - 12);
            stroke(cr, hex(0xffffff), 22);
            stroke(cr, hex(0xff6d00), 14);
        }
        (void)w;
    });
}

// Adds the pieces of the two shooting games. Bow, string and arrow are drawn already turned to one
// resting aim.
void registerShooters(Registry& r) {
    r.add("Baloon_bg.png", 768, 1024, "Balloon shooter: sunny hills", [](cairo_t* cr, int w, int h) {
        sky(cr, w, h, hex(0x4fc3f7), hex(0xfff9c4), "balloons");
        ellipse(cr, 200, h, 420, 200);
        ellipse(cr, 640, h, 380, 160);
        fill(cr, hex(0x7cb342));
    });
    const double dir = -25 * M_PI / 180;  // the resting arrow points up and to the right
    // u is the unit vector along the aim, about (0.91, -0.42), and p is the one across it, about
    // (0.42, 0.91). The three images below take their points from both, so a new angle in dir
    // turns them together. The lambdas copy these values since they run after the function ends.
    const double ux = std::cos(dir), uy = std::sin(dir), px = -uy, py = ux;
    r.add("Baloon_bow-1.png", 120, 170, "bow, turned to the resting aim", [=](cairo_t* cr, int w, int h) {
        double cx = w / 2.0, cy = h / 2.0;
        // The bow's ends lie 72 along p on either side of the centre, the same distance as in the
        // string image. Change both or the string no longer spans the bow.
        cairo_move_to(cr, cx - px * 72, cy - py * 72);
        cairo_curve_to(cr, cx + ux * 60 - px * 40, cy + uy * 60 - py * 40, cx + ux * 60 + px * 40,
                       cy + uy * 60 + py * 40, cx + px * 72, cy + py * 72);
        stroke(cr, hex(0x6d4c41), 14);
        stroke(cr, hex(0xa1887f), 6);
    });
    r.add("Baloong_rop.png", 120, 170, "bow string", [=](cairo_t* cr, int w, int h) {
        double cx = w / 2.0 + 6, cy = h / 2.0;
        cairo_move_to(cr, cx - px * 72, cy - py * 72);
        cairo_line_to(cr, cx + px * 72, cy + py * 72);
        stroke(cr, hex(0xeeeeee), 3);
    });
    r.add("Arroow.png", 180, 110, "arrow, pointing up and to the right like the resting aim",
          [=](cairo_t* cr, int w, int h) {
              double cx = w / 2.0, cy = h / 2.0;
              cairo_move_to(cr, cx - ux * 78, cy - uy * 78);
              cairo_line_to(cr, cx + ux * 60, cy + uy * 60);
              stroke(cr, hex(0x8d6e63), 7);
              arrowHead(cr, cx + ux * 88, cy + uy * 88, dir, 32, 24);
              fill(cr, hex(0x90a4ae));
              // Two pairs of feathers sit 70 and 56 behind the centre. Each barb goes 14 back and
              // 14 sideways, so it slants at 45 degrees to the shaft whatever the aim.
              for (int i = 0; i < 2; ++i) {
                  double bx = cx - ux * (70 - i * 14), by = cy - uy * (70 - i * 14);
                  cairo_move_to(cr, bx, by);
                  cairo_line_to(cr, bx - ux * 14 + px * 14, by - uy * 14 + py * 14);
                  cairo_move_to(cr, bx, by);
                  cairo_line_to(cr, bx - ux * 14 - px * 14, by - uy * 14 - py * 14);
              }
              stroke(cr, hex(0xff4081), 5);
          });
    // The hit box sits 40 grid units left of and above the balloon's centre, so the round part of
    // the balloon is drawn there too.
    const uint32_t balloonColours[3] = {0xff5252, 0x40c4ff, 0xffeb3b};
    // The image centre is (100, 120), so a balloon at (60, 80) has the offset of 40 both ways.
    // With r = 52 it reaches from about y 23 to 215, string included, and so fits the height of
    // 240. Moving or enlarging it needs both checks.
    for (int n = 1; n <= 3; ++n) {
        Colour c = hex(balloonColours[n - 1]);
        r.add("balloon" + std::to_string(n) + ".png", 200, 240, "balloon " + std::to_string(n),
              [c](cairo_t* cr, int, int) { balloonShape(cr, 60, 80, 52, c); });
    }
    r.add("minigames_InterSect.png", 20, 20, "small hidden hit marker (shots, muzzle, aim)",
          [](cairo_t* cr, int w, int h) {
              cairo_rectangle(cr, 1, 1, w - 2, h - 2);
              fillOutlined(cr, hex(0xff00ff, 0.3), 2, hex(0xff00ff, 0.7));
          });
    r.add("minigames_InterSect57.png", 120, 120, "hidden balloon hit box", [](cairo_t* cr, int w, int h) {
        cairo_rectangle(cr, 2, 2, w - 4, h - 4);
        fillOutlined(cr, hex(0xff00ff, 0.2), 3, hex(0xff00ff, 0.6));
    });
    r.add("shootjelly_bg.png", 768, 1024, "Shoot the Jelly: candy land, fail line near the bottom",
          [](cairo_t* cr, int w, int h) {
              sky(cr, w, h, hex(0xf8bbd0), hex(0xfce4ec), "jelly");
              // The ground starts at 1024 - 350 = 674, and the white dashes below run from 668 to
              // 680, across that edge.
              cairo_rectangle(cr, 0, 1024 - 350, w, 350);
              fillVertical(cr, hex(0xce93d8), hex(0x8e24aa), 1024 - 350, h);
              for (int x = 0; x < w; x += 48) {
                  cairo_rectangle(cr, x, 1024 - 356, 24, 12);
                  fill(cr, hex(0xffffff));
              }
          });
    // The look has the same index as the one in bicycleRider, so both games show the same girl.
    // The lambdas below keep a reference to it and run after this function has returned, so the
    // object behind characterLook must live that long.
    const Look& look = characterLook(1);
    r.add("shootjelly_cloth.png", 230, 150, "jelly shooter from above: shoulders",
          [&look](cairo_t* cr, int w, int h) {
              ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 10);
              fillVertical(cr, lighter(look.outfit, 0.2), darker(look.outfit, 0.2), 0, h, true);
              stroke(cr, darker(look.outfit, 0.45), 4);
          });
    r.add("shootjelly_hair.png", 130, 130, "jelly shooter from above: head with a ponytail",
          [&look](cairo_t* cr, int w, int h) {
              // The ponytail is painted before the head, which covers it down to y 111, so only
              // the tip down to 115 stays visible.
              ellipse(cr, w / 2.0, h / 2.0 + 20, 22, 30);
              fillOutlined(cr, look.hair, 3, darker(look.hair, 0.45));
              ellipse(cr, w / 2.0, h / 2.0 - 6, 52, 52);
              fillRadial(cr, w / 2.0 - 14, h / 2.0 - 20, 70, lighter(look.hair, 0.3), look.hair, true);
              stroke(cr, darker(look.hair, 0.45), 4);
              ellipse(cr, w / 2.0, h / 2.0 + 14, 16, 8);
              fill(cr, hex(0xff4fa0));
          });
    for (bool left : {true, false})
        r.add(left ? "shootjelly_left_hand.png" : "shootjelly_right_hand.png", 60, 60,
              left ? "jelly shooter's left hand" : "jelly shooter's right hand",
              [&look](cairo_t* cr, int w, int h) {
                  ellipse(cr, w / 2.0, h / 2.0, 22, 24);
                  fillOutlined(cr, look.skin, 3, darker(look.skin, 0.35));
              });
    r.add("shootjelly_gun.png", 60, 150, "bubble gun, muzzle at the top", [](cairo_t* cr, int w, int h) {
        roundRect(cr, w / 2.0 - 14, 6, 28, h - 40, 10);
        fillVertical(cr, hex(0x4fc3f7), hex(0x0277bd), 6, h - 34, true);
        stroke(cr, hex(0x01579b), 4);
        // The grip starts at y 100 while the barrel runs on to 116, so the two overlap and the
        // grip hides the barrel's end.
        roundRect(cr, w / 2.0 - 22, h - 50, 44, 44, 12);
        fillOutlined(cr, hex(0xffb300), 4, hex(0xa06a00));
        ellipse(cr, w / 2.0, 12, 10, 6);
        fill(cr, hex(0x01579b));
    });
    const uint32_t jellyColours[11] = {0x66bb6a, 0xff7043, 0xab47bc, 0x29b6f6, 0xffca28, 0xec407a,
                                       0x26a69a, 0x8d6e63, 0x7e57c2, 0xd4e157, 0xef5350};
    // The number also serves as the face, so the 11 colours run through the six expressions of
    // jelly. Numbers 1 and 7 share a face and differ in colour.
    for (int n = 1; n <= 11; ++n) {
        Colour c = hex(jellyColours[n - 1]);
        r.add("jellie_" + std::to_string(n) + ".png", 110, 110, "falling jelly " + std::to_string(n),
              [c, n](cairo_t* cr, int w, int h) { jelly(cr, w / 2.0, h / 2.0 + 4, w * 0.92, c, n); });
    }
    r.add("Phase2_ball.png", 40, 40, "bubble ball shot by the gun", [](cairo_t* cr, int w, int h) {
        ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
        fillRadial(cr, w * 0.35, h * 0.35, w * 0.7, hex(0xffffff), hex(0x29b6f6), true);
        stroke(cr, hex(0x0277bd), 2);
    });
}

}  // namespace

// The order of these calls does not affect the output, because writeImages sorts the recipes by
// name. Names must be unique across all register functions of the tool, since one repeated name
// ends the run before any image is painted.
void registerMiniGames(Registry& r) {
    registerChooserAndHints(r);
    registerMatchingAndSlide(r);
    registerSumOnAndBicycle(r);
    registerShooters(r);
}

}  // namespace assetgen
