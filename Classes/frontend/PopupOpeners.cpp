/*
 * Creates a popup by its class and hangs it on the calling screen; both openers share one
 * template, so they handle failure alike.
 */
#include "frontend/PopupOpeners.h"

#include "easel/log.h"
#include "easel/scene.h"
#include "frontend/ShopScreen2.h"
#include "minigames/MiniGame_LevelScreen.h"

namespace PopupOpeners {

namespace {
// PopupClass has to offer a static create() and kClassName. On failure the parent is left
// untouched.
template <class PopupClass>
easel::Layer* addPopup(easel::Layer* parent, int zOrder) {
    PopupClass* popup = PopupClass::create();
    if (!popup) {
        easel::log("screens: the %s popup could not be made", PopupClass::kClassName);
        return nullptr;
    }
    parent->addChild(popup, zOrder);
    return popup;
}
}  // namespace

easel::Layer* openMiniGameChooser(easel::Layer* parent, int zOrder) {
    return addPopup<MiniGame_LevelScreen>(parent, zOrder);
}

easel::Layer* openShopPopup(easel::Layer* parent, int zOrder) {
    return addPopup<ShopScreen2>(parent, zOrder);
}

}  // namespace PopupOpeners
