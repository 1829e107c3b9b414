// The spa's tool panel and tools: their nodes, the sub panel coming and going, each tool taken and
// given back, the drops' sound, the rub guide and the serum clock.

#include <string>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/random.h"
#include "easel/sprite.h"
#include "shell/ButtonSound.h"
#include "shell/DesignGrid.h"
#include "shell/GameVocabulary.h"
#include "shell/SpritePlacement.h"
#include "spa/SpaLayout.h"
#include "spa/SpaSprites.h"
#include "spa/Spaview.h"

namespace {

// Draw order: the drop markers lie above the drops, bubbles and patches, a product or the dryer in
// hand covers them, and the dryer's air goes on top.
constexpr int kSpotZ = 10;
constexpr int kMarkerZ = 11;
constexpr int kInHandZ = 20;
constexpr int kAirZ = 21;
/// Tags of the scale and fade tweens, so a new one replaces the one still running on that node.
constexpr int kScaleTag = 9001;
constexpr int kFadeTag = 9002;
constexpr float kPanelBounceSeconds = 0.2f;
constexpr float kClockTurnSeconds = 2.5f;

/// A uniform random number in [0, 1], from the game's seeded source.
float random01() {
    // The divisor is 2^32 - 1, so a 32-bit draw of 4294967295 gives 1 and a draw of 0 gives 0.
    // Both ends can occur, so code that turns the result into an index must allow for 1.
    return static_cast<float>(easel::Random::instance().next()) / 4294967295.0f;
}

/// After `delay`, scales `node` to (scaleX, scaleY) over `seconds`, falling onto it with a bounce.
void bounceScale(easel::Node* node, float delay, float seconds, float scaleX, float scaleY) {
    // Clears the earlier tween, waiting or running. Otherwise closing a panel soon after opening
    // it would leave two tweens setting the same node's scale.
    node->stopActionByTag(kScaleTag);
    easel::Action* action = node->runAction(easel::Sequence::create(
        easel::DelayTime::create(delay),
        easel::EaseBounceOut::create(easel::ScaleTo::create(seconds, scaleX, scaleY))));
    // The tag sits on the whole sequence, not on the inner scale tween, so stopping by tag also
    // cancels a tween still in its delay.
    action->setTag(kScaleTag);
}

easel::Vec2 onGrid(const DesignGrid& grid, easel::Vec2 design) {
    return grid.point(design.x, design.y);
}

}  // namespace

// Makes the sprite that stands for the product while it is held, and parks it. takeProduct later
// shows it, dropProduct moves it with the finger, and flyBack or Reset parks it again.
void Spaview::addInHand(SpaProduct product) {
    const size_t p = static_cast<size_t>(product);
    inHand[p] =
        SpritePlacement::add(this, SpaLayout::kProducts[p].inHandImage, Park::kNode, {1, 1}, kInHandZ);
    DesignGrid::current().applyFullScale(inHand[p]);
    inHand[p]->setRotation(SpaLayout::kProducts[p].inHandRotation);
}

