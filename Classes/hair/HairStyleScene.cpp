#include "hair/HairStyleScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "easel/actions.h"
#include "easel/animation.h"
#include "easel/audio.h"
#include "easel/director.h"
#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/random.h"
#include "easel/render_texture.h"
#include "easel/sprite.h"
#include "frontend/PopupOpeners.h"
#include "frontend/SettingPanel.h"
#include "hair/HairDesigns.h"
#include "progress/LabelCoins.h"
#include "progress/MiniGameCounter.h"
#include "shell/ButtonSound.h"
#include "shell/CharacterArt.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/ScreenDirectory.h"
#include "shell/SnapshotCapture.h"
#include "shell/demoClass.h"

using HairStyle::Point;
using HairStyle::Tool;

namespace {

constexpr float kIdleSeconds = 10;
constexpr float kIdleRearmSeconds = 1;
constexpr float kHairFrameSeconds = 0.3f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kClipLine = 230;  // design y below which a dragged clip stays put
constexpr Point kBandPanelPlace{121, 152};
constexpr Point kPinPanelPlace{290, 152};
constexpr Point kBowPanelPlace{626, 174};
constexpr Point kPanelStart{-300, 152};
constexpr Point kClipLanding{400, 553};
constexpr Point kBandHand{171, 252};
constexpr Point kPinHand{351, 222};
constexpr Point kSprayHand{452, 320};
constexpr Point kBowHand{666, 250};
constexpr const char* kPickSound = "hair pin.ogg";
constexpr const char* kDropSound = "rubber band drag on hair.ogg";
constexpr const char* kBandsSound = "put the rubberbands.ogg";
constexpr const char* kPinsSound = "need to put the clips.ogg";
constexpr const char* kSpraySound = "hair spray.ogg";
constexpr const char* kIdleVoices[] = {"aa aaa.ogg", "getting late.ogg", "hey friend waiting for you.ogg",
                                       "hurry up.ogg", "where are you.ogg"};

// The cheer voices, by the value of the cheer counter that speaks them.
struct Cheer {
    int index;
    const char* voice;
};
constexpr Cheer kCheers[] = {{0, "its beautiful.ogg"},       {2, "thank you so much.ogg"},
                             {4, "be careful it hurts.ogg"}, {6, "its amazing.ogg"},
                             {8, "i loved it.ogg"},          {10, "good job.ogg"}};

// Character 2's first band and the seven that follow: where the band sits on the hair, how it is
// turned, and where its mark is tapped afterwards.
constexpr Point kFirstBandSpot{383, 615};
constexpr HairStyle::Bounds kFirstBandTarget{360, 400, 595, 635};
struct BandPlace {
    Point band;
    float rotation;
    Point mark;
};
constexpr BandPlace kBandPlaces[7] = {
    {{344, 547}, 0, {443, 471}},    {{422, 539}, -20, {512, 546}},  {{467, 603}, -45, {526, 704}},
    {{444, 676}, -110, {388, 788}}, {{382, 707}, -190, {238, 732}}, {{316, 680}, -240, {248, 571}},
    {{301, 607}, -290, {325, 468}},
};

// The completion sparkle's loop round the head.
constexpr Point kSparklePath[] = {{380, 233}, {308, 241}, {13, 1000}, {194, 326}, {179, 377}, {173, 447},
                                  {169, 515}, {179, 573}, {192, 630}, {219, 689}, {247, 717}, {322, 735},
                                  {402, 739}, {492, 715}, {530, 667}, {564, 585}, {576, 549}, {590, 461},
                                  {594, 412}, {579, 325}, {482, 299}, {415, 295}, {331, 300}, {277, 344},
                                  {232, 490}, {245, 543}, {279, 615}, {340, 639}, {407, 630}, {473, 594},
                                  {492, 501}, {489, 430}, {475, 385}, {402, 383}, {357, 387}, {342, 420},
                                  {336, 469}, {348, 513}, {382, 515}, {404, 494}, {402, 442}};

std::string hairImage(int character, int number) {
    return "Hair_Design" + std::to_string(character) + "_" + std::to_string(number) + ".png";
}

void play(const char* sound) {
    easel::Audio::instance().playEffect(sound);
}

void applyFlip(easel::Sprite* sprite, HairStyle::Flip flip, void (easel::Sprite::*set)(bool)) {
    if (flip != HairStyle::Flip::Same) (sprite->*set)(flip == HairStyle::Flip::On);
}

/// Scales a particle system's sizes by `factor`, for systems that keep scale 1.
void scaleParticleSizes(easel::ParticleSystem* system, float factor) {
    easel::ParticleConfig config = system->getConfig();
    config.startSize *= factor;
    config.startSizeVar *= factor;
    if (config.endSize != easel::ParticleConfig::kStartSizeEqualToEndSize) config.endSize *= factor;
    config.endSizeVar *= factor;
    system->setConfig(config);
}

bool boxesMeet(const easel::Node* a, const easel::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Creation

template <class T>
bool HairStyleScene<T>::init() {
    if (!easel::Layer::init()) return false;
    grid_ = DesignGrid::current();
    mean_ = grid_.uniform();
    this->sendAnalyticsHit(style_.analyticsName);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    stroke_.wrongMoveLatch = 0;
    clipCount_ = 0;
    selectedClipTag_ = 0;
    cheerIndex_ = 0;
    touchMode_ = 1;
    this->enableTouchAndBackKey();
    Which_Phase = Phase::hairStyling(style_.character);

    addRoom();
    addToolNodes();
    addClipThumbnails();
    addCornerButtons();
    this->schedule(&HairStyleScene::GetCoins);

    hand_ = addSprite("Indication Hand.png", {}, 30);
    hand_->setScale(0.7f * grid_.sx, 0.7f * grid_.sy);
    hand_->setPosition(Park::kNode);
    hint_ = addSprite("Touch_3.png", {}, 30);
    hint_->setScale(0.8f * mean_);
    hint_->setPosition(Park::kNode);
    hint_->runAction(hintPulse());

    settings_ = SettingPanel::create();
    if (settings_) this->addChild(settings_, ZOrder::kSettingsAndSparkles);
    this->addChild(LabelCoins::create());

    Call_Ideal_Vocal();
    Character_Create();
    this->ScaleMyView_Init();
    return true;
}

template <class T>
easel::Sprite* HairStyleScene<T>::addSprite(const char* image, HairStyle::Place at, int z) {
    easel::Sprite* sprite = easel::Sprite::create(image);
    grid_.applyFullScale(sprite);
    if (at) sprite->setPosition(design(*at));
    this->addChild(sprite, z);
    return sprite;
}

template <class T>
void HairStyleScene<T>::addRoom() {
    addSprite("Playare_BG.png", {384, 512}, 0);
    addSprite("Bg_Window_Shadow.png", {38, 791}, 0);
    addSprite("Bg_Window.png", {-8, 796}, 0);
    addSprite("Bg_Window_Curtain.png", {23, 794}, 0);
    addSprite("Bg_Bag.png", {740, 244}, 0);
    addSprite("Bg_Cabinet_Shadow.png", {666, 807}, 0);
    addSprite("Bg_Cabinet.png", {662, 817}, 0);
    addSprite("playare_panel.png", {384, 70}, 3);
    easel::ParticleSystem* stars = easel::ParticleSystem::create(Asset::kTwinklingStars);
    stars->setPosition(design({384, 512}));
    grid_.applyFullScale(stars);
    this->addChild(stars);

    brush_ = easel::Sprite::create("VaccumeDot.png");
    brush_->setScale(mean_);
    brush_->setPosition(design({-10, -10}));
    this->addChild(brush_);
    this->reorderChild(brush_, -1);

    // The trail canvas covers the window at the framebuffer's pixel density: the trail is drawn sharp
    // and shows 1:1, and no memory goes to area that is never on screen. It is shown only while it
    // holds a trail, since even an empty canvas costs a full-window blend.
    const easel::Director& director = easel::Director::instance();
    const easel::Size window = director.getWinSize();
    const float density = std::max(1.0f, director.getFrameSize().width / window.width);
    canvas_ = easel::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height),
                                           density);
    canvas_->setPosition(window.width / 2, window.height / 2);
    canvas_->setVisible(false);
    this->addChild(canvas_, 5);

