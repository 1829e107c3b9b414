/*
 * Plays a hair styling scene from a character's style table. init builds the room, tools, buttons
 * and girl once; after that the table's steps change the picture. advanceAfter finds the step that
 * follows a finished progress value, plays its prelude if there is one, and hands it to applyStep,
 * which updates the burst, hair, progress value, arrow and guide, then runs the step's note. The
 * progress value lives in stroke_.hairDesignFlag. Timers for the idle voice, the mini-game badge
 * and delayed steps run beside this until Paint stops them.
 */
#include "hair/HairStyleScene.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "easel/actions.h"
#include "easel/animation.h"
#include "easel/audio.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/random.h"
#include "easel/render_texture.h"
#include "easel/sprite.h"
#include "frontend/PopupOpeners.h"
#include "frontend/SettingPanel.h"
#include "progress/LabelCoins.h"
#include "progress/MiniGameCounter.h"
#include "shell/ButtonSound.h"
#include "shell/CharacterArt.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/ScreenDirectory.h"
#include "shell/SnapshotCapture.h"
#include "shell/SpritePlacement.h"
#include "shell/demoClass.h"
#include "spa/SpaSprites.h"

using HairStyle::Point;
using HairStyle::Tool;

namespace {

// An undisturbed scene speaks about every 11 s: 10 s of waiting, a voice, then 1 s before the wait
// starts again.
constexpr float kIdleSeconds = 10;
constexpr float kIdleRearmSeconds = 1;
constexpr float kHairFrameSeconds = 0.3f;
// The negative x keeps the tools left of the window until they are needed.
constexpr Point kPanelStart{-300, 152};
constexpr int kMiniGameMenuTag = 300;
constexpr int kPaintMenuTag = 301;
// The corner buttons stay where they start.
constexpr MenuButtons::ButtonPlan kPaintButton{
    "Setting_paint.png", {640, 730}, {640, 730}, -1, ZOrder::kSettingsAndSparkles};
constexpr MenuButtons::ButtonPlan kMiniGameButton{
    Asset::kMiniGameButton, {640, 840}, {640, 840}, -1, ZOrder::kSettingsAndSparkles};
constexpr const char* kIdleVoices[] = {"aa aaa.ogg", "getting late.ogg", "hey friend waiting for you.ogg",
                                       "hurry up.ogg", "where are you.ogg"};

// The cheer voices, by the value of the cheer counter that speaks them.
struct Cheer {
    int index;
    const char* voice;
};
// Only even counter values have a voice; at odd values the chime sounds alone.
constexpr Cheer kCheers[] = {{0, "its beautiful.ogg"},       {2, "thank you so much.ogg"},
                             {4, "be careful it hurts.ogg"}, {6, "its amazing.ogg"},
                             {8, "i loved it.ogg"},          {10, "good job.ogg"}};

// Flip has three states: Same leaves the sprite as it is, the others set it. The setter is passed
// in so that both axes share the rule.
void applyFlip(easel::Sprite* sprite, HairStyle::Flip flip, void (easel::Sprite::*set)(bool)) {
    if (flip != HairStyle::Flip::Same) (sprite->*set)(flip == HairStyle::Flip::On);
}

/// Scales a particle system's sizes by `factor`, for systems that keep scale 1.
void scaleParticleSizes(easel::ParticleSystem* system, float factor) {
    easel::ParticleConfig config = system->getConfig();
    config.startSize *= factor;
    config.startSizeVar *= factor;
    // The marker for "same as the start size" must stay exact; scaled, it would be taken for a
    // real size.
    if (config.endSize != easel::ParticleConfig::kStartSizeEqualToEndSize) config.endSize *= factor;
    config.endSizeVar *= factor;
    system->setConfig(config);
}

}  // namespace

HairStyleScene::HairStyleScene(const HairStyle::CharacterStyle& style)
    : style_(style), stroke_(style.strokeBound, style.resetBound) {}

// ------------------------------------------------------------------------------------------------
// Creation

