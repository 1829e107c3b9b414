#include "frontend/LanguageSelection.h"

#include <string>

#include "easel/director.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "easel/touch.h"
#include "frontend/ButtonSound.h"
#include "frontend/MenuButtons.h"
#include "progress/StoreKeys.h"
#include "shell/GameGlobals.h"
#include "shell/SceneFactories.h"
#include "shell/TouchPoint.h"
#include "shell/demoClass.h"

namespace {

constexpr int kHomePhase = 1;
const easel::Vec2 kParked(564654592.0f, 56456456.0f);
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

LanguageSelection* LanguageSelection::create() {
    return easel::createAutoreleased<LanguageSelection>();
}

LanguageSelection::~LanguageSelection() {
    // The handles are plain globals; the popup dies with the screen that opened it (a language choice
    // replaces that screen), and a handle left behind would point at freed memory.
    if (lang == this) lang = nullptr;
    if (level_lang == this) level_lang = nullptr;
}

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);
    winSize_ = easel::Director::instance().getWinSize();
    scaleX_ = winSize_.width / 768;
    scaleY_ = winSize_.height / 1024;

    addBackdrop();
    addClose();
    addLanguageButtons();
    return true;
}

void LanguageSelection::addBackdrop() {
    // Covers the screen below so that its touches stop here.
    backdrop_ = easel::MenuItemImage::create("shop_Black_BG.png", "shop_Black_BG.png", this,
                                             &LanguageSelection::Button_TouchMethod);
    backdrop_->setTag(kBackdropTag);
    backdrop_->setScale(scaleX_, scaleY_);
    easel::Sprite* box = easel::Sprite::create("PopUp_Box.png");
    const easel::Size size = backdrop_->getContentSize();
    box->setPosition(size.width / 2, size.height / 2);
    backdrop_->addChild(box);
    const easel::Vec2 centre(winSize_.width / 2, winSize_.height / 2);
    backdropMenu_ = MenuButtons::addInOwnMenu(this, backdrop_, centre);
}

void LanguageSelection::addClose() {
    close_ = easel::MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", this,
                                          &LanguageSelection::Button_TouchMethod);
    close_->setTag(kCloseTag);
    close_->setScale((scaleX_ + scaleY_) / 2);
    closeMenu_ = MenuButtons::addInOwnMenu(this, close_, easel::Vec2(655 * scaleX_, 850 * scaleY_));
}

void LanguageSelection::addLanguageButtons() {
    const float scale = kLanguageItemScale * (scaleX_ + scaleY_) / 2;
    for (int id = 0; id < kLanguageCount; ++id) {
        const size_t i = static_cast<size_t>(id);
        const std::string image = "Language_" + std::to_string(id) + ".png";
        easel::MenuItemImage* item =
            easel::MenuItemImage::create(image, image, this, &LanguageSelection::Button_TouchMethod);
        item->setTag(id);
        item->setScale(scale);
        languageItems_[i] = item;
        const easel::Vec2 place(kLanguagePlaces[i].x * scaleX_, kLanguagePlaces[i].y * scaleY_);
        languageMenus_[i] = MenuButtons::addInOwnMenu(this, item, place);
    }
}

void LanguageSelection::Button_TouchMethod(easel::Ref* sender) {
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
    if (Which_Phase == kHomePhase) demoClass::QELPromotion_ShowHomeScreenPopup(true);
    isLangOpen = 0;
    parkOffScreen();
}

void LanguageSelection::chooseLanguage(int languageId) {
    ButtonSound::playAlone();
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
    if (easel::Scene* home = createHomeScene())
        easel::Director::instance().replaceScene(home);
    else
        easel::log("language popup: the home screen could not be made");
}

void LanguageSelection::parkOffScreen() {
    setPosition(kParked);
}

void LanguageSelection::onTouchesBegan(const easel::TouchSet& touches) {
    TouchPoint::recordInWindow(touches, touchPoint_);
}

void LanguageSelection::onTouchesMoved(const easel::TouchSet& touches) {
    TouchPoint::recordInWindow(touches, touchPoint_);
}

void LanguageSelection::onTouchesEnded(const easel::TouchSet& touches) {
    TouchPoint::recordInWindow(touches, touchPoint_);
    easel::log("X==%f ,%f", touchPoint_.x, touchPoint_.y);
}