    stepBurst_ = easel::ParticleSystem::create("style_completed.plist");
    grid_.applyFullScale(stepBurst_);
    this->addChild(stepBurst_, 500);
    stepBurst_->stopSystem();

    completionSparkle_ = easel::ParticleSystem::create("Z_playButtonSparkle.plist");
    completionSparkle_->setPosition(Park::kNode);
    scaleParticleSizes(completionSparkle_, grid_.sx);
    this->addChild(completionSparkle_, 500);
}

template <class T>
void HairStyleScene<T>::addToolNodes() {
    bandButton_ = addSprite("runbber_band_button.png", {-300, 152}, 4);
    sprayButton_ = addSprite("spary_button.png", {-300, 220}, 4);
    bowButton_ = addSprite("hair_bow_button.png", {-300, 174}, 4);
    bandMover_ = addSprite("rubber_move.png", kPanelStart, 20);
    sprayCan_ = addSprite("spary_move.png", kPanelStart, 20);
    mist_ = easel::ParticleSystem::create("perfume_particle1.plist");
    scaleParticleSizes(mist_, grid_.sx);
    mist_->setPosition(Park::kNode);
    this->addChild(mist_, 500);

    if (style_.character == 2) {
        bandMover_->setRotation(20);
        bandMover_->setFlipX(true);
        for (size_t i = 0; i < bands_.size(); ++i) {
            bands_[i] = addSprite("rubber_move.png", {}, 20);
            bands_[i]->setVisible(false);
            bands_[i]->setPosition(Park::kNode);
            bandHints_[i] = addSprite("Touch_3.png", {}, 20);
            bandHints_[i]->setScale(0.8f * mean_);
            bandHints_[i]->setPosition(Park::kNode);
            bandHints_[i]->runAction(hintPulse());
        }
    }
    if (style_.hasHairPin) {
        pinButton_ = addSprite("hair_pin_move1.png", kPanelStart, 4);
        pinMover_ = addSprite("hair_pin_move1.png", kPanelStart, 20);
        bandMover_->setRotation(-10);
    }
}

template <class T>
void HairStyleScene<T>::addClipThumbnails() {
    for (int n = 1; n <= 6; ++n) {
        const std::string image = "hair_clip" + std::to_string(n) + ".png";
        easel::MenuItemImage* item = easel::MenuItemImage::create(
            image, image, [this](easel::Ref* sender) { Brooch_Thumb_Action(sender); });
        item->setTag(n);
        item->setScale(mean_);
        const size_t i = static_cast<size_t>(n - 1);
        thumbItems_[i] = item;
        thumbMenus_[i] = MenuButtons::addInOwnMenu(this, item, design({-300, 170}), 10);
    }
}

template <class T>
void HairStyleScene<T>::addCornerButtons() {
    easel::MenuItemImage* paint = easel::MenuItemImage::create("Setting_paint.png", "Setting_paint.png",
                                                               [this](easel::Ref*) { Paint(); });
    paint->setScale(mean_);
    paintMenu_ = MenuButtons::addInOwnMenu(this, paint, design({640, 730}), ZOrder::kSettingsAndSparkles);
    paintMenu_->setTag(301);

    miniGameItem_ = easel::MenuItemImage::create(Asset::kMiniGameButton, Asset::kMiniGameButton,
                                                 [this](easel::Ref*) { minigame(); });
    miniGameItem_->setScale(mean_);
    miniGameMenu_ =
        MenuButtons::addInOwnMenu(this, miniGameItem_, design({640, 840}), ZOrder::kSettingsAndSparkles);
    miniGameMenu_->setTag(300);
    miniGameItem_->runAction(easel::RepeatForever::create(
        easel::Sequence::create(easel::ScaleTo::create(1, 0.9f * mean_), easel::ScaleTo::create(1, mean_))));
    MiniGameCounter::addBadge(miniGameItem_, badge_, badgeLabel_);
}

