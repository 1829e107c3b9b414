/*
 * Shows the coin balance and opens the mini-game chooser over the shop, with global flags
 * recording what is open. The game button sets the chooser's flags and starts Hide_MoreApp, which
 * repeats until isComeFromToolsShopScreen is cleared. The back key deals with one level per press:
 * the store flag first, then the chooser, then the shop itself. The close button instead resets
 * the shop's own flags and removes the popup.
 */
#include "frontend/ShopScreen2.h"

#include <string>

#include "easel/audio.h"
#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/sprite.h"
#include "frontend/PopupOpeners.h"
#include "frontend/QelMultiLanguageString.h"
#include "progress/QELRewards.h"
#include "shell/ButtonSound.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/PopupChrome.h"
#include "shell/SpritePlacement.h"
#include "shell/TextFit.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kFont = "Arial Black";
constexpr float kFontSize = 40;
constexpr float kCaptionRaise = 10;

/// A caption centred on `item`, raised a little to sit in the button's face, and shrunk to stay inside
/// the face in every language.
void addCaption(easel::Node* item, const char* key, float scale) {
    easel::LabelTTF* caption = easel::LabelTTF::create(QelMultiLanguageString(key), kFont, kFontSize);
    const easel::Size size = item->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2 + kCaptionRaise);
    caption->setScale(scale);
    item->addChild(caption, 0);
    // Fitting comes last because it works on the caption's finished text and scale; a later
    // setScale could undo it.
    TextFit::shrinkToBox(caption, TextFit::captionBoxOnButton(size, kCaptionRaise));
}

}  // namespace

bool ShopScreen2::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    demoClass::QELPromotion_HideMoreButton();
    setTouchEnabled(true);
    sendAnalyticsHit("Shopscreen");
    // The nodes have to exist before UpdateCoin is scheduled, since it uses balance_ without a
    // check.
    addNodes();
    schedule(&ShopScreen2::UpdateCoin);
    ScaleMyView_Init();
    return true;
}

void ShopScreen2::addNodes() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 full{grid.sx, grid.sy};
    PopupChrome::addBackdrop(this, Asset::kPopupBackdrop, full);
    SpritePlacement::add(this, "shop2_Board.png", grid.point(387, 515), full);
    coinBoard_ = SpritePlacement::add(this, "coin board.png", grid.point(387, 652), full);
    balance_ = easel::LabelTTF::create(std::to_string(QELRewards::getCoins()), kFont, kFontSize);
    const easel::Size board = coinBoard_->getContentSize();
    // The label is a child of the board, so its position is in the board's own unscaled
    // coordinates and half the content size is the centre.
    balance_->setPosition(board.width / 2, board.height / 2);
    coinBoard_->addChild(balance_, 0);

    easel::MenuItemImage* miniGameItem = easel::MenuItemImage::create(
        "shop_minigame_Button.png", "shop_minigame_Button.png", this, &ShopScreen2::miniGame);
    miniGameItem->setScale(full.x, full.y);
    MenuButtons::addInOwnMenu(this, miniGameItem, grid.point(386, 510));
    // Language 0 starts at full size and the others at 0.9; addCaption then shrinks the text
    // further where the face is too small.
    addCaption(miniGameItem, "PlayMiniGame", LanguageID == 0 ? 1.0f : 0.9f);

    easel::MenuItemImage* storeItem =
        easel::MenuItemImage::create("shop2_store_button.png", "", this, &ShopScreen2::store);
    storeItem->setScale(full.x, full.y);
    MenuButtons::addInOwnMenu(this, storeItem, grid.point(388, 372));
    addCaption(storeItem, "Store", 1.0f);

    PopupChrome::addCloseButton(this, "shop_close.png", {661, 748},
                                [this](easel::Ref* sender) { close(sender); });
}

// Polling each frame lets coins earned while the shop is open appear without any notice from the
// code that adds them.
void ShopScreen2::UpdateCoin(float) {
    balance_->setString(std::to_string(QELRewards::getCoins()));
}

void ShopScreen2::miniGame(easel::Ref*) {
    // The flags are set before the chooser is made, so code that runs during its creation already
    // sees the shop's mode.
    isPopupMInigameOpen = 1;
    isComeFromToolsShopScreen = true;
    ButtonSound::play();
    miniGame_shop = PopupOpeners::openMiniGameChooser(this, ZOrder::kChooser);
    schedule(&ShopScreen2::Hide_MoreApp);
}

void ShopScreen2::store(easel::Ref*) {
    // Nothing opens here, but the flag makes the next back key press clear it instead of reaching
    // the chooser or the shop.
    isShopScreenOpen = 1;
    ButtonSound::play();
}

void ShopScreen2::Hide_MoreApp(float) {
    demoClass::QELPromotion_HideMoreButton();
    // While the shop's mode lasts the callback stays scheduled; the first frame after the mode is
    // cleared hides the button once more and ends the schedule.
    if (isComeFromToolsShopScreen) return;
    demoClass::QELPromotion_HideMoreButton();
    unschedule(&ShopScreen2::Hide_MoreApp);
}

void ShopScreen2::close(easel::Ref*) {
    isPopupOpen = 0;
    // The store button's flag goes with the popup, or the next shop's first back key would only clear it.
    isShopScreenOpen = 0;
    unschedule(&ShopScreen2::Hide_MoreApp);
    ButtonSound::play();
    if (Which_Phase == Phase::kCharacterSelection) demoClass::QELPromotion_ShowMoreButton();
    // Removal comes last because it may release the popup, after which no member may be used.
    removeFromParent();
}

void ShopScreen2::onBackKey() {
    easel::log("in keybackclicked");
    easel::Audio::instance().stopAllEffects();
    if (isShopScreenOpen == 1) {
        easel::log("STORE SHOP CLOSE");
        isShopScreenOpen = 0;
    } else if (isPopupMInigameOpen == 1) {
        easel::log("STORE MINIGAME CLOSE");
        isPopupMInigameOpen = 0;
        // The chooser goes without its close button: the shop's mode must not outlive it, or a chooser
        // opened later from the screen itself would award coins.
        isComeFromToolsShopScreen = false;
        // The chooser pointer is null when the popup could not be made; the flags are cleared
        // either way.
        if (miniGame_shop) removeChild(miniGame_shop);
    } else {
        easel::log("isPopupOpen%d", isPopupOpen);
        isPopupOpen = 0;
        // With nothing open over it, the shop is parked rather than removed.
        PopupChrome::park(this, Park::kShopPopup);
    }
}

void ShopScreen2::onTouchesMoved(const easel::TouchSet& touches) {
    recordTouch(touches);
    easel::log("POSX*%.0f,POSY*%.0f", touchPoint_.x, touchPoint_.y);
}