// Besides the shampoo's own drops and foam, this builds the drop markers and water drops that the
// other products use too, so it must run before a product is taken or rinsed.
void Spaview::Shampoo_Create() {
    const DesignGrid grid = DesignGrid::current();
    const float u = grid.uniform();
    tools.towelOpacity = kToolDimmed;
    tools.showerOpacity = kToolDimmed;

    addInHand(SpaProduct::Shampoo);

    for (size_t i = 0; i < SpaLayout::kDropPoints.size(); ++i) {
        const easel::Vec2 at = onGrid(grid, SpaLayout::kDropPoints[i]);
        shampooDrops[i] = SpritePlacement::add(this, SpaLayout::kProducts[0].dropTexture, at, {1, 1}, kSpotZ);
        grid.applyFullScale(shampooDrops[i]);
        // Opacity doubles as state: dropProduct takes a drop at 0 as not yet placed, and rubFoam
        // fades one away when it stands at exactly 255.
        shampooDrops[i]->setOpacity(0);

        dropMarkers[i] = SpritePlacement::add(this, "Touch_3.png", at, {1, 1}, kMarkerZ);
        dropMarkers[i]->setScale(u);
        dropMarkers[i]->setVisible(false);
        // The pulse between u and 1.1u also runs while the marker is hidden, so showing a marker
        // later needs nothing but setVisible.
        dropMarkers[i]->runAction(easel::RepeatForever::create(
            easel::Sequence::create(easel::ScaleTo::create(1, 1.1f * u), easel::ScaleTo::create(1, u))));
    }

    for (size_t k = 0; k < foamBubbles.size(); ++k) {
        easel::Sprite* bubble = SpritePlacement::add(
            this, "phase7_BUBBLE.png", onGrid(grid, SpaLayout::kBubblePoints[k]), {1, 1}, kSpotZ);
        bubble->setScale(u);
        bubble->setOpacity(0);
        if (k >= 7) bubble->setFlipX(true);
        if (k == 9) bubble->setRotation(95);
        // Growing and shrinking take 1 to 1.5 seconds each, drawn per bubble so they don't swell
        // in step: a draw of 0.4 gives 1.2 seconds. The pulse keeps running while the bubble is
        // transparent, so code that fades a bubble must not stop all its actions.
        const float grow = 1 + 0.5f * random01();
        const float shrink = 1 + 0.5f * random01();
        bubble->runAction(easel::RepeatForever::create(easel::Sequence::create(
            easel::ScaleTo::create(grow, 1.2f * u), easel::ScaleTo::create(shrink, u))));
        foamBubbles[k] = bubble;
    }
    for (size_t k = 0; k < waterDrops.size(); ++k) {
        easel::Sprite* drop = SpritePlacement::add(this, "water_drop.png",
                                                   onGrid(grid, SpaLayout::kBubblePoints[k]), {1, 1}, kSpotZ);
        drop->setScale(u);
        drop->setOpacity(0);
        const float pause = 2 + 2 * random01();
        // One round slides down 20 units in 1 second, shrinks away in 0.2, waits 2 to 4, jumps
        // back up unseen and grows in 0.2. With a pause of 3 that is 4.4 seconds. The two moves
        // must cancel out, or the drop would creep downwards round by round.
        drop->runAction(easel::RepeatForever::create(easel::Sequence::create(
            easel::MoveBy::create(1, {0, -20 * grid.sy}), easel::ScaleTo::create(0.2f, 0),
            easel::DelayTime::create(pause), easel::MoveBy::create(0, {0, 20 * grid.sy}),
            easel::ScaleTo::create(0.2f, u))));
        waterDrops[k] = drop;
    }
}

void Spaview::Shower_Create() {
    const DesignGrid grid = DesignGrid::current();
    showerHead = SpritePlacement::add(this, "Shower_Move.png", Park::kNode, {1, 1}, 10);
    grid.applyFullScale(showerHead);
    showerSpray = SpritePlacement::add(this, "Shower_Move_Ahim.png", Park::kNode, {1, 1}, 11);
    grid.applyFullScale(showerSpray);
    // An undrawn copy of the spray at 0.6 of its size, used for hit tests, so a spot must meet the
    // inner part of the spray and not just the picture's edge. dryWithTowel borrows the same box
    // as the towel's contact area.
    sprayHitBox = SpritePlacement::add(this, "Shower_Move_Ahim.png", Park::kNode, {1, 1}, 11);
    sprayHitBox->setScale(0.6f * grid.sx, 0.6f * grid.sy);
    sprayHitBox->setVisible(false);
    tools.showerState = HandToolState::kIdle;
}

void Spaview::Towel_Create() {
    const DesignGrid grid = DesignGrid::current();
    towelInHand = SpritePlacement::add(this, "towel_move.png", Park::kNode, {1, 1}, 10);
    grid.applyFullScale(towelInHand);
    tools.towelState = HandToolState::kIdle;
}

