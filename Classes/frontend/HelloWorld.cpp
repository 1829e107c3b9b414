/*
 * Builds the home screen and runs its entrance, buttons, popups and daily reward. init() creates
 * the nodes in a fixed order, because later steps use earlier ones: the badge and the sound
 * picture need the side items, and the title needs its resting point. Entrance movements are timed
 * by delays inside their actions. Opening a popup or the shop sets a global flag, and onBackKey()
 * reads these flags to undo one of them per press. sideItems_, sideMenus_ and kSideButtons share
 * one index, the button's tag.
 */
#include "frontend/HelloWorld.h"

#include <array>
#include <initializer_list>

#include "easel/actions.h"
#include "easel/animation.h"
#include "easel/audio.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "frontend/LanguageSelection.h"
#include "frontend/PopupOpeners.h"
#include "frontend/SoundSwitch.h"
#include "progress/GameDate.h"
#include "progress/LabelCoins.h"
#include "progress/MiniGameCounter.h"
#include "progress/QELRewards.h"
#include "progress/RewardCalendar.h"
#include "shell/ButtonSound.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/StoreKeys.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kTitleSound = "curlwick.ogg";
constexpr const char* kSoundOnImage = "mainscreen_sound-on.png";
constexpr const char* kSoundOffImage = "mainscreen_sound-off.png";
constexpr int kPlayItemTag = 100;
constexpr int kPlayPlateZ = 100;
constexpr int kCoinCounterZ = 1000;
constexpr int kLampZ = 3;
constexpr const char* kLampImage = "mainscreen_bulb-on.png";
/// The lamp's picture starts with a plain stretch of cord this many texels long.
constexpr float kLampCordTexels = 100;
/// The cord above the lamp is this many points long, past the top of any window, and starts this far
/// down under the lamp's own cord, so no fading end shows where the lamp hangs from it.
constexpr float kCordLength = 480;
constexpr float kCordUnderLamp = 4;

/// The lamp's drop, after a second's wait, to where it hangs just above the design area.
easel::ActionInterval* lampDrop(easel::Vec2 to) {
    // The ease overshoots the target a little and settles back. Lamp and cord share this action so
    // that they move in step and the joint between them stays covered.
    return easel::EaseBackOut::create(easel::MoveTo::create(0.7f, to));
}

// Title art of LanguageID 0-9; 10 and 11 show the English title.
constexpr std::array<const char*, LanguageId::kEnglish> kTranslatedTitles = {
    "title_Chinise.png", "title_French.png",   "title_German.png", "title_Spanish.png", "title_Russian.png",
    "title_Korian.png",  "title_Japanese.png", "title_Dutch.png",  "title_Arabic.png",  "title_Hindi.png"};
constexpr const char* kEnglishTitle = "mainscreen_title.png";
constexpr const char* kGalleryImage = "Gallery_Button.png";

// Indexed by tag. The sound item gets the image of the current switch from applySoundFlag().
constexpr std::array<MenuButtons::ButtonPlan, HelloWorld::kSideButtonCount> kSideButtons = {{
    {"mainscreen_mini-games.png", {900, 959}, {548, 959}, 1.0f, 3, HelloWorld::kMiniGames},
    {"mainscreen_multi-language.png", {900, 959}, {658, 959}, 1.0f, 3, HelloWorld::kLanguage},
    {"mainscreen_shop.png", {628, 791}, {638, 373}, 1.5f, 101, HelloWorld::kShop},
    {kSoundOnImage, {628, 691}, {587, 217}, 1.7f, 101, HelloWorld::kSound},
}};
// The shop and sound items appear this long after creation; the other two at once.
constexpr float kLateItemsDelay = 1.5f;

// Picks a translated title by index, so 3 gives title_Spanish.png. Other IDs get the English
// title, and a log line is written only when LanguageId::shown() does not map the ID to English
// either.
const char* titleImageFor(int languageId) {
    if (languageId >= 0 && languageId < LanguageId::kEnglish)
        return kTranslatedTitles[static_cast<size_t>(languageId)];
    if (LanguageId::shown(languageId) != LanguageId::kEnglish)
        easel::log("home: LanguageID %d is not a language, showing the English title", languageId);
    return kEnglishTitle;
}

