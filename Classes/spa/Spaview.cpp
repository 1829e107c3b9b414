/*
 * Builds the spa scene and handles its Next, mini-game and back controls. init picks the girl,
 * then adds the room, the panel, the clock, the particles and the character, keeping pointers to
 * the sprites that change later. Much of what it adds starts out of sight, by zero height, by
 * visibility or by being parked, so later steps need only show or move it. The tool rules stay in
 * the treatment object, whose state describeState reports.
 */
#include "spa/Spaview.h"

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/sprite.h"
#include "frontend/PopupOpeners.h"
#include "frontend/SettingPanel.h"
#include "progress/LabelCoins.h"
#include "progress/MiniGameCounter.h"
#include "shell/ButtonSound.h"
#include "shell/CharacterArt.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/demoClass.h"
#include "spa/SpaLayout.h"
#include "spa/SpaSprites.h"

namespace {

using SpaSprites::addAtFullScale;
using SpaSprites::addAtUniformScale;
using SpaSprites::addPlaced;

// Higher than kCharacterZ, so the panel covers the girl where they overlap.
constexpr int kPanelZ = 3;
constexpr int kCharacterZ = 2;
constexpr int kNextTag = 301;
constexpr int kMiniGameTag = 300;
// The corner buttons stay where they start.
constexpr MenuButtons::ButtonPlan kNextButton{Asset::kNextButton,     {640, 840}, {640, 840}, -1,
                                              ZOrder::kCornerButtons, kNextTag};
constexpr MenuButtons::ButtonPlan kMiniGameButton{Asset::kMiniGameButton, {640, 730},  {640, 730}, -1,
                                                  ZOrder::kCornerButtons, kMiniGameTag};
constexpr float kHairWobbleSeconds = 0.2f;

/// A blown hair image: hidden, wobbling forever by `degrees` to one side and the other.
void hideAndWobble(easel::Sprite* sprite, float degrees) {
    sprite->setVisible(false);
    // RotateTo takes absolute angles, so the swing keeps returning to 0 and cannot drift. One
    // round is 4 x 0.2 = 0.8 s, and negative degrees start it to the other side. It runs while the
    // image is hidden, so showing the hair needs no new action.
    sprite->runAction(easel::RepeatForever::create(easel::Sequence::create(
        easel::RotateTo::create(kHairWobbleSeconds, degrees), easel::RotateTo::create(kHairWobbleSeconds, 0),
        easel::RotateTo::create(kHairWobbleSeconds, -degrees),
        easel::RotateTo::create(kHairWobbleSeconds, 0))));
}

}  // namespace

bool Spaview::init() {
    if (!Layer::init()) return false;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    setTouchEnabled(true);
    Which_Phase = Phase::kSpa;
    setKeypadEnabled(true);
    // Set before addRoom and Character_Create, which pass it on to pick the image files.
    girl = CharacterArt::shownCharacter(Level_Selected);

    addRoom();
    addPanel();
    addClockAndGuide();
    addParticles();
    tools.activePanel = SpaPanel::kMain;
    settingPanel = SettingPanel::create();
    addChild(settingPanel, ZOrder::kSettingsAndSparkles);
    // Provides the counterBadge and counterLabel that GetCoins uses, so it comes before the
    // schedule call.
    addCornerButtons();
    schedule(&Spaview::GetCoins);

    Character_Create();
    Shampoo_Create();
    Shower_Create();
    Towel_Create();
    Conditioner_Create();
    Cream_Create();
    Dryer_Create();
    // Has to follow addPanel, which creates the bottles, shower and towel whose enabled state is
    // shown.
    showToolStates();

    addChild(LabelCoins::create(), 0);
    guideHand = easel::Sprite::create("Indication Hand.png");
    const DesignGrid grid = DesignGrid::current();
    guideHand->setScale(0.7f * grid.sx, 0.7f * grid.sy);
    guideHand->setPosition(Park::kNode);
    addChild(guideHand, 30);
    ScaleMyView_Init();
    return true;
}

