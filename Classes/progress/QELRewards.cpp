/*
 * Builds the daily reward popup and pays out the coins of the day button pressed. init() lays out
 * the panel, texts and five day buttons, then enables only today's. Pressing it runs
 * ActionOnDays(), which pays through EarnCoins(), starts the coin burst and the floating amount,
 * and schedules ClosePopup(); the close item leaves through CloseAction() without paying. Both
 * ways out stop the HideMore() timer before restoreHostPromotion() shows the host's More button,
 * or the next tick would hide it again.
 */
#include "progress/QELRewards.h"

#include <algorithm>
#include <string>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/director.h"
#include "easel/label_bmfont.h"
#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "progress/GameDate.h"
#include "progress/RewardCalendar.h"
#include "progress/RewardTexts.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/PopupChrome.h"
#include "shell/SpritePlacement.h"
#include "shell/TextFit.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kDayImage = "Rewards_DAY1.png";
constexpr int kBackdropTag = 1;
constexpr int kCoinBurstZ = 1000;
// Applied to the whole layer at the end of init(); dimScale() divides by it so the dim still
// covers the window.
constexpr float kLayerScale = 0.9f;
// The bitmap-font title is drawn at this share of the full scale.
constexpr float kBitmapTitleScale = 0.9f;
const easel::Color3B kRed{255, 0, 0};
// Where the texts may draw, in design units centred on each text's place: inside the title ribbon
// (600 x 96, centred at x 404, its rounded ends kept clear), inside the violet message band (620 x 154)
// clear of its rounded ends, and, for the day labels in the card's own pixels, the card's face above
// the white strip the coin stands on.
constexpr easel::Size kTitleBox{520, 72};
constexpr easel::Size kMessageBox{580, 130};
// Used unscaled, unlike the title and message boxes, because the day labels are children of the
// cards and take on their scale.
constexpr easel::Size kDayLabelBox{82, 84};

// A button's place in design units and its tilt in degrees; the five entries form an arc with the
// middle card upright.
struct DayButtonPlace {
    float x, y, rotation;
};
constexpr std::array<DayButtonPlace, QELRewards::kDayCount> kDayButtonPlaces = {
    {{183, 394, -55}, {274, 493, -35}, {389, 522, 0}, {501, 486, 35}, {595, 398, 55}}};
// Rotations the buttons are fanned out to once one is pressed.
constexpr std::array<float, QELRewards::kDayCount> kFannedRotations = {-40, -20, 0, 20, 40};
// Where the coin burst goes for buttons 1-4 (button 0's place is relative to the button).
constexpr std::array<easel::Vec2, QELRewards::kDayCount> kCoinBurstPoints = {
    {{0, 0}, {341, 517}, {507, 551}, {673, 513}, {822, 420}}};

// The day in local time, taken through GameDate so that a date fixed in the clock counts here too.
int todayOfMonth() {
    return GameDate::createWithCurrentTime()->getDay();
}

}  // namespace

bool QELRewards::init() {
    if (!Layer::init()) return false;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);
    demoClass::QELPromotion_HideMoreButton();

    addBackdropAndPanel();
    addCloseItem();
    addTitle();
    // Used below as an index into dayButtons_ without a further check, so it must be 0-4.
    const int todaysButton = RewardCalendar::todaysButtonIndex(easel::Store::instance(), todayOfMonth());
    addDayButtons(todaysButton);

    const DesignGrid grid = DesignGrid::current();
    floatingAmount_ = easel::LabelTTF::create("", Asset::kLabelFont, 50);
    floatingAmount_->setColor(kRed);
    floatingAmount_->setPosition(grid.point(396, 326));
    // Scaled to nothing, so the label stays unseen until showFloatingAmount() grows it.
    floatingAmount_->setScale(0);
    addChild(floatingAmount_, 0);

    // The close item and all five day buttons must exist before this line, since the menu is built
    // from them.
    mainMenu_ = easel::Menu::create(close_, dayButtons_[0], dayButtons_[1], dayButtons_[2], dayButtons_[3],
                                    dayButtons_[4]);
    // With the menu at the origin, button positions also serve as layer positions, which
    // placeCoinBurst() and showFloatingAmount() depend on.
    mainMenu_->setPosition(0, 0);
    addChild(mainMenu_, 0);
    addMessage();

    DaysEffect();
    // addDayButtons() creates every button disabled; this is the one that can be pressed.
    dayButtons_[static_cast<size_t>(todaysButton)]->setEnabled(true);
    addCoinBurst();

    // Hides the More button again every 0.2 seconds while the popup is open, should it come back.
    schedule(&QELRewards::HideMore, 0.2f);
    setScale(kLayerScale);
    return true;
}

