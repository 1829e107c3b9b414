// The styling scenes' hair images: every stage of every character's style, seen from behind
// (character 5 also from the front while her front view shows).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "girl.h"

namespace assetgen {

namespace {

constexpr Pt kHead{384, 610};   // back of the head on the design grid
constexpr Pt kFront{369, 582};  // character 5's front-view face (the spa face moved by (20, -30))
// The dress of the back view, below the back of the head.
constexpr Dress kBackDress{{-45, 170}, {-160, 175}, {-215, 215}, {-220, 300}, {-222, 362}, {-20, 190}};

// Design point to the head's local space (y down).
Pt L(double x, double y) {
    return {x - kHead.x, kHead.y - y};
}
Pt LF(double x, double y) {
    return {x - kFront.x, kFront.y - y};
}
Pt lerp(Pt a, Pt b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
double clamp01(double v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

const Colour kPink = hex(0xff4fa0), kBlue = hex(0x3fd0ff), kYellow = hex(0xffd23f), kGreen = hex(0x5fe36a);

/// The loose hair on the back of the head.
struct Mass {
    double messiness = 1;     // 1 tangled, 0 perfectly combed
    double bottom = 300;      // local y where the loose hair ends (140 = gathered at the nape)
    Pt gather{0, 0};          // where strands are pulled to
    double gatherWeight = 0;  // 0 free, 1 fully pulled
};

void massPath(cairo_t* cr, const Mass& m) {
    double bottom = std::max(140.0, m.bottom);
    double hw = 150 - 55 * m.gatherWeight;
    cairo_new_path(cr);
    cairo_move_to(cr, -165, 10);
    cairo_curve_to(cr, -172, -120, -95, -188, 0, -188);
    cairo_curve_to(cr, 95, -188, 172, -120, 165, 10);
    cairo_curve_to(cr, 172, bottom * 0.45, hw + 18, bottom * 0.85, hw, bottom);
    const int waves = 5;
    for (int i = 0; i < waves; ++i) {
        double x0 = hw - 2 * hw * i / waves, x1 = hw - 2 * hw * (i + 1) / waves;
        cairo_curve_to(cr, x0 - 8, bottom + 22, x1 + 8, bottom + 22, x1, bottom);
    }
    cairo_curve_to(cr, -hw - 18, bottom * 0.85, -172, bottom * 0.45, -165, 10);
    cairo_close_path(cr);
}

void paintMass(cairo_t* cr, const Look& look, const Mass& m, Random& rnd) {
    Colour dark = darker(look.hair, 0.4);
    massPath(cr, m);
    fillVertical(cr, lighter(look.hair, 0.12), darker(look.hair, 0.15), -190, m.bottom, true);
    stroke(cr, darker(look.hair, 0.5), 4);
    // Strands from the crown; the tangle makes them wander, gathering bends them to one point.
    cairo_save(cr);
    massPath(cr, m);
    cairo_clip(cr);
    const int n = 20;
    double bottom = std::max(140.0, m.bottom);
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        double a = M_PI * (1.05 + 0.9 * t);
        Pt start{std::cos(a) * 60, -150 + std::sin(a) * -20};
        Pt end{-150 + 300 * t, bottom};
        end = lerp(end, m.gather, m.gatherWeight);
        double j = m.messiness * 55;
        cairo_move_to(cr, start.x, start.y);
        cairo_curve_to(cr, start.x * 2.4 + rnd.range(-j, j), -60 + rnd.range(-j, j),
                       end.x * 1.05 + rnd.range(-j, j), (end.y - 60) * 0.7 + rnd.range(-j, j), end.x, end.y);
    }
    stroke(cr, withAlpha(dark, 0.75), 3);
    // Shine across the crown grows as the hair is cared for.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -20, 125, M_PI * 1.15, M_PI * 1.55);
    stroke(cr, hex(0xffffff, 0.12 + 0.45 * (1 - m.messiness)), 16);
    cairo_restore(cr);
    // Frizz: loops sticking out of the outline.
    int frizz = static_cast<int>(m.messiness * 34);
    for (int i = 0; i < frizz; ++i) {
        double a = M_PI * (0.9 + rnd.unit() * 1.2);
        Pt p{std::cos(a) * 168, std::sin(a) * 186};
        if (rnd.unit() < 0.35) p = {rnd.range(-140, 140), bottom + 10};
        cairo_new_path(cr);
        cairo_move_to(cr, p.x, p.y);
        cairo_curve_to(cr, p.x + rnd.range(-45, 45), p.y + rnd.range(-45, 25), p.x + rnd.range(-45, 45),
                       p.y + rnd.range(-45, 25), p.x + rnd.range(-25, 25), p.y + rnd.range(-10, 20));
        stroke(cr, look.hair, 5);
        stroke(cr, dark, 1.5);
    }
}

/// A tail of hair from `from` to `to`, width w at the root.
void tail(cairo_t* cr, const Look& look, Pt from, Pt to, double w, double curl) {
    double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    if (len < 1) return;
    double nx = -dy / len, ny = dx / len;
    Pt mid{from.x + dx * 0.5 + nx * curl, from.y + dy * 0.5 + ny * curl};
    cairo_new_path(cr);
    cairo_move_to(cr, from.x + nx * w / 2, from.y + ny * w / 2);
    cairo_curve_to(cr, mid.x + nx * w * 0.6, mid.y + ny * w * 0.6, to.x + nx * w * 0.25, to.y + ny * w * 0.25,
                   to.x, to.y);
    cairo_curve_to(cr, to.x - nx * w * 0.25, to.y - ny * w * 0.25, mid.x - nx * w * 0.6, mid.y - ny * w * 0.6,
                   from.x - nx * w / 2, from.y - ny * w / 2);
    cairo_close_path(cr);
    fillVertical(cr, lighter(look.hair, 0.15), darker(look.hair, 0.2), std::min(from.y, to.y),
                 std::max(from.y, to.y), true);
    stroke(cr, darker(look.hair, 0.5), 4);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, from.x + nx * w * 0.2 * i, from.y + ny * w * 0.2 * i);
        cairo_curve_to(cr, mid.x + nx * w * 0.25 * i, mid.y + ny * w * 0.25 * i, to.x, to.y, to.x, to.y);
    }
    stroke(cr, darker(look.hair, 0.35), 2.5);
}

/// A braid from `from` to `to`: the first `done` part plaited, the rest still a loose tail.
void braid(cairo_t* cr, const Look& look, Pt from, Pt to, double w, double done, int segs) {
    done = clamp01(done);
    Pt split = lerp(from, to, done);
    if (done < 1) tail(cr, look, split, to, w * (1 - 0.4 * done), 0);
    int plaited = static_cast<int>(std::round(segs * done));
    double len = std::hypot(to.x - from.x, to.y - from.y);
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    for (int i = 0; i < plaited; ++i) {
        double t = (i + 0.5) / segs;
        Pt c = lerp(from, to, t);
        double side = (i % 2) ? 1 : -1;
        double rw = w * (1 - 0.35 * t);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, angle - M_PI / 2 + side * 0.45);
        ellipse(cr, side * rw * 0.12, 0, rw * 0.6, len / segs * 0.78);
        fillOutlined(cr, lighter(look.hair, i % 2 ? 0.04 : 0.16), 3, darker(look.hair, 0.5));
        cairo_restore(cr);
    }
}