template <class T>
void HairStyleScene<T>::Character_Create() {
    if (style_.character == 5) addFrontView();
    body_ = addSprite(CharacterArt::file("char%d_body_back.png", style_.character).c_str(), style_.bodyAt, 0);
    hair_ = addSprite(hairImage(style_.character, 1).c_str(), style_.hairStart, 0);
    arrow_ = addSprite("arrow_1.png", {297, 534}, 0);
    arrow_->setRotation(-90);
    const Point dotPlaces[3] = {{297, 599}, {297, 537}, {299, 462}};
    for (size_t i = 0; i < dots_.size(); ++i) {
        dots_[i] = addSprite("dot.png", dotPlaces[i], 0);
        dots_[i]->setVisible(false);
    }
    dots_[0]->setScale(1.1f * grid_.sx, 1.1f * grid_.sy);
    corridor_ = addSprite("arrow_intersect.png", {297, 534}, 0);
    corridor_->setRotation(-90);
    corridor_->setVisible(false);
    comb_ = addSprite("comb.png", {323, 647}, 0);
    stroke_.hairDesignFlag = 0;
}

template <class T>
void HairStyleScene<T>::addFrontView() {
    backHair_ =
        addSprite(CharacterArt::file("char%d_back_hair.png", style_.character).c_str(), {358, 428}, 0);
    faceLayerA_ = easel::Layer::create();
    faceLayerB_ = easel::Layer::create();
    for (easel::Layer* layer : {faceLayerA_, faceLayerB_}) {
        layer->setPosition(design({20, -30}));
        this->addChild(layer);
    }
    struct Part {
        easel::Layer* layer;
        const char* image;
        Point at;
        bool uniform;
    };
    const Part parts[] = {
        {faceLayerA_, "char%d_body.png", {357, 269}, false},
        {faceLayerA_, "char%d_ear_L.png", {229, 565}, false},
        {faceLayerA_, "char%d_ear_R.png", {482, 571}, false},
        {faceLayerA_, "char%d_face.png", {349, 612}, false},
        {faceLayerB_, "char%d_eyebrow_L_5.png", {278, 648}, true},
        {faceLayerB_, "char%d_eyebrow_R_5.png", {424, 648}, true},
        {faceLayerB_, "char%d_eyeback_L.png", {281, 604}, true},
        {faceLayerB_, "char%d_eyeback_R.png", {420, 606}, true},
        {faceLayerB_, "char%d_eyeball_L.png", {281, 604}, true},
        {faceLayerB_, "char%d_eyeball_R.png", {420, 606}, true},
        {faceLayerB_, "char%d_eye_ani_L_1.png", {286, 603}, false},
        {faceLayerB_, "char%d_eye_ani_R_1.png", {412, 606}, false},
        {faceLayerB_, "char%d_lips_normal.png", {355, 493}, false},
    };
    for (const Part& part : parts) {
        easel::Sprite* sprite = easel::Sprite::create(CharacterArt::file(part.image, style_.character));
        if (part.uniform)
            sprite->setScale(grid_.sx);
        else
            grid_.applyFullScale(sprite);
        sprite->setPosition(design(part.at));
        part.layer->addChild(sprite);
        const char* side = std::strstr(part.image, "eye_ani_L")   ? "L"
                           : std::strstr(part.image, "eye_ani_R") ? "R"
                                                                  : nullptr;
        if (!side) continue;
        easel::Animation* blink = easel::Animation::create();
        for (int frame : {1, 2, 3, 4, 3, 2, 1})
            blink->addSpriteFrameWithFile(CharacterArt::file(
                ("char%d_eye_ani_" + std::string(side) + "_" + std::to_string(frame) + ".png").c_str(),
                style_.character));
        blink->setDelayPerUnit(0.1f);
        sprite->runAction(easel::RepeatForever::create(
            easel::Sequence::create(easel::Animate::create(blink), easel::DelayTime::create(2))));
    }
    backHair_->setVisible(false);
    faceLayerA_->setVisible(false);
    faceLayerB_->setVisible(false);
}

// ------------------------------------------------------------------------------------------------
// Voice, cheers, corner buttons

template <class T>
void HairStyleScene<T>::Call_Ideal_Vocal(float) {
    this->unschedule(&HairStyleScene::Ideal_Mode_Vocal);
    this->scheduleOnce(&HairStyleScene::Ideal_Mode_Vocal, kIdleSeconds);
}

template <class T>
void HairStyleScene<T>::Ideal_Mode_Vocal(float) {
    play(kIdleVoices[easel::Random::instance().next() % 5]);
    this->scheduleOnce(&HairStyleScene::Call_Ideal_Vocal, kIdleRearmSeconds);
}

template <class T>
void HairStyleScene<T>::Appreciation_Sound() {
    play(Asset::kChimeSound);
    if (cheerIndex_ > 10) return;
    for (const Cheer& cheer : kCheers)
        if (cheer.index == cheerIndex_) play(cheer.voice);
    cheerIndex_ = cheerIndex_ == 10 ? 0 : cheerIndex_ + 1;
}

template <class T>
easel::Layer** HairStyleScene<T>::chooserGlobal() const {
    easel::Layer** globals[] = {&miniGame1, &miniGame2, &miniGame3, &miniGame4, &miniGame5};
    return globals[style_.character - 1];
}

template <class T>
void HairStyleScene<T>::minigame() {
    ButtonSound::playAlone();
    easel::Layer* chooser = PopupOpeners::openMiniGameChooser(this, ZOrder::kChooser);
    *chooserGlobal() = chooser;
    if (chooser) isOpenMore = 1;
    this->stopAllActions();
}

template <class T>
void HairStyleScene<T>::onBackKey() {
    easel::Audio::instance().stopAllEffects();
    if (isOpenMore == 1) {
        isOpenMore = 0;
        if (easel::Layer* chooser = *chooserGlobal()) this->removeChild(chooser);
        return;
    }
    ScreenDirectory::replaceWith(ScreenName::kCharacterSelection);
}

template <class T>
void HairStyleScene<T>::GetCoins(float) {
    MiniGameCounter::countFirstTries(badge_, badgeLabel_);
}

template <class T>
void HairStyleScene<T>::Paint() {
    this->unscheduleAllCallbacks();
    SnapshotCapture::captureAndLeave(
        this,
        {settings_, miniGameMenu_, paintMenu_, deleteMenu_, hand_, hint_, bowButton_, bandButton_,
         sprayButton_, pinButton_, thumbMenus_[0], thumbMenus_[1], thumbMenus_[2], thumbMenus_[3],
         thumbMenus_[4], thumbMenus_[5]},
        ScreenName::kPortrait);
    this->stopAllActions();
}