namespace {

/// The dim's scale within the popup (which is shown at kLayerScale): large enough to dim the whole
/// window, bands included on a window that shows more than the design area.
easel::Vec2 dimScale(const DesignGrid& grid) {
    const easel::Rect view = easel::Director::instance().getViewRect();
    const easel::Size win = easel::Director::instance().getWinSize();
    // The dim never gets smaller than the design area. For a view 1200 wide on a window 1000 wide
    // the factor is 1.2 / 0.9 = 1.33 times sx, which the layer's own 0.9 brings back to 1.2.
    return {grid.sx * std::max(1.0f, view.size.width / win.width) / kLayerScale,
            grid.sy * std::max(1.0f, view.size.height / win.height) / kLayerScale};
}

}  // namespace

void QELRewards::addBackdropAndPanel() {
    const DesignGrid grid = DesignGrid::current();
    backdrop_ = PopupChrome::addBackdrop(this, "Complete_PopupBg.png", dimScale(grid), {}, &backdropMenu_);
    backdrop_->setTag(kBackdropTag);
    panel_ = SpritePlacement::add(this, "Rewards_POPUP.png", grid.point(392, 481), {grid.sx, grid.sy});
}

void QELRewards::addCloseItem() {
    const DesignGrid grid = DesignGrid::current();
    const float u = grid.uniform();
    close_ = easel::MenuItemImage::create("Rewards_CLOSE.png", "Rewards_CLOSE.png", this,
                                          &QELRewards::CloseAction);
    // CloseAction() ignores any sender without this tag.
    close_->setTag(kCloseTag);
    close_->setPosition(grid.point(682, 823));
    close_->setScale(u);
    // A loop of 1.5 seconds: half a second shrinking to 0.7, then one full turn while growing
    // back.
    close_->runAction(easel::RepeatForever::create(easel::Sequence::create(
        easel::ScaleTo::create(0.5f, 0.7f * u),
        easel::Spawn::create(easel::RotateBy::create(1, 360), easel::ScaleTo::create(1, u)))));
}

void QELRewards::runHop(easel::Node* node) {
    const DesignGrid grid = DesignGrid::current();
    // 100000 jumps in 100000 seconds make one hop a second, 10 design units high. The sideways
    // travel is spread over the same time, about 0.005 units a second, so the text seems to hop in
    // place.
    node->runAction(easel::JumpBy::create(100000, easel::Vec2(517, 187), 10 * grid.sy, 100000));
}

void QELRewards::addTitle() {
    const DesignGrid grid = DesignGrid::current();
    const RewardTexts& texts = RewardTextTable::forLanguage(LanguageID);
    // The language decides the font type. The bitmap title is not given a colour here and has its
    // own position and scale; the other one is coloured red.
    if (RewardTextTable::usesBitmapFonts(LanguageID)) {
        title_ = easel::LabelBMFont::create(texts.title, "font3.fnt");
        title_->setPosition(grid.point(400, 751));
        title_->setScale(kBitmapTitleScale * grid.sx, kBitmapTitleScale * grid.sy);
        TextFit::shrinkToBox(title_, grid.size(kTitleBox));
    } else {
        easel::LabelTTF* title = easel::LabelTTF::create(texts.title, Asset::kLabelFont, 50);
        title->setColor(kRed);
        title->setPosition(grid.point(415, 751));
        grid.applyFullScale(title);
        TextFit::shrinkToBox(title, grid.size(kTitleBox));
        title_ = title;
    }
    addChild(title_, 0);
    runHop(title_);
}

