/*
 * Runs a spoken countdown over a waiting game: four pictures change in the middle of the window
 * while four voices play. init() starts everything at once, with the pulse and the picture change
 * as actions on one sprite and the voices on a schedule of their own. The two are not linked: the
 * pictures advance by action time, while SoundAnimation() advances by voiceStep_, one sound per
 * call.
 */
#include "minigames/StartMini.h"

#include <array>

#include "easel/actions.h"
#include "easel/animation.h"
#include "easel/audio.h"
#include "easel/menu.h"
#include "easel/sprite.h"
#include "shell/DesignGrid.h"
#include "shell/MenuButtons.h"
#include "shell/PopupChrome.h"

namespace {

constexpr int kCountZ = 10;
// Shrink and hold add up to kFrameSeconds (0.5 + 0.7 = 1.2), so the size jumps back to full just
// as the next picture appears. Change the three together.
constexpr float kPulseShrinkSeconds = 0.5f;
constexpr float kPulseHoldSeconds = 0.7f;
constexpr float kFrameSeconds = 1.2f;
constexpr float kFirstVoiceDelay = 0.5f;
constexpr float kVoiceInterval = 1.0f;
constexpr unsigned kVoiceRepeats = 4;
constexpr std::array kFrames = {"Count_3.png", "Count_2.png", "Count_1.png", "go.png"};
constexpr std::array kVoices = {"Three_3.ogg", "Two_2.ogg", "One_1.ogg", "Go.ogg"};

}  // namespace

bool StartMini::init() {
    if (!Layer::init()) return false;
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 centre = grid.point(384, 512);

    // The game layer under the overlay may be scaled down; the shield covers the whole window anyway.
    PopupChrome::addTouchShield(this);
    easel::MenuItemImage* shield = easel::MenuItemImage::create("SemiBackground.png", "SemiBackground.png",
                                                                this, &StartMini::BlankAction);
    grid.applyFullScale(shield);
    // Fully transparent: the shield is there to take touches, not to be seen.
    shield->setOpacity(0);
    MenuButtons::addInOwnMenu(this, shield, centre);

    count_ = easel::Sprite::create(kFrames[0]);
    count_->setPosition(centre);
    count_->setScale(grid.uniform());
    addChild(count_, kCountZ);
    count_->runAction(easel::RepeatForever::create(easel::Sequence::create(
        easel::ScaleTo::create(kPulseShrinkSeconds, grid.sx * 0.5f, grid.sy * 0.5f),
        easel::DelayTime::create(kPulseHoldSeconds), easel::ScaleTo::create(0, grid.sx, grid.sy))));
    easel::Animation* frames = easel::Animation::create();
    for (const char* frame : kFrames) frames->addSpriteFrameWithFile(frame);
    frames->setDelayPerUnit(kFrameSeconds);
    count_->runAction(easel::Animate::create(frames));

    voiceStep_ = 0;
    schedule(&StartMini::SoundAnimation,
             {.interval = kVoiceInterval, .repeat = kVoiceRepeats, .delay = kFirstVoiceDelay});
    setTouchEnabled(true);
    return true;
}

void StartMini::SoundAnimation(float) {
    // A call after the fourth sound finds voiceStep_ at 4 and returns, so the index never runs
    // past kVoices.
    if (voiceStep_ >= static_cast<int>(kVoices.size())) return;
    easel::Audio::instance().playEffect(kVoices[static_cast<size_t>(voiceStep_)]);
    ++voiceStep_;
}
