// Front-end screens and popups: backgrounds, title art, buttons, reward calendar, shop, chooser,
// countdown and the mini-games' shared chrome.
#include <cmath>
#include <string>

#include "girl.h"
#include "icons.h"

namespace assetgen {

namespace {

// Fills the whole w x h surface from back to front: wall gradient, stripes, floor gradient, board
// seams, skirting. Everything above floorTop is wall and the rest is floor, so floorTop must lie
// between 0 and h.
void wallpaper(cairo_t* cr, int w, int h, Colour wall, Colour stripe, Colour floor, double floorTop) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, lighter(wall, 0.2), wall, 0, floorTop);
    // Starting at -40 puts the first 40 px stripe just off the left edge, so the first visible one
    // spans 56 to 96. On a 768 wide image the last starts at 728 and ends exactly at the right
    // edge.
    for (int x = -40; x < w; x += 96) {
        cairo_rectangle(cr, x, 0, 40, floorTop);
        fill(cr, withAlpha(stripe, 0.35));
    }
    cairo_rectangle(cr, 0, floorTop, w, h - floorTop);
    fillVertical(cr, floor, darker(floor, 0.25), floorTop, h);
    // The seams gather in one path and are stroked together after the loop. Each foot shifts left
    // by 60 and spreads away from the middle: for w = 768 the seam at x = 384 ends at 324, the one
    // at 640 ends at 656.8.
    for (int x = 0; x < w; x += 128) {
        cairo_move_to(cr, x, floorTop);
        cairo_line_to(cr, x - 60 + (x - w / 2.0) * 0.3, h);
    }
    stroke(cr, darker(floor, 0.3), 3);
    // Painted last, so it hides the seams' upper ends: it reaches 14 px up the wall and 4 px down
    // the floor.
    cairo_rectangle(cr, 0, floorTop - 14, w, 18);
    fill(cr, lighter(floor, 0.3));
}

// Scatters count sparkles with centres inside w x h and sizes between 8 and 22. The generator is
// seeded from the text, so each call site gets its pattern from its own string. h may be less than
// the image height: the room backgrounds pass 780 or 700 to keep the centres above the floor.
void scatterStars(cairo_t* cr, int w, int h, const std::string& seed, int count, Colour c) {
    Random rnd(seedOf(seed));
    for (int i = 0; i < count; ++i) sparkle(cr, rnd.range(0, w), rnd.range(0, h), rnd.range(8, 22), c);
}

// x, y, w and h describe the face alone. The shadow reaches 6 px further right and 10 px further
// down, and the 10 px rim adds 5 px all round, so the image needs a margin: a face at (10, 10)
// sized w - 20 by h - 24 puts the shadow's edges 4 px inside the image.
void panel(cairo_t* cr, double x, double y, double w, double h, Colour face, Colour rim) {
    roundRect(cr, x + 6, y + 10, w, h, 48);
    fill(cr, hex(0x000000, 0.3));
    roundRect(cr, x, y, w, h, 48);
    // The trailing true keeps the outline in place after the gradient fill, since the stroke that
    // follows draws that same path. A plain fill would consume it and leave nothing to stroke.
    fillVertical(cr, lighter(face, 0.3), face, y, y + h, true);
    stroke(cr, rim, 10);
    roundRect(cr, x + 18, y + 18, w - 36, h - 36, 34);
    stroke(cr, hex(0xffffff, 0.6), 4);
}

// (cx, cy) is the middle of the band, not of the whole shape. The tails reach 0.62 w to either
// side and 0.75 h below cy, so a ribbon needs 1.24 w of room. In a 600 x 240 title, w is 372 and
// the tails run from about 69 to 531.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Colour c) {
    // side takes the values -1 and 1, mirroring one tail about cx. Both are filled before the
    // band, which covers their inner ends: they start at 0.42 w and the band reaches 0.5 w.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * w * 0.42, cy - h * 0.2);
        cairo_line_to(cr, cx + side * w * 0.62, cy - h * 0.1);
        // This point lies further in than its two neighbours (0.55 against 0.62), which cuts the
        // notch in the tail.
        cairo_line_to(cr, cx + side * w * 0.55, cy + h * 0.35);
        cairo_line_to(cr, cx + side * w * 0.62, cy + h * 0.75);
        cairo_line_to(cr, cx + side * w * 0.42, cy + h * 0.6);
        cairo_close_path(cr);
        fill(cr, darker(c, 0.3));
    }
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.3);
    fillVertical(cr, lighter(c, 0.3), c, cy - h / 2, cy + h / 2, true);
    stroke(cr, darker(c, 0.45), 5);
}

// One title image. file is both the asset name and the seed for the cloud's wobble, so renaming an
// image can also reshape its cloud; language goes into the manifest text alone.
struct Title {
    const char* file;
    const char* family;
    const char* name;
    const char* subtitle;
    const char* language;
};

