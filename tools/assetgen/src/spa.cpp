// Spa tools: product bottles and their squeeze frames, drops, foam, shower, towel, dryer, clock.
#include <cmath>
#include <string>

#include "icons.h"

namespace assetgen {

namespace {

// A squeeze bottle centred in w x h; squeeze narrows it, upsideDown pours from the bottom.
void bottle(cairo_t* cr, int w, int h, Colour c, double squeeze, bool upsideDown, const std::string& mark) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    if (upsideDown) cairo_rotate(cr, M_PI);
    double bw = w * 0.36 * (1 - 0.25 * squeeze), bh = h * 0.34;
    roundRect(cr, -bw, -bh * 0.75, 2 * bw, bh * 1.95, bw * 0.5);
    fillVertical(cr, lighter(c, 0.35), darker(c, 0.15), -bh, bh, true);
    stroke(cr, darker(c, 0.5), 4);
    roundRect(cr, -bw * 0.45, -bh * 1.2, bw * 0.9, bh * 0.5, 6);
    fillOutlined(cr, hex(0xffffff), 3, darker(c, 0.5));
    roundRect(cr, -bw * 0.15, -bh * 1.45, bw * 0.3, bh * 0.3, 4);
    fillOutlined(cr, darker(c, 0.2), 3, darker(c, 0.5));
    roundRect(cr, -bw * 0.7, -bh * 0.2, bw * 1.4, bh * 0.8, 10);
    fill(cr, hex(0xffffff, 0.85));
    TextStyle t{.size = bh * 0.5, .fill = darker(c, 0.3), .maxWidth = bw * 1.3};
    drawText(cr, mark, 0, bh * 0.2, t);
    cairo_move_to(cr, -bw * 0.6, -bh * 0.6);
    cairo_line_to(cr, -bw * 0.6, bh * 0.9);
    stroke(cr, hex(0xffffff, 0.5), 6);
    if (squeeze > 0) {
        // A drop leaving the nozzle.
        ellipse(cr, 0, -bh * 1.62, 8, 10);
        fill(cr, lighter(c, 0.2));
    }
    cairo_restore(cr);
}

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
    Random rnd(seed);
    int n = 5;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n + rnd.range(-0.3, 0.3);
        ellipse(cr, w / 2.0 + std::cos(a) * w * 0.18, h / 2.0 + std::sin(a) * h * 0.16,
                w * rnd.range(0.2, 0.28), h * rnd.range(0.2, 0.28));
    }
    ellipse(cr, w / 2.0, h / 2.0, w * 0.3, h * 0.3);
    fillRadial(cr, w * 0.4, h * 0.35, w * 0.6, lighter(c, 0.6), c);
    ellipse(cr, w * 0.38, h * 0.36, w * 0.1, h * 0.07);
    fill(cr, hex(0xffffff, 0.8));
}

void foam(cairo_t* cr, int w, int h, uint64_t seed) {
    Random rnd(seed);
    for (int i = 0; i < 9; ++i) {
        double r = rnd.range(14, 30);
        double x = rnd.range(r, w - r), y = rnd.range(r, h - r);
        ellipse(cr, x, y, r, r);
        fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.4, hex(0xffffff), hex(0xbfe8ff, 0.9), true);
        stroke(cr, hex(0x7fc8f0), 2);
        ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.22, r * 0.16);
        fill(cr, hex(0xffffff));
    }
}

void waterDrop(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_curve_to(cr, cx + w * 0.2, cy - h * 0.15, cx + w / 2, cy + h * 0.05, cx + w / 2, cy + h * 0.2);
    cairo_arc(cr, cx, cy + h * 0.2, w / 2, 0, M_PI);
    cairo_curve_to(cr, cx - w / 2, cy + h * 0.05, cx - w * 0.2, cy - h * 0.15, cx, cy - h / 2);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xb3e5fc), hex(0x039be5), cy - h / 2, cy + h / 2, true);
    stroke(cr, hex(0x01579b), 2.5);
    ellipse(cr, cx - w * 0.15, cy + h * 0.15, w * 0.1, h * 0.1);
    fill(cr, hex(0xffffff, 0.9));
}