void QELRewards::addDayButtons(int todaysButton) {
    const DesignGrid grid = DesignGrid::current();
    const RewardTexts& texts = RewardTextTable::forLanguage(LanguageID);
    const bool bitmapFonts = RewardTextTable::usesBitmapFonts(LanguageID);
    for (int n = 0; n < kDayCount; ++n) {
        const size_t i = static_cast<size_t>(n);
        easel::MenuItemImage* button =
            easel::MenuItemImage::create(kDayImage, kDayImage, this, &QELRewards::ActionOnDays);
        // The tag is the index 0-4 by which ActionOnDays() finds the button's coins and place.
        button->setTag(n);
        button->setEnabled(false);
        const easel::Size size = button->getContentSize();

        // Day numbers in the text start at 1, so button 0 is day 1.
        const std::string dayText = RewardTextTable::dayText(texts, n + 1);
        if (bitmapFonts) {
            dayLabels_[i] =
                easel::LabelBMFont::create(dayText, "font.fnt", 100, easel::TextHAlignment::Center);
            dayLabels_[i]->setScale(0.7f);
        } else {
            dayLabels_[i] = easel::LabelTTF::create(dayText, "Cookies", 35);
        }
        dayLabels_[i]->setPosition(size.width / 2, size.height / 2 + 20 * grid.sy);
        TextFit::shrinkToBox(dayLabels_[i], kDayLabelBox);
        button->addChild(dayLabels_[i], 0);

        coins_[i] = easel::Sprite::create("Rewards_DAY_COIN.png");
        coins_[i]->setPosition(size.width / 3, size.height / 6);
        // 60 degrees a second, a full turn every six seconds.
        coins_[i]->runAction(easel::RepeatForever::create(easel::RotateBy::create(1, 60)));
        button->addChild(coins_[i], 0);

        // Taken from the same table as the payout, so the card shows what a press earns.
        amounts_[i] = easel::LabelBMFont::create(std::to_string(kDayCoins[i]), "font.fnt", 10,
                                                 easel::TextHAlignment::Center);
        amounts_[i]->setPosition(size.width / 2 + 15 * grid.sx, size.height / 6);
        amounts_[i]->setScale(0.5f);
        button->addChild(amounts_[i], 0);
        dayButtons_[i] = button;
    }

    // Only the normal image is replaced; the labels and coin already added to the card stay on it.
    dayButtons_[static_cast<size_t>(todaysButton)]->setNormalImage(
        easel::Sprite::create("Rewards_TODAY.png"));
    for (size_t i = 0; i < dayButtons_.size(); ++i) {
        easel::MenuItemImage* button = dayButtons_[i];
        button->setPosition(grid.point(kDayButtonPlaces[i].x, kDayButtonPlaces[i].y));
        button->setRotation(kDayButtonPlaces[i].rotation);
        grid.applyFullScale(button);
        // The pivot sits near the card's bottom edge, so tilting and swinging move the top, like
        // cards held in a hand.
        button->setAnchorPoint(easel::Vec2(0.5f, 0.1f));
    }
}

void QELRewards::addMessage() {
    const DesignGrid grid = DesignGrid::current();
    const RewardTexts& texts = RewardTextTable::forLanguage(LanguageID);
    if (RewardTextTable::usesBitmapFonts(LanguageID))
        message_ = easel::LabelBMFont::create(texts.message, "font.fnt", 1000, easel::TextHAlignment::Center);
    else
        message_ = easel::LabelTTF::create(texts.message, Asset::kLabelFont, 40, easel::Size(),
                                           easel::TextHAlignment::Center);
    message_->setPosition(grid.point(386, 199));
    grid.applyFullScale(message_);
    // Long translations are fitted to the message band, whose box is scaled with the grid.
    TextFit::shrinkToBox(message_, grid.size(kMessageBox));
    addChild(message_, 0);
    runHop(message_);
}

void QELRewards::addCoinBurst() {
    coinBurst_ = easel::ParticleSystem::create("ParticleCoinTap.plist");
    // Kept at its parking place until placeCoinBurst() moves it to the pressed button.
    coinBurst_->setPosition(Park::kRewardCoinBurst);
    DesignGrid::current().applyFullScale(coinBurst_);
    addChild(coinBurst_, kCoinBurstZ);
}

void QELRewards::DaysEffect() {
    for (easel::MenuItemImage* button : dayButtons_) {
        // Each swing goes 5 degrees one way and 5 back, so it returns to the tilt it started from
        // every two seconds. The turns are relative, so the tilt from addDayButtons() must be set
        // first.
        button->runAction(easel::RepeatForever::create(
            easel::Sequence::create(easel::RotateBy::create(0.5f, -5), easel::DelayTime::create(0.5f),
                                    easel::RotateBy::create(0.5f, 5), easel::DelayTime::create(0.5f))));
    }
}

