#include "minigames/MiniGame_LevelScreen.h"

#include <array>

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/store.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/PopupChrome.h"
#include "shell/ScreenDirectory.h"
#include "shell/StoreKeys.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kChooserSound = "Button_Sound_5.ogg";

/// One game button: its image, tag, place (design points), the game's first-try number and scene.
struct GameButton {
    const char* image;
    int tag;
    easel::Vec2 place;
    int firstTryNumber;
    const char* scene;
};
const std::array<GameButton, 6> kGameButtons = {{
    {"MiniGameLevel_boo_slide.png", 51, {225, 800}, StoreKeys::kBooSlide, ScreenName::kBooSlide},
    {"MiniGameLevel_Matching.png", 52, {525, 800}, StoreKeys::kMatching, ScreenName::kMatching},
    {"MiniGameLevel_cycle.png", 53, {225, 515}, StoreKeys::kBicycle, ScreenName::kBicycle},
    {"MiniGameLevel_shoot-balloon.png",
     54,
     {525, 515},
     StoreKeys::kBubbleShooter,
     ScreenName::kBalloonShooter},
    {"MiniGameLevel_sumon].png", 55, {225, 250}, StoreKeys::kSumOn, ScreenName::kSumOn},
    {"MiniGameLevel_shoot-jelly.png", 56, {525, 250}, StoreKeys::kShootTheJelly, ScreenName::kShootTheJelly},
}};

/// Every opening re-arms the help card of every game.
constexpr std::array kHelpKeys = {StoreKeys::kSlidingHelp, StoreKeys::kSumOnHelp,
                                  StoreKeys::kBicycleHelp, StoreKeys::kShootJellyHelp,
                                  StoreKeys::kBubbleHelp,  StoreKeys::kMatchingHelp};

const GameButton* gameButtonWithTag(int tag) {
    for (const GameButton& button : kGameButtons)
        if (button.tag == tag) return &button;
    return nullptr;
}

}  // namespace

bool MiniGame_LevelScreen::init() {
    if (!Layer::init()) return false;
    if (Which_Phase != Phase::kCharacterSelection && Which_Phase != Phase::kPortrait)
        demoClass::ShowFullScreenAd();
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    sendAnalyticsHit("MINIGAME_Levelscreen");
    demoClass::QELPromotion_HideMoreButton();
    enableTouchAndBackKey();
    addButtons();
    easel::Store& store = easel::Store::instance();
    for (const char* key : kHelpKeys) {
        store.setBoolForKey(key, true);
        store.flush();
    }
    setScale(kScale);
    ScaleMyView_Init();
    return true;
}

void MiniGame_LevelScreen::addButtons() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 full{grid.sx, grid.sy};
    auto onPress = [this](easel::Ref* item) { Menu(item); };
    PopupChrome::addBackdrop(this, Asset::kPopupBackdrop, full, onPress);
    easel::MenuItemImage* frame = easel::MenuItemImage::create(
        "MiniGameLevel_minigame_levelscreen.png", "MiniGameLevel_minigame_levelscreen.png", onPress);
    frame->setScale(full.x, full.y);
    MenuButtons::addInOwnMenu(this, frame, grid.point(384, 512));
    for (const GameButton& button : kGameButtons) {
        easel::MenuItemImage* item = easel::MenuItemImage::create(button.image, button.image, onPress);
        item->setTag(button.tag);
        item->setScale(full.x, full.y);
        MenuButtons::addInOwnMenu(this, item, grid.point(button.place.x, button.place.y));
    }
    PopupChrome::addCloseButton(this, "MiniGameLevel_close.png", {715, 940}, onPress)->setTag(kCloseTag);
}

void MiniGame_LevelScreen::Menu(easel::Ref* item) {
    if (Game_Selected) return;
    Game_Selected = true;
    const auto* node = dynamic_cast<const easel::Node*>(item);
    const int tag = node ? node->getTag() : -1;
    if (gameButtonWithTag(tag))
        startGame(tag);
    else if (tag == kCloseTag)
        close();
    else
        Game_Selected = false;  // the backdrop or the frame
}

void MiniGame_LevelScreen::startGame(int tag) {
    const GameButton& button = *gameButtonWithTag(tag);
    easel::Store& store = easel::Store::instance();
    const std::string mark = StoreKeys::remainingMiniGameToPlay(button.firstTryNumber);
    if (store.getIntegerForKey(mark) == 0) store.setIntegerForKey(mark, 1);
    if (button.firstTryNumber == StoreKeys::kSumOn) store.setBoolForKey(StoreKeys::kIsRestartSumGame, false);
    store.flush();
    easel::Audio::instance().playEffect(kChooserSound);
    easel::Scene* game = ScreenDirectory::sceneFor(button.scene);
    if (!game) {
        // Not built yet: nothing was pushed, so nothing would release the lock.
        Game_Selected = false;
        return;
    }
    easel::Director::instance().pushScene(game);
}

void MiniGame_LevelScreen::close() {
    isOpenMore = 0;
    isPopupMInigameOpen = 0;
    if (Which_Phase == Phase::kHome) demoClass::QELPromotion_ShowHomeScreenPopup(true);
    if (Which_Phase == Phase::kHome || Which_Phase == Phase::kCharacterSelection)
        demoClass::QELPromotion_ShowMoreButton();
    if (Which_Phase == Phase::kPortrait) demoClass::ShowFullScreenAd();
    if (Which_Phase == Phase::kCharacterSelection && !isComeFromToolsShopScreen)
        demoClass::ShowFullScreenAd();
    isComeFromToolsShopScreen = false;
    PopupChrome::park(this, Park::kChooser);
    Game_Selected = false;
    easel::Audio::instance().playEffect(kChooserSound);
}

void MiniGame_LevelScreen::onBackKey() {
    Game_Selected = false;
}
