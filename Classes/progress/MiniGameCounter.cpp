/*
 * Tracks how many mini-games are still to be tried for the first time and shows that count on a
 * badge. addPulsingButton() builds the button and has addBadge() put the count on it;
 * countFirstTries() then lowers the count as games are picked. The stored count is loaded into the
 * global RemainingMinigameToPlay, which these functions share.
 */
#include "progress/MiniGameCounter.h"

#include <string>
#include <utility>

#include "easel/actions.h"
#include "easel/label_ttf.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "progress/SaturatingCount.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/StoreKeys.h"

namespace MiniGameCounter {

namespace {
constexpr int kPicked = 1;
constexpr int kCounted = 2;
constexpr int kBadgeZ = 3;

/// The counter as stored: whichever screen counts or shows it, home need not have loaded it first.
void loadRemaining(const easel::Store& store) {
    RemainingMinigameToPlay = store.getIntegerForKey(StoreKeys::kRemainingMinigameToPlay);
}
}  // namespace

void countFirstTries(easel::Store& store, easel::Node* badge, easel::LabelTTF* badgeLabel) {
    for (int n = 1; n <= StoreKeys::kMiniGameCount; ++n) {
        const std::string key = StoreKeys::remainingMiniGameToPlay(n);
        // Other states are passed over, so a frame with no new pick writes and flushes nothing.
        if (store.getIntegerForKey(key) != kPicked) continue;
        // Marking the game as counted keeps the next frame from taking it off again.
        store.setIntegerForKey(key, kCounted);
        // Reloaded for each picked game, which works because the count is stored again below: two
        // picks in one call take 5 to 4, then 4 to 3.
        loadRemaining(store);
        RemainingMinigameToPlay =
            saturatingAdd(RemainingMinigameToPlay, -1, StoreKeys::kRemainingMinigameToPlay);
        if (badgeLabel) badgeLabel->setString(std::to_string(RemainingMinigameToPlay));
        store.setIntegerForKey(StoreKeys::kRemainingMinigameToPlay, RemainingMinigameToPlay);
        store.flush();
    }
    // Checked on every call, not only after a pick, so a badge built when the count is already 0
    // is hidden too.
    if (RemainingMinigameToPlay == 0 && badge) badge->setVisible(false);
}

void countFirstTries(easel::Node* badge, easel::LabelTTF* badgeLabel) {
    countFirstTries(easel::Store::instance(), badge, badgeLabel);
}

void addBadge(easel::Node* button, easel::Sprite*& badge, easel::LabelTTF*& label) {
    // Loaded before the label is made, because its text is taken from the global.
    loadRemaining(easel::Store::instance());
    badge = easel::Sprite::create("minigameCounter.png");
    badge->setPosition(91, 18);
    button->addChild(badge, kBadgeZ);

    label = easel::LabelTTF::create(std::to_string(RemainingMinigameToPlay), Asset::kLabelFont, 35);
    label->setColor(easel::Color3B::BLACK);
    const easel::Size size = badge->getContentSize();
    label->setPosition(size.width / 2, size.height / 2 + 3);
    badge->addChild(label, kBadgeZ);
}

easel::MenuItemImage* addPulsingButton(easel::Node* parent, const MenuButtons::ButtonPlan& plan,
                                       easel::MenuCallback onPress, easel::Menu*& menu, easel::Sprite*& badge,
                                       easel::LabelTTF*& label) {
    const float mean = DesignGrid::current().uniform();
    easel::MenuItemImage* item = MenuButtons::addPlanned(parent, plan, std::move(onPress), mean, 1.0f, &menu);
    // Both targets are absolute, so the size does not drift over repeated pulses; one round takes
    // two seconds.
    item->runAction(easel::RepeatForever::create(
        easel::Sequence::create(easel::ScaleTo::create(1, 0.9f * mean), easel::ScaleTo::create(1, mean))));
    // The badge is a child of the button and pulses with it.
    addBadge(item, badge, label);
    return item;
}

}  // namespace MiniGameCounter