/// Rotate by -5, +10, -5 degrees, 0.2 s each: the wobble of the title and the play item.
easel::Sequence* wobble() {
    // The turns add up to -5 + 10 - 5 = 0, so after 0.6 s the node is back at the angle it started
    // from.
    return easel::Sequence::create(easel::RotateBy::create(0.2f, -5), easel::RotateBy::create(0.2f, 10),
                                   easel::RotateBy::create(0.2f, -5));
}

easel::Animate* frameAnimation(std::initializer_list<const char*> frames, float secondsPerFrame) {
    easel::Animation* animation = easel::Animation::create();
    for (const char* frame : frames) animation->addSpriteFrameWithFile(frame);
    animation->setDelayPerUnit(secondsPerFrame);
    return easel::Animate::create(animation);
}

easel::Audio& audio() {
    return easel::Audio::instance();
}

}  // namespace

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    enableTouchAndBackKey();
    // Set on entry so that a screen opened from here can tell where it came from; the gallery
    // reads it to choose its return screen.
    Which_Phase = Phase::kHome;
    demoClass::QELPromotion_ShowMoreButton();
    sendAnalyticsHit("MAinScreen");

    RemainingMinigameToPlay = easel::Store::instance().getIntegerForKey(StoreKeys::kRemainingMinigameToPlay);
    demoClass::QELPromotion_ShowHomeScreenPopup(true);

    addBackgroundAndPlate();
    addTitle();
    addPlayButton();
    addSideButtons();
    addGalleryButton();
    addBadge();
    schedule(&HelloWorld::GetCoins);
    applySoundFlag();
    // Starts the two-second pop cycle at the first side item: the value 1 picks sideItems_[0].
    buttonCycle_ = 1;
    schedule(&HelloWorld::Button_Animation, 2);
    addLamp();
    addGirl();
    addSparkles();
    openDailyRewardIfDue();
    addChild(LabelCoins::create(), kCoinCounterZ);

    // The voice is due at 0.3 s, just as the title's own delay ends and it begins to fly in.
    scheduleOnce(&HelloWorld::Title_Vocal, 0.3f);
    ScaleMyView_Init();
    return true;
}

void HelloWorld::addBackgroundAndPlate() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 centre = grid.point(384, 512);
    background_ = easel::Sprite::create(Asset::kScreenBackground);
    background_->setPosition(centre);
    grid.applyFullScale(background_);
    background_->setBandFill(Asset::kRoomBandFill);
    addChild(background_, 0);

    playPlate_ = easel::Sprite::create("mainscreen_play-back.png");
    playPlate_->setPosition(centre);
    grid.applyFullScale(playPlate_);
    // The plate is a stage rim with a clear centre: drawn over the play menu, it frames the button.
    addChild(playPlate_, kPlayPlateZ);
    titleRestingPoint_ = grid.point(388, 718);
}

void HelloWorld::addTitle() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Size win = easel::Director::instance().getWinSize();
    title_ = easel::Sprite::create(titleImageFor(LanguageID));
    // Starts at twice the window's height and at scale 0, out of sight. The entrance then lasts
    // 0.3 + 0.7 + 0.3 + 0.6 = 1.9 s, during which onTouchesBegan() ignores taps on the title.
    title_->setPosition(win.width, 2 * win.height);
    title_->setScale(0);
    demoClass::My_LanguageCodeIs(LanguageID);
    addChild(title_, 2);
    title_->runAction(easel::Sequence::create(
        easel::DelayTime::create(0.3f),
        easel::Spawn::create(easel::EaseBackOut::create(easel::MoveTo::create(0.7f, titleRestingPoint_)),
                             easel::ScaleTo::create(0.7f, grid.sx, grid.sy)),
        easel::DelayTime::create(0.3f), wobble()));
}

void HelloWorld::addPlayButton() {
    const DesignGrid grid = DesignGrid::current();
    playItem_ = easel::MenuItemImage::create("mainscreen_play.png", "mainscreen_play.png", this,
                                             &HelloWorld::Play_Action);
    playItem_->setTag(kPlayItemTag);
    playItem_->setScale(0);
    // Anchored at its top centre, the item grows downwards from its position and wobbles as if
    // hung from its upper edge.
    playItem_->setAnchorPoint(easel::Vec2(0.5f, 1.0f));
    playMenu_ = MenuButtons::addInOwnMenu(this, playItem_, grid.point(432, 694), 1);

    // The menu moves while the item inside it scales. Both wait 1 s and take 1 s, so the button
    // drops from y 694 to 447 on the grid as it grows from nothing to full size.
    playMenu_->runAction(
        easel::Sequence::create(easel::DelayTime::create(1),
                                easel::EaseSineOut::create(easel::MoveTo::create(1, grid.point(433, 447)))));
    playItem_->runAction(easel::Sequence::create(easel::DelayTime::create(1),
                                                 easel::ScaleTo::create(1, grid.uniform()),
                                                 easel::DelayTime::create(0.3f), wobble()));
}