void showerHead(cairo_t* cr, int w, int h) {
    // Handle from the lower right, head facing down-left.
    cairo_move_to(cr, w * 0.85, h * 0.95);
    cairo_curve_to(cr, w * 0.8, h * 0.6, w * 0.7, h * 0.45, w * 0.55, h * 0.4);
    stroke(cr, hex(0x90a4ae), w * 0.12);
    cairo_save(cr);
    cairo_translate(cr, w * 0.42, h * 0.38);
    cairo_rotate(cr, M_PI / 4);
    ellipse(cr, 0, 0, w * 0.3, h * 0.16);
    fillVertical(cr, hex(0xeceff1), hex(0x90a4ae), -h * 0.16, h * 0.16, true);
    stroke(cr, hex(0x546e7a), 4);
    for (int i = -2; i <= 2; ++i) {
        ellipse(cr, i * w * 0.09, h * 0.05, 4, 4);
        fill(cr, hex(0x37474f));
    }
    cairo_restore(cr);
}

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
    cairo_save(cr);
    cairo_translate(cr, w * 0.62, h * 0.62);
    cairo_rotate(cr, 0.25);
    roundRect(cr, -w * 0.07, -h * 0.05, w * 0.14, h * 0.5, w * 0.06);
    fillOutlined(cr, darker(body, 0.1), 4, darker(body, 0.5));
    cairo_restore(cr);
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

void pointingHand(cairo_t* cr, int w, int h) {
    Colour skin = hex(0xffd7b5), rim = hex(0x8d5b3c);
    roundRect(cr, w * 0.36, h * 0.04, w * 0.22, h * 0.5, w * 0.11);
    fillOutlined(cr, skin, 4, rim);
    roundRect(cr, w * 0.2, h * 0.42, w * 0.62, h * 0.45, w * 0.2);
    fillOutlined(cr, skin, 4, rim);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, w * (0.56 + i * 0.0), h * (0.44 + i * 0.12), w * 0.3, h * 0.12, h * 0.06);
        fillOutlined(cr, skin, 3, rim);
    }
    roundRect(cr, w * 0.25, h * 0.84, w * 0.52, h * 0.14, 8);
    fillOutlined(cr, hex(0x4fc3f7), 3, hex(0x0277bd));
}

}  // namespace