void bun(cairo_t* cr, const Look& look, Pt c, double r, double twist) {
    ellipse(cr, c.x, c.y, r, r * 0.92);
    fillRadial(cr, c.x - r * 0.3, c.y - r * 0.3, r * 1.3, lighter(look.hair, 0.25), darker(look.hair, 0.2),
               true);
    stroke(cr, darker(look.hair, 0.5), 4);
    cairo_new_path(cr);
    for (double a = 0; a < 2 * M_PI * (1 + twist); a += 0.1) {
        double rr = r * (0.85 - a / (2 * M_PI * (1 + twist)) * 0.75);
        double x = c.x + std::cos(a) * rr, y = c.y + std::sin(a) * rr * 0.92;
        a == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    stroke(cr, darker(look.hair, 0.4), 3);
}

// A hair band as the styling scenes draw them.
void band(cairo_t* cr, Pt c, Colour col, double angle) {
    hairBand(cr, c, col, angle, {24, 0.45, {-7, -3}, 8});
}

void pin(cairo_t* cr, Pt c, double angle, Colour head) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -4, 0);
    cairo_line_to(cr, -4, 52);
    cairo_move_to(cr, 4, 0);
    cairo_curve_to(cr, 10, 14, -2, 26, 6, 40);
    cairo_line_to(cr, 5, 52);
    stroke(cr, hex(0x4a4a5a), 4);
    star(cr, 0, -4, 15, 7, 5);
    fillOutlined(cr, head, 2.5, darker(head, 0.45));
    cairo_restore(cr);
}