// The splash art uses kTitles[10], the mainscreen_title.png row, so inserting or removing a row
// above it changes which title the splash shows. The painters keep references to these rows, so
// the table has to stay in static storage.
const Title kTitles[] = {
    {"title_Chinise.png", "Noto Sans CJK TC", "柯爾維克", "美髮沙龍", "Chinese"},
    {"title_French.png", "Comic Neue", "Curlwick", "Salon de coiffure", "French"},
    {"title_German.png", "Comic Neue", "Curlwick", "Friseursalon", "German"},
    {"title_Spanish.png", "Comic Neue", "Curlwick", "Peluquería", "Spanish"},
    {"title_Russian.png", "Noto Sans", "Кёрлвик", "Парикмахерская", "Russian"},
    {"title_Korian.png", "Noto Sans CJK KR", "컬윅", "미용실", "Korean"},
    {"title_Japanese.png", "Noto Sans CJK JP", "カールウィック", "ヘアサロン", "Japanese"},
    {"title_Dutch.png", "Comic Neue", "Curlwick", "Kapsalon", "Dutch"},
    {"title_Arabic.png", "Noto Sans Arabic", "كيرلويك", "صالون الشعر", "Arabic"},
    {"title_Hindi.png", "Noto Sans Devanagari", "कर्लविक", "हेयर सैलून", "Hindi"},
    {"mainscreen_title.png", "Comic Neue", "Curlwick", "Hair Salon", "English (and untranslated languages)"},
};

// Text and ribbon scale with w and h, while the cloud's radii and the sparkle sizes are fixed in
// pixels. h need not be the full image height: the splash passes 300 so the title fills only the
// upper part of its 1024 rows.
void paintTitle(cairo_t* cr, int w, int h, const Title& t) {
    // A pink cloud behind the name, the name in a fat outline, the subtitle on a ribbon.
    Random rnd(seedOf(t.file));
    // Nine centres run from 70 to w - 70, 57.5 px apart for w = 600. With radii of 70 the ellipses
    // overlap, and the single fill after the loop merges them into one cloud.
    for (int i = 0; i < 9; ++i) {
        double x = 70 + i * (w - 140) / 8.0;
        ellipse(cr, x, h * 0.42 + rnd.range(-12, 12), 70, 62);
    }
    fill(cr, hex(0xffd1ec));
    // Designated initialisers have to follow the order in which TextStyle declares its members.
    // maxWidth leaves 20 px free on either side of the centred name.
    TextStyle name{.family = t.family,
                   .size = h * 0.42,
                   .fill = hex(0xff3d9a),
                   .outline = hex(0xffffff),
                   .outlineWidth = 12,
                   .maxWidth = w - 40.0};
    drawText(cr, t.name, w / 2.0, h * 0.4, name);
    // Second pass over the same text: a thin plum outline on top of the wide white one. The fill
    // gets alpha 0 so the pink from the first pass stays visible; with the passes swapped, the
    // white outline would cover the plum one.
    name.outline = hex(0x7a1f5a);
    name.outlineWidth = 4;
    name.fill = hex(0xff3d9a, 0);
    drawText(cr, t.name, w / 2.0, h * 0.4, name);
    ribbon(cr, w / 2.0, h * 0.8, w * 0.62, h * 0.24, hex(0x8f5bff));
    // 0.56 w is a little narrower than the 0.62 w band, so a long subtitle stays inside the
    // ribbon: 336 px within 372 px for a 600 px title.
    TextStyle sub{.family = t.family, .size = h * 0.13, .fill = hex(0xffffff), .maxWidth = w * 0.56};
    drawText(cr, t.subtitle, w / 2.0, h * 0.8, sub);
    sparkle(cr, 40, 40, 26, hex(0xfff27a));
    sparkle(cr, w - 46, h * 0.62, 22, hex(0xfff27a));
    sparkle(cr, w - 90, 28, 16, hex(0xffffff));
}

// One language button. The word is painted on the button and also appears in the manifest text;
// colour is a plain 0xRRGGBB number that hex() converts when painting.
struct LanguageButton {
    const char* word;
    const char* family;
    uint32_t colour;
};

// The index becomes the number in Language_0.png to Language_10.png, so reordering rows changes
// which file shows which language. The size 11 matches the i <= 10 loop in registerHome; with
// fewer rows the remaining entries would hold null words.
const LanguageButton kLanguages[11] = {
    {"中文", "Noto Sans CJK TC", 0xe53935},    {"Français", "Comic Neue", 0x3f51b5},
    {"Deutsch", "Comic Neue", 0x424242},       {"Español", "Comic Neue", 0xf9a825},
    {"Русский", "Noto Sans", 0x1e88e5},        {"한국어", "Noto Sans CJK KR", 0x00897b},
    {"日本語", "Noto Sans CJK JP", 0xd81b60},  {"Nederlands", "Comic Neue", 0xfb8c00},
    {"العربية", "Noto Sans Arabic", 0x2e7d32}, {"हिन्दी", "Noto Sans Devanagari", 0xff7043},
    {"English", "Comic Neue", 0x8e24aa},
};

