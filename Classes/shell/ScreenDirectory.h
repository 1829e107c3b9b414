#pragma once
// The one table from a screen's class name to its scene factory. Screens open each other through it
// (so a screen depends on no other screen's class), `--start-scene` and automation choose from it, and
// the hosts reach the screens only through it. A new screen adds one line to the table.

#include <string>
#include <string_view>
#include <vector>

namespace easel {
class Scene;
}

/// Class names of the screens other units open by name.
namespace ScreenName {
inline constexpr const char* kSplash = "SplashActivity";
inline constexpr const char* kHome = "HelloWorld";
inline constexpr const char* kCharacterSelection = "LevelScreen";
inline constexpr const char* kGameComplete = "GameCompliteScreen";
inline constexpr const char* kSettingPanel = "SettingPanel";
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
