/*
 * Runs the character selection screen: it animates the characters and top buttons in, sells locked
 * characters for coins and leads to the spa with an open one. A press goes through one handler,
 * which uses the global Level_Selected both as the result of the choice and as a guard against a
 * second press. Locks are refreshed from the purchase flags by a scheduled check, not by the
 * purchase alone. Popups are tracked through global flags shared with the popups themselves, and
 * the back key uses those flags to decide what to close.
 */
#include "frontend/LevelScreen.h"

#include <string>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/sprite.h"
#include "frontend/LanguageSelection.h"
#include "frontend/PopupOpeners.h"
#include "progress/LabelCoins.h"
#include "progress/MiniGameCounter.h"
#include "progress/QELCoinInapp.h"
#include "progress/QELRewards.h"
#include "shell/ButtonSound.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/demoClass.h"

namespace {

// The mini-game menu lies above the home and language menus, and all three lie above the
// characters.
constexpr int kCharacterMenuZ = 1;
constexpr int kMiniGameMenuZ = 101;
constexpr int kSideMenuZ = 99;
constexpr float kChoiceSeconds = 1.0f;
constexpr float kButtonAnimationSeconds = 2.0f;

// Where each character's menu flies in from and to (design points), and when it starts.
struct CharacterEntrance {
    easel::Vec2 start;
    easel::Vec2 end;
    float delay;
};
// Characters 1-3 form the upper row and come from the left, above and the right; 4 and 5 form the
// lower row and start 0.3 s later.
constexpr std::array<CharacterEntrance, LevelScreen::kCharacterCount> kEntrances = {{
    {{-300, 635}, {162, 635}, 0.5f},
    {{397, 1200}, {392, 635}, 0.5f},
    {{1000, 635}, {622, 635}, 0.5f},
    {{-300, 335}, {257, 335}, 0.8f},
    {{1000, 335}, {527, 335}, 0.8f},
}};
constexpr float kEntranceSeconds = 0.8f;

}  // namespace

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    demoClass::QELPromotion_ShowMoreButton();
    setTouchEnabled(true);
    Which_Phase = Phase::kCharacterSelection;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    sendAnalyticsHit("LevelScreen");
    easel::log("AD CALLED 6");
    demoClass::ShowFullScreenAd();

    addBackgroundAndSparkles();
    // Zero means no choice is pending. Without this reset, a number left from an earlier visit
    // would make Spaview_Action ignore every press.
    Level_Selected = 0;
    // The order matters: the locks are attached to the character items, and the badge to the
    // mini-game item that addTopButtons creates.
    addCharacters();
    addLocks();
    addTopButtons();
    addBadge();
    schedule(&LevelScreen::GetCoins);
    addChild(LabelCoins::create(), 0);

    buttonCycle_ = 1;
    schedule(&LevelScreen::Button_Animation, kButtonAnimationSeconds);
    // Called once directly, so that characters already bought do not show a lock until the first
    // scheduled check.
    InApp_Check(0);
    schedule(&LevelScreen::InApp_Check);
    setTouchEnabled(true);
    ScaleMyView_Init();
    return true;
}

void LevelScreen::addBackgroundAndSparkles() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 centre = grid.point(384, 512);
    background_ = easel::Sprite::create(Asset::kScreenBackground);
    background_->setPosition(centre);
    grid.applyFullScale(background_);
    background_->setBandFill(Asset::kRoomBandFill);
    addChild(background_, 0);

    ambientSparkles_ = easel::ParticleSystem::create(Asset::kTwinklingStars);
    ambientSparkles_->setPosition(centre);
    grid.applyFullScale(ambientSparkles_);
    addChild(ambientSparkles_, 0);

    selectionSparkle_ = easel::ParticleSystem::create(Asset::kSelectionSparkle);
    grid.applyFullScale(selectionSparkle_);
    // The sparkle is created stopped and waits for chooseCharacter to place and restart it.
    selectionSparkle_->stopSystem();
    addChild(selectionSparkle_, ZOrder::kSettingsAndSparkles);
}

