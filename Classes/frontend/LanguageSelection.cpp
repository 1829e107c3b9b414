/*
 * Builds the popup that lets the player switch the game's language, and carries out the choice.
 * Every item, the backdrop included, reports to one handler that tells them apart by tag alone, so
 * tags must stay distinct. Closing and choosing both move the popup off-screen and clear the
 * shared isLangOpen flag that the opening screen's back key reads. Choosing also updates the
 * global language, the store and the host before the home screen replaces the current one.
 */
#include "frontend/LanguageSelection.h"

#include <string>

#include "easel/log.h"
#include "easel/menu.h"
#include "easel/store.h"
#include "shell/ButtonSound.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/MenuButtons.h"
#include "shell/PopupChrome.h"
#include "shell/ScreenDirectory.h"
#include "shell/SpritePlacement.h"
#include "shell/StoreKeys.h"
#include "shell/demoClass.h"

namespace {

// Design points of the language menus, for LanguageID 0-10: three rows of three, then two.
constexpr std::array<easel::Vec2, LanguageSelection::kLanguageCount> kLanguagePlaces = {{{180, 740},
                                                                                         {380, 740},
                                                                                         {580, 740},
                                                                                         {180, 570},
                                                                                         {380, 570},
                                                                                         {580, 570},
                                                                                         {180, 400},
                                                                                         {380, 400},
                                                                                         {580, 400},
                                                                                         {180, 240},
                                                                                         {380, 240}}};
constexpr float kLanguageItemScale = 0.6f;

}  // namespace

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    // close() turns this back on, but only over the home screen.
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);
    addBackdrop();
    addClose();
    addLanguageButtons();
    return true;
}

void LanguageSelection::addBackdrop() {
    const DesignGrid grid = DesignGrid::current();
    // The backdrop is itself a menu item, so a press beside the buttons reaches
    // Button_TouchMethod, where its tag matches no action.
    backdrop_ = PopupChrome::addBackdrop(
        this, Asset::kPopupBackdrop, {grid.sx, grid.sy},
        [this](easel::Ref* sender) { Button_TouchMethod(sender); }, &backdropMenu_);
    backdrop_->setTag(kBackdropTag);
    // The box is part of the backdrop's art: it scales with it.
    const easel::Size size = backdrop_->getContentSize();
    SpritePlacement::add(backdrop_, "PopUp_Box.png", {size.width / 2, size.height / 2}, {1, 1});
}

void LanguageSelection::addClose() {
    close_ = PopupChrome::addCloseButton(this, "PopUp_Close.png", {655, 850},
                                         [this](easel::Ref* sender) { Button_TouchMethod(sender); });
    // The close and backdrop tags, 1001 and 1000, lie outside 0-10, the range that language items
    // use as tags.
    close_->setTag(kCloseTag);
}

void LanguageSelection::addLanguageButtons() {
    const DesignGrid grid = DesignGrid::current();
    const float scale = kLanguageItemScale * grid.uniform();
    // The id is at once the tag, the array index and the number in the image name: id 3 shows
    // Language_3.png at design point 180,570 and comes back from a press as language 3.
    for (int id = 0; id < kLanguageCount; ++id) {
        const size_t i = static_cast<size_t>(id);
        const std::string image = "Language_" + std::to_string(id) + ".png";
        easel::MenuItemImage* item =
            easel::MenuItemImage::create(image, image, this, &LanguageSelection::Button_TouchMethod);
        item->setTag(id);
        item->setScale(scale);
        languageItems_[i] = item;
        const easel::Vec2 place = grid.point(kLanguagePlaces[i].x, kLanguagePlaces[i].y);
        languageMenus_[i] = MenuButtons::addInOwnMenu(this, item, place);
    }
}

void LanguageSelection::Button_TouchMethod(easel::Ref* sender) {
    // The cast is unchecked, so this handler may only be given senders that are nodes.
    const int tag = static_cast<easel::Node*>(sender)->getTag();
    if (tag == kCloseTag)
        close();
    else if (tag >= 0 && tag < kLanguageCount)
        chooseLanguage(tag);
    else if (tag != kBackdropTag)
        easel::log("language popup: item with unknown tag %d ignored", tag);
}

void LanguageSelection::close() {
    ButtonSound::play();
    demoClass::QELPromotion_ShowMoreButton();
    // LevelScreen sets Which_Phase to character selection, so closing the popup there leaves the
    // host's home popup hidden.
    if (Which_Phase == Phase::kHome) demoClass::QELPromotion_ShowHomeScreenPopup(true);
    // With the flag cleared, the back key of LevelScreen skips its language branch and no longer
    // removes this popup, which is parked rather than taken out of its parent.
    isLangOpen = 0;
    parkOffScreen();
}

void LanguageSelection::chooseLanguage(int languageId) {
    ButtonSound::playAlone();
    // The global is set before the home screen is requested, so that the new screen is built with
    // the chosen language.
    LanguageID = languageId;
    easel::Store& store = easel::Store::instance();
    store.setBoolForKey(StoreKeys::kIsLocalAppLanguage, true);
    store.flush();
    store.setIntegerForKey(StoreKeys::kMyLanguageCode, languageId);
    store.flush();
    parkOffScreen();
    // The popup goes with the screen that opened it; the new home screen must not think it is open.
    isLangOpen = 0;
    demoClass::My_LanguageCodeIs(LanguageID);
    // This comes last because it replaces the screen this popup belongs to; the store, the flag
    // and the host are up to date by then.
    ScreenDirectory::replaceWith(ScreenName::kHome);
}

void LanguageSelection::parkOffScreen() {
    PopupChrome::park(this, Park::kLanguagePopup);
}

void LanguageSelection::onTouchesEnded(const easel::TouchSet& touches) {
    recordTouch(touches);
    easel::log("X==%f ,%f", touchPoint_.x, touchPoint_.y);
}
