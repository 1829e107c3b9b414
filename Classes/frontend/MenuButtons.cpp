/*
 * Wraps a button in a menu of its own and builds the scale sequence for its pop; neither function
 * keeps state.
 */
#include "frontend/MenuButtons.h"

#include "easel/actions.h"
#include "easel/menu.h"

namespace MenuButtons {

easel::Menu* addInOwnMenu(easel::Node* parent, easel::MenuItem* item, easel::Vec2 menuPosition, int zOrder) {
    item->setPosition(0, 0);
    easel::Menu* menu = easel::Menu::create(item);
    menu->setPosition(menuPosition);
    parent->addChild(menu, zOrder);
    return menu;
}

// ScaleTo takes absolute scales, hence the factor in each stage: a button resting at 0.5 goes 0.6,
// 0.4, 0.5.
easel::Sequence* pop(float restingScale) {
    return easel::Sequence::create(easel::Hide::create(), easel::ScaleTo::create(0, 1.2f * restingScale),
                                   easel::Show::create(), easel::ScaleTo::create(0.2f, 0.8f * restingScale),
                                   easel::ScaleTo::create(0.2f, restingScale));
}

}  // namespace MenuButtons