void shine(cairo_t* cr, std::initializer_list<Pt> where) {
    for (Pt p : where) sparkle(cr, p.x, p.y, 18, hex(0xffffff, 0.95));
}

double messinessFor(int stage) {
    // Stage 1 is the tangle; the first strokes comb most of it out.
    const double early[7] = {1.0, 0.8, 0.65, 0.5, 0.4, 0.32, 0.25};
    if (stage <= 7) return early[stage - 1];
    return std::max(0.0, 0.25 - (stage - 7) * 0.03);
}

// ---- one painter per character ------------------------------------------------------------------

void character1(cairo_t* cr, int s) {  // a side ponytail over the left shoulder
    const Look& look = characterLook(1);
    Random rnd(seedOf("hair1") + s);
    double p = s <= 6 ? 0 : (s - 6) / 15.0;
    Mass m{messinessFor(s), 300 - 150 * p, L(270, 470), 0.85 * p};
    paintMass(cr, look, m, rnd);
    if (p > 0) tail(cr, look, L(272, 478), lerp(L(272, 478), L(232, 225), p), 78, 18);
    if (s == 21) shine(cr, {L(300, 700), L(460, 650), L(250, 380)});
}

void character2(cairo_t* cr, int s) {  // a bun with seven bands, then a crown braid around the head
    const Look& look = characterLook(2);
    Random rnd(seedOf("hair2") + s);
    Pt bunAt = L(384, 620);
    double up = s <= 7 ? 0 : clamp01((s - 7) / 2.0);
    Mass m{messinessFor(s), 300 - 160 * up, bunAt, 0.9 * up};
    paintMass(cr, look, m, rnd);
    if (s == 10) tail(cr, look, L(383, 615), L(392, 470), 70, 25);
    if (s == 11) braid(cr, look, L(383, 615), L(388, 480), 64, 1, 4);
    if (s >= 12) bun(cr, look, bunAt, 78, s >= 13 ? 1.2 : 0.6);
    if (s >= 13) {
        const Pt bands[7] = {{344, 547}, {422, 539}, {467, 603}, {444, 676},
                             {382, 707}, {316, 680}, {301, 607}};
        for (int i = 0; i < 7; ++i) {
            Pt b = L(bands[i].x, bands[i].y);
            band(cr, lerp(bunAt, b, 0.82), i % 2 ? kPink : kYellow,
                 std::atan2(b.y - bunAt.y, b.x - bunAt.x) + M_PI / 2);
        }
    }
    if (s >= 14) {  // the crown braid grows one plait per stroke, clockwise from the upper right
        int plaits = std::min(24, (s - 13) * 2);
        for (int i = 0; i < plaits; ++i) {
            double a = -M_PI / 3 + i * (2 * M_PI / 24);
            Pt c{std::cos(a) * 178, std::sin(a) * 185};
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_rotate(cr, a + (i % 2 ? 0.5 : -0.5));
            ellipse(cr, 0, 0, 22, 36);
            fillOutlined(cr, lighter(look.hair, i % 2 ? 0.05 : 0.18), 3, darker(look.hair, 0.5));
            cairo_restore(cr);
        }
    }
    if (s == 26) shine(cr, {L(384, 800), L(560, 620), L(210, 620), L(384, 700)});
}

void character3(cairo_t* cr, int s) {  // one long braid down the back
    const Look& look = characterLook(3);
    Random rnd(seedOf("hair3") + s);
    double g = s <= 6 ? 0 : clamp01((s - 6) / 2.0);
    Mass m{messinessFor(s), 300 - 160 * g, L(384, 470), 0.9 * g};
    paintMass(cr, look, m, rnd);
    Pt nape = L(384, 472), end = L(382, 205);
    if (s == 9) tail(cr, look, nape, L(384, 330), 84, 0);
    if (s >= 11) braid(cr, look, nape, end, 80, s >= 23 ? 1.0 : (s - 11) / 6.0, 9);
    if (s == 23) shine(cr, {L(330, 700), L(450, 660), L(395, 330)});
}

