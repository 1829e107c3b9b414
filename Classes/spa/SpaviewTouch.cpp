// The spa's touch handlers: the eyes follow the finger; a touch picks a tool from the panels; the
// tool in hand follows the finger and drops the product, rubs it in, rinses, dries or blows; lifting
// the finger sends the shower, towel and dryer back. Each event works with the first touch of its
// set. All hit tests are in the layer's space, where the touch point is kept.

#include <algorithm>

#include "easel/actions.h"
#include "easel/animation.h"
#include "easel/audio.h"
#include "easel/particle_system.h"
#include "easel/sprite.h"
#include "shell/DesignGrid.h"
#include "shell/GameVocabulary.h"
#include "spa/SpaLayout.h"
#include "spa/Spaview.h"

namespace {

/// How far the eyes turn towards the finger, per point of distance from the centre of the gaze.
constexpr float kGazeFollow = 0.006f;
/// The centre of the gaze: the window's centre, 50 design units lower.
constexpr easel::Vec2 kGazeCentre = {384, 462};
constexpr float kEyeReturnSeconds = 0.2f;
constexpr float kSqueezeFrameSeconds = 0.3f;
/// Wait from the third drop until the product flies back, once its squeeze is over.
constexpr float kProductReturnDelay = 0.9f;

// Indexed by SpaProduct, so the order must follow that enum.
constexpr void (Spaview::*kProductHide[3])() = {&Spaview::Shampoo_Hide, &Spaview::Conditioner_Hide,
                                                &Spaview::Cream_Hide};

/// A point `offset` design units from `point`.
easel::Vec2 offsetBy(easel::Vec2 point, easel::Vec2 offset, const DesignGrid& grid) {
    // The offset goes through the grid as if it were a point, which gives the right distance only
    // while that mapping scales without adding an origin.
    return point + grid.point(offset.x, offset.y);
}

}  // namespace

// Compares the box in the parent's space with a point in the layer's space, so it holds for direct
// children of this layer. Visibility plays no part.
bool Spaview::inside(const easel::Node* node) const {
    return node->getBoundingBox().containsPoint(touchPoint_);
}