bool HairStyleScene::init() {
    if (!easel::Layer::init()) return false;
    grid_ = DesignGrid::current();
    mean_ = grid_.uniform();
    sendAnalyticsHit(style_.analyticsName);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    stroke_.wrongMoveLatch = 0;
    clipCount_ = 0;
    selectedClipTag_ = 0;
    cheerIndex_ = 0;
    touchMode_ = 1;
    enableTouchAndBackKey();
    Which_Phase = Phase::hairStyling(style_.character);

    addRoom();
    addToolNodes();
    addClipThumbnails();
    addCornerButtons();
    // Scheduled after addCornerButtons, which creates the badge and label that GetCoins updates.
    schedule(&HairStyleScene::GetCoins);

    hand_ = addSprite("Indication Hand.png", {}, 30);
    hand_->setScale(0.7f * grid_.sx, 0.7f * grid_.sy);
    // The hand and the hint wait at the parking point until they are wanted.
    hand_->setPosition(Park::kNode);
    hint_ = addSprite("Touch_3.png", {}, 30);
    hint_->setScale(0.8f * mean_);
    hint_->setPosition(Park::kNode);
    hint_->runAction(hintPulse());

    settings_ = SettingPanel::create();
    // The scene still works without the settings panel, so a failed creation is only skipped.
    if (settings_) addChild(settings_, ZOrder::kSettingsAndSparkles);
    addChild(LabelCoins::create());

    Call_Ideal_Vocal();
    Character_Create();
    ScaleMyView_Init();
    return true;
}

easel::Sprite* HairStyleScene::addSprite(const char* image, HairStyle::Place at, int z) {
    // Without a place the sprite lands at the window's origin, so callers that pass {} set the
    // position themselves.
    return SpritePlacement::add(this, image, at ? design(*at) : easel::Vec2{}, {grid_.sx, grid_.sy}, z);
}

void HairStyleScene::addRoom() {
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
    addChild(stars);

    brush_ = easel::Sprite::create("VaccumeDot.png");
    brush_->setScale(mean_);
    brush_->setPosition(design({-10, -10}));
    addChild(brush_);
    reorderChild(brush_, -1);

    // The trail canvas covers the window at the framebuffer's pixel density: the trail is drawn sharp
    // and shows 1:1, and no memory goes to area that is never on screen. It is shown only while it
    // holds a trail, since even an empty canvas costs a full-window blend.
    const easel::Director& director = easel::Director::instance();
    const easel::Size window = director.getWinSize();
    // For example, a frame 1536 wide over a window of 768 gives density 2; a frame of 480 would
    // give 0.625 and is raised to 1.
    const float density = std::max(1.0f, director.getFrameSize().width / window.width);
    canvas_ = easel::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height),
                                           density);
    canvas_->setPosition(window.width / 2, window.height / 2);
    canvas_->setVisible(false);
    addChild(canvas_, 5);

    stepBurst_ = easel::ParticleSystem::create("style_completed.plist");
    grid_.applyFullScale(stepBurst_);
    addChild(stepBurst_, 500);
    // The burst stays silent until applyStep restarts it with resetSystem.
    stepBurst_->stopSystem();

    completionSparkle_ = easel::ParticleSystem::create("Z_playButtonSparkle.plist");
    completionSparkle_->setPosition(Park::kNode);
    scaleParticleSizes(completionSparkle_, grid_.sx);
    addChild(completionSparkle_, 500);
}

void HairStyleScene::addToolNodes() {
    bandButton_ = addSprite("runbber_band_button.png", {-300, 152}, 4);
    sprayButton_ = addSprite("spary_button.png", {-300, 220}, 4);
    bowButton_ = addSprite("hair_bow_button.png", {-300, 174}, 4);
    bandMover_ = addSprite("rubber_move.png", kPanelStart, 20);
    sprayCan_ = addSprite("spary_move.png", kPanelStart, 20);
    mist_ = easel::ParticleSystem::create("perfume_particle1.plist");
    scaleParticleSizes(mist_, grid_.sx);
    mist_->setPosition(Park::kNode);
    addChild(mist_, 500);

    bandMover_->setRotation(style_.bandMoverTurn);
    bandMover_->setFlipX(style_.bandMoverFlipped);
    // Styles without bands leave these arrays unfilled, which is why Paint checks each hint before
    // hiding it.
    if (style_.bands) {
        for (size_t i = 0; i < bandSprites_.size(); ++i) {
            bandSprites_[i] = addSprite("rubber_move.png", {}, 20);
            bandSprites_[i]->setVisible(false);
            bandSprites_[i]->setPosition(Park::kNode);
            bandHints_[i] = addSprite("Touch_3.png", {}, 20);
            bandHints_[i]->setScale(0.8f * mean_);
            bandHints_[i]->setPosition(Park::kNode);
            bandHints_[i]->runAction(hintPulse());
        }
    }
    // The pin's two sprites, the panel button and the moving one, are created only for a style
    // that uses a pin.
    if (style_.hasHairPin) {
        pinButton_ = addSprite("hair_pin_move1.png", kPanelStart, 4);
        pinMover_ = addSprite("hair_pin_move1.png", kPanelStart, 20);
    }
}