// The home screen's play plate: a gold stage rim drawn above the play button, with a clear centre the
// button shows through. It is centred on the button's resting centre (design (433, 338)); its
// vertical radii are shrunk by sx / sy so the rim is round on the 320 x 480 screen, and the hole
// (57 points across the radius) leaves room for the button (50 points) and its wobble.
void playStageRim(cairo_t* cr) {
    // The design y counts up from the bottom while cairo's counts down, hence 1024 - 338 = 686.
    const double cx = 433, cy = 1024 - 338;
    // Screen points per grid unit are 0.4167 across and 0.46875 up, so squash is 0.889. The hole's
    // radii of 136 and 120.9 units both come to 56.7 points on the 320 x 480 screen.
    const double squash = (320.0 / 768) / (480.0 / 1024);
    const double outer = 186, hole = 136, bulbs = (outer + hole) / 2;
    auto ring = [&](double rx) { ellipse(cr, cx, cy, rx, rx * squash); };

    // The shadow comes first because it runs into the hole: it covers y 784.5 to 868.5, and the
    // hole reaches down to about 807.
    ellipse(cr, cx, cy + outer * squash * 0.85, outer * 1.12, 42);
    fill(cr, hex(0x000000, 0.22));
    cairo_save(cr);
    // CLEAR erases to full transparency whatever the source colour, removing the part of the
    // shadow inside the hole. The save and restore pair keeps the operator from affecting later
    // drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    ring(hole);
    cairo_fill(cr);
    cairo_restore(cr);

    // Under the even-odd rule a point inside both ellipses counts as outside, so one fill paints
    // the band between them and leaves the hole transparent. The winding rule is put back straight
    // after, before anything else is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ring(outer);
    ring(hole);
    fillRadial(cr, cx, cy - outer * 0.5, outer * 1.4, hex(0xfff6a8), hex(0xffa000));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    ring(outer);
    stroke(cr, hex(0xc66a00), 9);
    // Drawn 4 units out from the hole with a width of 8, the line covers 136 to 144 across and so
    // does not narrow the opening sideways. The white line at 147 then sits just outside it, from
    // 145 to 149.
    ring(hole + 4);
    stroke(cr, hex(0xc66a00), 8);
    ring(hole + 11);
    stroke(cr, hex(0xffffff, 0.55), 4);

    // Marquee bulbs round the rim, warm white and pink in turn.
    constexpr int kBulbs = 16;
    // Bulb centres lie midway between hole and rim, 161 units across, at steps of 22.5 degrees.
    // Only the y offset is squashed, keeping the bulbs on the oval track. kBulbs must be even for
    // the colours to alternate all the way round; an odd count would put two equal colours side by
    // side at the start.
    for (int i = 0; i < kBulbs; ++i) {
        const double a = i * 2 * M_PI / kBulbs;
        const double x = cx + std::cos(a) * bulbs, y = cy + std::sin(a) * bulbs * squash;
        const Colour glow = i % 2 ? hex(0xff7ac8) : hex(0xfffde7);
        ellipse(cr, x, y, 11, 11);
        fillRadial(cr, x - 3, y - 3, 13, hex(0xffffff), glow, true);
        stroke(cr, hex(0xb35c00), 3);
    }
}