template <class T>
void HairStyleScene<T>::describeState(StateJson& state) const {
    state.add("hairDesignFlag", stroke_.hairDesignFlag)
        .add("step", currentStep_)
        .add("dot2Flag", stroke_.dot2Flag)
        .add("dot3Flag", stroke_.dot3Flag)
        .add("wrongMoveLatch", stroke_.wrongMoveLatch)
        .add("cheerIndex", cheerIndex_)
        .add("toolStage", toolStage_)
        .add("steamToolCount", steamToolCount_)
        .add("clipCount", clipCount_)
        .add("selectedClipTag", selectedClipTag_)
        .add("touchMode", touchMode_);
    if (style_.character != 2) return;
    std::string bands = "[";
    for (size_t i = 0; i < bandState_.size(); ++i) bands += (i ? "," : "") + std::to_string(bandState_[i]);
    state.add("firstBandPlaced", firstBandPlaced_).addRaw("bandState", bands + "]");
}

// ------------------------------------------------------------------------------------------------
// Touches

template <class T>
void HairStyleScene<T>::onTouchesBegan(const easel::TouchSet& touches) {
    this->recordTouchInNodeSpace(touches);
    touchNow_ = touchBefore_ = this->touchPoint_;
    Call_Ideal_Vocal();
    if (tapStage()) return;
    if (stroke_.hairDesignFlag == 100 && pickTool()) return;
    if (style_.character == 2 && bandSequenceTap()) return;
    if (pickClip()) return;
    if (selectedClipTag_ != 0 && touches.size() == 2) twoFingersLanded(touches);
}

template <class T>
void HairStyleScene<T>::onTouchesMoved(const easel::TouchSet& touches) {
    this->recordTouchInNodeSpace(touches);
    if (!touches.empty()) {
        touchNow_ = this->convertToNodeSpace(touches.front()->getLocation());
        touchBefore_ = this->convertToNodeSpace(touches.front()->getPreviousLocation());
    }
    Call_Ideal_Vocal();
    stroke_.touchMoved(*this);
    carryTool();
    if (selectedClipTag_ != 0) moveSelectedClip(touches);
}

template <class T>
void HairStyleScene<T>::onTouchesEnded(const easel::TouchSet& touches) {
    this->recordTouchInNodeSpace(touches);
    selectedClipTag_ = 0;
    touchMode_ = 1;
    cancelCarriedTool();
    const int endValue = stroke_.touchEnded(*this);
    advanceAfter(endValue);
}

// ------------------------------------------------------------------------------------------------
// Strokes

template <class T>
bool HairStyleScene<T>::touchOnStartDot() {
    return dots_[0]->getBoundingBox().containsPoint(this->touchPoint_);
}

template <class T>
void HairStyleScene<T>::moveBrushToTouch() {
    brush_->setPosition(this->touchPoint_);
}

template <class T>
bool HairStyleScene<T>::brushInCorridor() {
    return boxesMeet(brush_, corridor_);
}

template <class T>
bool HairStyleScene<T>::brushOnMiddleDot() {
    return boxesMeet(brush_, dots_[1]);
}

template <class T>
bool HairStyleScene<T>::brushOnEndDot() {
    return boxesMeet(brush_, dots_[2]);
}

template <class T>
void HairStyleScene<T>::clearTrail() {
    canvas_->clear(0, 0, 0, 0);
    canvas_->setVisible(false);
}

template <class T>
void HairStyleScene<T>::playStrokeStart() {
    play("hair move sound.ogg");
}

template <class T>
void HairStyleScene<T>::playWrongMove() {
    play("incorrect.ogg");
}

template <class T>
void HairStyleScene<T>::Draw_Line() {
    brush_->setColor({255, 255, 255});
    canvas_->setVisible(true);
    canvas_->begin();
    const easel::Vec2 step = touchBefore_ - touchNow_;
    const float distance = std::hypot(step.x, step.y);
    if (distance > 1) {
        for (int n = static_cast<int>(distance) - 1; n >= 0; --n) {
            brush_->setPosition(touchNow_ + step * (static_cast<float>(n) / distance));
            canvas_->visitAsShown(brush_);
        }
    }
    canvas_->end();
}

template <class T>
void HairStyleScene<T>::Hide_Intersection() {
    corridor_->setPosition(design({10000, 10000}));
    for (easel::Sprite* dot : dots_) dot->setPosition(design({10000, 10000}));
}

template <class T>
void HairStyleScene<T>::advanceAfter(int endValue) {
    if (endValue == 0) return;
    const HairStyle::Step* entry = nullptr;
    for (const HairStyle::Step& step : style_.steps)
        if (step.after == endValue) entry = &step;
    if (!entry) return;
    stroke_.clearDots();
    Hide_Intersection();
    for (const HairStyle::Prelude& prelude : style_.preludes) {
        if (prelude.after != endValue) continue;
        if (prelude.combTo) {
            comb_->stopAllActions();
            comb_->runAction(easel::MoveTo::create(prelude.combSeconds, design(*prelude.combTo)));
        }
        easel::Animation* frames = easel::Animation::create();
        for (int frame : prelude.frames)
            if (frame) frames->addSpriteFrameWithFile(hairImage(style_.character, frame));
        frames->setDelayPerUnit(kHairFrameSeconds);
        hair_->runAction(easel::Sequence::create(
            easel::Animate::create(frames), easel::CallFunc::create([this, entry] { applyStep(*entry); })));
        return;
    }
    applyStep(*entry);
}

template <class T>
const HairStyle::Step* HairStyleScene<T>::findStep(const char* name) const {
    for (const HairStyle::Step& step : style_.steps)
        if (std::strcmp(step.name, name) == 0) return &step;
    easel::log("styling: character %d has no step %s", style_.character, name);
    return nullptr;
}

template <class T>
void HairStyleScene<T>::runStep(const char* name) {
    if (const HairStyle::Step* step = findStep(name)) applyStep(*step);
}