void Spaview::addRoom() {
    const DesignGrid grid = DesignGrid::current();
    easel::Sprite* background = easel::Sprite::create("Playare_BG.png");
    background->setPosition(grid.point(384, 512));
    grid.applyFullScale(background);
    addChild(background, 0);

    for (const SpaLayout::Placed& part : SpaLayout::kRoom) addAtFullScale(this, part, grid);
    backHair = addAtFullScale(this, SpaLayout::kBackHair, grid, girl);
    // Index 0 is the hair blown to the right, 1 to the left. The opposite signs make the two
    // images start swinging in opposite directions.
    for (size_t side = 0; side < 2; ++side) {
        blownBackHair[side] = addAtFullScale(this, SpaLayout::kBlownBackHair[side], grid, girl);
        hideAndWobble(blownBackHair[side], side == 0 ? 1.0f : -1.0f);
    }
    addAtFullScale(this, SpaLayout::kBody, grid, girl);

    addAtFullScale(this, {"playare_panel.png", {384, 70}, kPanelZ}, grid);
}

void Spaview::addPanel() {
    const DesignGrid grid = DesignGrid::current();
    for (size_t i = 0; i < mainPanel.size(); ++i) {
        const SpaLayout::MainPanelButton& button = SpaLayout::kMainPanel[i];
        easel::Sprite* sprite = addPlaced(this, {button.image, button.at, kPanelZ}, grid);
        sprite->setRotation(button.rotation);
        // Starts at half width and no height, then bounces to full scale over 0.5 s once the
        // button's own introDelay has passed.
        sprite->setScale(0.5f * grid.sx, 0);
        sprite->runAction(easel::Sequence::create(
            easel::DelayTime::create(button.introDelay),
            easel::EaseBounceOut::create(easel::ScaleTo::create(0.5f, grid.sx, grid.sy))));
        mainPanel[i] = sprite;
    }
    for (size_t p = 0; p < bottles.size(); ++p) {
        const SpaLayout::ProductSteps& product = SpaLayout::kProducts[p];
        // p runs in SpaProduct order, as bottleOpacity does, so kProducts must keep shampoo,
        // conditioner, serum.
        bottles[p] = addPlaced(this, {product.bottleImage, product.bottleHome, kPanelZ}, grid);
    }
    subShower = addPlaced(this, {"Shower_Button.png", SpaLayout::kShowerHome, kPanelZ}, grid);
    subTowel = addPlaced(this, {"towel_button.png", SpaLayout::kTowelHome, kPanelZ}, grid);
    // The same starting scale as the main buttons but with no action to grow them: zero height
    // keeps these out of sight while the main panel is up.
    for (easel::Sprite* sprite : {bottles[0], bottles[1], bottles[2], subShower, subTowel})
        sprite->setScale(0.5f * grid.sx, 0);

    closeItem = easel::MenuItemImage::create("Setting_close.png", "Setting_close.png",
                                             [this](easel::Ref*) { Hide_Sub_Panel(); });
    closeItem->setScale(0);
    closeMenu = MenuButtons::addInOwnMenu(
        this, closeItem, grid.point(SpaLayout::kCloseMenu.x, SpaLayout::kCloseMenu.y), kPanelZ);
}

void Spaview::addClockAndGuide() {
    const DesignGrid grid = DesignGrid::current();
    clockFace = addAtFullScale(this, {"clock_1.png", SpaLayout::kClockAway, 30}, grid);
    // The hand shares the face's design point, but its anchor of (0.3, 0.1) puts a spot near the
    // lower left of its image there.
    clockHand = addAtFullScale(this, {"clock_2.png", SpaLayout::kClockAway, 30, {0.3f, 0.1f}}, grid);
    serumOverlay = addAtFullScale(this, {"spa_cream_onHair.png", SpaLayout::kSerumOverlay, 30}, grid);
    serumOverlay->setVisible(false);
}

void Spaview::addParticles() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 centre = grid.point(384, 512);
    easel::ParticleSystem* stars = easel::ParticleSystem::create(Asset::kTwinklingStars);
    stars->setPosition(centre);
    grid.applyFullScale(stars);
    addChild(stars, 0);

    sparkleParticle = easel::ParticleSystem::create(Asset::kSelectionSparkle);
    grid.applyFullScale(sparkleParticle);
    // Stopped at once, so unlike the stars this system does not emit until it is started again.
    sparkleParticle->stopSystem();
    sparkleParticle->setPosition(centre);
    addChild(sparkleParticle, ZOrder::kSettingsAndSparkles);

    dropParticle = easel::ParticleSystem::create("task_complete.plist");
    grid.applyFullScale(dropParticle);
    dropParticle->stopSystem();
    dropParticle->setPosition(Park::kNode);
    addChild(dropParticle, ZOrder::kSettingsAndSparkles);
}