void HairStyleScene::addClipThumbnails() {
    for (int n = 1; n <= 6; ++n) {
        const std::string image = "hair_clip" + std::to_string(n) + ".png";
        easel::MenuItemImage* item = easel::MenuItemImage::create(
            image, image, [this](easel::Ref* sender) { Brooch_Thumb_Action(sender); });
        // Tags run from 1 to 6 and the arrays from 0 to 5: hair_clip1.png has tag 1 and sits in
        // thumbItems_[0].
        item->setTag(n);
        item->setScale(mean_);
        const size_t i = static_cast<size_t>(n - 1);
        thumbItems_[i] = item;
        thumbMenus_[i] = MenuButtons::addInOwnMenu(this, item, design({-300, 170}), 10);
    }
}

void HairStyleScene::addCornerButtons() {
    // addPlanned hands the new menu back through paintMenu_, so the tag can only be set after it.
    MenuButtons::addPlanned(
        this, kPaintButton, [this](easel::Ref*) { Paint(); }, mean_, 1.0f, &paintMenu_);
    paintMenu_->setTag(kPaintMenuTag);
    miniGameItem_ = MiniGameCounter::addPulsingButton(
        this, kMiniGameButton, [this](easel::Ref*) { minigame(); }, miniGameMenu_, badge_, badgeLabel_);
    miniGameMenu_->setTag(kMiniGameMenuTag);
}

void HairStyleScene::Character_Create() {
    // The front view is built before body_ and hair_ and hidden at once; the scene starts with the
    // girl's back.
    if (style_.frontView) addFrontView(*style_.frontView);
    body_ = addSprite(girlFile(style_.bodyImage).c_str(), style_.bodyAt, 0);
    hair_ = addSprite(hairImage(1).c_str(), style_.hairStart, 0);
    arrow_ = addSprite("arrow_1.png", {297, 534}, 0);
    arrow_->setRotation(-90);
    // The three dots lie almost on one vertical line, with the arrow and the corridor near its
    // middle. They are invisible marks that applyGuide moves from step to step.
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
    // Styling starts at progress 0, a value advanceAfter ignores.
    stroke_.hairDesignFlag = 0;
}

void HairStyleScene::addFrontView(const HairStyle::FrontView& view) {
    backHair_ = addSprite(girlFile(view.backHair).c_str(), view.backHairAt, 0);
    // The loop variable is a reference to the pointer, so the new layers are stored in faceLayers_
    // itself.
    for (easel::Layer*& layer : faceLayers_) {
        layer = easel::Layer::create();
        layer->setPosition(design(view.layerOffset));
        addChild(layer);
    }
    for (const HairStyle::FacePart& face : view.parts) {
        easel::Node* layer = faceLayers_[static_cast<size_t>(face.layer)];
        easel::Sprite* sprite = SpaSprites::addAtFullScale(layer, face.part, grid_, style_.character);
        // One factor for both axes replaces the separate width and height scales, so the part
        // keeps its proportions.
        if (face.widthScale) sprite->setScale(grid_.sx);
        if (face.blink) SpaSprites::startBlinking(sprite, *face.blink, style_.character);
    }
    showFrontView(false);
}

std::string HairStyleScene::girlFile(const char* pattern) const {
    return CharacterArt::file(pattern, style_.character);
}

std::string HairStyleScene::hairImage(int number) const {
    return style_.hairPrefix + std::to_string(number) + ".png";
}

// ------------------------------------------------------------------------------------------------
// Voice, cheers, corner buttons

void HairStyleScene::Call_Ideal_Vocal(float) {
    // Dropping the pending voice first means that calling this again restarts the full wait.
    unschedule(&HairStyleScene::Ideal_Mode_Vocal);
    scheduleOnce(&HairStyleScene::Ideal_Mode_Vocal, kIdleSeconds);
}

void HairStyleScene::Ideal_Mode_Vocal(float) {
    // The 5 has to match the number of entries in kIdleVoices.
    play(kIdleVoices[easel::Random::instance().next() % 5]);
    scheduleOnce(&HairStyleScene::Call_Ideal_Vocal, kIdleRearmSeconds);
}

void HairStyleScene::Appreciation_Sound() {
    play(Asset::kChimeSound);
    // Above 10 only the chime is heard and the counter stays where it is.
    if (cheerIndex_ > 10) return;
    for (const Cheer& cheer : kCheers)
        if (cheer.index == cheerIndex_) play(cheer.voice);
    // The counter runs through 0 to 10 and starts over: at 9 there is just the chime, at 10 the
    // last voice, then 0 again.
    cheerIndex_ = cheerIndex_ == 10 ? 0 : cheerIndex_ + 1;
}