void LevelScreen::addCharacters() {
    const DesignGrid grid = DesignGrid::current();
    for (int n = 1; n <= kCharacterCount; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const std::string image = "level_hair" + std::to_string(n) + ".png";
        easel::MenuItemImage* item =
            easel::MenuItemImage::create(image, image, this, &LevelScreen::Spaview_Action);
        // The tag is the 1-based character number that Spaview_Action reads back, while the arrays
        // are 0-based: character 3 sits at index 2.
        item->setTag(n);
        item->setScale(0);
        const CharacterEntrance& entrance = kEntrances[i];
        characterMenus_[i] = MenuButtons::addInOwnMenu(
            this, item, grid.point(entrance.start.x, entrance.start.y), kCharacterMenuZ);
        characters_[i] = item;

        // The menu does the moving while the item inside it does the growing. The end point is
        // handed over in design points, unlike the start, which grid.point has already converted.
        MenuButtons::flyIn(characterMenus_[i], entrance.end, entrance.delay, kEntranceSeconds);
        // Delay and duration match the flight, so both end together: after 0.5 + 0.8 = 1.3 s for
        // the upper row and 1.6 s for the lower.
        item->runAction(easel::Sequence::create(easel::DelayTime::create(entrance.delay),
                                                easel::ScaleTo::create(kEntranceSeconds, grid.sx, grid.sy)));
    }
}

void LevelScreen::addLocks() {
    // Starts at 2 because character 1 has no lock, which is why locks_ is one shorter and indexed
    // by n - 2: character 2 is at 0, character 5 at 3.
    for (int n = 2; n <= kCharacterCount; ++n) {
        easel::MenuItemImage* item = getCharacter(n);
        easel::Sprite* lock = easel::Sprite::create("lock.png");
        const easel::Size size = item->getContentSize();
        lock->setPosition(size.width / 2, size.height / 2);
        // As a child of the item, the lock flies and grows along with it; its position is
        // therefore the middle of the item's own content, not a screen point.
        item->addChild(lock, 0);
        locks_[static_cast<size_t>(n - 2)] = lock;
    }
}

void LevelScreen::addTopButtons() {
    const DesignGrid grid = DesignGrid::current();
    const float u = grid.uniform();

    miniGameItem_ = easel::MenuItemImage::create(Asset::kMiniGameButton, Asset::kMiniGameButton,
                                                 [this](easel::Ref*) { minigame(); });
    languageItem_ = easel::MenuItemImage::create(Asset::kLanguageButton, Asset::kLanguageButton,
                                                 [this](easel::Ref*) { multilang(); });
    homeItem_ =
        easel::MenuItemImage::create(Asset::kHomeButton, Asset::kHomeButton, [this](easel::Ref*) { home(); });
    // All three start invisible; the actions below bring them to their size.
    for (easel::MenuItemImage* item : {miniGameItem_, languageItem_, homeItem_}) item->setScale(0);

    miniGameMenu_ = MenuButtons::addInOwnMenu(this, miniGameItem_, grid.point(384, 890), kMiniGameMenuZ);
    languageMenu_ = MenuButtons::addInOwnMenu(this, languageItem_, grid.point(640, 890), kSideMenuZ);
    homeMenu_ = MenuButtons::addInOwnMenu(this, homeItem_, grid.point(150, 890), kSideMenuZ);

    // The first step also serves as the entrance, growing the item from 0 to 0.9 of its size in
    // one second; after that it pulses between 0.9 and full size.
    miniGameItem_->runAction(easel::RepeatForever::create(
        easel::Sequence::create(easel::ScaleTo::create(1, 0.9f * u), easel::ScaleTo::create(1, u))));
    for (easel::MenuItemImage* item : {homeItem_, languageItem_})
        item->runAction(easel::Sequence::create(easel::DelayTime::create(1), MenuButtons::pop(u)));
}

void LevelScreen::addBadge() {
    MiniGameCounter::addBadge(miniGameItem_, badge_, badgeLabel_);
}

void LevelScreen::GetCoins(float) {
    MiniGameCounter::countFirstTries(badge_, badgeLabel_);
}

void LevelScreen::InApp_Check(float) {
    // Polling the flags means that an unlock made elsewhere also takes the lock away. Parking a
    // lock again is harmless, since it just sets the same position.
    for (int n = 2; n <= kCharacterCount; ++n)
        if (!isLocked(n)) getLock(n)->setPosition(Park::kNode);
}

void LevelScreen::Button_Animation(float) {
    easel::MenuItemImage* item = nullptr;
    // Starting from 1, successive ticks pop home, mini-game and language, then home again.
    switch (buttonCycle_) {
        case 1:
            item = homeItem_;
            buttonCycle_ = 2;
            break;
        case 2:
            item = miniGameItem_;
            buttonCycle_ = 3;
            break;
        default:
            item = languageItem_;
            buttonCycle_ = 1;
            break;
    }
    item->runAction(MenuButtons::pop(DesignGrid::current().uniform()));
}

bool LevelScreen::isLocked(int n) {
    // Unlock flags are numbered one below the characters, so character 2 is flag 1. Character 1 is
    // answered by the first test and never looked up.
    return n > 1 && !QELCoinInapp::isUnlocked(n - 1);
}