template <class T>
void HairStyleScene<T>::applyStep(const HairStyle::Step& step) {
    currentStep_ = step.name;
    if (!(step.flags & HairStyle::kNoBurst)) {
        if (step.flags & HairStyle::kBurstAtBandCentre)
            stepBurst_->setPosition(design({374, 620}));
        else if (step.flags & HairStyle::kBurstAtTouch)
            stepBurst_->setPosition(this->touchPoint_);
        else
            stepBurst_->setPosition(arrow_->getPosition());
        stepBurst_->resetSystem();
    }
    if (step.hair) hair_->setTexture(hairImage(style_.character, step.hair));
    if (step.hairAt) hair_->setPosition(design(*step.hairAt));
    if (!(step.flags & HairStyle::kNoCheer)) Appreciation_Sound();
    if (step.value != HairStyle::kKeepValue) stroke_.hairDesignFlag = step.value;
    applyArrow(step.arrow);
    applyGuide(step);
    if (step.note) step.note(*this);
}

template <class T>
void HairStyleScene<T>::applyArrow(const HairStyle::Arrow& arrow) {
    using HairStyle::ArrowChange;
    switch (arrow.change) {
        case ArrowChange::Keep:
            return;
        case ArrowChange::Park:
            arrow_->setPosition(Park::kNode);
            return;
        case ArrowChange::ShrinkAway:
            arrow_->runAction(easel::ScaleTo::create(0.2f, 0));
            return;
        case ArrowChange::Fresh:
            this->removeChild(arrow_);
            arrow_ = addSprite(arrow.image, {}, 0);
            break;
        case ArrowChange::Place:
            if (arrow.image) arrow_->setTexture(arrow.image);
            break;
    }
    if (arrow.rotation) arrow_->setRotation(*arrow.rotation);
    applyFlip(arrow_, arrow.flipX, &easel::Sprite::setFlipX);
    applyFlip(arrow_, arrow.flipY, &easel::Sprite::setFlipY);
    if (arrow.position) arrow_->setPosition(design(*arrow.position));
}

template <class T>
void HairStyleScene<T>::applyGuide(const HairStyle::Step& step) {
    if (step.corridor.rotation) corridor_->setRotation(*step.corridor.rotation);
    if (step.corridor.position) corridor_->setPosition(design(*step.corridor.position));
    const HairStyle::Place dots[3] = {step.dot1, step.dot2, step.dot3};
    for (size_t i = 0; i < dots_.size(); ++i)
        if (dots[i]) dots_[i]->setPosition(design(*dots[i]));
}

// ------------------------------------------------------------------------------------------------
// Notes of the step tables

template <class T>
void HairStyleScene<T>::moveCombTo(Point p) {
    comb_->setPosition(design(p));
}

template <class T>
void HairStyleScene<T>::parkComb() {
    comb_->stopAllActions();
    comb_->setPosition(Park::kNode);
}

template <class T>
void HairStyleScene<T>::inviteTool(Tool tool, int stage, Point hand, const char* sound) {
    button(tool)->setOpacity(255);
    toolStage_ = stage;
    if (sound) play(sound);
    bobHandAt(hand);
}

template <class T>
void HairStyleScene<T>::bobHandAt(Point hand) {
    stopHand();
    hand_->setVisible(true);
    hand_->setPosition(design(hand));
    hand_->runAction(handBob());
}

template <class T>
void HairStyleScene<T>::parkPlacedBand() {
    bandMover_->setPosition(Park::kNode);
}

template <class T>
void HairStyleScene<T>::turnBandMover(float degrees) {
    bandMover_->setRotation(degrees);
}

template <class T>
void HairStyleScene<T>::replaceBandMover(const char* image, float degrees) {
    this->removeChild(bandMover_);
    bandMover_ = addSprite(image, kPanelStart, 20);
    bandMover_->setRotation(degrees);
}

template <class T>
void HairStyleScene<T>::readyPinMover(HairStyle::Turn degrees) {
    pinMover_->stopAllActions();
    pinMover_->setOpacity(255);
    pinMover_->setPosition(Park::kNode);
    if (degrees) pinMover_->setRotation(*degrees);
}

template <class T>
void HairStyleScene<T>::showFrontView(bool front) {
    if (!backHair_) return;
    backHair_->setVisible(front);
    faceLayerA_->setVisible(front);
    faceLayerB_->setVisible(front);
    body_->setVisible(!front);
}

template <class T>
void HairStyleScene<T>::runStepLater(const char* name, float seconds) {
    this->scheduleOnce([this, name](float) { runStep(name); }, std::string("step:") + name, seconds);
}

// ------------------------------------------------------------------------------------------------
// Tools

template <class T>
easel::Sprite* HairStyleScene<T>::button(Tool tool) const {
    return tool == Tool::HairPin ? pinButton_ : bandButton_;
}

template <class T>
easel::Sprite* HairStyleScene<T>::mover(Tool tool) const {
    return tool == Tool::HairPin ? pinMover_ : bandMover_;
}

template <class T>
Point HairStyleScene<T>::panelPlace(Tool tool) const {
    return tool == Tool::HairPin ? kPinPanelPlace : kBandPanelPlace;
}

template <class T>
const HairStyle::ToolStage* HairStyleScene<T>::currentToolStage(Tool tool) const {
    for (const HairStyle::ToolStage& stage : style_.toolStages)
        if (stage.stage == toolStage_ && stage.tool == tool) return &stage;
    return nullptr;
}

template <class T>
easel::Action* HairStyleScene<T>::hintPulse() const {
    return easel::RepeatForever::create(easel::Sequence::create(easel::ScaleTo::create(1, 0.9f * mean_),
                                                                easel::ScaleTo::create(1, 0.8f * mean_)));
}

template <class T>
easel::Action* HairStyleScene<T>::handBob() const {
    const easel::Vec2 by = design({-5, -10});
    return easel::RepeatForever::create(
        easel::Sequence::create(easel::MoveBy::create(0.5f, by), easel::MoveBy::create(0.5f, by * -1.0f)));
}

template <class T>
easel::Action* HairStyleScene<T>::handWiggle() const {
    const easel::Vec2 by = design({-10, -5});
    return easel::RepeatForever::create(
        easel::Sequence::create(easel::MoveBy::create(1, by), easel::MoveBy::create(1, by * -1.0f)));
}

template <class T>
void HairStyleScene<T>::stopHand() {
    hand_->stopAllActions();
    hand_->setRotation(0);
}

