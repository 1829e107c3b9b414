#pragma once
// The one table from a screen's class name to its scene factory. Screens open each other through it
// (so a screen depends on no other screen's class), `--start-scene` and automation choose from it, and
// the hosts reach the screens only through it. A new screen adds one line to the table; a mini-game
// comes from its row of the mini-game catalogue (minigames/MiniGameRules).

#include <string>
#include <string_view>
#include <vector>

namespace easel {
class Scene;
}

/// Class names of the screens other units open by name. A name with no line in the table, or whose
/// screen cannot be made, opens nothing (sceneFor logs it).
namespace ScreenName {
inline constexpr const char* kSplash = "SplashActivity";
inline constexpr const char* kHome = "HelloWorld";
inline constexpr const char* kCharacterSelection = "LevelScreen";
inline constexpr const char* kGameComplete = "GameCompliteScreen";
inline constexpr const char* kGallery = "Gallery";
inline constexpr const char* kSettingPanel = "SettingPanel";
inline constexpr const char* kSpa = "Spaview";
inline constexpr const char* kPortrait = "Design_Portrait";
inline constexpr const char* kHairDesign[] = {"HairDesign1", "HairDesign2", "HairDesign3", "HairDesign4",
                                              "HairDesign5"};
/// The hair styling scene of character n (1-5); null for any other n.
constexpr const char* hairDesign(int character) {
    return character >= 1 && character <= 5 ? kHairDesign[character - 1] : nullptr;
}
inline constexpr const char* kMiniGameChooser = "MiniGame_LevelScreen";
inline constexpr const char* kMatching = "Matching";
inline constexpr const char* kSumOn = "SumOn_Playarea";
inline constexpr const char* kBicycle = "Bicycle_Playarea";
inline constexpr const char* kBooSlide = "Boo_Slide";
inline constexpr const char* kBalloonShooter = "Bubblel_Shooter";
inline constexpr const char* kShootTheJelly = "ShootTheJelly_Playarea";
}  // namespace ScreenName

namespace ScreenDirectory {

/// A new auto-released scene showing the screen `name`; null, with a log line, when no screen has
/// that name or the screen cannot be made. Panels that belong on another screen (the settings
/// drop-down) come alone on an empty scene.
easel::Scene* sceneFor(std::string_view name);

/// Replaces the running scene with a new `name` scene. When it cannot be made, logs one line and
/// keeps the running scene; returns whether the replace was asked for.
bool replaceWith(std::string_view name);

/// Every name sceneFor() knows, in table order.
std::vector<std::string> names();

}  // namespace ScreenDirectory
