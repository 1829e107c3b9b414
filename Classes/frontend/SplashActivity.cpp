#include "frontend/SplashActivity.h"

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/sprite.h"
#include "frontend/SoundSwitch.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/demoClass.h"

bool SplashActivity::init() {
    if (!Layer::init()) return false;
    enableTouchAndBackKey();
    demoClass::QELPromotion_HideMoreButton();

    const DesignGrid grid = DesignGrid::current();
    const easel::Size win = easel::Director::instance().getWinSize();
    background_ = easel::Sprite::create(kBackgroundImage);
    background_->setPosition(win.width / 2, win.height / 2);
    grid.applyFullScale(background_);
    // Above, a tall window continues the plain sky over the title; a mirror would show it upside down.
    background_->setBandFill({.above = easel::BandFill::Stretch});
    addChild(background_);

    // Both coordinates follow the window width, which sets the play image on the art's lower band:
    // (398 sx, 236 W / 1024).
    playImage_ = easel::Sprite::create(kPlayImage);
    playImage_->setPosition(398 * grid.sx, 236 * win.width / 1024);
    grid.applyFullScale(playImage_);
    addChild(playImage_, 1);

    ScaleMyView_Init();
    return true;
}

void SplashActivity::onTouchesBegan(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
}

void SplashActivity::onTouchesMoved(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
}

void SplashActivity::onTouchesEnded(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    if (!playImage_->getBoundingBox().containsPoint(touchPoint_)) return;
    easel::Audio& audio = easel::Audio::instance();
    audio.playBackgroundMusic(Asset::kMusic, true);
    // The music starts at the volume of the remembered sound switch (0.5 when on).
    SoundSwitch::applyVolumes(sound_flag != 0);
    if (!ScreenDirectory::replaceWith(ScreenName::kHome)) easel::log("splash: staying on the splash");
    easel::log("method called");
}

void SplashActivity::onBackKey() {
    easel::log("Open Web View......");
    demoClass::getInstance();
    easel::log("Back Key Click");
}