template <class T>
void HairStyleScene<T>::panel_buttons_show() {
    const auto slide = [](easel::Node* node, Point to, float delay) {
        MenuButtons::flyIn(node, easel::Vec2(to.x, to.y), delay, kSlideSeconds);
    };
    stopHand();
    hand_->setVisible(false);
    if (!style_.hasHairPin) {
        stroke_.hairDesignFlag = 100;
        slide(bowButton_, kBowPanelPlace, 0);
        slide(sprayButton_, style_.sprayArrival, 0.3f);
        slide(bandButton_, kBandPanelPlace, 0.6f);
        sprayButton_->setOpacity(150);
        bowButton_->setOpacity(150);
        play(kBandsSound);
        hand_->setPosition(design(kBandHand));
    } else {
        slide(bowButton_, kBowPanelPlace, 0);
        slide(sprayButton_, style_.sprayArrival, 0.3f);
        slide(pinButton_, kPinPanelPlace, 0.6f);
        slide(bandButton_, kBandPanelPlace, 0.9f);
        for (easel::Sprite* off :
             {sprayButton_, bowButton_,
              button(style_.firstTool == Tool::HairPin ? Tool::RubberBand : Tool::HairPin)})
            off->setOpacity(150);
        if (style_.panelStage >= 0) toolStage_ = style_.panelStage;
        if (style_.firstTool == Tool::HairPin) {
            pinMover_->setRotation(45);
            play(kPinsSound);
            hand_->setPosition(design(kPinHand));
        } else {
            play(kBandsSound);
            hand_->setPosition(design(kBandHand));
        }
    }
    hand_->runAction(
        easel::Sequence::create(easel::DelayTime::create(1), easel::Show::create(),
                                easel::CallFunc::create([this] { hand_->runAction(handBob()); })));
}

template <class T>
bool HairStyleScene<T>::usable(easel::Sprite* button) const {
    return button && button->getOpacity() == 255 && button->getBoundingBox().containsPoint(this->touchPoint_);
}

template <class T>
bool HairStyleScene<T>::pickTool() {
    for (Tool tool : {Tool::HairPin, Tool::RubberBand}) {
        easel::Sprite* pressed = button(tool);
        if (!usable(pressed)) continue;
        stopHand();
        hand_->setPosition(Park::kNode);
        play(kPickSound);
        pressed->setPosition(Park::kNode);
        mover(tool)->setPosition(this->touchPoint_);
        stroke_.hairDesignFlag = tool == Tool::HairPin ? 104 : 101;
        if (style_.character == 2) {
            if (firstBandPlaced_ == 0) {
                hint_->setPosition(design(kFirstBandSpot));
            } else {
                for (size_t i = 0; i < bands_.size(); ++i)
                    if (bandState_[i] == 0) bandHints_[i]->setPosition(design(kBandPlaces[i].band));
            }
        } else if (const HairStyle::ToolStage* stage = currentToolStage(tool);
                   stage && (tool == Tool::HairPin || style_.bandHint)) {
            hint_->setPosition(design(stage->spot));
        }
        return true;
    }
    if (usable(sprayButton_)) {
        play(kPickSound);
        spraySound_ = easel::Audio::instance().playEffect(kSpraySound, true);
        sprayButton_->setPosition(Park::kNode);
        sprayCan_->setPosition(this->touchPoint_);
        mist_->setPosition(this->touchPoint_ + design({0, 60}));
        stroke_.hairDesignFlag = 102;
        return true;
    }
    if (usable(bowButton_)) {
        play(kPickSound);
        brooch_panel_show();
        stroke_.hairDesignFlag = 103;
        return true;
    }
    return false;
}

template <class T>
bool HairStyleScene<T>::tapStage() {
    if (stroke_.hairDesignFlag != 99 || !style_.tapNext) return false;
    if (!style_.tapTarget.contains(touchInDesign())) return false;
    stopHand();
    hand_->setPosition(Park::kNode);
    runStep(style_.tapNext);
    return true;
}

template <class T>
bool HairStyleScene<T>::bandSequenceTap() {
    const int flag = stroke_.hairDesignFlag;
    if (flag == 99 || flag == 97) {
        if (!dots_[0]->getBoundingBox().containsPoint(this->touchPoint_)) return false;
        stopHand();
        hand_->setPosition(Park::kNode);
        bandMover_->setPosition(Park::kNode);
        if (flag == 99) {
            stroke_.hairDesignFlag = 97;
            hair_->setTexture(hairImage(2, 11));
            dots_[0]->setPosition(design({388, 746}));
            hand_->setRotation(-15);
            hand_->setPosition(design({442, 796}));
            hand_->runAction(handWiggle());
        } else {
            stroke_.hairDesignFlag = 100;
            hair_->setTexture(hairImage(2, 12));
            placeBandsOnHair();
            play(kBandsSound);
            hand_->setPosition(design(kBandHand));
            hand_->runAction(handBob());
        }
        return true;
    }
    if (flag != 96) return false;
    for (size_t i = 0; i < marks_.size(); ++i) {
        if (bandState_[i] != 1 || !marks_[i]->getBoundingBox().containsPoint(this->touchPoint_)) continue;
        stopHand();
        hand_->setPosition(Park::kNode);
        bandHints_[i]->setPosition(Park::kNode);
        marks_[i]->setPosition(Park::kNode);
        bandState_[i] = 2;
        for (int state : bandState_)
            if (state != 2) return true;
        runStep("Hair_Comb8");
        return true;
    }
    return false;
}

template <class T>
void HairStyleScene<T>::placeBandsOnHair() {
    for (size_t i = 0; i < bands_.size(); ++i) {
        bands_[i]->setPosition(design(kBandPlaces[i].band));
        bands_[i]->setRotation(kBandPlaces[i].rotation);
    }
}

template <class T>
void HairStyleScene<T>::markBands() {
    bandButton_->setOpacity(150);
    stroke_.hairDesignFlag = 96;
    hair_->setTexture(hairImage(2, 13));
    stepBurst_->setPosition(design({374, 620}));
    stepBurst_->resetSystem();
    for (size_t i = 0; i < bands_.size(); ++i) {
        this->removeChild(bands_[i]);
        bands_[i] = nullptr;
        marks_[i] = addSprite("dot.png", kBandPlaces[i].mark, 20);
        marks_[i]->setVisible(false);
        bandHints_[i]->setPosition(design(kBandPlaces[i].mark));
    }
    bobHandAt({493, 531});
}

