#pragma once
// The mini-game first-try counter that every main screen's `GetCoins(float)` runs each frame:
//     void X::GetCoins(float) { MiniGameCounter::countFirstTries(badgeSprite, badgeLabel); }

#include "shell/MenuButtons.h"

namespace easel {
class LabelTTF;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
class Store;
}  // namespace easel

namespace MiniGameCounter {

/// Counts every mini-game picked for the first time since the last check (state 1 becomes 2, the
/// shared RemainingMinigameToPlay goes down by one, the label shows it, the count is stored and
/// flushed), then hides the badge once no mini-game is left to try. Null badge or label are skipped.
void countFirstTries(easel::Store& store, easel::Node* badge, easel::LabelTTF* badgeLabel);
/// The same on the game's store.
void countFirstTries(easel::Node* badge, easel::LabelTTF* badgeLabel);

/// Puts the first-try badge on a mini-game button: "minigameCounter.png" at (91, 18) in `button`,
/// with RemainingMinigameToPlay on it in black; the two nodes are handed out in `badge` and `label`.
void addBadge(easel::Node* button, easel::Sprite*& badge, easel::LabelTTF*& label);

/// The corner mini-game button of the spa and the styling scenes: the planned button at the mean
/// scale, pulsing to 0.9 of it and back a second each way, with the first-try badge on it. The menu,
/// the badge and its label are handed out.
easel::MenuItemImage* addPulsingButton(easel::Node* parent, const MenuButtons::ButtonPlan& plan,
                                       easel::MenuCallback onPress, easel::Menu*& menu, easel::Sprite*& badge,
                                       easel::LabelTTF*& label);

}  // namespace MiniGameCounter