// The drops and patches made here serve the serum as well, which is why Cream_Create adds just the
// product in hand. takeProduct gives the drops the right texture for the product taken.
void Spaview::Conditioner_Create() {
    const DesignGrid grid = DesignGrid::current();
    const SpaLayout::ProductSteps& conditioner = SpaLayout::kProducts[1];
    addInHand(SpaProduct::Conditioner);
    for (size_t i = 0; i < productDrops.size(); ++i) {
        productDrops[i] = SpritePlacement::add(this, conditioner.dropTexture,
                                               onGrid(grid, SpaLayout::kDropPoints[i]), {1, 1}, kSpotZ);
        grid.applyFullScale(productDrops[i]);
        productDrops[i]->setOpacity(0);
    }
    for (size_t k = 0; k < creamPatches.size(); ++k) {
        // Image numbers start at 1 and the array at 0: creamPatches[0] shows cream_onHair_1.png.
        const std::string image = "cream_onHair_" + std::to_string(k + 1) + ".png";
        creamPatches[k] = SpritePlacement::add(this, image.c_str(), onGrid(grid, SpaLayout::kPatchPoints[k]),
                                               {1, 1}, kSpotZ);
        grid.applyFullScale(creamPatches[k]);
        creamPatches[k]->setOpacity(0);
    }
}

void Spaview::Cream_Create() {
    addInHand(SpaProduct::Serum);
}

void Spaview::Dryer_Create() {
    const DesignGrid grid = DesignGrid::current();
    dryerInHand = SpritePlacement::add(this, "hair-dryer_move.png", Park::kNode, {1, 1}, kInHandZ);
    grid.applyFullScale(dryerInHand);
    dryerInHand->setRotation(15);
    const easel::Vec2 centre = grid.point(384, 512);
    dryerBlowRight = easel::ParticleSystem::create("Dryer_Particle.plist");
    dryerBlowLeft = easel::ParticleSystem::create("Dryer_particle2.plist");
    for (easel::ParticleSystem* air : {dryerBlowRight, dryerBlowLeft}) {
        grid.applyFullScale(air);
        air->setPosition(centre);
        // Stopped before being added, so no air shows until Dryer_Action or blowDryer restarts an
        // emitter with resetSystem.
        air->stopSystem();
        addChild(air, kAirZ);
    }
    tools.dryerState = HandToolState::kIdle;
}

// Copies the opacities held in tools to the sprites. A change in tools shows nothing by itself, so
// callers update tools first and call this afterwards.
void Spaview::showToolStates() {
    for (size_t p = 0; p < bottles.size(); ++p) bottles[p]->setOpacity(tools.bottleOpacity[p]);
    subShower->setOpacity(tools.showerOpacity);
    subTowel->setOpacity(tools.towelOpacity);
}

const std::array<easel::Sprite*, 3>& Spaview::dropsOf(SpaProduct product) const {
    return product == SpaProduct::Shampoo ? shampooDrops : productDrops;
}

void Spaview::fadeSpot(easel::Sprite* spot, uint8_t opacity) {
    // Stops by tag because foam bubbles and water drops also run endless loops that must go on.
    // The new fade starts from whatever opacity the old one had reached.
    spot->stopActionByTag(kFadeTag);
    spot->runAction(easel::FadeTo::create(0.2f, opacity))->setTag(kFadeTag);
}

// Runs one chain: wait, glide for 0.2 seconds, hide, call `then`, park. The panel's own sprite
// thus returns once the tool in hand is gone. Stopping the tool's actions before the end also
// drops the call to `then`, so code that does so must restore the panel sprite itself, as Reset
// does.
void Spaview::flyBack(easel::Node* tool, easel::Vec2 to, void (Spaview::*then)(), float delay) {
    const DesignGrid grid = DesignGrid::current();
    tool->runAction(easel::Sequence::create(
        easel::DelayTime::create(delay), easel::MoveTo::create(0.2f, onGrid(grid, to)), easel::Hide::create(),
        easel::callFunc(this, then), easel::Place::create(Park::kNode)));
}

void Spaview::restartSparkle() {
    sparkleParticle->resetSystem();
}