void character4(cairo_t* cr, int s) {  // half up: two knots on top, two pins, curled ends
    const Look& look = characterLook(4);
    Random rnd(seedOf("hair4") + s);
    double top = s <= 6 ? 0 : clamp01((s - 6) / 5.0);
    Mass m{messinessFor(s), 300, L(388, 701), 0.35 * top};
    paintMass(cr, look, m, rnd);
    if (s >= 16) {  // the loose ends curl one pair at a time
        int curls = std::min(6, (s - 15) * 2);
        for (int i = 0; i < curls; ++i) {
            double x = -120 + i * 48;
            cairo_new_path(cr);
            cairo_arc(cr, x, 300, 20, 0, 1.7 * M_PI);
            stroke(cr, darker(look.hair, 0.35), 7);
        }
    }
    if (s >= 8) pin(cr, L(348, 600), -0.5, kYellow);
    if (s >= 12) bun(cr, look, L(388, 701), 40, 0.5);
    if (s >= 13) band(cr, L(388, 672), kBlue, 0);
    if (s >= 14) bun(cr, look, L(325, 629), 34, 0.5);
    if (s >= 15) band(cr, L(325, 604), kGreen, 0.3);
    if (s >= 21) {
        pin(cr, L(390, 698), 0.6, kPink);
        shine(cr, {L(300, 760), L(480, 640), L(384, 330)});
    }
}

bool fiveFacesFront(int s) {
    return (s >= 8 && s <= 16) || (s >= 29 && s <= 33);
}

void character5Front(cairo_t* cr, int s) {
    const Look& look = characterLook(5);
    cairo_translate(cr, kFront.x - kHead.x, kHead.y - kFront.y);  // local space around the front face
    double left = clamp01((s - 7) / 5.0), right = s <= 12 ? 0 : clamp01((s - 12) / 4.0);
    if (s >= 29) left = right = 1;
    // In this front view the back hair sits 9 left and 8 lower, and the dress 23 lower, than in the spa.
    frontHairBehindAroundFace(cr, look, {-9, 8}, 23);
    Pt lRoot{-150, 50}, rRoot{150, 50}, lEnd = LF(237, 212), rEnd = LF(520, 212);
    // Loose hair on a side that is not yet in its pigtail.
    if (left < 1) tail(cr, look, {-140, -40}, lerp({-150, 330}, lEnd, left), 110 - 40 * left, 10);
    if (right < 1) tail(cr, look, {140, -40}, lerp({150, 330}, rEnd, right), 110 - 40 * right, -10);
    if (left > 0) braid(cr, look, lRoot, lEnd, 62, s >= 29 ? 1 : left * 0.6, 7);
    if (right > 0) braid(cr, look, rRoot, rEnd, 62, s >= 29 ? 1 : right * 0.6, 7);
    frontHairOver(cr, look, Style::Loose, std::max(0.0, 0.4 - 0.05 * (s - 8)), 0);
    if (s >= 13) band(cr, LF(237, 217), kPink, 0.3);
    if (s >= 18 || s >= 29) band(cr, LF(520, 217), kPink, -0.3);
    if (s >= 31) pin(cr, LF(517, 622), 0.4, kYellow);
    if (s >= 33) pin(cr, LF(231, 641), -0.4, kYellow);
}