easel::Layer** HairStyleScene::chooserGlobal() const {
    // The order matters: character 1 uses miniGame1 at index 0, character 5 miniGame5 at index 4.
    easel::Layer** globals[] = {&miniGame1, &miniGame2, &miniGame3, &miniGame4, &miniGame5};
    return globals[style_.character - 1];
}

void HairStyleScene::minigame() {
    ButtonSound::playAlone();
    easel::Layer* chooser = PopupOpeners::openMiniGameChooser(this, ZOrder::kChooser);
    *chooserGlobal() = chooser;
    // The flag is set only for a chooser that exists; otherwise the next back key press would be
    // spent on closing nothing.
    if (chooser) isOpenMore = 1;
    stopAllActions();
}

void HairStyleScene::onBackKey() {
    easel::Audio::instance().stopAllEffects();
    // An open chooser takes the back key for itself; the scene is left only by a press that finds
    // none open.
    if (isOpenMore == 1) {
        isOpenMore = 0;
        if (easel::Layer* chooser = *chooserGlobal()) removeChild(chooser);
        return;
    }
    ScreenDirectory::replaceWith(ScreenName::kCharacterSelection);
}

void HairStyleScene::GetCoins(float) {
    MiniGameCounter::countFirstTries(badge_, badgeLabel_);
}

void HairStyleScene::Paint() {
    // Comes first so that no idle voice, badge update or delayed step can fire while the picture
    // is taken.
    unscheduleAllCallbacks();
    // Character 2's band hints are target hints too: they stay out of the picture, like the main one.
    for (easel::Sprite* hint : bandHints_)
        if (hint) hint->setVisible(false);
    // The list names the controls and hints to keep out of the picture. pinButton_ is created only
    // for styles with a hair pin.
    SnapshotCapture::captureAndLeave(
        this,
        {settings_, miniGameMenu_, paintMenu_, deleteMenu_, hand_, hint_, bowButton_, bandButton_,
         sprayButton_, pinButton_, thumbMenus_[0], thumbMenus_[1], thumbMenus_[2], thumbMenus_[3],
         thumbMenus_[4], thumbMenus_[5]},
        ScreenName::kPortrait);
    stopAllActions();
}

void HairStyleScene::describeState(StateJson& state) const {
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
    // Styles without bands end here, so their state has no band fields.
    if (!style_.bands) return;
    // The array is put together as text and added raw, for example [1,0,0,0,0,0,0] after only the
    // first of the seven is placed.
    std::string bands = "[";
    for (size_t i = 0; i < bands_.bandState.size(); ++i)
        bands += (i ? "," : "") + std::to_string(bands_.bandState[i]);
    state.add("firstBandPlaced", bands_.firstBandPlaced).addRaw("bandState", bands + "]");
}

// ------------------------------------------------------------------------------------------------
// Steps

void HairStyleScene::Hide_Intersection() {
    // Far outside the window no touch can meet the guide; the next step brings back only the parts
    // it names.
    corridor_->setPosition(design({10000, 10000}));
    for (easel::Sprite* dot : dots_) dot->setPosition(design({10000, 10000}));
}

// Moves on from a finished stroke or tool action. Zero means that nothing was finished, and a
// value no step follows changes nothing, not even the guide.
void HairStyleScene::advanceAfter(int endValue) {
    if (endValue == 0) return;
    const HairStyle::Step* entry = nullptr;
    // The loop runs to the end, so if several steps follow the same value, the last one in the
    // table wins.
    for (const HairStyle::Step& step : style_.steps)
        if (step.after == endValue) entry = &step;
    if (!entry) return;
    stroke_.clearDots();
    Hide_Intersection();
    for (const HairStyle::Prelude& prelude : style_.preludes) {
        if (prelude.after != endValue) continue;
        if (prelude.combTo) {
            // A comb movement still under way would otherwise pull against the new one.
            comb_->stopAllActions();
            comb_->runAction(easel::MoveTo::create(prelude.combSeconds, design(*prelude.combTo)));
        }
        easel::Animation* frames = easel::Animation::create();
        // A 0 in the frame list is an empty slot and is passed over.
        for (int frame : prelude.frames)
            if (frame) frames->addSpriteFrameWithFile(hairImage(frame));
        frames->setDelayPerUnit(kHairFrameSeconds);
        // The step waits for the end of the frames, so its own hair picture is set after them:
        // three frames delay it by 0.9 s. Until then hairDesignFlag keeps its old value. The
        // callback holds a pointer into style_.steps, so that table has to outlive the animation.
        hair_->runAction(easel::Sequence::create(
            easel::Animate::create(frames), easel::CallFunc::create([this, entry] { applyStep(*entry); })));
        return;
    }
    applyStep(*entry);
}