// tools.activePanel must already name the panel being opened, since the voice and the bottle are
// worked out from it. The sub panel arrives in turn: bottle after 0.6 seconds, shower after 0.8,
// towel and close button after 1.
void Spaview::Show_Sub_Panel() {
    const DesignGrid grid = DesignGrid::current();
    ButtonSound::play();
    tools.towelOpacity = kToolDimmed;
    tools.showerOpacity = kToolDimmed;
    showToolStates();

    for (size_t i = 0; i < mainPanel.size(); ++i)
        bounceScale(mainPanel[i], SpaLayout::kMainPanel[i].hideDelay, kPanelBounceSeconds, 0, 0);
    bounceScale(closeItem, 1.0f, kPanelBounceSeconds, 0.75f * grid.uniform(), 0.75f * grid.uniform());
    bounceScale(subShower, 0.8f, kPanelBounceSeconds, grid.sx, grid.sy);
    bounceScale(subTowel, 1.0f, kPanelBounceSeconds, grid.sx, grid.sy);

    const SpaProduct product = SpaTreatment::productOfPanel(tools.activePanel);
    easel::Audio::instance().playEffect(SpaLayout::kProducts[static_cast<size_t>(product)].voice);
    bounceScale(bottles[static_cast<size_t>(product)], 0.6f, kPanelBounceSeconds, grid.sx, grid.sy);
}

void Spaview::Hide_Sub_Panel() {
    const DesignGrid grid = DesignGrid::current();
    ButtonSound::play();
    // Comes before the tweens, so that tools in hand or in flight are settled while the panel
    // shrinks.
    Reset();
    bounceScale(closeItem, 0, kPanelBounceSeconds, 0, 0);
    for (size_t i = 0; i < mainPanel.size(); ++i)
        bounceScale(mainPanel[i], SpaLayout::kMainPanel[i].returnDelay, 0.5f, grid.sx, grid.sy);
    bounceScale(subShower, 0.2f, kPanelBounceSeconds, 0, 0);
    bounceScale(subTowel, 0.4f, kPanelBounceSeconds, 0, 0);
    // Relies on the product panels being consecutive in SpaPanel, and keeps productOfPanel from
    // being asked about a panel outside that range.
    if (tools.activePanel >= SpaPanel::kShampoo && tools.activePanel <= SpaPanel::kSerum)
        bounceScale(bottles[static_cast<size_t>(SpaTreatment::productOfPanel(tools.activePanel))], 0,
                    kPanelBounceSeconds, 0, 0);
    // Touches stay off while the panels change places. activePanel becomes kMain when the timer
    // fires, and pickFromMainPanel refuses to pick before that.
    setTouchEnabled(false);
    scheduleOnce(&Spaview::Set_Touch_Panel, 1.2f);
}

void Spaview::Set_Touch_Panel(float) {
    setTouchEnabled(true);
    tools.activePanel = SpaPanel::kMain;
}

// Can be called at different stages of a treatment because it sets fixed positions and opacities
// instead of undoing steps. Running actions are stopped before values are set; otherwise a tween
// would overwrite them on its next step.
void Spaview::Reset() {
    const DesignGrid grid = DesignGrid::current();
    easel::Audio::instance().stopAllEffects();
    // Must go with the silence above: if the flag stayed true, keepRubSound would believe its loop
    // was still playing and not start a new one.
    rubSoundOn = false;
    // Played after stopAllEffects, so that call cannot cut the click short.
    ButtonSound::play();
    Indication_Hide();
    for (easel::Sprite* marker : dropMarkers) marker->setVisible(false);

    // A drop still fading in or a spot still fading would otherwise come back after the reset.
    for (const auto* group : {&shampooDrops, &productDrops})
        for (easel::Sprite* drop : *group) {
            // The pour's sequence from dropProduct carries no tag, so everything on the drop is
            // stopped. This also cancels a Drop_Sound still to come.
            drop->stopAllActions();
            drop->setOpacity(0);
        }
    for (const auto* group : {&foamBubbles, &waterDrops})
        for (easel::Sprite* spot : *group) {
            // Only the fade is stopped here. The pulse and drip loops are started once, in
            // Shampoo_Create, and would not come back.
            spot->stopActionByTag(kFadeTag);
            spot->setOpacity(0);
        }
    for (easel::Sprite* patch : creamPatches) {
        patch->stopActionByTag(kFadeTag);
        patch->setOpacity(0);
    }

    // A tool still squeezing or flying back would run its last step on the panel just put back.
    for (easel::Sprite* tool : {inHand[0], inHand[2], inHand[1], showerHead, showerSpray, towelInHand}) {
        tool->stopAllActions();
        tool->setPosition(Park::kNode);
    }
    tools.reset();

    for (size_t p = 0; p < bottles.size(); ++p) {
        bottles[p]->setVisible(true);
        // The fixed home position undoes the 200-unit shift of a taken bottle, whose productBack
        // may just have been cancelled with the flight.
        bottles[p]->setPosition(onGrid(grid, SpaLayout::kProducts[p].bottleHome));
    }
    subShower->setVisible(true);
    subShower->setPosition(onGrid(grid, SpaLayout::kShowerHome));
    subTowel->setVisible(true);
    subTowel->setPosition(onGrid(grid, SpaLayout::kTowelHome));
    showToolStates();
}

