#pragma once
// The popups every salon screen opens over itself, the mini-game chooser and the shop, made in one
// place so a screen depends on neither popup's class.

namespace easel {
class Layer;
}

namespace PopupOpeners {

/// Adds the mini-game chooser (`MiniGame_LevelScreen`) to `parent` at `zOrder` and returns it (null,
/// with one log line, when it cannot be made).
easel::Layer* openMiniGameChooser(easel::Layer* parent, int zOrder);

/// Adds the shop popup (`ShopScreen2`) to `parent` at `zOrder` and returns it (null, with one log
/// line, when it cannot be made).
easel::Layer* openShopPopup(easel::Layer* parent, int zOrder);

}  // namespace PopupOpeners
