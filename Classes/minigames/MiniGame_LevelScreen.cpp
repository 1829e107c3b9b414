/*
 * Builds a popup of game tiles from the rules table and turns a press into either a pushed game
 * scene or the closing of the popup. All its buttons report to one handler, which tells them apart
 * by tag. The global Game_Selected is a one-press lock: the handler takes it, and it is given back
 * when the press hit nothing, the scene could not be made, the popup closed or the back key came.
 * After a successful push this class leaves it held.
 */
#include "minigames/MiniGame_LevelScreen.h"

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/store.h"
#include "minigames/MiniGameRules.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/PopupChrome.h"
#include "shell/StoreKeys.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kChooserSound = "Button_Sound_5.ogg";

/// The game whose chooser tile carries `tag`, or null.
const MiniGameRules* gameWithTag(int tag) {
    // Tags are expected to be unique, as the first match wins. A tag of -1 matches no row.
    for (const MiniGameRules* game : MiniGameRulesTable::kAll)
        if (game->tile.tag == tag) return game;
    return nullptr;
}

}  // namespace

bool MiniGame_LevelScreen::init() {
    if (!Layer::init()) return false;
    // The two phases left out here have their advertisement in close() instead, so one visit does
    // not ask for it at both ends.
    if (Which_Phase != Phase::kCharacterSelection && Which_Phase != Phase::kPortrait)
        demoClass::ShowFullScreenAd();
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    sendAnalyticsHit("MINIGAME_Levelscreen");
    demoClass::QELPromotion_HideMoreButton();
    enableTouchAndBackKey();
    addButtons();
    easel::Store& store = easel::Store::instance();
    // Every opening re-arms the help card of every game.
    for (const MiniGameRules* game : MiniGameRulesTable::kAll) {
        store.setBoolForKey(game->helpKey, true);
        store.flush();
    }
    // The scale applies to the popup with its children: a tile at grid scale 1 comes out at 0.85
    // before any screen fit.
    setScale(kScale);
    ScaleMyView_Init();
    return true;
}

void MiniGame_LevelScreen::addButtons() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 full{grid.sx, grid.sy};
    auto onPress = [this](easel::Ref* item) { Menu(item); };
    // The backdrop and the frame get the same handler but no tag here, so their presses fall
    // through to the branch of Menu that just releases the lock.
    PopupChrome::addBackdrop(this, Asset::kPopupBackdrop, full, onPress);
    easel::MenuItemImage* frame = easel::MenuItemImage::create(
        "MiniGameLevel_minigame_levelscreen.png", "MiniGameLevel_minigame_levelscreen.png", onPress);
    frame->setScale(full.x, full.y);
    MenuButtons::addInOwnMenu(this, frame, grid.point(384, 512));
    for (const MiniGameRules* game : MiniGameRulesTable::kAll) {
        const ChooserTile& tile = game->tile;
        easel::MenuItemImage* item = easel::MenuItemImage::create(tile.image, tile.image, onPress);
        // The tag is the sole link from a press back to the game's row.
        item->setTag(tile.tag);
        item->setScale(full.x, full.y);
        MenuButtons::addInOwnMenu(this, item, grid.point(tile.place.x, tile.place.y));
    }
    PopupChrome::addCloseButton(this, "MiniGameLevel_close.png", {715, 940}, onPress)->setTag(kCloseTag);
}

void MiniGame_LevelScreen::Menu(easel::Ref* item) {
    // Without the lock, a quick second tap could push a second scene over the first.
    if (Game_Selected) return;
    Game_Selected = true;
    const auto* node = dynamic_cast<const easel::Node*>(item);
    // A sender that is null or not a node gets -1, which is neither a game nor the close button.
    const int tag = node ? node->getTag() : -1;
    if (const MiniGameRules* game = gameWithTag(tag))
        startGame(*game);
    else if (tag == kCloseTag)
        close();
    else
        Game_Selected = false;  // the backdrop or the frame
}

void MiniGame_LevelScreen::startGame(const MiniGameRules& game) {
    easel::Store& store = easel::Store::instance();
    const std::string mark = StoreKeys::remainingMiniGameToPlay(game.firstTryNumber);
    // Only an untouched mark of 0 becomes 1; a mark already at 2, say, stays 2 when the game is
    // chosen again.
    if (store.getIntegerForKey(mark) == 0) store.setIntegerForKey(mark, 1);
    // Chosen from here, Sum On deals its first board with the help card and the countdown.
    if (&game == &MiniGameRulesTable::kSumOn) store.setBoolForKey(StoreKeys::kIsRestartSumGame, false);
    // Flushed before the scene is made, so the mark stays even if making it fails.
    store.flush();
    easel::Audio::instance().playEffect(kChooserSound);
    easel::Scene* scene = game.makeScene();
    if (!scene) {
        // Nothing was pushed, so nothing would release the lock.
        easel::log("chooser: the %s scene could not be made", game.className);
        Game_Selected = false;
        return;
    }
    easel::Director::instance().pushScene(scene);
}

void MiniGame_LevelScreen::close() {
    isOpenMore = 0;
    isPopupMInigameOpen = 0;
    if (Which_Phase == Phase::kHome) demoClass::QELPromotion_ShowHomeScreenPopup(true);
    if (Which_Phase == Phase::kHome || Which_Phase == Phase::kCharacterSelection)
        demoClass::QELPromotion_ShowMoreButton();
    if (Which_Phase == Phase::kPortrait) demoClass::ShowFullScreenAd();
    // Must be tested before the flag is cleared below. With the flag set, a visit from character
    // selection asks for no advertisement at all.
    if (Which_Phase == Phase::kCharacterSelection && !isComeFromToolsShopScreen)
        demoClass::ShowFullScreenAd();
    isComeFromToolsShopScreen = false;
    PopupChrome::park(this, Park::kChooser);
    // Menu took the lock before calling this, so it has to be released for the chooser's next
    // showing.
    Game_Selected = false;
    easel::Audio::instance().playEffect(kChooserSound);
}

void MiniGame_LevelScreen::onBackKey() {
    Game_Selected = false;
}
