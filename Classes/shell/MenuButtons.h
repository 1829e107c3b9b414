#pragma once
// Mechanics the screens share for their menu buttons: each button alone in its own menu, a plan for
// the corner and side buttons (image, tag, where the menu starts, where and when it flies in), the
// fly-in itself, and the attention pop the screens' Button_Animation runs on one button at a time.

#include "easel/geometry.h"
#include "easel/menu.h"

namespace easel {
class Node;
class Sequence;
}  // namespace easel

namespace MenuButtons {

/// One corner or side button. Points are design points; a plan whose arrival equals its start (or
/// whose delay is negative) does not fly in.
struct ButtonPlan {
    const char* image;
    easel::Vec2 start;
    easel::Vec2 arrival;
    float delay;
    int menuZ;
    int tag = -1;  // -1: the item keeps the default tag
};

/// Puts `item` at the origin of a new menu placed at `menuPosition` (window points), adds the menu
/// to `parent` at `zOrder` and returns it.
easel::Menu* addInOwnMenu(easel::Node* parent, easel::MenuItem* item, easel::Vec2 menuPosition,
                          int zOrder = 0);

/// The planned button: an image menu item of `plan.image` (normal and selected alike) handled by
/// `onPress`, tagged, at `scale`, alone in a menu at the plan's start, added to `parent`; the menu
/// flies in to the arrival after the delay over `flySeconds` with a back-out ease. `menuOut`
/// receives the menu.
easel::MenuItemImage* addPlanned(easel::Node* parent, const ButtonPlan& plan, easel::MenuCallback onPress,
                                 float scale, float flySeconds = 1.0f, easel::Menu** menuOut = nullptr);

/// Moves `node` to the design point `arrival` after `delay` seconds, over `seconds` with a back-out
/// ease.
void flyIn(easel::Node* node, easel::Vec2 arrival, float delay, float seconds);

/// The pop for a button whose resting scale is `restingScale`: vanish, reappear at 1.2x, shrink to
/// 0.8x over 0.2 s, settle back over 0.2 s.
easel::Sequence* pop(float restingScale);

}  // namespace MenuButtons
