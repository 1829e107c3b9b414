#pragma once
// The one place where the front-end screens open screens and popups that are not built yet. Each
// entry logs one line and opens nothing until its screen exists; then only its body changes.

namespace easel {
class Layer;
}

namespace PendingScreens {

/// Adds the mini-game chooser (`MiniGame_LevelScreen`) to `parent` at `zOrder` and returns it (null,
/// with one log line, when it cannot be made).
easel::Layer* openMiniGameChooser(easel::Layer* parent, int zOrder);

/// Adds the shop popup (`ShopScreen2`) to `parent` at `zOrder` and returns it (null, with one log
/// line, when it cannot be made).
easel::Layer* openShopPopup(easel::Layer* parent, int zOrder);

}  // namespace PendingScreens