void HelloWorld::addSideButtons() {
    const DesignGrid grid = DesignGrid::current();
    const float u = grid.uniform();
    for (size_t i = 0; i < kSideButtons.size(); ++i) {
        const int tag = kSideButtons[i].tag;
        const bool appearsLate = tag == kShop || tag == kSound;
        easel::MenuItemImage* item = MenuButtons::addPlanned(
            this, kSideButtons[i], [this](easel::Ref* sender) { Menu_Action(sender); }, appearsLate ? 0 : u,
            1.0f, &sideMenus_[i]);
        // A ScaleTo of 0 seconds is a jump: the item, created at scale 0, appears at full size
        // after the delay instead of growing.
        if (appearsLate)
            item->runAction(easel::Sequence::create(easel::DelayTime::create(kLateItemsDelay),
                                                    easel::ScaleTo::create(0, u)));
        // Stored by position in kSideButtons but looked up by tag elsewhere, so the plans must
        // stay in tag order.
        sideItems_[i] = item;
    }
}

void HelloWorld::addGalleryButton() {
    const DesignGrid grid = DesignGrid::current();
    easel::MenuItemImage* item = easel::MenuItemImage::create(kGalleryImage, kGalleryImage, [](easel::Ref*) {
        ButtonSound::play();
        ScreenDirectory::replaceWith(ScreenName::kGallery);
    });
    // Between the shop and the title, where the room's art is bare; it appears with the shop.
    item->setScale(0);
    item->runAction(easel::Sequence::create(easel::DelayTime::create(kLateItemsDelay),
                                            easel::ScaleTo::create(0, grid.uniform())));
    galleryMenu_ = MenuButtons::addInOwnMenu(this, item, grid.point(660, 540), ZOrder::kCornerButtons);
}

void HelloWorld::addBadge() {
    MiniGameCounter::addBadge(sideItems_[kMiniGames], badge_, badgeLabel_);
}

void HelloWorld::applySoundFlag() {
    SoundSwitch::apply(sound_flag != 0, sideItems_[kSound], kSoundOnImage, kSoundOffImage);
}

void HelloWorld::addLamp() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 start = grid.point(434, 1250), rest = grid.point(434, 1080);
    addCordAboveLamp(start, rest);
    lamp_ = easel::Sprite::create(kLampImage);
    lamp_->setPosition(start);
    grid.applyFullScale(lamp_);
    // The swing turns about the top centre, where the cord meets the lamp; another anchor would
    // pull the lamp's top away from the still cord.
    lamp_->setAnchorPoint(easel::Vec2(0.5f, 1.0f));
    addChild(lamp_, kLampZ);
    // Swings 10 degrees each way and back, 1.2 s a round. This, the flicker and the drop can run
    // together because one sets rotation, one the frame, and one position and scale.
    lamp_->runAction(easel::RepeatForever::create(
        easel::Sequence::create(easel::RotateTo::create(0.3f, 10), easel::RotateTo::create(0.3f, 0),
                                easel::RotateTo::create(0.3f, -10), easel::RotateTo::create(0.3f, 0))));
    lamp_->runAction(
        easel::RepeatForever::create(frameAnimation({kLampImage, "mainscreen_bulb-off.png"}, 0.5f)));
    lamp_->runAction(easel::Sequence::create(
        easel::DelayTime::create(1),
        easel::Spawn::create(lampDrop(rest), easel::ScaleTo::create(0.7f, grid.sx, grid.sy))));
}

