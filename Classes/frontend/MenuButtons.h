#pragma once
// Mechanics the screens share for their menu buttons: each button alone in its own menu, and the
// attention pop the screens' Button_Animation runs on one button at a time.

#include "easel/geometry.h"

namespace easel {
class Menu;
class MenuItem;
class Node;
class Sequence;
}  // namespace easel

namespace MenuButtons {

/// Puts `item` at the origin of a new menu placed at `menuPosition` (window points), adds the menu
/// to `parent` at `zOrder` and returns it.
easel::Menu* addInOwnMenu(easel::Node* parent, easel::MenuItem* item, easel::Vec2 menuPosition,
                          int zOrder = 0);

/// The pop for a button whose resting scale is `restingScale`: vanish, reappear at 1.2x, shrink to
/// 0.8x over 0.2 s, settle back over 0.2 s.
easel::Sequence* pop(float restingScale);

}  // namespace MenuButtons
