/*
 * Lays out menu items in a centred row or column and turns one finger at a time into item presses.
 * Between onEnter() and onExit() the menu is registered with the touch dispatcher, which offers it
 * new touches. Once claimTouch() accepts one, the later phases of that finger move the pressed
 * state between items through pressItem(), and lifting it activates the item underneath, if there
 * is one.
 */
#include "easel/menu.h"

#include "easel/director.h"
#include "easel/log.h"

namespace easel {

namespace {
constexpr float kDefaultPadding = 5;
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    const Size window = Director::instance().getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(window);
    setPosition(Vec2(window.width / 2, window.height / 2));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items) {
        if (!item) {
            log("Menu: null item skipped");
            continue;
        }
        addChild(item);
    }
    return true;
}

// Children of other types are skipped, so they neither move nor take up room when the items are
// aligned.
std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> result;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) result.push_back(item);
    }
    return result;
}

void Menu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    alignItems(padding, true);
}

void Menu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    alignItems(padding, false);
}

void Menu::alignItems(float padding, bool horizontal) {
    const std::vector<MenuItem*> line = items();
    if (line.empty()) return;
    auto extent = [horizontal](const MenuItem* item) {
        return horizontal ? item->getContentSize().width * item->getScaleX()
                          : item->getContentSize().height * item->getScaleY();
    };
    // Starting at minus one padding cancels the surplus one added by the loop. Widths 40 and 60
    // with padding 5 total 105, so a row starts at -52.5 and the centres land at -32.5 and 22.5.
    float total = -padding;
    for (MenuItem* item : line) total += extent(item) + padding;
    // Rows run left to right, columns top to bottom, both centred on the menu's origin.
    const float direction = horizontal ? 1 : -1;
    float edge = -direction * total / 2;
    for (MenuItem* item : line) {
        const float centre = edge + direction * extent(item) / 2;
        item->setPosition(horizontal ? Vec2(centre, 0) : Vec2(0, centre));
        edge += direction * (extent(item) + padding);
    }
}

void Menu::onEnter() {
    Node::onEnter();
    Director::instance().getTouchDispatcher().addClaimer(this);
}

void Menu::onExit() {
    Director::instance().getTouchDispatcher().removeClaimer(this);
    // Once the claimer is removed, the dispatcher sends no more phases of a held finger here, so
    // the pressed item has to be let go now.
    releaseTrackedTouch();
    Node::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const std::vector<Node*>& children = getChildren();
    // Children are in draw order; the last drawn is on top and gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::claimTouch(Touch* touch) {
    // While one finger is tracked, further ones are refused and go on to other claimers or the
    // layers.
    if (tracking_ || !enabled_ || !touchEnabled_ || !isRunning() || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    trackedTouchId_ = touch->getId();
    pressItem(item);
    return true;
}

void Menu::claimedTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    // Off every item this passes null, which unpresses the current item but keeps the claim, so
    // sliding back on presses again.
    pressItem(itemForTouch(touch));
}

void Menu::claimedTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    // The release point decides: an item fires only when the finger leaves the screen on it.
    pressItem(itemForTouch(touch));
    RefPtr<MenuItem> fired = pressed_;
    // Tracking is cleared before activate(), whose handler may take this menu off the scene or
    // start a new touch; the references held here keep item and menu alive until it returns.
    releaseTrackedTouch();
    if (fired) {
        RefPtr<Menu> keepAlive(this);
        fired->activate();
    }
}

void Menu::claimedTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    releaseTrackedTouch();
}

void Menu::pressItem(MenuItem* item) {
    // Moves within the same item stop here, so selected() runs once per press and not on every
    // move.
    if (pressed_.get() == item) return;
    if (pressed_) pressed_->unselected();
    pressed_ = item;
    if (item) item->selected();
}

void Menu::releaseTrackedTouch() {
    pressItem(nullptr);
    tracking_ = false;
    trackedTouchId_ = -1;
}

}  // namespace easel