void HelloWorld::addCordAboveLamp(easel::Vec2 start, easel::Vec2 rest) {
    // A window taller than the design shows the ceiling: the cord runs on up to it from the lamp's top,
    // still while the lamp swings below. It lies in the band above the design area on purpose.
    const DesignGrid grid = DesignGrid::current();
    easel::Sprite* cord = easel::Sprite::create(kLampImage);
    const easel::Size lamp = cord->getContentSize();
    // Keeps only the first 100 texels of the lamp's own picture, its plain cord, so the added
    // piece matches the lamp in width and look.
    cord->setTextureRect(easel::Rect(0, 0, lamp.width, kLampCordTexels));
    cord->setAnchorPoint(easel::Vec2(0.5f, 0));
    // The height comes to 100 x 4.8 = 480 points whatever the grid's scale, while the width
    // follows the grid.
    cord->setScale(grid.sx, kCordLength / kLampCordTexels);
    cord->setBandFill({.shownBeyondDesign = true});
    const easel::Vec2 under(0, kCordUnderLamp);
    cord->setPosition(start - under);
    addChild(cord, kLampZ);
    // Start and end both lie 4 points below the lamp's top, and the delay equals the lamp's, so
    // the overlap holds throughout the drop.
    cord->runAction(easel::Sequence::create(easel::DelayTime::create(1), lampDrop(rest - under)));
}

void HelloWorld::addGirl() {
    const DesignGrid grid = DesignGrid::current();
    girl_ = easel::Sprite::create("mainscreen_girl1.png");
    girl_->setPosition(grid.point(2, -100));
    // Begins below the design's bottom edge, a fifth of her full width and with no height, then
    // unfolds while rising into place in 0.8 s.
    girl_->setScale(0.2f * grid.sx, 0);
    girl_->setAnchorPoint(easel::Vec2(0.2f, 0.2f));
    addChild(girl_, 3);
    girl_->runAction(easel::Spawn::create(easel::ScaleTo::create(0.8f, grid.sx, grid.sy),
                                          easel::MoveTo::create(0.8f, grid.point(-2, 40))));
    // The last frame repeats the first, so the girl rests on picture 1 through the 3 s pause. One
    // round takes 5 x 0.1 + 3 = 3.5 s.
    girl_->runAction(easel::RepeatForever::create(easel::Sequence::create(
        frameAnimation({"mainscreen_girl1.png", "mainscreen_girl2.png", "mainscreen_girl3.png",
                        "mainscreen_girl4.png", "mainscreen_girl1.png"},
                       0.1f),
        easel::DelayTime::create(3))));
}

void HelloWorld::addSparkles() {
    const DesignGrid grid = DesignGrid::current();
    sparkles_ = easel::ParticleSystem::create(Asset::kTwinklingStars);
    sparkles_->setPosition(grid.point(384, 512));
    grid.applyFullScale(sparkles_);
    addChild(sparkles_, 10);
}

void HelloWorld::openDailyRewardIfDue() {
    easel::Store& store = easel::Store::instance();
    const int today = GameDate::createWithCurrentTime()->getDay();
    if (!RewardCalendar::opensToday(store, today)) return;
    // Recorded before the popup is built, so coming home again on the same day finds the day
    // already marked.
    RewardCalendar::markOpenedToday(store, today);
    // onBackKey() tests this flag before the others and removes the popup by its tag, as no
    // pointer to it is kept here.
    isOpenReward = 1;
    if (QELRewards* popup = QELRewards::create())
        addChild(popup, ZOrder::kRewardPopup, kRewardPopupTag);
    else
        easel::log("home: the daily reward popup could not be made");
}

void HelloWorld::GetCoins(float) {
    MiniGameCounter::countFirstTries(badge_, badgeLabel_);
}

void HelloWorld::Title_Vocal(float) {
    audio().playEffect(kTitleSound);
}

void HelloWorld::Button_Animation(float) {
    // Values 1 to kSideButtonCount pick a side item and the next value picks the play item. With
    // four side buttons the cycle runs 1, 2, 3, 4, 5 and then 5 % 5 + 1 = 1, so each button pops
    // every 10 s.
    easel::Node* item = buttonCycle_ >= 1 && buttonCycle_ <= kSideButtonCount
                            ? static_cast<easel::Node*>(sideItems_[static_cast<size_t>(buttonCycle_ - 1)])
                            : playItem_;
    buttonCycle_ = buttonCycle_ % (kSideButtonCount + 1) + 1;
    item->runAction(MenuButtons::pop(DesignGrid::current().uniform()));
}

void HelloWorld::Play_Action(easel::Ref*) {
    // Silences the title voice and any other effect. It has to come before the play sound, which
    // it would otherwise cut off too.
    audio().stopAllEffects();
    audio().playEffect("Play Button_2.ogg");
    ScreenDirectory::replaceWith(ScreenName::kCharacterSelection);
}

