#include "frontend/GameCompliteScreen.h"

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "shell/ButtonSound.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/SnapshotCapture.h"
#include "shell/demoClass.h"

bool GameCompliteScreen::init() {
    if (!Layer::init()) return false;
    Which_Phase = Phase::kGameComplete;
    enableTouchAndBackKey();
    sendAnalyticsHit("GameCompleteScreen");

    // Every play-through saves its picture under the same name: drop the cached textures so the
    // snapshot is read from the file, not taken from the previous play-through's texture.
    easel::TextureCache::instance().removeAllTextures();
    easel::TextureCache::instance().removeUnusedTextures();
    demoClass::QELPromotion_ShowMoreButton();

    addPicture();
    addReplayButton();
    ScaleMyView_Init();
    return true;
}

easel::Sprite* GameCompliteScreen::createPicture(const std::string& path) {
    if (!easel::FileUtils::instance().isFileExist(path)) {
        easel::log("GameCompliteScreen: no snapshot at %s, showing an empty picture", path.c_str());
        return easel::Sprite::create();
    }
    // An unreadable or broken file gives an empty sprite; the texture cache logs why.
    return easel::Sprite::create(path);
}

void GameCompliteScreen::addPicture() {
    picture_ = createPicture(SnapshotCapture::path());
    const easel::Size win = easel::Director::instance().getWinSize();
    picture_->setPosition(win.width / 2, win.height / 2);
    SnapshotCapture::fitToDesignArea(picture_);
    addChild(picture_, 0);
}

void GameCompliteScreen::addReplayButton() {
    const DesignGrid grid = DesignGrid::current();
    replayItem_ =
        easel::MenuItemImage::create("replay.png", "replay.png", this, &GameCompliteScreen::replayGame);
    replayItem_->setScale(grid.uniform());
    replayMenu_ = MenuButtons::addInOwnMenu(this, replayItem_, grid.point(600, 120));
    replayMenu_->setTag(kReplayMenuTag);

    // The gallery, where this look now is too, mirrors the replay button.
    easel::MenuItemImage* gallery =
        easel::MenuItemImage::create("Gallery_Button.png", "Gallery_Button.png", [](easel::Ref*) {
            ButtonSound::play();
            ScreenDirectory::replaceWith(ScreenName::kGallery);
        });
    gallery->setScale(grid.uniform());
    MenuButtons::addInOwnMenu(this, gallery, grid.point(168, 120));
}

void GameCompliteScreen::replayGame(easel::Ref*) {
    ButtonSound::play();
    ScreenDirectory::replaceWith(ScreenName::kCharacterSelection);
}

void GameCompliteScreen::onBackKey() {
    easel::log("in keybackclicked");
    easel::Audio::instance().stopAllEffects();
    ScreenDirectory::replaceWith(ScreenName::kCharacterSelection);
}