bool Spaview::meets(const easel::Node* a, const easel::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// Takes design units and scales the edges to the screen; the edges count as inside. With sx = 2,
// x1 = 100 and x2 = 150, a touch at x from 200 to 300 passes.
bool Spaview::inBox(float x1, float x2, float y1, float y2) const {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 p = touchPoint_;
    return x1 * grid.sx <= p.x && p.x <= x2 * grid.sx && y1 * grid.sy <= p.y && p.y <= y2 * grid.sy;
}

// The point must be recorded first, as the eyes and both picks read touchPoint_. A main panel pick
// can change activePanel, so the same touch is then tested against the sub panel.
void Spaview::onTouchesBegan(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    moveEyes();
    pickFromMainPanel();
    pickFromSubPanel();
}

// The tests are separate ifs that read the state afresh, so a step that changes a state affects
// the later tests of the same move.
void Spaview::onTouchesMoved(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    moveEyes();
    if (tools.state(SpaProduct::Shampoo) == ProductState::kInHand) dropProduct(SpaProduct::Shampoo);
    if (tools.state(SpaProduct::Shampoo) == ProductState::kRubbing) rubFoam();
    if (tools.showerState == HandToolState::kInHand) rinse();
    if (tools.towelState == HandToolState::kInHand) dryWithTowel();
    if (tools.state(SpaProduct::Conditioner) == ProductState::kInHand) dropProduct(SpaProduct::Conditioner);
    if (tools.state(SpaProduct::Conditioner) == ProductState::kRubbing ||
        tools.state(SpaProduct::Serum) == ProductState::kRubbing)
        rubPatches();
    if (tools.state(SpaProduct::Serum) == ProductState::kInHand) dropProduct(SpaProduct::Serum);
    if (tools.dryerState == HandToolState::kInHand) blowDryer();
}

void Spaview::onTouchesEnded(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    returnEyes();
    for (SpaProduct product : {SpaProduct::Shampoo, SpaProduct::Conditioner, SpaProduct::Serum})
        if (tools.state(product) == ProductState::kRubbing) {
            // The products share one sound id, so one stop is enough.
            stopRubSound(rubSoundId);
            break;
        }
    if (tools.showerState == HandToolState::kInHand) {
        Indication_Hide();
        flyShowerBack();
    }
    if (tools.towelState == HandToolState::kInHand) {
        Indication_Hide();
        stopRubSound(towelSoundId);
        flyTowelBack();
    }
    if (tools.dryerState == HandToolState::kInHand) {
        // Set at once and not left to Dryer_Hide, so a new move during the flight back doesn't
        // reach blowDryer and pull the dryer to the finger.
        tools.dryerState = HandToolState::kIdle;
        dryerBlowRight->stopSystem();
        dryerBlowLeft->stopSystem();
        flyBack(dryerInHand, SpaLayout::kDryerReturn, &Spaview::Dryer_Hide);
        showHairBlown(0);
    }
}

void Spaview::moveEyes() {
    const DesignGrid grid = DesignGrid::current();
    // With a grid scale of 1, a finger 200 points right of the centre shifts the eyes by 1.2
    // points. The shift is added to the home position, not the current one, so moves don't add up.
    const easel::Vec2 gaze = (touchPoint_ - grid.point(kGazeCentre.x, kGazeCentre.y)) * kGazeFollow;
    leftEyeball->setPosition(leftEyeHome + gaze);
    rightEyeball->setPosition(rightEyeHome + gaze);
}

void Spaview::returnEyes() {
    leftEyeball->stopAllActions();
    leftEyeball->runAction(easel::MoveTo::create(kEyeReturnSeconds, leftEyeHome));
    rightEyeball->stopAllActions();
    rightEyeball->runAction(easel::MoveTo::create(kEyeReturnSeconds, rightEyeHome));
}

void Spaview::pickFromMainPanel() {
    if (tools.activePanel != SpaPanel::kMain) return;
    for (size_t i = 0; i < mainPanel.size(); ++i) {
        if (!inside(mainPanel[i])) continue;
        // The fourth entry is the dryer, which has no sub panel. The others are cast straight to
        // SpaProduct, so the first three entries of mainPanel must keep that enum's order.
        if (i == 3) {
            tools.activePanel = SpaPanel::kDryer;
            Dryer_Action();
        } else {
            tools.activePanel = SpaTreatment::panelOf(static_cast<SpaProduct>(i));
            Show_Sub_Panel();
        }
        return;
    }
}

void Spaview::pickFromSubPanel() {
    if (tools.activePanel < SpaPanel::kShampoo || tools.activePanel > SpaPanel::kSerum) return;
    const SpaProduct product = SpaTreatment::productOfPanel(tools.activePanel);
    // Both the hit and the permission must hold. A bottle that is touched but refused falls
    // through to the shower and towel tests.
    if (inside(bottles[static_cast<size_t>(product)]) && tools.mayTakeBottle(product))
        takeProduct(product);
    else if (inside(subShower) && tools.mayTakeShower(product))
        Shower_Action();
    else if (inside(subTowel) && tools.mayTakeTowel(product))
        Towel_Action();
}

// The product follows the finger until it enters the target box of a drop not yet placed; then
// that drop is poured. The boxes can be filled in any order, and a filled one is passed over
// because its opacity is no longer 0.
void Spaview::dropProduct(SpaProduct product) {
    const DesignGrid grid = DesignGrid::current();
    const size_t p = static_cast<size_t>(product);
    const SpaLayout::ProductSteps& steps = SpaLayout::kProducts[p];
    easel::Sprite* held = inHand[p];
    const std::array<easel::Sprite*, 3>& drops = dropsOf(product);
    held->setPosition(touchPoint_);

    size_t i = 0;
    while (i < drops.size()) {
        const SpaLayout::DropTarget& box = steps.targets[i];
        if (inBox(box.x1, box.x2, box.y1, box.y2) && drops[i]->getOpacity() == 0) break;
        ++i;
    }
    if (i == drops.size()) return;

    dropMarkers[i]->setVisible(false);
    const bool lastDrop = tools.placeDrop(static_cast<int>(i));
    dropParticle->setPosition(dropMarkers[i]->getPosition());
    // No second drop may start while this one pours; the squeeze's end turns touches back on.
    setTouchEnabled(false);
    held->setPosition(grid.point(steps.targets[i].pour.x, steps.targets[i].pour.y));

    easel::Animation* squeeze = easel::Animation::create();
    for (const char* frame : steps.squeezeFrames) squeeze->addSpriteFrameWithFile(frame);
    squeeze->setDelayPerUnit(kSqueezeFrameSeconds);
    held->runAction(easel::Sequence::create(easel::Animate::create(squeeze),
                                            easel::callFunc(this, &Spaview::Set_Touch_On)));
    // The drop stays at opacity 0 for the first 0.4 seconds, so opacity alone would not stop a
    // second pour in the same box; having touches off covers that gap.
    drops[i]->runAction(easel::Sequence::create(easel::DelayTime::create(0.4f),
                                                easel::callFunc(this, &Spaview::Drop_Sound),
                                                easel::FadeIn::create(0.5f)));
    if (!lastDrop) return;
    // Set before the flight so that moves no longer pour or drag the product once touches return.
    // kProductHide then moves the state on to kRubbing. The flight's delay runs alongside the
    // squeeze, so a longer squeeze needs a longer kProductReturnDelay.
    tools.state(product) = ProductState::kFlyingBack;
    flyBack(held, SpaLayout::kProductReturn, kProductHide[p], kProductReturnDelay);
}

// Called on each move, so rubSoundOn keeps a new loop from starting on top of the running one. The
// flag is shared by the rubbing and towel sounds, while the id is stored in the caller's variable.
void Spaview::keepRubSound(bool on, const char* sound, unsigned& id) {
    if (!on) {
        stopRubSound(id);
    } else if (!rubSoundOn) {
        id = easel::Audio::instance().playEffect(sound, true);
        rubSoundOn = true;
    }
}

void Spaview::stopRubSound(unsigned id) {
    easel::Audio::instance().stopEffect(id);
    rubSoundOn = false;
}

void Spaview::rubFoam() {
    Indication_Hide();
    keepRubSound(inside(hair), "Drag Shampoo Bubbles on hairs.ogg", rubSoundId);
    for (easel::Sprite* drop : shampooDrops)
        if (inside(drop) && drop->getOpacity() == 255) fadeSpot(drop, 0);
    for (int k = 0; k < SpaTreatment::kRubSpots; ++k) {
        easel::Sprite* bubble = foamBubbles[static_cast<size_t>(k)];
        // The hit test comes first, so showSpot records only bubbles the finger is on. A false
        // result skips the bubble, so its fade isn't started again.
        if (!inside(bubble) || !tools.showSpot(k)) continue;
        fadeSpot(bubble, 255);
        // shampooApplied lets the ending below, with its sounds and sparkle, run once.
        if (!tools.allSpotsShown(SpaTreatment::kRubSpots) || tools.shampooApplied) continue;

        tools.finishFoam();
        restartSparkle();
        easel::Audio::instance().playEffect("need shower.ogg");
        easel::Audio::instance().playEffect(Asset::kChimeSound);
        showToolStates();
        stopRubSound(rubSoundId);
        // Clears drops the finger missed, cutting short fades still running.
        for (easel::Sprite* drop : shampooDrops) {
            drop->stopAllActions();
            drop->setOpacity(0);
        }
    }
}

void Spaview::rubPatches() {
    keepRubSound(inside(hair), "after conditioner & cream drag on hair .ogg", rubSoundId);
    Indication_Hide();
    for (int k = 0; k < SpaTreatment::kRubSpots; ++k) {
        easel::Sprite* patch = creamPatches[static_cast<size_t>(k)];
        if (!inside(patch) || !tools.showSpot(k)) continue;
        fadeSpot(patch, 255);
        for (size_t i = 0; i < productDrops.size(); ++i) {
            // Each drop is tied to one patch by kPatchOverDrop and fades once that patch is shown,
            // so the drop vanishes under cream and not on bare hair.
            const size_t over = static_cast<size_t>(SpaLayout::kPatchOverDrop[i]);
            if (productDrops[i]->getOpacity() == 255 && tools.spotShown[over] == 1)
                fadeSpot(productDrops[i], 0);
        }
        // conditionerApplied guards the ending for the serum too, as both products come through
        // here.
        if (!tools.allSpotsShown(SpaTreatment::kRubSpots) || tools.conditionerApplied) continue;

        stopRubSound(rubSoundId);
        tools.finishRubbing();
        showToolStates();
        // The serum's chime and sparkle wait until the clock has run and Set_Touch_On plays them.
        if (tools.activePanel == SpaPanel::kSerum) {
            startSerumClock();
        } else {
            restartSparkle();
            easel::Audio::instance().playEffect("wash with shower.ogg");
            easel::Audio::instance().playEffect(Asset::kChimeSound);
        }
    }
}

void Spaview::rinse() {
    const DesignGrid grid = DesignGrid::current();
    Indication_Hide();
    const easel::Vec2 spray = offsetBy(touchPoint_, SpaLayout::kSprayOffset, grid);
    sprayHitBox->setPosition(spray);
    showerHead->setPosition(touchPoint_);
    showerSpray->setPosition(spray);

    const bool foam = tools.activePanel == SpaPanel::kShampoo;
    // The loop walks kRubSpots in both cases, but the check for the end counts kPatches when cream
    // is rinsed.
    const int spotCount = foam ? SpaTreatment::kRubSpots : SpaTreatment::kPatches;
    for (int k = 0; k < SpaTreatment::kRubSpots; ++k) {
        const size_t at = static_cast<size_t>(k);
        easel::Sprite* spot = foam ? foamBubbles[at] : creamPatches[at];
        if (!meets(sprayHitBox, spot) || !tools.hideSpot(k)) continue;
        fadeSpot(spot, 0);
        // Set at once and not faded in, because dryWithTowel accepts only drops at exactly 255.
        // Rinsing thus leaves the wet spots that the towel has to wipe.
        waterDrops[at]->setOpacity(255);
        if (!tools.noSpotShown(spotCount) || tools.rinsed) continue;

        tools.finishRinse();
        showToolStates();
        if (foam) {
            restartSparkle();
            easel::Audio::instance().playEffect(Asset::kChimeSound);
            easel::Audio::instance().playEffect("wow.ogg");
        }
        // Sends the shower back without waiting for the finger to lift.
        flyShowerBack();
    }
}

void Spaview::dryWithTowel() {
    Indication_Hide();
    towelInHand->setPosition(touchPoint_);
    // The shower's hidden box serves as the towel's contact area; the towel's own picture is not
    // used for hits.
    sprayHitBox->setPosition(touchPoint_);
    keepRubSound(meets(sprayHitBox, face), "Towel_rub.ogg", towelSoundId);
    for (easel::Sprite* drop : waterDrops) {
        if (!meets(sprayHitBox, drop) || drop->getOpacity() != 255) continue;
        drop->setOpacity(0);
        // Opacity is the only record of wet spots, so the drop above is set straight to 0 for this
        // count to see it. Drops that were not wetted also count as wiped.
        const bool allWiped = std::all_of(waterDrops.begin(), waterDrops.end(),
                                          [](const easel::Sprite* d) { return d->getOpacity() == 0; });
        if (!allWiped || tools.towelDone) continue;

        tools.finishTowel();
        showToolStates();
        stopRubSound(towelSoundId);
        restartSparkle();
        easel::Audio::instance().playEffect(Asset::kChimeSound);
        easel::Audio::instance().playEffect("good job.ogg");
        flyTowelBack();
    }
}

void Spaview::blowDryer() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 at = touchPoint_;
    dryerInHand->setPosition(at);
    Indication_Hide();
    // A finger exactly on the centre line counts as right. The picture, the emitter and the blown
    // hair all follow this one choice.
    const bool right = at.x >= SpaLayout::kDryerCentreX * grid.sx;
    dryerInHand->setFlipX(!right);
    easel::ParticleSystem* blowing = right ? dryerBlowRight : dryerBlowLeft;
    easel::ParticleSystem* quiet = right ? dryerBlowLeft : dryerBlowRight;
    blowing->setPosition(offsetBy(at, right ? SpaLayout::kAirOffsetRight : SpaLayout::kAirOffsetLeft, grid));
    blowing->resetSystem();
    quiet->stopSystem();

    const bool onHair =
        SpaLayout::kDryerBandLow * grid.sy <= at.y && at.y <= SpaLayout::kDryerBandHigh * grid.sy;
    // Passes 1 for right, 2 for left, and 0 when the finger is above or below the hair band, which
    // brings the resting hair back.
    showHairBlown(onHair ? (right ? 1 : 2) : 0);
}

// Side 0 shows the resting hair; side n shows entry n - 1 of both blown arrays, so 2 shows
// blownHair[1]. Setting each node on every call keeps two hairstyles from showing at once.
void Spaview::showHairBlown(int side) {
    hair->setVisible(side == 0);
    backHair->setVisible(side == 0);
    for (size_t i = 0; i < blownHair.size(); ++i) {
        const bool shown = side == static_cast<int>(i) + 1;
        blownHair[i]->setVisible(shown);
        blownBackHair[i]->setVisible(shown);
    }
}

// Head and spray are separate nodes with their own end points, so each gets its own flight.
void Spaview::flyShowerBack() {
    flyBack(showerHead, SpaLayout::kShowerReturn, &Spaview::Shower_MenuHide);
    flyBack(showerSpray, SpaLayout::kSprayReturn, &Spaview::Shower_MenuHide);
}

void Spaview::flyTowelBack() {
    flyBack(towelInHand, SpaLayout::kTowelReturn, &Spaview::Towel_MenuHide);
}