void character5Back(cairo_t* cr, int s) {  // pigtails, braids and a centre braid
    const Look& look = characterLook(5);
    Random rnd(seedOf("hair5") + s);
    bool pigtails = s >= 18;
    Mass m{messinessFor(std::min(s, 7 + std::max(0, s - 17))),
           pigtails ? 150.0 : 300.0,
           {0, 100},
           pigtails ? 0.6 : 0.0};
    paintMass(cr, look, m, rnd);
    if (!pigtails) return;
    Pt lRoot = L(270, 500), rRoot = L(498, 500), lEnd = L(237, 212), rEnd = L(520, 212);
    double leftDone = s >= 23 ? 1 : clamp01((s - 19) / 3.0) * 0.8;
    double rightDone = s >= 39 ? 1 : s >= 34 ? clamp01((s - 33) / 4.0) : 0.5;
    braid(cr, look, lRoot, lEnd, 62, std::max(0.5, leftDone), 7);
    braid(cr, look, rRoot, rEnd, 62, rightDone, 7);
    band(cr, lEnd, kPink, 0.3);
    band(cr, rEnd, kPink, -0.3);
    if (s >= 24) {
        braid(cr, look, L(384, 520), L(387, 178), 58, s >= 29 ? 1 : (s - 23) / 5.0, 8);
        band(cr, L(197, 243), kBlue, 0.5);
    }
    if (s >= 29) band(cr, L(387, 183), kYellow, 0);
    if (s >= 20) pin(cr, L(348, 600), -0.4, kYellow);
    if (s >= 37) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_arc(cr, side * 150, 380, 18, 0, 1.7 * M_PI);
            stroke(cr, darker(look.hair, 0.3), 6);
        }
    }
    if (s == 39) shine(cr, {L(300, 720), L(470, 700), L(384, 400)});
}

void character5(cairo_t* cr, int s) {
    fiveFacesFront(s) ? character5Front(cr, s) : character5Back(cr, s);
}

struct Character {
    int n;
    Pt spritePos;
    Box cover;
    std::vector<int> stages;
    std::function<void(cairo_t*, int)> paint;
    const char* style;
};

std::vector<int> rangeOf(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

}  // namespace

void registerHairStages(Registry& r) {
    // Only the stages the style step tables show exist; the gaps in the numbering are intended.
    const Character characters[5] = {
        {1, {317, 439}, {195, 200, 575, 805}, rangeOf(1, 21), character1, "side ponytail"},
        {2, {382, 598}, {165, 280, 605, 835}, rangeOf(1, 26), character2, "bun and crown braid"},
        {3,
         {437, 441},
         {205, 170, 565, 805},
         join({rangeOf(1, 9), rangeOf(11, 17), {23}}),
         character3,
         "long braid"},
        {4,
         {269, 640},
         {200, 250, 570, 805},
         join({rangeOf(1, 19), {21}}),
         character4,
         "half-up knots and pins"},
        {5,
         {251, 450},
         {160, 160, 610, 835},
         join({rangeOf(1, 16), rangeOf(18, 35), {37}, {39}}),
         character5,
         "pigtails and braids"},
    };
    for (const Character& c : characters) {
        int last = c.stages.back();
        for (int s : c.stages) {
            std::string name = "Hair_Design" + std::to_string(c.n) + "_" + std::to_string(s) + ".png";
            std::string what = "character " + std::to_string(c.n) + " hair (" + c.style + "), stage " +
                               std::to_string(s) + " of " + std::to_string(last);
            if (s == 1) what += ": tangled";
            if (c.n == 5) what += fiveFacesFront(s) ? ", front view (face left open)" : ", back view";
            if (s == last) what += ": finished style";
            auto paint = c.paint;
            r.addPlaced(name, c.spritePos, {0.5, 0.5}, c.cover, what, [paint, s](cairo_t* cr) {
                localDown(cr, kHead.x, kHead.y);
                paint(cr, s);
            });
        }
    }
    // Each girl seen from behind in her styling scene: her skin at the neck, her dress.
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "char" + std::to_string(n) + "_body_back.png";
        const std::string girl = n == 1 ? "" : " (girl " + std::to_string(n) + ")";
        r.addPlaced(name, {384, 417}, {0.5, 0.5}, {160, 250, 608, 585},
                    "girl seen from behind: neck, shoulders and dress back" + girl, [n](cairo_t* cr) {
                        localDown(cr, kHead.x, kHead.y);
                        const Look& look = characterLook(n);
                        roundRect(cr, -40, 60, 80, 140, 20);
                        fillOutlined(cr, darker(look.skin, 0.05), 3, darker(look.skin, 0.35));
                        paintDress(cr, look, kBackDress, 0.1, 0.25);
                        // A bow on the back of the dress.
                        heart(cr, -22, 290, 40);
                        heart(cr, 22, 290, 40);
                        fill(cr, hex(0xffffff, 0.85));
                    });
    }
}

}  // namespace assetgen
