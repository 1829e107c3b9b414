// Simple pictograms drawn inside buttons, each in a box of size s centred on the origin.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "draw.h"
#include "registry.h"

namespace assetgen {

void iconGear(cairo_t* cr, double s, Colour c);
void iconHouse(cairo_t* cr, double s, Colour c);
void iconSpeaker(cairo_t* cr, double s, Colour c, bool on);
void iconGlobe(cairo_t* cr, double s, Colour c);
void iconArrowRight(cairo_t* cr, double s, Colour c);
void iconCross(cairo_t* cr, double s, Colour c);
void iconPlay(cairo_t* cr, double s, Colour c);
void iconGamepad(cairo_t* cr, double s, Colour c);
void iconBag(cairo_t* cr, double s, Colour c);
void iconReplay(cairo_t* cr, double s, Colour c);
void iconPause(cairo_t* cr, double s, Colour c);
/// A framed picture with hills and a sun: the gallery of looks.
void iconPicture(cairo_t* cr, double s, Colour c);
/// A hooked arrow turning back to the left: take back.
void iconUndo(cairo_t* cr, double s, Colour c);
void iconBrush(cairo_t* cr, double s, Colour c);
void iconTrash(cairo_t* cr, double s, Colour c);
void iconMenu(cairo_t* cr, double s, Colour c);
/// A gold coin with a star.
void coin(cairo_t* cr, double cx, double cy, double r);

/// Registers a glossy button of w x h with an icon painted at its centre in a box of iconSize.
void addIconButton(Registry& r, const std::string& name, int w, int h, Colour base, ButtonShape shape,
                   const std::string& what, std::function<void(cairo_t*, double)> icon,
                   double iconScale = 0.55);
/// Registers a glossy button with a word on it.
void addWordButton(Registry& r, const std::string& name, int w, int h, Colour base, const std::string& word,
                   const std::string& what);

/// A full-window backdrop of one colour (the popups' dimmers), `w` x `h` pixels.
void addDimmer(Registry& r, const std::string& name, Colour c, const std::string& what, int w = 768,
               int h = 1024);

}  // namespace assetgen
