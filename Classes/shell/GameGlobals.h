#pragma once
// The game's shared globals: plain process-wide variables through which screens, popups, the host
// callbacks and the mini-games talk to each other. They are owned by nobody and only touched on the
// frame thread (host callbacks are handed over by HostCallbacks::drainOnFrameThread()).

#include <string>

namespace easel {
class Layer;
}

/// Current language: 0-10 are the game's eleven languages, 11 means "shown as English".
extern int LanguageID;
/// In-memory copy of the stored coin balance, for display.
extern int totalGameCoin;
/// Number of mini-games not yet tried for the first time, 0-6.
extern int RemainingMinigameToPlay;
/// Chosen character 1-5; 0 while none is chosen.
extern int Level_Selected;
/// Which main screen shows: 1 home, 2 character selection, 3 spa, 4-8 hair styling 1-5,
/// 16 portrait colouring, 17 game complete.
extern int Which_Phase;
/// 1 sound on, 0 sound off.
extern int sound_flag;
/// Vertical scale of every fitted screen, in percent, chosen by the host.
extern float ScalePixels;
/// A new ScalePixels arrived and is still to be animated by a fitted layer.
extern bool IsScaleWithAnimation;
/// One-press lock of the mini-game chooser.
extern bool Game_Selected;

// Popup flags (0 closed, 1 open).
extern int isOpenReward;
extern int isOpenMore;
extern int isLangOpen;
extern int isShopScreenOpen;
extern int isPopupOpen;
extern int isPopupMInigameOpen;
/// The mini-game chooser was opened from the shop popup.
extern bool isComeFromToolsShopScreen;

// Popup handles: non-owning, set when the popup is added, used by the back keys to remove it; a popup
// clears the handles that point at it when it goes (Popup<T>).
extern easel::Layer* mini;
extern easel::Layer* lang;
extern easel::Layer* mini_level;
extern easel::Layer* level_lang;
extern easel::Layer* shop_level;
extern easel::Layer* miniGame_shop;
extern easel::Layer* miniGame6;
extern easel::Layer* miniGame1;
extern easel::Layer* miniGame2;
extern easel::Layer* miniGame3;
extern easel::Layer* miniGame4;
extern easel::Layer* miniGame5;
extern easel::Layer* miniGame_paint;

// State of the running mini-game.
extern int var_timer;
extern int var_score;
extern int Current_Level_Score;

/// Cached offset of local time from UTC in seconds; kTimezoneOffsetUnknown until first read.
extern int timezoneOffset;
inline constexpr int kTimezoneOffsetUnknown = 2147483647;

namespace GameGlobals {

/// Puts every shared global back to its value at library load (tests and automation use it).
void resetAll();

/// Clears every popup handle that points at `popup` (a popup calls it as it goes).
void forgetHandlesTo(const easel::Layer* popup);

/// The members of the `dump game` JSON object: every global by name, popup handles as null or the
/// class name of the layer they point to.
std::string describeAsJson();

/// Registers describeAsJson() as automation's `dump game` provider.
void registerAutomationProvider();

}  // namespace GameGlobals