// add and addPlaced store the lambdas, so their drawing happens later, when an image is painted.
// Painters given to add work in pixels with y down, those given to addPlaced in design units with
// y up.
void registerBackgrounds(Registry& r) {
    r.add("mainscreen_bg-ipad.png", 768, 1024,
          "home and character selection: pink salon wall, mirrors, floor", [](cairo_t* cr, int w, int h) {
              wallpaper(cr, w, h, hex(0xffa6d2), hex(0xffffff), hex(0xc98a5a), 820);
              for (int i = 0; i < 3; ++i) {
                  double x = 130 + i * 254;
                  ellipse(cr, x, 330, 90, 130);
                  fillOutlined(cr, hex(0xd8f4ff), 14, hex(0xffd54f));
                  cairo_new_path(cr);
                  cairo_move_to(cr, x - 40, 260);
                  cairo_line_to(cr, x + 10, 220);
                  stroke(cr, hex(0xffffff, 0.8), 10);
              }
              scatterStars(cr, w, 780, "home-bg", 30, hex(0xffffff, 0.8));
          });
    r.add("mainscreen_play-back.png", 768, 1024,
          "stage rim around the play button (centre and rest transparent)",
          [](cairo_t* cr, int, int) { playStageRim(cr); });
    r.add("splash_plumvex_portarit.png", 768, 1024, "splash art: game name, comb and scissors, stars",
          [](cairo_t* cr, int w, int h) {
              cairo_rectangle(cr, 0, 0, w, h);
              fillVertical(cr, hex(0x9c6bff), hex(0xff7ac8), 0, h);
              scatterStars(cr, w, h, "splash", 40, hex(0xffffff, 0.85));
              // Passing 300 as the height places the name at y 120 and the ribbon at y 240, above
              // the girl's origin at 560.
              paintTitle(cr, w, 300, kTitles[10]);
              cairo_save(cr);
              cairo_translate(cr, w / 2.0, 560);
              cairo_scale(cr, 0.9, 0.9);
              girlFront(cr, characterLook(1), Style::SidePonytail, 1, true);
              cairo_restore(cr);
          });
    r.add("Playare_BG.png", 768, 1024, "spa and styling room: mint wall, wooden floor",
          [](cairo_t* cr, int w, int h) {
              wallpaper(cr, w, h, hex(0xa8ecd9), hex(0xffffff), hex(0xd9a066), 760);
              scatterStars(cr, w, 700, "room", 16, hex(0xffffff, 0.6));
          });
    r.add("Default.png", 768, 1024, "portrait fallback: a framed girl in the salon",
          [](cairo_t* cr, int w, int h) {
              wallpaper(cr, w, h, hex(0xa8ecd9), hex(0xffffff), hex(0xd9a066), 760);
              roundRect(cr, 134, 150, 500, 620, 40);
              fillOutlined(cr, hex(0xfff8e1), 22, hex(0xffb74d));
              cairo_save(cr);
              roundRect(cr, 150, 166, 468, 588, 30);
              // The clip lies 16 px inside the frame, beyond the 11 px that its 22 px outline
              // reaches inwards, so the girl cannot paint over that outline. The restore below
              // lifts the clip again.
              cairo_clip(cr);
              cairo_translate(cr, 384, 420);
              girlFront(cr, characterLook(1), Style::Loose, 1, true);
              cairo_restore(cr);
          });
    r.add("Portrait_background.png", 768, 1024, "paint and sticker panel: a white card over a soft dim",
          [](cairo_t* cr, int w, int h) {
              source(cr, hex(0x3a1a4a, 0.35));
              cairo_paint(cr);
              panel(cr, 50, 110, w - 100, 800, hex(0xfff3fb), hex(0xff8ac5));
              ribbon(cr, w / 2.0, 184, 420, 70, hex(0xff6fae));
              roundRect(cr, 170, 1024 - 250, 430, 100, 40);
              fill(cr, hex(0xffe3f2));
              (void)h;
          });
    addDimmer(r, "SemiBackground.png", hex(0x000000, 0.5), "countdown touch shield (half black)");
    // The chooser and the mini-games shrink their layer to 0.85; these dimmers still cover the window.
    constexpr int kShrunkLayerWidth = 912, kShrunkLayerHeight = 1216;
    // Shrunk to 0.85, 912 x 1216 becomes 775.2 x 1033.6, just over the 768 x 1024 grid.
    addDimmer(r, "shop_Black_BG.png", hex(0x000000, 0.6), "popup dimmer (black, 60%)", kShrunkLayerWidth,
              kShrunkLayerHeight);
    addDimmer(r, "Complete_PopupBg.png", hex(0x1a0030, 0.55), "reward popup dimmer");
    addDimmer(r, "Pausegame_Bg.png", hex(0x20003a, 0.55), "pause, game over and help card backdrop",
              kShrunkLayerWidth, kShrunkLayerHeight);

    // Room pieces placed by the spa and styling scenes.
    r.addPlaced("Bg_Window_Shadow.png", {38, 791}, {0.5, 0.5}, {-122, 611, 198, 971}, "window shadow",
                [](cairo_t* cr) {
                    // y grows upwards here, so the rectangle's y of 611 is its lower edge and it
                    // extends up to 961.
                    roundRect(cr, -112, 611, 300, 350, 30);
                    fill(cr, hex(0x000000, 0.18));
                });
    r.addPlaced("Bg_Window.png", {-8, 796}, {0.5, 0.5}, {-160, 616, 144, 976}, "window with sky and clouds",
                [](cairo_t* cr) {
                    roundRect(cr, -150, 626, 290, 340, 24);
                    fillOutlined(cr, hex(0x8fd8ff), 16, hex(0xffffff));
                    ellipse(cr, 40, 860, 60, 28);
                    ellipse(cr, 80, 875, 45, 30);
                    fill(cr, hex(0xffffff));
                    cairo_move_to(cr, -5, 626);
                    cairo_line_to(cr, -5, 966);
                    cairo_move_to(cr, -150, 796);
                    cairo_line_to(cr, 140, 796);
                    stroke(cr, hex(0xffffff), 12);
                });
    // The box is not centred on pos, so the larger half decides the size: 2 x (190 - 23) = 334
    // wide and 2 x (990 - 794) = 392 high. The image therefore starts at x -144 and stays
    // transparent left of the box.
    r.addPlaced("Bg_Window_Curtain.png", {23, 794}, {0.5, 0.5}, {-30, 600, 190, 990}, "pink curtain",
                [](cairo_t* cr) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, 60, 985);
                    cairo_curve_to(cr, 40, 820, 150, 720, 120, 610);
                    cairo_line_to(cr, 185, 610);
                    cairo_curve_to(cr, 190, 760, 180, 880, 185, 985);
                    cairo_close_path(cr);
                    fillVertical(cr, hex(0xff9ccf), hex(0xe0559e), 610, 985, true);
                    stroke(cr, hex(0xb03a78), 4);
                    cairo_rectangle(cr, -30, 975, 220, 14);
                    fill(cr, hex(0xc98a5a));
                });
    r.addPlaced("Bg_Bag.png", {740, 244}, {0.5, 0.5}, {660, 160, 820, 320}, "handbag on the floor",
                [](cairo_t* cr) {
                    cairo_new_path(cr);
                    // With y up, 0 to pi sweeps over the top, so the handle arches upwards; the
                    // body drawn next hides its lower ends.
                    cairo_arc(cr, 740, 260, 45, 0, M_PI);
                    stroke(cr, hex(0x8e24aa), 10);
                    roundRect(cr, 670, 170, 140, 100, 24);
                    fillOutlined(cr, hex(0xce93d8), 5, hex(0x6a1b9a));
                    heart(cr, 740, 215, 40);
                    fill(cr, hex(0xff4f9a));
                });
    r.addPlaced("Bg_Cabinet_Shadow.png", {666, 807}, {0.5, 0.5}, {556, 652, 776, 962}, "shelf shadow",
                [](cairo_t* cr) {
                    roundRect(cr, 566, 652, 210, 300, 20);
                    fill(cr, hex(0x000000, 0.18));
                });
    r.addPlaced("Bg_Cabinet.png", {662, 817}, {0.5, 0.5}, {550, 660, 774, 974}, "wall shelf with bottles",
                [](cairo_t* cr) {
                    roundRect(cr, 555, 665, 214, 304, 20);
                    fillOutlined(cr, hex(0xffe0b2), 6, hex(0xb9773a));
                    for (int i = 0; i < 3; ++i) {
                        double y = 690 + i * 95;
                        cairo_rectangle(cr, 560, y, 204, 12);
                        fill(cr, hex(0xb9773a));
                        for (int j = 0; j < 3; ++j) {
                            double x = 595 + j * 62;
                            Colour c = hex(j == 0 ? 0xff6fae : j == 1 ? 0x64b5f6 : 0xffd54f);
                            // Bottles stand on the 12 unit board and rise to y + 70, leaving 25
                            // units below the next board, which is 95 up.
                            roundRect(cr, x - 16, y + 12, 32, 58, 10);
                            fillOutlined(cr, c, 3, darker(c, 0.4));
                        }
                    }
                });
    r.addPlaced("playare_panel.png", {384, 70}, {0.5, 0.5}, {0, -100, 768, 240},
                "tool counter along the bottom", [](cairo_t* cr) {
                    roundRect(cr, -20, -100, 808, 330, 40);
                    // The gradient runs from 230 to -100 because y points up: the lighter colour
                    // belongs at the top edge.
                    fillVertical(cr, hex(0xffcfe8), hex(0xf48fc4), 230, -100, true);
                    stroke(cr, hex(0xc2185b), 8);
                    cairo_move_to(cr, 0, 200);
                    cairo_line_to(cr, 768, 200);
                    stroke(cr, hex(0xffffff, 0.7), 6);
                });
}