// Swaps the bottle on the panel for the product in hand. Its counterpart is productBack, which
// runs at the end of the flight back and reverses the bottle's shift, so the two must stay in
// step.
void Spaview::takeProduct(SpaProduct product) {
    const DesignGrid grid = DesignGrid::current();
    const size_t p = static_cast<size_t>(product);
    ButtonSound::play();
    tools.takeProduct(product);
    // Conditioner and serum share these sprites, which may still carry the other product's look.
    if (product != SpaProduct::Shampoo)
        for (easel::Sprite* drop : productDrops) drop->setTexture(SpaLayout::kProducts[p].dropTexture);
    for (easel::Sprite* marker : dropMarkers) marker->setVisible(true);
    easel::Sprite* bottle = bottles[p];
    bottle->stopAllActions();
    bottle->setVisible(false);
    // Moved as well as hidden, because inside() tests the box and does not ask whether the node is
    // visible. On a grid with sy = 1, a bottle at y = 150 goes to -50.
    bottle->setPosition(bottle->getPosition() - easel::Vec2(0, 200 * grid.sy));
    inHand[p]->setVisible(true);
    inHand[p]->setPosition(onGrid(grid, SpaLayout::kProductReturn));
    showToolStates();
}

void Spaview::Shampoo_Action() {
    takeProduct(SpaProduct::Shampoo);
}

void Spaview::Conditioner_Action() {
    takeProduct(SpaProduct::Conditioner);
}

void Spaview::Cream_Action() {
    takeProduct(SpaProduct::Serum);
}

void Spaview::productBack(SpaProduct product) {
    const DesignGrid grid = DesignGrid::current();
    // From here on onTouchesMoved sends moves to rubFoam or rubPatches instead of dropProduct.
    tools.state(product) = ProductState::kRubbing;
    easel::Sprite* bottle = bottles[static_cast<size_t>(product)];
    bottle->stopAllActions();
    bottle->setVisible(true);
    // Adds back exactly what takeProduct took off. Running this twice for one take would leave the
    // bottle 200 units too high.
    bottle->setPosition(bottle->getPosition() + easel::Vec2(0, 200 * grid.sy));
    startRubGuide();
}

// flyBack takes a method without parameters, so each product needs its own small wrapper;
// kProductHide lists them by product.
void Spaview::Shampoo_Hide() {
    productBack(SpaProduct::Shampoo);
}

void Spaview::Conditioner_Hide() {
    productBack(SpaProduct::Conditioner);
}

void Spaview::Cream_Hide() {
    productBack(SpaProduct::Serum);
}

void Spaview::startRubGuide() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 stroke(0, SpaLayout::kGuideStroke * grid.sy);
    // Lambdas, because each stroke appears twice in the loop below and each place needs an action
    // object of its own.
    const auto up = [&] { return easel::MoveBy::create(1, stroke); };
    const auto down = [&] { return easel::MoveBy::create(1, -stroke); };
    guideHand->stopAllActions();
    guideHand->setPosition(onGrid(grid, SpaLayout::kGuideLeft));
    // One round takes 5 seconds: up and down on the left (2), a hidden move to the right (0.5), up
    // and down there (2), a hidden move back (0.5). It ends where it began, so the loop doesn't
    // drift.
    guideHand->runAction(easel::RepeatForever::create(easel::Sequence::create(
        easel::Show::create(), up(), down(), easel::Hide::create(),
        easel::MoveTo::create(0.5f, onGrid(grid, SpaLayout::kGuideRight)), easel::Show::create(), up(),
        down(), easel::Hide::create(), easel::MoveTo::create(0.5f, onGrid(grid, SpaLayout::kGuideLeft)))));
}

