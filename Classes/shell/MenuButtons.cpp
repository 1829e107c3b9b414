/*
 * Places menu buttons and animates them. Each button sits at the origin of its own menu, so
 * position and fly-in act on the menu while scale and pop can act on the item without disturbing
 * them.
 */
#include "shell/MenuButtons.h"

#include <utility>

#include "easel/actions.h"
#include "shell/DesignGrid.h"

namespace MenuButtons {

easel::Menu* addInOwnMenu(easel::Node* parent, easel::MenuItem* item, easel::Vec2 menuPosition, int zOrder) {
    item->setPosition(0, 0);
    easel::Menu* menu = easel::Menu::create(item);
    menu->setPosition(menuPosition);
    parent->addChild(menu, zOrder);
    return menu;
}

easel::MenuItemImage* addPlanned(easel::Node* parent, const ButtonPlan& plan, easel::MenuCallback onPress,
                                 float scale, float flySeconds, easel::Menu** menuOut) {
    const DesignGrid grid = DesignGrid::current();
    easel::MenuItemImage* item = easel::MenuItemImage::create(plan.image, plan.image, std::move(onPress));
    if (plan.tag != -1) item->setTag(plan.tag);
    item->setScale(scale);
    easel::Menu* menu = addInOwnMenu(parent, item, grid.point(plan.start.x, plan.start.y), plan.menuZ);
    // A delay of 0 still flies, at once; a negative delay or an arrival equal to the start leaves
    // the menu at its start.
    const bool fliesIn =
        plan.delay >= 0 && (plan.arrival.x != plan.start.x || plan.arrival.y != plan.start.y);
    // The arrival is passed in design points because flyIn() converts it itself; converting here
    // would apply the grid twice.
    if (fliesIn) flyIn(menu, plan.arrival, plan.delay, flySeconds);
    if (menuOut) *menuOut = menu;
    return item;
}

void flyIn(easel::Node* node, easel::Vec2 arrival, float delay, float seconds) {
    const DesignGrid grid = DesignGrid::current();
    node->runAction(easel::Sequence::create(
        easel::DelayTime::create(delay),
        easel::EaseBackOut::create(easel::MoveTo::create(seconds, grid.point(arrival.x, arrival.y)))));
}

// The button is hidden while it jumps to the large size, so the jump is not seen. The scales are
// absolute: a resting scale of 0.5 goes 0.6, 0.4, 0.5, so a wrong resting scale would leave the
// button at that size.
easel::Sequence* pop(float restingScale) {
    return easel::Sequence::create(easel::Hide::create(), easel::ScaleTo::create(0, 1.2f * restingScale),
                                   easel::Show::create(), easel::ScaleTo::create(0.2f, 0.8f * restingScale),
                                   easel::ScaleTo::create(0.2f, restingScale));
}

}  // namespace MenuButtons