void registerHome(Registry& r) {
    // Capturing t by reference works because it names a row of kTitles, which outlives the stored
    // painter. A row copied into a local variable would be gone by the time the painter runs.
    for (const Title& t : kTitles)
        r.add(t.file, 600, 240, std::string("game title \"Curlwick\" in ") + t.language,
              [&t](cairo_t* cr, int w, int h) { paintTitle(cr, w, h, t); });
    for (int i = 0; i <= 10; ++i) {
        const LanguageButton& l = kLanguages[i];
        r.add("Language_" + std::to_string(i) + ".png", 300, 250, std::string("language button: ") + l.word,
              [&l](cairo_t* cr, int w, int h) {
                  glossyButton(cr, w, h, hex(l.colour), ButtonShape::Rounded);
                  TextStyle t{.family = l.family,
                              .size = 70,
                              .fill = hex(0xffffff),
                              .outline = darker(hex(l.colour), 0.5),
                              .outlineWidth = 4,
                              .maxWidth = w * 0.82};
                  drawText(cr, l.word, w / 2.0, h * 0.5, t);
              });
    }
    addIconButton(r, "mainscreen_play.png", 240, 240, hex(0x43c94e), ButtonShape::Circle,
                  "big green play button", [](cairo_t* cr, double s) { iconPlay(cr, s, hex(0xffffff)); });
    r.add("play_portrait.png", 280, 120, "splash PLAY button", [](cairo_t* cr, int w, int h) {
        glossyButton(cr, w, h, hex(0x43c94e), ButtonShape::Rounded);
        TextStyle t{.size = 64,
                    .fill = hex(0xffffff),
                    .outline = hex(0x1b5e20),
                    .outlineWidth = 4,
                    .maxWidth = w * 0.8};
        drawText(cr, "PLAY", w / 2.0, h * 0.47, t);
    });
    // The home screen rests these two 110 grid units apart at the uniform scale, so they stay
    // narrower than that to keep a gap between them.
    addIconButton(r, "mainscreen_mini-games.png", 102, 102, hex(0xff9800), ButtonShape::Circle,
                  "mini-games button", [](cairo_t* cr, double s) { iconGamepad(cr, s, hex(0xffffff)); });
    addIconButton(r, "mainscreen_multi-language.png", 102, 102, hex(0x2196f3), ButtonShape::Circle,
                  "language button", [](cairo_t* cr, double s) { iconGlobe(cr, s, hex(0xffffff)); });
    addIconButton(r, "mainscreen_shop.png", 120, 120, hex(0xe91e63), ButtonShape::Circle, "shop button",
                  [](cairo_t* cr, double s) { iconBag(cr, s, hex(0xffffff)); });
    addIconButton(r, "mainscreen_sound-on.png", 120, 120, hex(0x9c27b0), ButtonShape::Circle,
                  "sound on button", [](cairo_t* cr, double s) { iconSpeaker(cr, s, hex(0xffffff), true); });
    addIconButton(r, "mainscreen_sound-off.png", 120, 120, hex(0x9c27b0), ButtonShape::Circle,
                  "sound off button",
                  [](cairo_t* cr, double s) { iconSpeaker(cr, s, hex(0xffffff), false); });
    // on is captured by value since the loop variable is gone when the painter runs. Painting goes
    // cord, halo, bulb, shade: the shade ends at y 235 and hides the top of the bulb, which spans
    // 218 to 282.
    for (bool on : {true, false}) {
        r.add(on ? "mainscreen_bulb-on.png" : "mainscreen_bulb-off.png", 150, 320,
              on ? "hanging lamp, lit" : "hanging lamp, dark", [on](cairo_t* cr, int w, int h) {
                  double cx = w / 2.0;
                  cairo_move_to(cr, cx, 0);
                  cairo_line_to(cr, cx, 170);
                  stroke(cr, hex(0x5d4037), 6);
                  if (on) {
                      ellipse(cr, cx, 255, 70, 62);
                      fillRadial(cr, cx, 255, 72, hex(0xfff59d, 0.9), hex(0xfff59d, 0));
                  }
                  ellipse(cr, cx, 250, 30, 32);
                  fillRadial(cr, cx - 8, 240, 34, on ? hex(0xffffff) : hex(0xdddddd),
                             on ? hex(0xffeb3b) : hex(0x9e9e9e), true);
                  stroke(cr, hex(0x795548), 3);
                  cairo_new_path(cr);
                  cairo_move_to(cr, cx - 20, 160);
                  cairo_line_to(cr, cx + 20, 160);
                  cairo_line_to(cr, cx + 70, 235);
                  cairo_line_to(cr, cx - 70, 235);
                  cairo_close_path(cr);
                  fillVertical(cr, hex(0xff80c0), hex(0xd81b60), 160, 235, true);
                  stroke(cr, hex(0x880e4f), 4);
                  (void)h;
              });
    }
    r.add("minigameCounter.png", 48, 48, "red badge for the mini-games count", [](cairo_t* cr, int w, int h) {
        ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
        fillRadial(cr, w * 0.4, h * 0.35, w * 0.6, hex(0xff6e6e), hex(0xd50000), true);
        stroke(cr, hex(0xffffff), 3);
    });
    r.add("coin board.png", 300, 100, "coin counter board: coin on the left, room for the number",
          [](cairo_t* cr, int w, int h) {
              roundRect(cr, 6, 8, w - 12, h - 16, (h - 16) / 2.0);
              fillVertical(cr, hex(0x7e57c2), hex(0x4527a0), 8, h - 8, true);
              stroke(cr, hex(0xffd54f), 5);
              coin(cr, 52, h / 2.0, 34);
          });
    r.add("lock.png", 100, 120, "gold padlock over a locked character", [](cairo_t* cr, int w, int h) {
        cairo_new_path(cr);
        // Here y points down, so the arc over the top runs from pi to 2 pi, left to right. The
        // legs end at 60 and the body, painted afterwards from 52, covers their ends.
        cairo_arc(cr, w / 2.0, 50, 28, M_PI, 2 * M_PI);
        cairo_line_to(cr, w / 2.0 + 28, 60);
        cairo_move_to(cr, w / 2.0 - 28, 60);
        cairo_line_to(cr, w / 2.0 - 28, 50);
        stroke(cr, hex(0x9e9e9e), 12);
        roundRect(cr, 12, 52, w - 24, h - 60, 14);
        fillVertical(cr, hex(0xffe082), hex(0xffa000), 52, h, true);
        stroke(cr, hex(0xa06a00), 4);
        ellipse(cr, w / 2.0, 82, 9, 9);
        fill(cr, hex(0x5d4037));
        cairo_rectangle(cr, w / 2.0 - 4, 84, 8, 18);
        fill(cr, hex(0x5d4037));
    });
    addIconButton(r, "replay.png", 150, 150, hex(0x43c94e), ButtonShape::Circle, "replay button",
                  [](cairo_t* cr, double s) { iconReplay(cr, s, hex(0xffffff)); });
    addIconButton(r, "Gallery_Button.png", 120, 120, hex(0x29b6f6), ButtonShape::Circle,
                  "gallery of looks button (framed picture)",
                  [](cairo_t* cr, double s) { iconPicture(cr, s, hex(0xffffff)); });
    addIconButton(r, "Gallery_Delete.png", 110, 110, hex(0xe53935), ButtonShape::Circle,
                  "delete a look button (bin)",
                  [](cairo_t* cr, double s) { iconTrash(cr, s, hex(0xffffff)); });
}

