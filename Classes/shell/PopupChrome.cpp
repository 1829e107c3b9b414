/*
 * Builds the common parts of a popup from menu items, each alone in its own menu under the popup
 * node. A backdrop brings its touch shield along, and both are centred on the window. The
 * animation and parking helpers then act on the popup as a whole, so its parts follow.
 */
#include "shell/PopupChrome.h"

#include "easel/actions.h"
#include "easel/director.h"
#include "easel/sprite.h"
#include "shell/DesignGrid.h"
#include "shell/MenuButtons.h"

namespace {

// The shield is this many windows wide and high, so it still covers the window on a popup scaled
// down to a quarter of its size.
constexpr float kShieldWindows = 4;
constexpr float kPopInStart = 0.8f;
constexpr float kPopInSeconds = 0.5f;

easel::Vec2 windowCentre() {
    const easel::Size win = easel::Director::instance().getWinSize();
    return {win.width / 2, win.height / 2};
}

}  // namespace

namespace PopupChrome {

easel::Menu* addTouchShield(easel::Node* popup, int zOrder) {
    const easel::Size win = easel::Director::instance().getWinSize();
    easel::MenuItem* shield = easel::MenuItem::create();
    // On an 800-point-wide window the shield is 3200 wide, which is still 800 when the popup is
    // scaled to 0.25.
    shield->setContentSize(easel::Size(win.width * kShieldWindows, win.height * kShieldWindows));
    return MenuButtons::addInOwnMenu(popup, shield, windowCentre(), zOrder);
}

easel::MenuItemImage* addBackdrop(easel::Node* popup, const std::string& image, easel::Vec2 scale,
                                  easel::MenuCallback onPress, easel::Menu** menuOut, int zOrder) {
    // The shield's menu is not handed back: `menuOut` gives only the backdrop's, so changing that
    // one leaves the shield as it was.
    addTouchShield(popup, zOrder);
    easel::MenuItemImage* backdrop = easel::MenuItemImage::create(image, image, std::move(onPress));
    backdrop->setScale(scale.x, scale.y);
    easel::Menu* menu = MenuButtons::addInOwnMenu(popup, backdrop, windowCentre(), zOrder);
    if (menuOut) *menuOut = menu;
    return backdrop;
}

easel::MenuItemImage* addCloseButton(easel::Node* popup, const std::string& image, easel::Vec2 designPlace,
                                     easel::MenuCallback onPress, int zOrder) {
    const DesignGrid grid = DesignGrid::current();
    easel::MenuItemImage* close = easel::MenuItemImage::create(image, image, std::move(onPress));
    close->setScale(grid.uniform());
    MenuButtons::addInOwnMenu(popup, close, grid.point(designPlace.x, designPlace.y), zOrder);
    return close;
}

void popIn(easel::Node* node, easel::Vec2 scale) {
    // ScaleTo is given only the target, so the start is set here: a resting scale of (2, 1) begins
    // at (1.6, 0.8).
    node->setScale(kPopInStart * scale.x, kPopInStart * scale.y);
    node->runAction(easel::EaseBounceOut::create(easel::ScaleTo::create(kPopInSeconds, scale.x, scale.y)));
}

// Only builds the action; the caller has to run it on the popup.
easel::ActionInterval* shrinkAway(float seconds) {
    return easel::ScaleTo::create(seconds, 0);
}

void park(easel::Node* popup, easel::Vec2 parkPlace) {
    popup->setPosition(parkPlace);
}

}  // namespace PopupChrome