void QELRewards::StopDaysEffect() {
    for (size_t i = 0; i < dayButtons_.size(); ++i) {
        dayButtons_[i]->stopAllActions();
        // The swing may be stopped halfway, so the angle is set outright: button 0 goes from
        // around -55 to exactly -40.
        dayButtons_[i]->setRotation(kFannedRotations[i]);
    }
}

void QELRewards::ActionOnDays(easel::Ref* sender) {
    // The sender is cast without a check, so this callback may only be attached to nodes.
    const int n = static_cast<easel::Node*>(sender)->getTag();
    if (n < 0 || n >= kDayCount) {
        easel::log("reward popup: day button tag %d is not 0-4, ignored", n);
        return;
    }
    const size_t i = static_cast<size_t>(n);
    const DesignGrid grid = DesignGrid::current();
    easel::Audio::instance().playEffect(Asset::kButtonSound);
    // Must come before the press animation below, because it stops every action on all the
    // buttons.
    StopDaysEffect();

    easel::MenuItemImage* button = dayButtons_[i];
    button->runAction(easel::Sequence::create(easel::ScaleTo::create(0.5f, 0.8f * grid.sx, 0.8f * grid.sy),
                                              easel::ScaleTo::create(0.5f, grid.sx, grid.sy)));
    // Prevents a second payout while the popup waits to close.
    button->setEnabled(false);

    EarnCoins(kDayCoins[i]);
    placeCoinBurst(n);
    showFloatingAmount(n);
    // One second matches the press animation, two steps of half a second each.
    scheduleOnce(&QELRewards::ClosePopup, 1);
}

void QELRewards::placeCoinBurst(int n) {
    const DesignGrid grid = DesignGrid::current();
    const size_t i = static_cast<size_t>(n);
    // Button 0 takes its burst from its own position, 50 design units to the left and 90 up, so
    // the first entry of kCoinBurstPoints is not read.
    if (n == 0) {
        const easel::Vec2 button = dayButtons_[0]->getPosition();
        coinBurst_->setPosition(button.x - 50 * grid.sx, button.y + 90 * grid.sy);
    } else {
        coinBurst_->setPosition(grid.point(kCoinBurstPoints[i].x, kCoinBurstPoints[i].y));
    }
    // Restarts the effect at its new place.
    coinBurst_->resetSystem();
}

void QELRewards::showFloatingAmount(int n) {
    const DesignGrid grid = DesignGrid::current();
    const size_t i = static_cast<size_t>(n);
    floatingAmount_->setString(std::to_string(kDayCoins[i]));
    floatingAmount_->setPosition(dayButtons_[i]->getPosition());
    // The x is kept as the target of the move, so the amount rises straight up.
    const float x = floatingAmount_->getPositionX();
    // Grows for 0.2 seconds, then rises and fades for one more. At 1.2 seconds in all it is still
    // fading when ClosePopup() starts to shrink the layer.
    floatingAmount_->runAction(
        easel::Sequence::create(easel::ScaleTo::create(0.2f, grid.sx, grid.sy),
                                easel::Spawn::create(easel::MoveTo::create(1, easel::Vec2(x, 768 * grid.sy)),
                                                     easel::FadeOut::create(1))));
}

void QELRewards::restoreHostPromotion() {
    demoClass::QELPromotion_ShowMoreButton();
    // Clears the global that marks the reward popup as open.
    isOpenReward = 0;
    demoClass::QELPromotion_ShowHomeScreenPopup(true);
}

void QELRewards::ClosePopup(float) {
    unschedule(&QELRewards::HideMore);
    // Closing after a reward shrinks the popup over 0.3 seconds, while the close item moves it
    // away at once.
    runAction(PopupChrome::shrinkAway(0.3f));
    restoreHostPromotion();
}

void QELRewards::CloseAction(easel::Ref* sender) {
    if (static_cast<easel::Node*>(sender)->getTag() != kCloseTag) return;
    unschedule(&QELRewards::HideMore);
    easel::Audio::instance().playEffect(Asset::kButtonSound);
    // The layer is moved to its parking place rather than shrunk.
    PopupChrome::park(this, Park::kRewardPopup);
    restoreHostPromotion();
}

void QELRewards::HideMore(float) {
    demoClass::QELPromotion_HideMoreButton();
}
