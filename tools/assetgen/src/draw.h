// Small drawing vocabulary on top of cairo and pango: colours, shapes, glossy buttons and text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

/// An RGBA colour with components in 0..1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

/// A colour from 0xRRGGBB and an alpha.
Colour hex(uint32_t rgb, double a = 1.0);
/// Linear blend from a to b by t (0 gives a).
Colour mix(Colour a, Colour b, double t);
/// Blend towards white by t.
Colour lighter(Colour c, double t);
/// Blend towards black by t.
Colour darker(Colour c, double t);
/// The same colour with another alpha.
Colour withAlpha(Colour c, double a);

/// Makes c the cairo source colour.
void source(cairo_t* cr, Colour c);
/// Fills the current path with c, keeping the path.
void fillKeep(cairo_t* cr, Colour c);
/// Fills the current path with c.
void fill(cairo_t* cr, Colour c);
/// Strokes the current path with c and line width w.
void stroke(cairo_t* cr, Colour c, double w);
/// Fills the current path with c and outlines it with a darker rim of width w.
void fillOutlined(cairo_t* cr, Colour c, double w, Colour rim);
/// Fills the current path with a vertical gradient from top colour at y0 to bottom colour at y1.
void fillVertical(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, bool keep = false);
/// Fills the current path with a radial gradient (centre colour inner, edge colour outer).
void fillRadial(cairo_t* cr, double cx, double cy, double r, Colour inner, Colour outer, bool keep = false);

/// Adds a rounded rectangle to the path.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Adds an ellipse to the path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Adds a star with n points to the path (first point straight up in y-down space).
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg = 0);
/// Adds a heart of the given width to the path (y-down space).
void heart(cairo_t* cr, double cx, double cy, double size);
/// Adds an arrow head (triangle) with its tip at (x, y) pointing along angle (radians).
void arrowHead(cairo_t* cr, double x, double y, double angle, double length, double width);

/// Shape of a glossy button body.
enum class ButtonShape { Circle, Rounded };
/// Draws a glossy button filling w x h (minus a shadow margin) in the given base colour.
void glossyButton(cairo_t* cr, double w, double h, Colour base, ButtonShape shape);
/// Soft white four-point sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, Colour c);

/// How a text is laid out by drawText.
struct TextStyle {
    std::string family = "Comic Neue";
    double size = 40;  ///< pixel height of the em
    bool bold = true;
    Colour fill = hex(0xffffff);
    Colour outline = hex(0x000000, 0);
    double outlineWidth = 0;
    double maxWidth = 0;  ///< shrink to fit this width when > 0
};
/// Draws text centred on (cx, cy), shaped by pango (any script, right-to-left included).
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);

/// A deterministic random source, so every run draws the same pictures.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    /// Uniform in [0, 1).
    double unit();
    /// Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

  private:
    uint64_t state_;
};

/// A stable seed made from a text (the image name).
uint64_t seedOf(const std::string& text);

}  // namespace assetgen