void LevelScreen::Spaview_Action(easel::Ref* sender) {
    if (Level_Selected != 0) return;  // a choice is already on its way to the spa
    const auto* item = dynamic_cast<const easel::Node*>(sender);
    // A sender that is not a node gives 0, which the range check below rejects before
    // Level_Selected is touched, so a bad press cannot block later ones.
    const int n = item ? item->getTag() : 0;
    if (n < 1 || n > kCharacterCount) {
        easel::log("LevelScreen: press from an unknown character item (tag %d) ignored", n);
        return;
    }
    Level_Selected = n;
    // For an open character Level_Selected stays set, which keeps further presses out during the
    // one-second wait.
    if (!isLocked(n)) {
        chooseCharacter(n);
        return;
    }
    // Exactly 200 coins are enough; with 199 the shop opens instead.
    if (QELRewards::getCoins() >= kUnlockPrice)
        unlockCharacter(n);
    else
        openShopPopup();
    // Neither buying nor opening the shop counts as a choice, so the guard is released; a bought
    // character needs another press to go to the spa.
    Level_Selected = 0;
}

void LevelScreen::unlockCharacter(int n) {
    ButtonSound::play();
    QELCoinInapp::purchase(n - 1);
    // Hides the lock at once; InApp_Check then parks it as well, since the flag is now set.
    getLock(n)->setScale(0);
    QELRewards::DeductCoins(kUnlockPrice);
}

void LevelScreen::openShopPopup() {
    ButtonSound::play();
    shop_level = PopupOpeners::openShopPopup(this, ZOrder::kShopPopup);
    // The flag is set only if a popup was really opened. Otherwise the back key would take its
    // popup branch with nothing to close.
    if (shop_level) isPopupOpen = 1;
}

void LevelScreen::chooseCharacter(int n) {
    // The position is taken from the menu, because the menu is what flew to the character's place.
    selectionSparkle_->setPosition(characterMenus_[static_cast<size_t>(n - 1)]->getPosition());
    selectionSparkle_->resetSystem();
    easel::Audio::instance().playEffect(Asset::kChimeSound);
    scheduleOnce(&LevelScreen::MoveTo_SpaView, kChoiceSeconds);
}

void LevelScreen::MoveTo_SpaView(float) {
    ScreenDirectory::replaceWith(ScreenName::kSpa);
}

void LevelScreen::home() {
    ButtonSound::playAlone();
    ScreenDirectory::replaceWith(ScreenName::kHome);
}

void LevelScreen::multilang() {
    demoClass::QELPromotion_HideMoreButton();
    ButtonSound::playAlone();
    // LanguageSelection clears this flag itself when it is closed or a language is chosen.
    isLangOpen = 1;
    level_lang = LanguageSelection::create();
    addChild(level_lang, ZOrder::kTopPopup);
    stopAllActions();
}

void LevelScreen::minigame() {
    demoClass::QELPromotion_HideMoreButton();
    ButtonSound::playAlone();
    mini_level = PopupOpeners::openMiniGameChooser(this, ZOrder::kChooser);
    if (mini_level) isOpenMore = 1;
    stopAllActions();
}

void LevelScreen::onBackKey() {
    // The flags are tested in a fixed order: shop popup, mini-game chooser, language popup. One
    // press handles at most one of them, and only with none set does the key lead home.
    if (isPopupOpen == 1) {
        // While either of these inner flags is set, the key is used up with a log line and the
        // popup stays.
        if (isShopScreenOpen == 1) {
            easel::log("LEVEL SHOP CLOSE");
        } else if (isPopupMInigameOpen == 1) {
            easel::log("LEVEL MINIGAME CLOSE");
        } else {
            easel::log("LEVEL POPUP CLOSE");
            easel::log("isPopupOpen%d", isPopupOpen);
            isPopupOpen = 0;
            if (shop_level) shop_level->removeFromParent();
            demoClass::QELPromotion_ShowMoreButton();
        }
        return;
    }
    if (isOpenMore == 1) {
        isOpenMore = 0;
        demoClass::QELPromotion_ShowMoreButton();
        // Leaving the chooser by the back key drops any game selection.
        Game_Selected = false;
        demoClass::ShowFullScreenAd();
        if (mini_level) mini_level->removeFromParent();
        return;
    }
    if (isLangOpen == 1) {
        easel::log("LEVEL LANG CLOSE");
        isLangOpen = 0;
        demoClass::QELPromotion_ShowMoreButton();
        if (level_lang) level_lang->removeFromParent();
        return;
    }
    ScreenDirectory::replaceWith(ScreenName::kHome);
}

void LevelScreen::onTouchesEnded(const easel::TouchSet& touches) {
    recordTouch(touches);
    easel::log("LevelScreen touch ended at %.0f,%.0f", touchPoint_.x, touchPoint_.y);
}