// Names are compared by content, and the first match counts. An unknown name is logged and gives
// null, on which runStep does nothing.
const HairStyle::Step* HairStyleScene::findStep(const char* name) const {
    for (const HairStyle::Step& step : style_.steps)
        if (std::strcmp(step.name, name) == 0) return &step;
    easel::log("styling: character %d has no step %s", style_.character, name);
    return nullptr;
}

void HairStyleScene::runStep(const char* name) {
    if (const HairStyle::Step* step = findStep(name)) applyStep(*step);
}

void HairStyleScene::applyStep(const HairStyle::Step& step) {
    currentStep_ = step.name;
    // The burst is placed before applyArrow runs, so it appears at the arrow of the stroke just
    // finished rather than at the next one.
    if (!(step.flags & HairStyle::kNoBurst)) {
        // Only a style with bands may use this flag, because style_.bands is read without a check.
        if (step.flags & HairStyle::kBurstAtBandCentre)
            stepBurst_->setPosition(design(style_.bands->burstAt));
        else if (step.flags & HairStyle::kBurstAtTouch)
            stepBurst_->setPosition(touchPoint_);
        else
            stepBurst_->setPosition(arrow_->getPosition());
        stepBurst_->resetSystem();
    }
    // Picture number 0 means that the hair keeps its present picture.
    if (step.hair) hair_->setTexture(hairImage(step.hair));
    if (step.hairAt) hair_->setPosition(design(*step.hairAt));
    if (!(step.flags & HairStyle::kNoCheer)) Appreciation_Sound();
    // kKeepValue lets a step change the picture without moving the progress on.
    if (step.value != HairStyle::kKeepValue) stroke_.hairDesignFlag = step.value;
    applyArrow(step.arrow);
    applyGuide(step);
    // The note runs last, so it can adjust whatever the step has just set.
    if (step.note) step.note(*this);
}

void HairStyleScene::applyArrow(const HairStyle::Arrow& arrow) {
    using HairStyle::ArrowChange;
    // Keep, Park and ShrinkAway return at once and ignore the entry's rotation, flips and
    // position; Fresh and Place go on to apply those that are given.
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
            // A new sprite drops the old one's scale, flips and running actions. After ShrinkAway
            // the old arrow is at scale 0, which Place would not restore.
            removeChild(arrow_);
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

// Parts the step leaves out stay where they are: out of reach when advanceAfter has just cleared
// the guide, at their last place when the step came through runStep.
void HairStyleScene::applyGuide(const HairStyle::Step& step) {
    if (step.corridor.rotation) corridor_->setRotation(*step.corridor.rotation);
    if (step.corridor.position) corridor_->setPosition(design(*step.corridor.position));
    const HairStyle::Place dots[3] = {step.dot1, step.dot2, step.dot3};
    for (size_t i = 0; i < dots_.size(); ++i)
        if (dots[i]) dots_[i]->setPosition(design(*dots[i]));
}

// ------------------------------------------------------------------------------------------------
// Notes of the step tables (the tools' notes are with the tools)

void HairStyleScene::moveCombTo(Point p) {
    comb_->setPosition(design(p));
}

void HairStyleScene::parkComb() {
    // A movement started by a prelude would carry the comb back out of its parking place.
    comb_->stopAllActions();
    comb_->setPosition(Park::kNode);
}

void HairStyleScene::replaceBandMover(const char* image, float degrees) {
    // The replacement waits at the off-screen start again, with its turn given by the caller.
    removeChild(bandMover_);
    bandMover_ = addSprite(image, kPanelStart, 20);
    bandMover_->setRotation(degrees);
}

void HairStyleScene::showFrontView(bool front) {
    // A style without a front view has no back hair, and its body then stays visible whatever is
    // asked.
    if (!backHair_) return;
    backHair_->setVisible(front);
    for (easel::Layer* layer : faceLayers_) layer->setVisible(front);
    // addFrontView calls this before body_ has been created, hence the check.
    if (body_) body_->setVisible(!front);
}

void HairStyleScene::runStepLater(const char* name, float seconds) {
    // The key contains the step's name, so different steps can wait side by side. Only the pointer
    // to the name is captured, so the text must stay valid until the timer fires; string literals
    // do.
    scheduleOnce([this, name](float) { runStep(name); }, std::string("step:") + name, seconds);
}