template <class T>
void HairStyleScene<T>::carryTool() {
    switch (stroke_.hairDesignFlag) {
        case 101:
            if (style_.character == 2) {
                carryBand();
                return;
            }
            [[fallthrough]];
        case 104: {
            const Tool tool = stroke_.hairDesignFlag == 104 ? Tool::HairPin : Tool::RubberBand;
            mover(tool)->setPosition(this->touchPoint_);
            const HairStyle::ToolStage* stage = currentToolStage(tool);
            if (stage && stage->target.contains(touchInDesign())) dropTool(*stage);
            return;
        }
        case 102:
            spray();
            return;
        default:
            return;
    }
}

template <class T>
void HairStyleScene<T>::dropTool(const HairStyle::ToolStage& stage) {
    hint_->setPosition(Park::kNode);
    play(kDropSound);
    easel::Sprite* placed = mover(stage.tool);
    placed->setPosition(design(stage.spot));
    if (style_.character == 5 && stage.tool == Tool::RubberBand) placed->setScale(0.7f * mean_);
    stroke_.hairDesignFlag = 100;
    easel::Sprite* pressed = button(stage.tool);
    pressed->setPosition(design(panelPlace(stage.tool)));
    pressed->setOpacity(150);
    if (stage.tool == Tool::HairPin) placed->runAction(easel::FadeOut::create(1));
    if (stage.next)
        runStepLater(stage.next, stage.delay);
    else
        sprayInvitation();
}

template <class T>
void HairStyleScene<T>::carryBand() {
    bandMover_->setPosition(this->touchPoint_);
    if (firstBandPlaced_ == 0) {
        if (!kFirstBandTarget.contains(touchInDesign())) return;
        hint_->setPosition(Park::kNode);
        play(kDropSound);
        bandMover_->setPosition(design(kFirstBandSpot));
        stroke_.hairDesignFlag = 99;
        bandButton_->setPosition(design(kBandPanelPlace));
        dots_[0]->setPosition(design({392, 407}));
        firstBandPlaced_ = 1;
        stopHand();
        hand_->setRotation(-15);
        hand_->setPosition(design({442, 467}));
        hand_->runAction(handWiggle());
        return;
    }
    for (size_t i = 0; i < bands_.size(); ++i) {
        if (bandState_[i] != 0 || !boxesMeet(bands_[i], bandMover_)) continue;
        play(kDropSound);
        bandMover_->setPosition(Park::kNode);
        bands_[i]->setVisible(true);
        bandHints_[i]->setPosition(Park::kNode);
        stroke_.hairDesignFlag = 100;
        bandButton_->setPosition(design(kBandPanelPlace));
        bandState_[i] = 1;
        for (easel::Sprite* hint : bandHints_)
            if (hint != bandHints_[i]) hint->setPosition(Park::kNode);
        for (int state : bandState_)
            if (state != 1) return;
        markBands();
        return;
    }
}

template <class T>
void HairStyleScene<T>::sprayInvitation() {
    stroke_.hairDesignFlag = 100;
    sprayButton_->setOpacity(255);
    stopHand();
    hand_->setVisible(true);
    const easel::Vec2 start = design(kSprayHand);
    hand_->setPosition(start);
    hand_->runAction(easel::RepeatForever::create(easel::Sequence::create(
        easel::Spawn::create(easel::RotateTo::create(1, 90), easel::MoveTo::create(1, hair_->getPosition())),
        easel::Hide::create(),
        easel::Spawn::create(easel::RotateTo::create(0.5f, 0), easel::MoveTo::create(0.5f, start)),
        easel::Show::create())));
    play("apply hair spray.ogg");
}

template <class T>
void HairStyleScene<T>::spray() {
    stopHand();
    hand_->setPosition(Park::kNode);
    sprayCan_->setPosition(this->touchPoint_);
    mist_->setPosition(this->touchPoint_ + design({0, 60}));
    if (!boxesMeet(sprayCan_, hair_)) return;
    if (steamToolCount_ <= kSprayMoves - 1) ++steamToolCount_;
    if (steamToolCount_ < kSprayMoves) return;
    easel::Audio::instance().stopEffect(spraySound_);
    steamToolCount_ = 100;
    stroke_.hairDesignFlag = 100;
    sprayButton_->setPosition(design(style_.sprayPlace));
    sprayButton_->setOpacity(150);
    sprayCan_->setPosition(Park::kNode);
    mist_->setPosition(Park::kNode);
    bowButton_->setOpacity(255);
    bobHandAt(kBowHand);
    this->scheduleOnce(&HairStyleScene::HairDesign_Completed, 0.5f);
}

template <class T>
void HairStyleScene<T>::cancelCarriedTool() {
    switch (stroke_.hairDesignFlag) {
        case 104:
        case 101: {
            const Tool tool = stroke_.hairDesignFlag == 104 ? Tool::HairPin : Tool::RubberBand;
            hint_->setPosition(Park::kNode);
            for (easel::Sprite* hint : bandHints_)
                if (hint) hint->setPosition(Park::kNode);
            stroke_.hairDesignFlag = 100;
            button(tool)->setPosition(design(panelPlace(tool)));
            mover(tool)->setPosition(Park::kNode);
            return;
        }
        case 102:
            stopHand();
            hand_->setPosition(Park::kNode);
            easel::Audio::instance().stopEffect(spraySound_);
            stroke_.hairDesignFlag = 100;
            sprayButton_->setPosition(design(style_.sprayPlace));
            sprayCan_->setPosition(Park::kNode);
            mist_->setPosition(Park::kNode);
            return;
        default:
            return;
    }
}

// ------------------------------------------------------------------------------------------------
// Completion and clips

template <class T>
void HairStyleScene<T>::HairDesign_Completed(float) {
    completionSparkle_->setPosition(design(kSparklePath[0]));
    play("Chaimes_EF 1.ogg");
    play(easel::Random::instance().next() & 1 ? "awesome hair style.ogg" : "i look so doffrents.ogg");
    std::vector<easel::Vec2> path;
    for (Point p : kSparklePath) path.push_back(design(p));
    completionSparkle_->runAction(
        easel::Sequence::create(easel::CardinalSplineTo::create(2.5f, path, 0),
                                easel::CallFunc::create([this] { HairDesign_Completed_Stop(); })));
}

