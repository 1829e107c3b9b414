// The girls: looks of the five characters and the painters shared by every image that shows them.
#pragma once

#include <cairo.h>

#include "draw.h"
#include "registry.h"

namespace assetgen {

/// How the fringe falls over the forehead.
enum class Fringe { Scalloped, SideSwept, CentreParted, Curly, Blunt };

/// Colours and the fringe that tell the five characters apart.
struct Look {
    Colour hair, skin, outfit, eyes, lips;
    Fringe fringe = Fringe::Scalloped;
};

/// Look of character n (1 to 5): her card, her spa parts and her styling scenes share it.
const Look& characterLook(int n);

/// Final hairstyle of each character, used for the front-view pictures.
enum class Style { Loose, SidePonytail, BunCrown, Braid, TopKnots, Pigtails };
/// The style character n ends with.
Style finalStyle(int n);

/// Moves the origin to the design point (x, y) and makes y grow downwards (local drawing space).
void localDown(cairo_t* cr, double x, double y);

/// Proportions of an elastic hair band: its half length, how much darker its rim is than the band,
/// and the centre and half length of the shine on it.
struct BandShape {
    double halfLength;
    double rimDarkening;
    Pt shine;
    double shineHalfLength;
};
/// Paints a hair band of colour c centred on `at`, turned by angle (radians).
void hairBand(cairo_t* cr, Pt at, Colour c, double angle, const BandShape& shape);

/// A dress seen from the front or the back in local space (y down), given by the left half of its
/// outline; the right half mirrors it about x = 0.
struct Dress {
    Pt neck;                          ///< left end of the neckline
    Pt shoulderPull1, shoulderPull2;  ///< control points of the curve from the neck to the shoulder
    Pt shoulder;                      ///< where that curve meets the side seam
    Pt hem;                           ///< left end of the hem
    Pt necklinePull;                  ///< left control point of the neckline's curve
};
/// Fills the dress in the outfit colour, shaded from lighter at the neck to darker at the hem by the
/// given amounts, and outlines it.
void paintDress(cairo_t* cr, const Look& look, const Dress& dress, double lightenNeck, double darkenHem);

/// Front-view girl bust in local space: head centre at (0, 0), face 270 x 340, shoulders below.
/// eyeOpen goes from 1 (open) to 0 (closed).
void girlFront(cairo_t* cr, const Look& look, Style style, double eyeOpen, bool withBody);

/// Hair seen from the front around a face centred at (0, 0) in local space: the part behind the head.
void frontHairBehind(cairo_t* cr, const Look& look, Style style);
/// The hair behind the head as far as it shows beside the face and above the dress, for hair
/// images drawn over another girl's face: hairShift moves it, bodyDrop lowers the dress outline.
void frontHairBehindAroundFace(cairo_t* cr, const Look& look, Pt hairShift, double bodyDrop);
/// Hair seen from the front: the frame and fringe that lie over the face edges (face left open).
/// `lockEnd` is how far below the face centre the side locks hang: to the jaw by default, over the
/// shoulders (kLocksOverShoulders) where the spa's foam and cream spots must all lie on the hair.
inline constexpr double kLocksToJaw = 230;
inline constexpr double kLocksOverShoulders = 385;
void frontHairOver(cairo_t* cr, const Look& look, Style style, double messiness, double blow,
                   double lockEnd = kLocksToJaw);

/// Eye parts in local space centred on the eye: white, ball and the lid at closedness c (0..1).
void eyeWhite(cairo_t* cr);
void eyeBall(cairo_t* cr, const Look& look);
void eyeLid(cairo_t* cr, const Look& look, double closed, bool leftEye);

}  // namespace assetgen