// Called on each move of a rubbing, rinsing or drying tool, so the guide goes at the first stroke.
// Visibility is left as it is, since the guide's loop begins with Show.
void Spaview::Indication_Hide() {
    guideHand->stopAllActions();
    guideHand->setPosition(Park::kNode);
}

void Spaview::Shower_Action() {
    const DesignGrid grid = DesignGrid::current();
    ButtonSound::play();
    tools.takeShower();
    // loopSoundId is shared by the shower, dryer and serum clock, so it holds one loop at a time.
    // The previous loop must be stopped before its id is overwritten, or it can no longer be
    // stopped by id.
    loopSoundId = easel::Audio::instance().playEffect("Shower.mp3", true);
    subShower->stopAllActions();
    subShower->setVisible(false);
    subShower->setPosition(onGrid(grid, SpaLayout::kShowerAway));
    showerHead->setVisible(true);
    showerHead->setPosition(onGrid(grid, SpaLayout::kShowerReturn));
    showerSpray->setVisible(true);
    showerSpray->setPosition(onGrid(grid, SpaLayout::kSprayReturn));
    showToolStates();
    startRubGuide();
}

// Runs twice for one return, once for the head and once for the spray. That works because the
// position is fixed; a relative shift like the towel's would be added twice.
void Spaview::Shower_MenuHide() {
    const DesignGrid grid = DesignGrid::current();
    tools.showerState = HandToolState::kIdle;
    easel::Audio::instance().stopEffect(loopSoundId);
    subShower->stopAllActions();
    subShower->setVisible(true);
    subShower->setPosition(onGrid(grid, SpaLayout::kShowerHome));
}

void Spaview::Towel_Action() {
    const DesignGrid grid = DesignGrid::current();
    ButtonSound::play();
    tools.takeTowel();
    subTowel->stopAllActions();
    subTowel->setVisible(false);
    // A relative shift, undone by the same amount in Towel_MenuHide, so each take needs exactly
    // one return or a Reset.
    subTowel->setPosition(subTowel->getPosition() - easel::Vec2(0, 200 * grid.sy));
    towelInHand->setVisible(true);
    towelInHand->setPosition(onGrid(grid, SpaLayout::kTowelReturn));
    startRubGuide();
    showToolStates();
}

void Spaview::Towel_MenuHide() {
    const DesignGrid grid = DesignGrid::current();
    tools.towelState = HandToolState::kIdle;
    subTowel->stopAllActions();
    subTowel->setVisible(true);
    subTowel->setPosition(subTowel->getPosition() + easel::Vec2(0, 200 * grid.sy));
}

// The dryer works straight from the main panel. pickFromMainPanel has already set activePanel to
// kDryer, which blocks picks from both panels until Dryer_Hide sets it back to kMain.
void Spaview::Dryer_Action() {
    const DesignGrid grid = DesignGrid::current();
    ButtonSound::play();
    tools.dryerState = HandToolState::kInHand;
    loopSoundId = easel::Audio::instance().playEffect("hair dryer.ogg", true);
    easel::Sprite* button = mainPanel[3];
    button->stopAllActions();
    button->setVisible(false);
    button->setPosition(button->getPosition() - easel::Vec2(0, 200 * grid.sy));
    dryerInHand->setVisible(true);
    dryerInHand->setPosition(onGrid(grid, SpaLayout::kDryerReturn));
    // The air starts on the right; the first move lets blowDryer choose the side from the finger's
    // position.
    dryerBlowRight->setPosition(onGrid(grid, SpaLayout::kDryerAirStart));
    dryerBlowRight->resetSystem();
}

