#include "frontend/SplashActivity.h"

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/sprite.h"
#include "easel/touch.h"
#include "shell/SceneFactories.h"
#include "shell/ScreenFit.h"
#include "shell/ScreenScene.h"
#include "shell/TouchPoint.h"
#include "shell/demoClass.h"

namespace {
constexpr float kMusicVolume = 0.5f;
}

easel::Scene* createSplashScene() {
    return SplashActivity::scene();
}

easel::Scene* SplashActivity::scene() {
    return sceneWith<SplashActivity>();
}

SplashActivity* SplashActivity::create() {
    return easel::createAutoreleased<SplashActivity>();
}

bool SplashActivity::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    winSize_ = easel::Director::instance().getWinSize();
    demoClass::QELPromotion_HideMoreButton();
    scaleX_ = winSize_.width / 768;
    scaleY_ = winSize_.height / 1024;

    background_ = easel::Sprite::create("splash_plumvex_portarit.png");
    background_->setPosition(winSize_.width / 2, winSize_.height / 2);
    background_->setScale(scaleX_, scaleY_);
    addChild(background_);

    // Both coordinates follow the window width, which sets the play image on the art's lower band.
    playImage_ = easel::Sprite::create("play_portrait.png");
    playImage_->setPosition(winSize_.width / 768 * 398, winSize_.width / 1024 * 236);
    playImage_->setScale(scaleX_, scaleY_);
    addChild(playImage_, 1);

    ScaleMyView_Init();
    return true;
}

void SplashActivity::ScaleMyView_Init() {
    ScreenFit::initLayer(this);
    schedule(&SplashActivity::ScaleMyView);
}

void SplashActivity::ScaleMyView(float) {
    ScreenFit::stepLayer(this);
}

void SplashActivity::onTouchesBegan(const easel::TouchSet& touches) {
    TouchPoint::recordInNodeSpace(*this, touches, touchPoint_);
}

void SplashActivity::onTouchesMoved(const easel::TouchSet& touches) {
    TouchPoint::recordInNodeSpace(*this, touches, touchPoint_);
}

void SplashActivity::onTouchesEnded(const easel::TouchSet& touches) {
    TouchPoint::recordInNodeSpace(*this, touches, touchPoint_);
    if (!playImage_->getBoundingBox().containsPoint(touchPoint_)) return;
    easel::Audio& audio = easel::Audio::instance();
    audio.playBackgroundMusic("BG.ogg", true);
    audio.setBackgroundMusicVolume(kMusicVolume);
    if (easel::Scene* home = createHomeScene())
        easel::Director::instance().replaceScene(home);
    else
        easel::log("splash: the home screen could not be made; staying on the splash");
    easel::log("method called");
}

void SplashActivity::onBackKey() {
    easel::log("Open Web View......");
    demoClass::getInstance();
    easel::log("Back Key Click");
}