void registerSpa(Registry& r) {
    const Colour shampoo = hex(0x29b6f6), conditioner = hex(0xff6fae), serum = hex(0xab47bc);
    r.add("Shampoo_Button.png", 120, 170, "shampoo bottle (panel button)",
          [shampoo](cairo_t* cr, int w, int h) { bottle(cr, w, h, shampoo, 0, false, "S"); });
    r.add("Conditioner_Button.png", 120, 170, "conditioner bottle (panel button)",
          [conditioner](cairo_t* cr, int w, int h) { bottle(cr, w, h, conditioner, 0, false, "C"); });
    r.add("Cream_Button.png", 130, 130, "hair serum jar (panel button)",
          [serum](cairo_t* cr, int w, int h) { jar(cr, w, h, serum); });
    struct Frames {
        const char* first;
        const char* second;
        Colour c;
        const char* mark;
        const char* what;
    };
    const Frames squeezes[3] = {
        {"Shampoo_Move1.png", "Shampoo_Move2.png", shampoo, "S", "shampoo"},
        {"Conditioner_Move_1.png", "Conditioner_Move_2.png", conditioner, "C", "conditioner"},
        {"Cream_Move_1.png", "Cream_Move_2.png", serum, "H", "serum"}};
    for (const Frames& f : squeezes) {
        Colour c = f.c;
        std::string mark = f.mark;
        r.add(f.first, 140, 200, std::string(f.what) + " bottle in hand, pouring (relaxed)",
              [c, mark](cairo_t* cr, int w, int h) { bottle(cr, w, h, c, 0, true, mark); });
        r.add(f.second, 140, 200, std::string(f.what) + " bottle in hand, squeezed with a drop",
              [c, mark](cairo_t* cr, int w, int h) { bottle(cr, w, h, c, 1, true, mark); });
    }
    r.add("shampoo_drop.png", 70, 60, "blue shampoo drop on the hair",
          [shampoo](cairo_t* cr, int w, int h) { blob(cr, w, h, shampoo, 1); });
    r.add("Conditioner_Drop.png", 70, 60, "pink conditioner drop on the hair",
          [conditioner](cairo_t* cr, int w, int h) { blob(cr, w, h, conditioner, 2); });
    r.add("Cream_onHair.png", 70, 60, "purple serum drop on the hair",
          [serum](cairo_t* cr, int w, int h) { blob(cr, w, h, serum, 3); });
    for (int i = 1; i <= 11; ++i)
        r.add("cream_onHair_" + std::to_string(i) + ".png", 110, 90,
              "rubbed-in cream patch " + std::to_string(i),
              [i](cairo_t* cr, int w, int h) { blob(cr, w, h, hex(0xf8bbd0, 0.9), 100 + i); });
    r.add("phase7_BUBBLE.png", 120, 100, "shampoo foam bubbles",
          [](cairo_t* cr, int w, int h) { foam(cr, w, h, 7); });
    r.add("water_drop.png", 40, 56, "water drop",
          [](cairo_t* cr, int w, int h) { waterDrop(cr, w / 2.0, h / 2.0, 30, 50); });
    r.add("Shower_Button.png", 150, 130, "shower head (panel button)",
          [](cairo_t* cr, int w, int h) { showerHead(cr, w, h); });
    r.add("Shower_Move.png", 200, 200, "shower head in hand",
          [](cairo_t* cr, int w, int h) { showerHead(cr, w, h); });
    r.add("Shower_Move_Ahim.png", 240, 260, "shower water spray (its box is the spray area)",
          [](cairo_t* cr, int w, int h) {
              for (int i = 0; i < 9; ++i) {
                  double t = i / 8.0;
                  cairo_move_to(cr, w * 0.85, h * 0.15);
                  cairo_line_to(cr, w * (0.05 + 0.5 * t), h * (0.55 + 0.4 * (1 - t)));
              }
              stroke(cr, hex(0x4fc3f7, 0.55), 8);
              Random rnd(42);
              for (int i = 0; i < 16; ++i)
                  waterDrop(cr, rnd.range(20, w * 0.7), rnd.range(h * 0.45, h - 20), 14, 22);
          });
    r.add("towel_button.png", 150, 120, "folded towel (panel button)",
          [](cairo_t* cr, int w, int h) { towel(cr, w, h, hex(0x80deea)); });
    r.add("towel_move.png", 200, 160, "towel in hand",
          [](cairo_t* cr, int w, int h) { towel(cr, w, h, hex(0x80deea)); });
    r.add("hair-dryer_move.png", 210, 160, "pink hair dryer, nozzle to the left",
          [](cairo_t* cr, int w, int h) { dryer(cr, w, h); });
    r.add("clock_1.png", 200, 200, "serum waiting clock face", [](cairo_t* cr, int w, int h) {
        ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6);
        fillOutlined(cr, hex(0xffffff), 12, hex(0xab47bc));
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            ellipse(cr, w / 2.0 + std::cos(a) * 70, h / 2.0 + std::sin(a) * 70, 6, 6);
            fill(cr, hex(0x6a1b9a));
        }
        ellipse(cr, w / 2.0, h / 2.0, 10, 10);
        fill(cr, hex(0x6a1b9a));
    });
    r.add("clock_2.png", 40, 110, "clock hand; it turns about a point near its foot",
          [](cairo_t* cr, int w, int h) {
              double px = w * 0.3, py = h * 0.9;
              cairo_move_to(cr, px, py);
              cairo_line_to(cr, px, 14);
              stroke(cr, hex(0xe53935), 8);
              arrowHead(cr, px, 2, -M_PI / 2, 22, 24);
              fill(cr, hex(0xe53935));
              ellipse(cr, px, py, 8, 8);
              fill(cr, hex(0x333333));
          });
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
            ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 4 - i * 13, h / 2.0 - 4 - i * 13);
            stroke(cr, i % 2 ? hex(0xffffff) : hex(0xff4081), 6);
        }
        ellipse(cr, w / 2.0, h / 2.0, 7, 7);
        fill(cr, hex(0xff4081));
    });
    r.add("particleTexture.png", 64, 64, "soft white glow (particles, two-colour pen halo)",
          [](cairo_t* cr, int w, int h) {
              ellipse(cr, w / 2.0, h / 2.0, w / 2.0, h / 2.0);
              fillRadial(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xffffff, 1), hex(0xffffff, 0));
          });
}

}  // namespace assetgen