void Spaview::addCornerButtons() {
    MenuButtons::addPlanned(
        this, kNextButton, [this](easel::Ref*) { NextAction(); }, DesignGrid::current().uniform(), 1.0f,
        &nextMenu);
    miniGameItem = MiniGameCounter::addPulsingButton(
        this, kMiniGameButton, [this](easel::Ref*) { minigame(); }, miniGameMenu, counterBadge, counterLabel);
}

void Spaview::Character_Create() {
    const DesignGrid grid = DesignGrid::current();
    // Ears and face go into one layer, and eyes, hair and lips into another at the same z, so each
    // group can be handled as a whole.
    faceLayer = easel::Layer::create();
    addChild(faceLayer, kCharacterZ);
    featureLayer = easel::Layer::create();
    addChild(featureLayer, kCharacterZ);

    addAtFullScale(faceLayer, SpaLayout::kEarLeft, grid, girl);
    addAtFullScale(faceLayer, SpaLayout::kEarRight, grid, girl);
    face = addAtFullScale(faceLayer, SpaLayout::kFace, grid, girl);

    // Brows, eye whites and eyeballs get one scale on both axes, so a screen where sx and sy
    // differ does not squash them. The eyelids and the hair follow the full scale instead.
    for (const SpaLayout::Placed& part : {SpaLayout::kEyebrowLeft, SpaLayout::kEyebrowRight,
                                          SpaLayout::kEyeWhiteLeft, SpaLayout::kEyeWhiteRight})
        addAtUniformScale(featureLayer, part, grid, girl);
    leftEyeball = addAtUniformScale(featureLayer, SpaLayout::kEyeballLeft, grid, girl);
    rightEyeball = addAtUniformScale(featureLayer, SpaLayout::kEyeballRight, grid, girl);
    easel::Sprite* leftEyelid = addAtFullScale(featureLayer, SpaLayout::kEyelidLeft, grid, girl);
    easel::Sprite* rightEyelid = addAtFullScale(featureLayer, SpaLayout::kEyelidRight, grid, girl);
    hair = addAtFullScale(featureLayer, SpaLayout::kHair, grid, girl);
    for (size_t side = 0; side < 2; ++side) {
        blownHair[side] = addAtFullScale(featureLayer, SpaLayout::kBlownHair[side], grid, girl);
        hideAndWobble(blownHair[side], side == 0 ? 1.0f : -1.0f);
    }
    addAtFullScale(featureLayer, SpaLayout::kLips, grid, girl);

    SpaSprites::startBlinking(leftEyelid, SpaLayout::kBlinkLeft, girl);
    SpaSprites::startBlinking(rightEyelid, SpaLayout::kBlinkRight, girl);
    // Taken before anything moves the eyeballs, and in the layer's coordinates rather than design
    // points, as the position they return to.
    leftEyeHome = leftEyeball->getPosition();
    rightEyeHome = rightEyeball->getPosition();
}

void Spaview::NextAction() {
    ButtonSound::playAlone();
    // A null name leaves the child in the spa, with only the button sound played.
    if (const char* styling = ScreenName::hairDesign(Level_Selected)) ScreenDirectory::replaceWith(styling);
}

void Spaview::minigame() {
    ButtonSound::playAlone();
    miniGame6 = PopupOpeners::openMiniGameChooser(this, ZOrder::kChooser);
    // Set only when a chooser really opened, since onBackKey takes 1 to mean that Back closes it.
    if (miniGame6) isOpenMore = 1;
    stopAllActions();
}

void Spaview::GetCoins(float) {
    MiniGameCounter::countFirstTries(counterBadge, counterLabel);
}

void Spaview::onBackKey() {
    easel::Audio::instance().stopAllEffects();
    // With the chooser open, Back removes it and stays in the spa; clearing the flag lets the next
    // press leave for character selection. Sound effects have been stopped in either case.
    if (isOpenMore == 1) {
        isOpenMore = 0;
        if (miniGame6) miniGame6->removeFromParent();
        return;
    }
    ScreenDirectory::replaceWith(ScreenName::kCharacterSelection);
}

void Spaview::describeState(StateJson& state) const {
    tools.describe(state);
    state.add("rubSoundOn", rubSoundOn);
}
