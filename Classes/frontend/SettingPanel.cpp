/*
 * Runs a gear button and the two buttons that slide out from under it. All three items share one
 * handler, which picks the action by tag, and open_ decides whether the gear opens or closes the
 * panel. Opening starts the slide and a timer that ends in EnabledPanel; closing cancels that
 * timer and slides the buttons back. The global sound_flag holds the state of the sound switch, so
 * a change goes there first and is then stored and applied.
 */
#include "frontend/SettingPanel.h"

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "frontend/SoundSwitch.h"
#include "shell/ButtonSound.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"

namespace {

constexpr const char* kSoundOnImage = "Setting_sound-on.png";
constexpr const char* kSoundOffImage = "Setting_sound-off.png";
constexpr float kSlideSeconds = 1.0f;
// Counted from the opening: the slide takes 1 s, so the buttons rest in place for another second
// before they react.
constexpr float kEnableDelaySeconds = 2.0f;

// Where the gear sits and where the two buttons hide under it, in window points.
easel::Vec2 gearPoint() {
    return DesignGrid::current().point(640, 950);
}

}  // namespace

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    homeItem_ = addItem("Setting_menu.png", kHomeTag);
    // The picture follows sound_flag, so a panel made while the sound is off starts with the right
    // image.
    soundItem_ = addItem(sound_flag == 1 ? kSoundOnImage : kSoundOffImage, kSoundTag);
    mainItem_ = addItem("Setting_Main.png", kMainTag);
    menu_ = easel::Menu::create(homeItem_, soundItem_, mainItem_);
    menu_->setPosition(0, 0);
    addChild(menu_);
    // Both buttons start out hidden at the gear's point and must not react there.
    DisabledPanel();
    open_ = 0;
    return true;
}

easel::MenuItemImage* SettingPanel::addItem(const char* image, int tag) {
    easel::MenuItemImage* item =
        easel::MenuItemImage::create(image, image, this, &SettingPanel::ActionOnSettingPanel);
    item->setTag(tag);
    item->setScale(DesignGrid::current().uniform());
    item->setPosition(gearPoint());
    return item;
}

void SettingPanel::ActionOnSettingPanel(easel::Ref* sender) {
    const auto* item = dynamic_cast<const easel::Node*>(sender);
    // A sender that is no node counts as tag 0, which matches no case.
    switch (item ? item->getTag() : 0) {
        case kMainTag:
            open_ == 1 ? closePanel() : openPanel();
            break;
        case kHomeTag:
            goHome();
            break;
        case kSoundTag:
            switchSound();
            break;
        default:
            break;
    }
}

void SettingPanel::openPanel() {
    playButtonSound();
    open_ = 1;
    DisabledPanel();
    unschedule(&SettingPanel::EnabledPanel);
    scheduleOnce(&SettingPanel::EnabledPanel, kEnableDelaySeconds);
    // Each button moves left by multiples of its own scaled width: with the gear at x 600 and
    // widths of 80, home stops at 520 and sound at 440.
    const easel::Vec2 gear = mainItem_->getPosition();
    homeItem_->runAction(easel::MoveTo::create(
        kSlideSeconds, easel::Vec2(gear.x - homeItem_->getBoundingBox().size.width, gear.y)));
    soundItem_->runAction(easel::MoveTo::create(
        kSlideSeconds, easel::Vec2(gear.x - 2 * soundItem_->getBoundingBox().size.width, gear.y)));
}

void SettingPanel::closePanel() {
    // Without this, closing within 2 s of opening would let the pending timer enable the buttons
    // again.
    unschedule(&SettingPanel::EnabledPanel);
    playButtonSound();
    open_ = 0;
    for (easel::MenuItemImage* item : {homeItem_, soundItem_}) {
        // Ends a slide outwards that is still running, so that it does not compete with the slide
        // back.
        item->stopAllActions();
        item->setEnabled(false);
        item->runAction(easel::MoveTo::create(kSlideSeconds, gearPoint()));
    }
}

void SettingPanel::goHome() {
    lastSound_ = ButtonSound::playAlone();
    ScreenDirectory::replaceWith(ScreenName::kCharacterSelection);
}

void SettingPanel::switchSound() {
    playButtonSound();
    // Only 0 and 1 swap; another value stays as it is and counts as off in the two calls below.
    if (sound_flag == 1)
        sound_flag = 0;
    else if (sound_flag == 0)
        sound_flag = 1;
    SoundSwitch::remember(sound_flag == 1);
    applySoundFlag();
}

void SettingPanel::applySoundFlag() {
    SoundSwitch::apply(sound_flag == 1, soundItem_, kSoundOnImage, kSoundOffImage);
}

void SettingPanel::playButtonSound() {
    easel::Audio::instance().stopEffect(lastSound_);
    lastSound_ = ButtonSound::play();
}

void SettingPanel::EnabledPanel(float) {
    homeItem_->setEnabled(true);
    soundItem_->setEnabled(true);
}

void SettingPanel::DisabledPanel() {
    homeItem_->setEnabled(false);
    soundItem_->setEnabled(false);
}

void SettingPanel::onTouchesMoved(const easel::TouchSet& touches) {
    recordTouch(touches);
    easel::log("POSX*%.0f,POSY*%.0f", touchPoint_.x, touchPoint_.y);
}
