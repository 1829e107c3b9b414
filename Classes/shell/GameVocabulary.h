#pragma once
// The words every screen shares, in one place so that no screen picks its own: the screen phases
// (`Which_Phase`), the language ids, the z-orders popups and overlays are added at, the off-screen
// park points, the asset and sound names several screens use, and the angle conversions.

#include "easel/geometry.h"
#include "easel/renderer.h"

/// Values of `Which_Phase`: which main screen shows.
namespace Phase {
inline constexpr int kNone = 0;
inline constexpr int kHome = 1;
inline constexpr int kCharacterSelection = 2;
inline constexpr int kSpa = 3;
/// Hair styling of character n (1-5) is kHairStyling + n - 1.
inline constexpr int kHairStyling = 4;
inline constexpr int kPortrait = 16;
inline constexpr int kGameComplete = 17;

/// The phase of the hair styling scene of character n (1-5).
constexpr int hairStyling(int character) {
    return kHairStyling + character - 1;
}
}  // namespace Phase

/// Values of `LanguageID`: the index of a language in every per-language table.
namespace LanguageId {
inline constexpr int kChinese = 0;
inline constexpr int kFrench = 1;
inline constexpr int kGerman = 2;
inline constexpr int kSpanish = 3;
inline constexpr int kRussian = 4;
inline constexpr int kKorean = 5;
inline constexpr int kJapanese = 6;
inline constexpr int kDutch = 7;
inline constexpr int kArabic = 8;
inline constexpr int kHindi = 9;
inline constexpr int kEnglish = 10;
/// A device language the game has no texts for: shown in English.
inline constexpr int kShownAsEnglish = 11;
/// The languages the player can choose (0-10).
inline constexpr int kCount = 11;

/// The language whose texts and art `id` shows: kShownAsEnglish shows English.
constexpr int shown(int id) {
    return id == kShownAsEnglish ? kEnglish : id;
}
}  // namespace LanguageId

/// Z-orders shared by several screens.
namespace ZOrder {
/// The mini-game chooser over any opener but home.
inline constexpr int kChooser = 100000;
/// The language popup wherever it opens, and every popup home's side buttons open.
inline constexpr int kTopPopup = 200001;
/// The shop popup over character selection.
inline constexpr int kShopPopup = 1000;
/// The daily reward popup over home.
inline constexpr int kRewardPopup = 10000;
/// The corner buttons of the salon screens (next, mini-games, paint).
inline constexpr int kCornerButtons = 101;
/// The settings drop-down and the success sparkles of the salon screens.
inline constexpr int kSettingsAndSparkles = 700;
}  // namespace ZOrder

/// Off-screen places: nodes and popups not in use are moved far outside the window instead of being
/// hidden, so hit tests never reach them. Each popup keeps the place it has always been parked at.
namespace Park {
/// Any node not in use (locks, tools, particles).
inline const easel::Vec2 kNode(100000, 100000);
/// The coin burst of the daily reward popup.
inline const easel::Vec2 kRewardCoinBurst(100000, 1000000);
inline const easel::Vec2 kLanguagePopup(564654592.0f, 56456456.0f);
inline const easel::Vec2 kRewardPopup(1545554432.0f, 45454544896.0f);
inline const easel::Vec2 kShopPopup(5656465, 55555);
inline const easel::Vec2 kChooser(445454, 44444);
/// A shooting game's balloon, jelly, shot or arrow that is used up.
inline const easel::Vec2 kUsedPiece(64564, 564564);
}  // namespace Park

/// Asset names used by more than one screen.
namespace Asset {
inline constexpr const char* kButtonSound = "other button.ogg";
inline constexpr const char* kMusic = "BG.ogg";
inline constexpr const char* kChimeSound = "chimes.ogg";
inline constexpr const char* kMiniGameButton = "MiniGame_Button.png";
inline constexpr const char* kNextButton = "Setting_next.png";
inline constexpr const char* kHomeButton = "Setting_home.png";
inline constexpr const char* kLanguageButton = "Setting_multi.png";
inline constexpr const char* kScreenBackground = "mainscreen_bg-ipad.png";
inline constexpr const char* kPopupBackdrop = "shop_Black_BG.png";
/// How a tall window continues the rooms (home, character selection, the gallery) below and above:
/// the floor's boards run on below instead of the room showing again upside down; above, the wall is
/// mirrored with what hangs on it.
inline constexpr easel::BandFills kRoomBandFill{.below = easel::BandFill::Stretch};
inline constexpr const char* kTwinklingStars = "Twinkling_Star.plist";
inline constexpr const char* kSelectionSparkle = "hairselect_particle.plist";
/// The rounded face of counters, badges and popup titles.
inline constexpr const char* kLabelFont = "Babycakes";
/// The picture of the styled look, in the writable folder: written by styling and the portrait,
/// shown by the game complete screen.
inline constexpr const char* kSnapshot = "Image_Save.png";
}  // namespace Asset

/// Turning a physics body's or an aim's angle (radians, counter-clockwise) into a node's rotation
/// (degrees).
namespace Angle {
inline constexpr float kRadiansToDegrees = 57.29578f;
/// The hair clips' two-finger turn takes 3.14 for pi, so a clip turns a little further than the
/// fingers; players know the clips that way, so it stays.
inline constexpr float kClipDegreesPerRadian = 180 / 3.14f;
}  // namespace Angle
