#pragma once
// Where the spa puts things and what each product is made of, as data: the room, the character's
// parts, the main-panel buttons, the drop, bubble and patch points, and per product its bottle,
// the sprite in hand, its squeeze frames, drop texture, drop boxes and voice prompt. All points
// are on the 768 x 1024 design grid. The girl's parts are file patterns ("char%d_face.png") filled
// with the number of the girl the spa shows.

#include <array>

#include "easel/geometry.h"

namespace SpaLayout {

/// An image placed on the design grid, with its z-order and anchor when they differ.
struct Placed {
    /// The file, or a pattern whose "%d" is the girl's number.
    const char* image;
    easel::Vec2 at;
    int z = 0;
    easel::Vec2 anchor = {0.5f, 0.5f};
    /// The pattern girls 2-5 use where girl 1's file carries no number of hers (the blown hair).
    const char* otherGirls = nullptr;
};

/// The room and the character's back parts, in drawing order.
inline constexpr std::array<Placed, 6> kRoom = {{
    {"Bg_Window_Shadow.png", {38, 791}},
    {"Bg_Window.png", {-8, 796}},
    {"Bg_Window_Curtain.png", {23, 794}},
    {"Bg_Bag.png", {740, 244}},
    {"Bg_Cabinet_Shadow.png", {666, 807}},
    {"Bg_Cabinet.png", {662, 817}},
}};
/// The hair behind the head; the dryer and the serum hide it.
inline constexpr Placed kBackHair = {"char%d_back_hair.png", {347, 466}};
/// The dryer's blown back hair, right side then left side (hidden until the dryer blows there).
inline constexpr std::array<Placed, 2> kBlownBackHair = {{
    {"image_back_hair_dryer1.png", {389, 778}, 1, {0.8f, 0.95f}, "char%d_back_hair_dryer1.png"},
    {"image_back_hair_dryer2.png", {232, 718}, 1, {0.05f, 0.8f}, "char%d_back_hair_dryer2.png"},
}};
inline constexpr Placed kBody = {"char%d_body.png", {357, 292}};

/// The character's front parts. Which layer each goes on and its scale are in Spaview.
inline constexpr Placed kEarLeft = {"char%d_ear_L.png", {229, 565}};
inline constexpr Placed kEarRight = {"char%d_ear_R.png", {482, 571}};
inline constexpr Placed kFace = {"char%d_face.png", {349, 612}};
inline constexpr Placed kEyebrowLeft = {"char%d_eyebrow_L_5.png", {278, 648}};
inline constexpr Placed kEyebrowRight = {"char%d_eyebrow_R_5.png", {424, 648}};
inline constexpr Placed kEyeWhiteLeft = {"char%d_eyeback_L.png", {281, 604}};
inline constexpr Placed kEyeWhiteRight = {"char%d_eyeback_R.png", {420, 606}};
inline constexpr Placed kEyeballLeft = {"char%d_eyeball_L.png", {281, 604}};
inline constexpr Placed kEyeballRight = {"char%d_eyeball_R.png", {420, 606}};
inline constexpr Placed kEyelidLeft = {"char%d_eye_ani_L_1.png", {286, 603}};
inline constexpr Placed kEyelidRight = {"char%d_eye_ani_R_1.png", {412, 606}};
inline constexpr Placed kHair = {"char%d_hair.png", {350, 485}};
/// The dryer's blown front hair, right side then left side.
inline constexpr std::array<Placed, 2> kBlownHair = {{
    {"image_hair_dryer1.png", {463, 745}, 0, {0.9f, 0.85f}, "char%d_hair_dryer1.png"},
    {"image_hair_dryer2.png", {290, 750}, 0, {0.2f, 0.85f}, "char%d_hair_dryer2.png"},
}};
inline constexpr Placed kLips = {"char%d_lips_normal.png", {355, 493}};

/// The blink of each eye: these frames at 0.1 s each, then a 2 s pause, forever.
inline constexpr std::array<const char*, 7> kBlinkLeft = {
    "char%d_eye_ani_L_1.png", "char%d_eye_ani_L_2.png", "char%d_eye_ani_L_3.png", "char%d_eye_ani_L_4.png",
    "char%d_eye_ani_L_3.png", "char%d_eye_ani_L_2.png", "char%d_eye_ani_L_1.png"};
inline constexpr std::array<const char*, 7> kBlinkRight = {
    "char%d_eye_ani_R_1.png", "char%d_eye_ani_R_2.png", "char%d_eye_ani_R_3.png", "char%d_eye_ani_R_4.png",
    "char%d_eye_ani_R_3.png", "char%d_eye_ani_R_2.png", "char%d_eye_ani_R_1.png"};

/// One main-panel button: when it grows in at creation, when it shrinks as a sub panel opens and
/// when it grows back as the sub panel closes.
struct MainPanelButton {
    const char* image;
    easel::Vec2 at;
    float rotation;
    float introDelay;
    float hideDelay;
    float returnDelay;
};
inline constexpr std::array<MainPanelButton, 4> kMainPanel = {{
    {"Shampoo_Button.png", {120, 212}, 0, 0.8f, 0.0f, 0.6f},
    {"Conditioner_Button.png", {255, 217}, 0, 1.0f, 0.2f, 0.8f},
    {"Cream_Button.png", {421, 167}, 0, 1.2f, 0.4f, 1.0f},
    {"hair-dryer_move.png", {608, 169}, 80, 1.4f, 0.6f, 1.2f},
}};

inline constexpr easel::Vec2 kShowerHome = {364, 162};
inline constexpr easel::Vec2 kTowelHome = {600, 157};
/// Where the shower button waits, below the window, while the shower is in hand.
inline constexpr easel::Vec2 kShowerAway = {364, -62};
inline constexpr easel::Vec2 kCloseMenu = {657, 278};

/// A drop box [x1, x2] x [y1, y2] and the point the product pours from while over it.
struct DropTarget {
    float x1, x2, y1, y2;
    easel::Vec2 pour;
};

struct ProductSteps {
    const char* bottleImage;
    easel::Vec2 bottleHome;
    const char* inHandImage;
    float inHandRotation;
    std::array<const char*, 3> squeezeFrames;
    const char* dropTexture;
    std::array<DropTarget, 3> targets;
    /// Played as the sub panel opens.
    const char* voice;
};
/// Shampoo, conditioner, serum (SpaProduct order).
inline constexpr std::array<ProductSteps, 3> kProducts = {{
    {"Shampoo_Button.png",
     {130, 212},
     "Shampoo_Move2.png",
     -25,
     {"Shampoo_Move1.png", "Shampoo_Move2.png", "Shampoo_Move1.png"},
     "shampoo_drop.png",
     {{{225, 265, 328, 368, {245, 348}}, {299, 339, 720, 760, {319, 740}}, {523, 563, 350, 390, {543, 370}}}},
     "need shampoo.ogg"},
    {"Conditioner_Button.png",
     {130, 212},
     "Conditioner_Move_2.png",
     -25,
     {"Conditioner_Move_1.png", "Conditioner_Move_2.png", "Conditioner_Move_1.png"},
     "Conditioner_Drop.png",
     {{{230, 270, 325, 365, {250, 345}}, {298, 338, 715, 755, {318, 735}}, {519, 559, 344, 384, {543, 370}}}},
     "apply the condisner.ogg"},
    {"Cream_Button.png",
     {130, 167},
     "Cream_Move_2.png",
     0,
     {"Cream_Move_1.png", "Cream_Move_2.png", "Cream_Move_1.png"},
     "Cream_onHair.png",
     {{{229, 269, 416, 456, {249, 436}}, {303, 343, 806, 846, {323, 826}}, {523, 563, 436, 476, {543, 456}}}},
     "apply hairserum.ogg"},
}};

inline constexpr std::array<easel::Vec2, 3> kDropPoints = {{{195, 381}, {268, 773}, {487, 405}}};
inline constexpr std::array<easel::Vec2, 10> kBubblePoints = {{{216, 315},
                                                               {200, 413},
                                                               {201, 535},
                                                               {226, 685},
                                                               {271, 772},
                                                               {484, 488},
                                                               {494, 378},
                                                               {486, 658},
                                                               {432, 774},
                                                               {352, 804}}};
/// Cream patch k shows "cream_onHair_<k+1>.png".
inline constexpr std::array<easel::Vec2, 11> kPatchPoints = {{{268, 778},
                                                              {201, 464},
                                                              {201, 312},
                                                              {492, 524},
                                                              {488, 663},
                                                              {212, 602},
                                                              {462, 761},
                                                              {493, 369},
                                                              {230, 694},
                                                              {506, 265},
                                                              {263, 405}}};
/// The patch whose showing fades each product drop out: drop 0 under patch 2, 1 under 0, 2 under 7.
inline constexpr std::array<int, 3> kPatchOverDrop = {2, 0, 7};

/// Where each tool flies back to before it hides.
inline constexpr easel::Vec2 kProductReturn = {111, 222};
inline constexpr easel::Vec2 kShowerReturn = {384, 220};
inline constexpr easel::Vec2 kSprayReturn = {312, 241};
inline constexpr easel::Vec2 kTowelReturn = {622, 179};
inline constexpr easel::Vec2 kDryerReturn = {647, 236};
/// Where the dryer's air starts when the dryer is taken.
inline constexpr easel::Vec2 kDryerAirStart = {623, 295};

/// The shower's spray and its hit box sit this far from the finger; the dryer's air sits at these
/// offsets on each side (design units).
inline constexpr easel::Vec2 kSprayOffset = {-72, 21};
inline constexpr easel::Vec2 kAirOffsetRight = {-24, 59};
inline constexpr easel::Vec2 kAirOffsetLeft = {64, 38};
/// The dryer blows on the right from this x on; between these heights it blows the hair.
inline constexpr float kDryerCentreX = 384;
inline constexpr float kDryerBandLow = 400;
inline constexpr float kDryerBandHigh = 820;

/// The serum clock: where face and hand come in to, and where they wait.
inline constexpr easel::Vec2 kClockAway = {1000, 515};
inline constexpr easel::Vec2 kClockFace = {642, 515};
inline constexpr easel::Vec2 kClockHand = {639, 515};
inline constexpr easel::Vec2 kSerumOverlay = {358, 726};

/// The rub guide's two strokes: from each start the hand moves up this far and back.
inline constexpr easel::Vec2 kGuideLeft = {262, 350};
inline constexpr easel::Vec2 kGuideRight = {551, 335};
inline constexpr float kGuideStroke = 300;

}  // namespace SpaLayout
