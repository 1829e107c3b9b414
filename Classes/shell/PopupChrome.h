#pragma once
// What every popup is dressed in: a backdrop that covers the window and swallows its touches, a close
// button (its box is placed with shell/SpritePlacement.h), the pop-in and shrink-away animations, and the
// off-screen park. The language popup, the daily reward popup, the shop, the mini-game chooser and the
// mini-games' pause and help panels are all built from these.

#include <string>

#include "easel/geometry.h"
#include "easel/menu.h"

namespace easel {
class ActionInterval;
class Node;
class Sprite;
}  // namespace easel

namespace PopupChrome {

/// The backdrop: `image` as an image menu item scaled to `scale`, handled by `onPress` (by default
/// nothing), alone in a menu at the window centre and added to `popup` at `zOrder`. Under it lies a
/// touch shield that claims every touch on the window, whatever scale the popup is later given, so
/// nothing beneath the popup can be reached around a shrunken backdrop. Add the backdrop before the
/// popup's buttons: their menus then come first. Returns the item; `menuOut` receives its menu.
easel::MenuItemImage* addBackdrop(easel::Node* popup, const std::string& image, easel::Vec2 scale,
                                  easel::MenuCallback onPress = {}, easel::Menu** menuOut = nullptr,
                                  int zOrder = 0);

/// A touch shield alone: an invisible item that claims every touch on the window while `popup` is
/// visible. addBackdrop() adds one; a popup without a backdrop image can add its own.
easel::Menu* addTouchShield(easel::Node* popup, int zOrder = 0);

/// A close button: `image` as an image menu item at the uniform design scale, alone in a menu at the
/// design point `designPlace`, added to `popup`. Returns the item.
easel::MenuItemImage* addCloseButton(easel::Node* popup, const std::string& image, easel::Vec2 designPlace,
                                     easel::MenuCallback onPress, int zOrder = 0);

/// The pop-in of a panel whose resting scale is `scale`: from 0.8 of it, bounce out to it over 0.5 s.
/// Sets the node's scale and runs the action.
void popIn(easel::Node* node, easel::Vec2 scale);

/// The close animation: shrink to nothing over `seconds`.
easel::ActionInterval* shrinkAway(float seconds);

/// Dismisses `popup` without removing it: moves it to `parkPlace`, far outside the window.
void park(easel::Node* popup, easel::Vec2 parkPlace);

}  // namespace PopupChrome