void registerSettingsButtons(Registry& r) {
    const Colour teal = hex(0x26a69a), pink = hex(0xec407a), blue = hex(0x42a5f5), orange = hex(0xff9800);
    addIconButton(r, "Setting_Main.png", 110, 110, teal, ButtonShape::Circle, "settings gear",
                  [](cairo_t* cr, double s) { iconGear(cr, s, hex(0xffffff)); });
    addIconButton(r, "Setting_menu.png", 110, 110, blue, ButtonShape::Circle,
                  "settings: back to the girls (house)",
                  [](cairo_t* cr, double s) { iconHouse(cr, s, hex(0xffffff)); });
    addIconButton(r, "Setting_home.png", 110, 110, blue, ButtonShape::Circle, "home button (house)",
                  [](cairo_t* cr, double s) { iconHouse(cr, s, hex(0xffffff)); });
    addIconButton(r, "Setting_multi.png", 110, 110, hex(0x2196f3), ButtonShape::Circle,
                  "language button (globe)", [](cairo_t* cr, double s) { iconGlobe(cr, s, hex(0xffffff)); });
    addIconButton(r, "Setting_sound-on.png", 110, 110, hex(0x9c27b0), ButtonShape::Circle, "sound on",
                  [](cairo_t* cr, double s) { iconSpeaker(cr, s, hex(0xffffff), true); });
    addIconButton(r, "Setting_sound-off.png", 110, 110, hex(0x9c27b0), ButtonShape::Circle, "sound off",
                  [](cairo_t* cr, double s) { iconSpeaker(cr, s, hex(0xffffff), false); });
    addIconButton(r, "Setting_next.png", 110, 110, hex(0x43c94e), ButtonShape::Circle, "next (arrow)",
                  [](cairo_t* cr, double s) { iconArrowRight(cr, s, hex(0xffffff)); });
    addIconButton(r, "Setting_paint.png", 110, 110, pink, ButtonShape::Circle, "paint (brush)",
                  [](cairo_t* cr, double s) { iconBrush(cr, s, hex(0xffffff)); });
    addIconButton(r, "Setting_close.png", 110, 110, hex(0xf44336), ButtonShape::Circle, "close (cross)",
                  [](cairo_t* cr, double s) { iconCross(cr, s, hex(0xffffff)); });
    addIconButton(r, "Setting_delete.png", 110, 110, hex(0xf44336), ButtonShape::Circle, "delete clips (bin)",
                  [](cairo_t* cr, double s) { iconTrash(cr, s, hex(0xffffff)); });
    addIconButton(r, "MiniGame_Button.png", 110, 110, orange, ButtonShape::Circle, "mini-games (gamepad)",
                  [](cairo_t* cr, double s) { iconGamepad(cr, s, hex(0xffffff)); });
    // Six file names share one drawing, so a change here alters each of these close buttons.
    for (const char* name : {"PopUp_Close.png", "Rewards_CLOSE.png", "shop_close.png",
                             "MiniGameLevel_close.png", "Pausegame_Close.png", "btn_close.png"})
        addIconButton(r, name, 96, 96, hex(0xf44336), ButtonShape::Circle, "close button (cross)",
                      [](cairo_t* cr, double s) { iconCross(cr, s, hex(0xffffff)); });
}