template <class T>
void HairStyleScene<T>::HairDesign_Completed_Stop() {
    completionSparkle_->setPosition(Park::kNode);
}

template <class T>
void HairStyleScene<T>::brooch_panel_show() {
    stopHand();
    hand_->setPosition(Park::kNode);
    deleteItem_ = easel::MenuItemImage::create("Setting_delete.png", "Setting_delete.png",
                                               [this](easel::Ref*) { ClipArt_Delete(); });
    deleteItem_->setScale(mean_);
    deleteMenu_ =
        MenuButtons::addInOwnMenu(this, deleteItem_, design({120, 350}), ZOrder::kSettingsAndSparkles);
    deleteMenu_->setTag(302);
    deleteMenu_->setTouchEnabled(false);
    deleteItem_->setEnabled(false);
    deleteItem_->setOpacity(150);

    const auto away = [](easel::Node* node, float y, float delay) {
        MenuButtons::flyIn(node, easel::Vec2(1000, y), delay, 0.2f);
    };
    away(bowButton_, 174, 0);
    away(sprayButton_, 220, 0.1f);
    if (style_.hasHairPin) {
        away(pinButton_, 152, 0.3f);
        away(bandButton_, 152, 0.4f);
    } else {
        away(bandButton_, 152, 0.2f);
    }
    const float first = style_.hasHairPin ? 0.4f : 0.3f;
    const float xs[6] = {105, 220, 335, 450, 565, 680};
    for (int n = 6; n >= 1; --n)
        MenuButtons::flyIn(thumbMenus_[static_cast<size_t>(n - 1)], easel::Vec2(xs[n - 1], 170),
                           first + 0.1f * static_cast<float>(6 - n), kSlideSeconds);
}

template <class T>
void HairStyleScene<T>::Brooch_Thumb_Action(easel::Ref* sender) {
    const auto* item = dynamic_cast<const easel::Node*>(sender);
    const int n = item ? item->getTag() : 0;
    if (n < 1 || n > 6) return;
    if (deleteMenu_) {
        deleteMenu_->setTouchEnabled(true);
        deleteItem_->setEnabled(true);
        deleteItem_->setOpacity(255);
    }
    easel::Sprite* clip = addSprite(("hair_clip" + std::to_string(n) + ".png").c_str(), {}, 500);
    clip->setPosition(thumbMenus_[static_cast<size_t>(n - 1)]->getPosition());
    clip->setTag(kFirstClipTag + clipCount_);
    clip->runAction(easel::MoveTo::create(0.5f, design(kClipLanding)));
    ++clipCount_;
    play(style_.clipSound);
}

template <class T>
easel::Sprite* HairStyleScene<T>::getClip(int tag) const {
    return dynamic_cast<easel::Sprite*>(this->getChildByTag(tag));
}

template <class T>
void HairStyleScene<T>::ClipArt_Delete() {
    ButtonSound::playAlone();
    deleteMenu_->setTouchEnabled(false);
    deleteItem_->setEnabled(false);
    deleteItem_->setOpacity(150);
    deleteItem_->stopAllActions();
    deleteItem_->runAction(easel::Sequence::create(
        easel::ScaleTo::create(0.2f, 0.9f * mean_), easel::ScaleTo::create(0.2f, mean_),
        easel::ScaleTo::create(0.2f, 0.9f * mean_), easel::ScaleTo::create(0.2f, mean_)));
    for (int tag = kFirstClipTag; tag < kFirstClipTag + clipCount_; ++tag)
        if (easel::Sprite* clip = getClip(tag)) clip->setPosition(1000000, 1000000);
}

template <class T>
bool HairStyleScene<T>::pickClip() {
    for (int tag = kFirstClipTag; tag < kFirstClipTag + clipCount_; ++tag) {
        easel::Sprite* clip = getClip(tag);
        if (!clip || !clip->getBoundingBox().containsPoint(this->touchPoint_)) continue;
        play("Other button.ogg");
        selectedClipTag_ = tag;
        return true;
    }
    return false;
}

namespace {

float clipTurn(easel::Vec2 first, easel::Vec2 second) {
    return -std::atan2(second.y - first.y, second.x - first.x) * 180 / 3.14f;
}

}  // namespace

template <class T>
void HairStyleScene<T>::twoFingersLanded(const easel::TouchSet& touches) {
    easel::Sprite* clip = getClip(selectedClipTag_);
    if (!clip) return;
    touchMode_ = 2;
    const easel::Vec2 a = this->convertToNodeSpace(touches[0]->getLocation());
    const easel::Vec2 b = this->convertToNodeSpace(touches[1]->getLocation());
    clip->setPosition((a + b) * 0.5f);
    clip->setRotation(clipTurn(a, b));
}

template <class T>
void HairStyleScene<T>::moveSelectedClip(const easel::TouchSet& touches) {
    easel::Sprite* clip = getClip(selectedClipTag_);
    if (!clip || touches.size() >= 3) return;
    const bool aboveLine = touchInDesign().y >= kClipLine;
    if (touches.size() == 2) {
        touchMode_ = 2;
        const easel::Vec2 a = this->convertToNodeSpace(touches[0]->getLocation());
        const easel::Vec2 b = this->convertToNodeSpace(touches[1]->getLocation());
        const easel::Vec2 a0 = this->convertToNodeSpace(touches[0]->getPreviousLocation());
        const easel::Vec2 b0 = this->convertToNodeSpace(touches[1]->getPreviousLocation());
        const float now = (b - a).length();
        const float before = (b0 - a0).length();
        const float factor = now <= 0.2f || before <= 0.2f ? 0 : now / before;
        const float scale = std::clamp(clip->getScaleX() * factor, 0.2f * mean_, 2 * mean_);
        clip->setScale(scale);
        clip->setRotation(clipTurn(a, b));
        if (aboveLine) clip->setPosition((a + b) * 0.5f);
    }
    if (touchMode_ == 1 && aboveLine) {
        this->reorderChild(clip, 501);
        clip->setPosition(this->touchPoint_);
    }
}

template class HairStyleScene<HairDesign1>;
template class HairStyleScene<HairDesign2>;
template class HairStyleScene<HairDesign3>;
template class HairStyleScene<HairDesign4>;
template class HairStyleScene<HairDesign5>;