void Spaview::Dryer_Hide() {
    const DesignGrid grid = DesignGrid::current();
    tools.dryerState = HandToolState::kIdle;
    tools.activePanel = SpaPanel::kMain;
    easel::Audio::instance().stopEffect(loopSoundId);
    easel::Sprite* button = mainPanel[3];
    button->stopAllActions();
    button->setVisible(true);
    button->setPosition(button->getPosition() + easel::Vec2(0, 200 * grid.sy));
}

// Called by the drop's sequence 0.4 seconds into the pour. dropProduct has already moved the
// particles to the spot.
void Spaview::Drop_Sound() {
    easel::Audio::instance().playEffect("Shampoo-Conditionar-Cream drop.ogg");
    dropParticle->resetSystem();
}

// Ends two different waits: a squeeze from dropProduct and the serum clock. Both need touches back
// on; the rest is for the clock alone, told apart by the serum panel and serumWaiting.
void Spaview::Set_Touch_On() {
    easel::Audio::instance().stopEffect(loopSoundId);
    setTouchEnabled(true);
    if (tools.activePanel != SpaPanel::kSerum || !tools.serumWaiting) return;

    tools.finishSerumWait();
    showToolStates();
    closeItem->setOpacity(kToolEnabled);
    closeItem->setEnabled(true);
    closeMenu->setTouchEnabled(true);
    // Brings back the patches hidden by startSerumClock at full opacity, ready to be rinsed.
    for (int k = 0; k < SpaTreatment::kRubSpots; ++k) {
        easel::Sprite* patch = creamPatches[static_cast<size_t>(k)];
        patch->setVisible(true);
        patch->setOpacity(255);
    }
    hair->setVisible(true);
    serumOverlay->setVisible(false);
    backHair->setVisible(true);
    restartSparkle();
    easel::Audio::instance().playEffect("wash with shower.ogg");
    easel::Audio::instance().playEffect(Asset::kChimeSound);
}

void Spaview::Clock_sound_start() {
    loopSoundId = easel::Audio::instance().playEffect("Time clock.ogg", true);
}

// Locks touches and the close button, swaps the hair and patches for the serum overlay and runs
// the clock. Set_Touch_On, called from the hand's sequence, undoes all of this, so a change made
// here needs its reverse there.
void Spaview::startSerumClock() {
    const DesignGrid grid = DesignGrid::current();
    closeItem->setOpacity(kToolDimmed);
    closeItem->setEnabled(false);
    closeMenu->setTouchEnabled(false);
    tools.serumWaiting = true;
    setTouchEnabled(false);

    for (int k = 0; k < SpaTreatment::kRubSpots; ++k) creamPatches[static_cast<size_t>(k)]->setVisible(false);
    easel::Audio::instance().playEffect("leave it for some time.ogg");
    tools.showerOpacity = kToolDimmed;
    showToolStates();

    clockFace->runAction(easel::MoveTo::create(0.5f, onGrid(grid, SpaLayout::kClockFace)));
    clockHand->runAction(easel::MoveTo::create(0.5f, onGrid(grid, SpaLayout::kClockHand)));
    hair->setVisible(false);
    serumOverlay->setVisible(true);
    backHair->setVisible(false);

    const easel::Vec2 away = onGrid(grid, SpaLayout::kClockAway);
    // This runs beside the 0.5-second move above, and its delay lets that move finish first. The
    // ticking starts at 0.5 seconds, the full turn ends at 3, then touches return and the hand
    // leaves. A 360-degree turn leaves the hand at its starting angle for the next use.
    clockHand->runAction(easel::Sequence::create(
        easel::DelayTime::create(0.5f), easel::callFunc(this, &Spaview::Clock_sound_start),
        easel::RotateBy::create(kClockTurnSeconds, 360), easel::callFunc(this, &Spaview::Set_Touch_On),
        easel::MoveTo::create(0.5f, away)));
    // 3 seconds is the 0.5 of arrival plus kClockTurnSeconds (2.5), so face and hand leave
    // together. If the turn's length changes, this must change with it.
    clockFace->runAction(
        easel::Sequence::create(easel::DelayTime::create(3), easel::MoveTo::create(0.5f, away)));
}