void registerPopups(Registry& r) {
    r.add("PopUp_Box.png", 680, 760, "language popup box", [](cairo_t* cr, int w, int h) {
        panel(cr, 10, 10, w - 20, h - 24, hex(0xb3e5fc), hex(0x0288d1));
        (void)h;
    });
    // The panel body keeps 30 px margins left and right, where the ribbon's tails reach. The ribbon is
    // centred a little right of the panel, under the titles (design x 400 and 415, the panel 392),
    // and the violet band behind the message (design y 199) carries its white TTF texts.
    r.add("Rewards_POPUP.png", 760, 760, "daily reward panel: title ribbon, message band",
          [](cairo_t* cr, int w, int h) {
              panel(cr, 40, 60, w - 80, h - 80, hex(0xfff59d), hex(0xff8f00));
              roundRect(cr, 70, 580, w - 140, 154, 34);
              fillVertical(cr, hex(0xa987e6), hex(0x7e57c2), 580, 734, true);
              stroke(cr, hex(0x5e35b1), 5);
              ribbon(cr, w / 2.0 + 12, 112, 600, 96, hex(0xff8fc0));
              for (double x : {90.0, w - 90.0})
                  for (double y : {220.0, 540.0}) sparkle(cr, x, y, 18, hex(0xffffff));
          });
    for (bool today : {false, true}) {
        r.add(today ? "Rewards_TODAY.png" : "Rewards_DAY1.png", 110, 160,
              today ? "reward day card, today's (deep orange, glowing)" : "reward day card",
              [today](cairo_t* cr, int w, int h) {
                  // Deep enough that the white day labels read on both cards.
                  Colour c = today ? hex(0xf4511e) : hex(0x9575cd);
                  // The glow fills the whole image and the card painted next covers all but an 8
                  // px border of it.
                  if (today) {
                      roundRect(cr, 0, 0, w, h, 26);
                      fillRadial(cr, w / 2.0, h / 2.0, h * 0.7, hex(0xffffff, 0.9), hex(0xfff176, 0.2));
                  }
                  roundRect(cr, 8, 8, w - 16, h - 16, 22);
                  fillVertical(cr, lighter(c, 0.35), c, 8, h - 8, true);
                  stroke(cr, darker(c, 0.45), 5);
                  // The strip the coin and its amount sit on, centred on their height (h / 6 from the
                  // bottom).
                  roundRect(cr, 14, h * 5 / 6.0 - 16, w - 28, 32, 12);
                  fill(cr, hex(0xffffff, 0.6));
              });
    }
    // Small enough that the coin (centred at a third of the card's width) and its amount (right of the
    // centre) sit side by side on the card's white strip.
    r.add("Rewards_DAY_COIN.png", 26, 26, "spinning reward coin",
          [](cairo_t* cr, int w, int h) { coin(cr, w / 2.0, h / 2.0, w / 2.0 - 3); });
    r.add("shop2_Board.png", 560, 600, "shop board", [](cairo_t* cr, int w, int h) {
        panel(cr, 10, 10, w - 20, h - 24, hex(0xffccbc), hex(0xe64a19));
        for (int i = 0; i < 4; ++i) coin(cr, 60 + i * 150, h - 60, 22);
    });
    r.add("shop_minigame_Button.png", 420, 110, "wide orange button for the mini-games caption",
          [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, hex(0xff9800), ButtonShape::Rounded); });
    r.add("shop2_store_button.png", 320, 110, "blue button for the store caption",
          [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, hex(0x29b6f6), ButtonShape::Rounded); });
}