void HelloWorld::Menu_Action(easel::Ref* sender) {
    auto* item = static_cast<easel::Node*>(sender);
    // Each side button sits in a menu of its own, so hopping the menu moves this button alone. The
    // jump is 20 points high and lands after 0.5 s on the position read here.
    easel::Node* menu = item->getParent();
    menu->runAction(easel::JumpTo::create(0.5f, menu->getPosition(), 20, 1));

    switch (item->getTag()) {
        case kMiniGames:
            // The promotion's more button is hidden while something is open over home;
            // restoreHostPromotion() brings it back when the back key closes it.
            demoClass::QELPromotion_HideMoreButton();
            ButtonSound::playAlone();
            openMiniGameChooser();
            stopAllActions();
            break;
        case kLanguage:
            demoClass::QELPromotion_HideMoreButton();
            ButtonSound::playAlone();
            isLangOpen = 1;
            openLanguagePopup();
            stopAllActions();
            break;
        case kShop:
            demoClass::QELPromotion_HideMoreButton();
            isShopScreenOpen = 1;
            ButtonSound::playAlone();
            break;
        case kSound:
            ButtonSound::playAlone();
            // A non-zero flag counts as on and becomes 0. applySoundFlag() reads sound_flag to
            // choose the picture, so it has to follow this line.
            sound_flag = sound_flag == 0 ? 1 : 0;
            SoundSwitch::remember(sound_flag != 0);
            applySoundFlag();
            break;
        default:
            easel::log("home: side item with unknown tag %d ignored", item->getTag());
            break;
    }
}

void HelloWorld::openMiniGameChooser() {
    mini = PopupOpeners::openMiniGameChooser(this, ZOrder::kTopPopup);
    // Only a chooser that is there is open: a flag with nothing behind it would make the next back key
    // (here or on character selection) close nothing instead of doing its own job.
    if (mini) isOpenMore = 1;
}

void HelloWorld::openLanguagePopup() {
    lang = LanguageSelection::create();
    if (lang)
        addChild(lang, ZOrder::kTopPopup);
    else
        easel::log("home: the language popup could not be made");
}

void HelloWorld::restoreHostPromotion() {
    demoClass::QELPromotion_ShowHomeScreenPopup(true);
    demoClass::QELPromotion_ShowMoreButton();
}

void HelloWorld::onBackKey() {
    // One press closes one thing, in the order reward, mini-game chooser, language, shop. Each
    // branch clears its own flag, so the next press moves on to what is left.
    if (isOpenReward == 1) {
        isOpenReward = 0;
        removeChildByTag(kRewardPopupTag);
        restoreHostPromotion();
    } else if (isOpenMore == 1) {
        restoreHostPromotion();
        isOpenMore = 0;
        // Null when the chooser could not be made; removeChild ignores null and nodes that are not children.
        removeChild(mini);
    } else if (isLangOpen == 1) {
        restoreHostPromotion();
        isLangOpen = 0;
        removeChild(lang);
    } else if (isShopScreenOpen == 1) {
        isShopScreenOpen = 0;
        restoreHostPromotion();
    } else {
        isOpenMore = 0;
        audio().stopAllEffects();
        demoClass::getInstance();
        easel::log("Back Key Click");
    }
}

void HelloWorld::onTouchesBegan(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    // A tap during the dance is ignored, because the RotateTo steps of two runs would compete for
    // the angle. The same test covers the entrance.
    if (!title_->getBoundingBox().containsPoint(touchPoint_) || title_->getNumberOfRunningActions() > 0)
        return;
    audio().playEffect(kTitleSound);
    // The moves of -20, +40 and -20 points add up to 0 and the last turn goes to 0 degrees, so
    // after 0.7 + 0.7 + 0.5 = 1.9 s the title is back at rest.
    title_->runAction(
        easel::Sequence::create(easel::Spawn::create(easel::MoveBy::create(0.7f, easel::Vec2(-20, 0)),
                                                     easel::RotateTo::create(0.7f, -5)),
                                easel::Spawn::create(easel::MoveBy::create(0.7f, easel::Vec2(40, 0)),
                                                     easel::RotateTo::create(0.7f, 7)),
                                easel::Spawn::create(easel::MoveBy::create(0.5f, easel::Vec2(-20, 0)),
                                                     easel::RotateTo::create(0.5f, 0))));
}