void registerChromeAndCountdown(Registry& r) {
    r.add("Panel_penal.png", 620, 100, "mini-game top bar", [](cairo_t* cr, int w, int h) {
        roundRect(cr, 4, 6, w - 8, h - 12, 40);
        fillVertical(cr, hex(0xb388ff), hex(0x7c4dff), 6, h - 6, true);
        stroke(cr, hex(0xffffff), 5);
    });
    r.add("Panel_clock.png", 80, 80, "alarm clock icon", [](cairo_t* cr, int w, int h) {
        // The bells go first so that the face overlaps their inner edges.
        for (int side = -1; side <= 1; side += 2) {
            ellipse(cr, w / 2.0 + side * 22, 16, 13, 11);
            fill(cr, hex(0xff7043));
        }
        ellipse(cr, w / 2.0, h / 2.0 + 4, 32, 32);
        fillOutlined(cr, hex(0xffffff), 6, hex(0xff7043));
        cairo_move_to(cr, w / 2.0, h / 2.0 + 4);
        cairo_line_to(cr, w / 2.0, h / 2.0 - 16);
        cairo_move_to(cr, w / 2.0, h / 2.0 + 4);
        cairo_line_to(cr, w / 2.0 + 14, h / 2.0 + 10);
        stroke(cr, hex(0x333333), 4);
    });
    // 150 wide: beside the clock and its two digits on the narrow bar with room to spare.
    r.add("Panel_score.png", 150, 100, "score plate (caption above, number below)",
          [](cairo_t* cr, int w, int h) {
              roundRect(cr, 6, 6, w - 12, h - 12, 22);
              fillVertical(cr, hex(0xffffff), hex(0xe1d5ff), 6, h - 6, true);
              stroke(cr, hex(0x5e35b1), 4);
          });
    addIconButton(r, "FallDown_Pause.png", 90, 90, hex(0xff9800), ButtonShape::Circle, "pause button",
                  [](cairo_t* cr, double s) { iconPause(cr, s, hex(0xffffff)); });
    // 720 wide: the game-over panel holds the coin board at design x 570 (up to 720) inside its edge.
    r.add("Pausegame_Box.png", 720, 720, "pause and game-over panel", [](cairo_t* cr, int w, int h) {
        panel(cr, 10, 10, w - 20, h - 24, hex(0xe1bee7), hex(0x8e24aa));
        (void)h;
    });
    r.add("Pausegame_Button.png", 340, 110, "yellow button for Restart / Quit captions",
          [](cairo_t* cr, int w, int h) { glossyButton(cr, w, h, hex(0xffca28), ButtonShape::Rounded); });
    r.add("GameOver_Score.png", 300, 100, "result box for a number", [](cairo_t* cr, int w, int h) {
        roundRect(cr, 6, 6, w - 12, h - 12, 26);
        fillVertical(cr, hex(0x4a148c), hex(0x7b1fa2), 6, h - 6, true);
        stroke(cr, hex(0xffd54f), 5);
    });
    // n = 4 stands for the GO! image; 1 to 3 give Count_1.png to Count_3.png. c and word are
    // captured by value because they end with each iteration.
    for (int n = 1; n <= 4; ++n) {
        std::string word = n == 4 ? "GO!" : std::to_string(n);
        std::string name = n == 4 ? "go.png" : "Count_" + std::to_string(n) + ".png";
        Colour c = hex(n == 3 ? 0xff5252 : n == 2 ? 0xffb300 : n == 1 ? 0x29b6f6 : 0x43c94e);
        r.add(name, 300, 300, "countdown: " + word, [c, word](cairo_t* cr, int w, int h) {
            star(cr, w / 2.0, h / 2.0 + 8, w * 0.48, w * 0.36, 12);
            fillOutlined(cr, c, 8, hex(0xffffff));
            // The three-character GO! gets size 120 where a single digit gets 190; both are
            // limited to 240 px of width.
            TextStyle t{.size = word.size() > 1 ? 120.0 : 190.0,
                        .fill = hex(0xffffff),
                        .outline = darker(c, 0.5),
                        .outlineWidth = 8,
                        .maxWidth = w * 0.8};
            drawText(cr, word, w / 2.0, h / 2.0 + 8, t);
        });
    }
    r.add("MiniGameLevel_minigame_levelscreen.png", 768, 1024, "mini-game chooser frame (six game slots)",
          [](cairo_t* cr, int w, int h) {
              panel(cr, 30, 40, w - 60, h - 110, hex(0xfff3e0), hex(0xff9800));
              ribbon(cr, w / 2.0, 92, 380, 86, hex(0xff7043));
              cairo_save(cr);
              cairo_translate(cr, w / 2.0, 92);
              iconGamepad(cr, 70, hex(0xffffff));
              cairo_restore(cr);
              for (int i = 0; i < 6; ++i) {
                  // Even i goes left and odd i right, two slots per row. The row centres are
                  // design heights turned into pixel rows: 224, 509 and 774. Slot 0 thus spans x
                  // 85 to 365 and y 99 to 349.
                  double x = i % 2 ? 525 : 225, y = 1024 - (i < 2 ? 800 : i < 4 ? 515 : 250);
                  roundRect(cr, x - 140, y - 125, 280, 250, 30);
                  fill(cr, hex(0xffe0b2));
              }
              (void)h;
          });
}

}  // namespace

// The calls append to one list, so their order is the order of the images in the registry.
// Registry::add does not check for duplicates, so a second call would register the same images
// again.
void registerScreens(Registry& r) {
    registerBackgrounds(r);
    registerHome(r);
    registerSettingsButtons(r);
    registerPopups(r);
    registerChromeAndCountdown(r);
}

}  // namespace assetgen
