// The styling scene's tools: the panel of tool buttons, picking a tool, carrying a rubber band or a
// hair pin to its spot, character 2's band sequence, the taps, the spray, the celebration after it and
// the clip panel. The pointing hand and the target hints guide the child from tool to tool.

#include <string>
#include <vector>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/menu.h"
#include "easel/particle_system.h"
#include "easel/random.h"
#include "easel/sprite.h"
#include "hair/HairStyleScene.h"
#include "shell/ButtonSound.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"

using HairStyle::Point;
using HairStyle::Tool;
namespace Progress = HairStyle::Progress;

namespace {

// Half a second for each slide of the tool buttons and the clip thumbnails into the panel. The
// points below are in design units, so design() must scale them before setPosition gets them.
constexpr float kSlideSeconds = 0.5f;
constexpr Point kBandPanelPlace{121, 152};
constexpr Point kPinPanelPlace{290, 152};
constexpr Point kBowPanelPlace{626, 174};
constexpr Point kClipLanding{400, 553};
constexpr Point kBandHand{171, 252};
constexpr Point kPinHand{351, 222};
constexpr Point kSprayHand{452, 320};
constexpr Point kBowHand{666, 250};
// A button's opacity doubles as its enabled state: usable() accepts exactly 255, so dimming a
// button to 150 also locks it. An effect that leaves a button at some other opacity would lock it
// too.
constexpr uint8_t kUsable = 255;
constexpr uint8_t kDimmed = 150;
constexpr const char* kPickSound = "hair pin.ogg";
constexpr const char* kDropSound = "rubber band drag on hair.ogg";
constexpr const char* kBandsSound = "put the rubberbands.ogg";
constexpr const char* kPinsSound = "need to put the clips.ogg";
constexpr const char* kSpraySound = "hair spray.ogg";

// The completion sparkle's loop round the head.
constexpr Point kSparklePath[] = {{380, 233}, {308, 241}, {13, 1000}, {194, 326}, {179, 377}, {173, 447},
                                  {169, 515}, {179, 573}, {192, 630}, {219, 689}, {247, 717}, {322, 735},
                                  {402, 739}, {492, 715}, {530, 667}, {564, 585}, {576, 549}, {590, 461},
                                  {594, 412}, {579, 325}, {482, 299}, {415, 295}, {331, 300}, {277, 344},
                                  {232, 490}, {245, 543}, {279, 615}, {340, 639}, {407, 630}, {473, 594},
                                  {492, 501}, {489, 430}, {475, 385}, {402, 383}, {357, 387}, {342, 420},
                                  {336, 469}, {348, 513}, {382, 515}, {404, 494}, {402, 442}};

}  // namespace

// Any tool other than the hair pin maps to the rubber band, here and in mover() and panelPlace().
// A tool's button, its carried sprite and its panel place therefore go together and must change
// together.
easel::Sprite* HairStyleScene::button(Tool tool) const {
    return tool == Tool::HairPin ? pinButton_ : bandButton_;
}

easel::Sprite* HairStyleScene::mover(Tool tool) const {
    return tool == Tool::HairPin ? pinMover_ : bandMover_;
}

Point HairStyleScene::panelPlace(Tool tool) const {
    return tool == Tool::HairPin ? kPinPanelPlace : kBandPanelPlace;
}

// The stage number and the tool must both match, and the first matching row wins. The pointer
// leads into the style's own table. Null is an ordinary answer: the tool then follows the finger
// without a hint or a drop target.
const HairStyle::ToolStage* HairStyleScene::currentToolStage(Tool tool) const {
    for (const HairStyle::ToolStage& stage : style_.toolStages)
        if (stage.stage == toolStage_ && stage.tool == tool) return &stage;
    return nullptr;
}

easel::Action* HairStyleScene::hintPulse() const {
    return easel::RepeatForever::create(easel::Sequence::create(easel::ScaleTo::create(1, 0.9f * mean_),
                                                                easel::ScaleTo::create(1, 0.8f * mean_)));
}

// The moves are relative and cancel each other, so the hand doesn't drift. Stopped halfway, it
// stays off its starting point, so set its position before running this or the bob swings round
// the wrong spot.
easel::Action* HairStyleScene::handBob() const {
    const easel::Vec2 by = design({-5, -10});
    return easel::RepeatForever::create(
        easel::Sequence::create(easel::MoveBy::create(0.5f, by), easel::MoveBy::create(0.5f, by * -1.0f)));
}

easel::Action* HairStyleScene::handWiggle() const {
    const easel::Vec2 by = design({-10, -5});
    return easel::RepeatForever::create(
        easel::Sequence::create(easel::MoveBy::create(1, by), easel::MoveBy::create(1, by * -1.0f)));
}

/// Stops the hand where it is; it keeps its turn (character 2's hand points at −15° from the first band
/// to the first mark tap).
void HairStyleScene::stopHand() {
    hand_->stopAllActions();
}

void HairStyleScene::parkStraightHand() {
    parkHand();
    hand_->setRotation(0);
}

// The stop must come first: the spray invitation's endless MoveTo would otherwise pull the hand
// back out of its parking place.
void HairStyleScene::parkHand() {
    stopHand();
    hand_->setPosition(Park::kNode);
}

void HairStyleScene::wiggleHandAt(Point at, float degrees) {
    stopHand();
    hand_->setRotation(degrees);
    hand_->setPosition(design(at));
    hand_->runAction(handWiggle());
}

// Slides the tools in one after another, leaves only the first tool undimmed and brings up the
// hand beside it. The hand stays hidden at first and shows after a second.
void HairStyleScene::panel_buttons_show() {
    const auto slide = [](easel::Node* node, Point to, float delay) {
        MenuButtons::flyIn(node, easel::Vec2(to.x, to.y), delay, kSlideSeconds);
    };
    stopHand();
    hand_->setVisible(false);
    if (!style_.hasHairPin) {
        stroke_.hairDesignFlag = Progress::kPanel;
        slide(bowButton_, kBowPanelPlace, 0);
        slide(sprayButton_, style_.sprayArrival, 0.3f);
        slide(bandButton_, kBandPanelPlace, 0.6f);
        sprayButton_->setOpacity(kDimmed);
        bowButton_->setOpacity(kDimmed);
        play(kBandsSound);
        hand_->setPosition(design(kBandHand));
    } else {
        slide(bowButton_, kBowPanelPlace, 0);
        slide(sprayButton_, style_.sprayArrival, 0.3f);
        slide(pinButton_, kPinPanelPlace, 0.6f);
        slide(bandButton_, kBandPanelPlace, 0.9f);
        // The spray, the bow and whichever of the two tools doesn't come first are locked. With
        // HairPin as the first tool, for instance, the band button is dimmed and the pin button
        // keeps its opacity.
        for (easel::Sprite* off :
             {sprayButton_, bowButton_,
              button(style_.firstTool == Tool::HairPin ? Tool::RubberBand : Tool::HairPin)})
            off->setOpacity(kDimmed);
        // A negative panelStage keeps the stage already set; 0 is a real stage number.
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
    // The bob is started from a callback because a RepeatForever never finishes and so can't serve
    // as a step of a Sequence.
    hand_->runAction(
        easel::Sequence::create(easel::DelayTime::create(1), easel::Show::create(),
                                easel::CallFunc::create([this] { hand_->runAction(handBob()); })));
}

// Unlocks the tool's button and sets the stage whose row currentToolStage() will look up once the
// tool is carried. A null sound leaves the invitation silent.
void HairStyleScene::inviteTool(Tool tool, int stage, Point hand, const char* sound) {
    button(tool)->setOpacity(kUsable);
    toolStage_ = stage;
    if (sound) play(sound);
    bobHandAt(hand);
}

void HairStyleScene::bobHandAt(Point hand) {
    stopHand();
    hand_->setVisible(true);
    hand_->setPosition(design(hand));
    hand_->runAction(handBob());
}

void HairStyleScene::parkPlacedBand() {
    bandMover_->setPosition(Park::kNode);
}

void HairStyleScene::turnBandMover(float degrees) {
    bandMover_->setRotation(degrees);
}

// Gets the pin ready for another use after dropTool() has left it fading out on the hair. The fade
// has to be stopped before the opacity is restored, or its next frame would overwrite the 255. An
// empty `degrees` keeps the present turn.
void HairStyleScene::readyPinMover(HairStyle::Turn degrees) {
    pinMover_->stopAllActions();
    pinMover_->setOpacity(kUsable);
    pinMover_->setPosition(Park::kNode);
    if (degrees) pinMover_->setRotation(*degrees);
}

// The null test covers a tool button that was not created, so callers can ask about any tool.
bool HairStyleScene::usable(easel::Sprite* button) const {
    return button && button->getOpacity() == kUsable && touchOn(button);
}

// Tries the pin, the band, the spray and the bow in that order and takes the first usable one
// under the touch. The button is parked while its carried sprite appears at the finger, and the
// flag set here decides what carryTool() and cancelCarriedTool() do afterwards. False means no
// tool took the touch.
bool HairStyleScene::pickTool() {
    for (Tool tool : {Tool::HairPin, Tool::RubberBand}) {
        easel::Sprite* pressed = button(tool);
        if (!usable(pressed)) continue;
        parkHand();
        play(kPickSound);
        pressed->setPosition(Park::kNode);
        mover(tool)->setPosition(touchPoint_);
        stroke_.hairDesignFlag = tool == Tool::HairPin ? Progress::kCarryingPin : Progress::kCarryingBand;
        showCarryHints(tool);
        return true;
    }
    if (usable(sprayButton_)) {
        play(kPickSound);
        // The sound's id is kept because spray() stops it when the hair is done and
        // cancelCarriedTool() when the spraying is broken off.
        spraySound_ = easel::Audio::instance().playEffect(kSpraySound, true);
        sprayButton_->setPosition(Park::kNode);
        sprayCan_->setPosition(touchPoint_);
        mist_->setPosition(touchPoint_ + design({0, 60}));
        stroke_.hairDesignFlag = Progress::kSpraying;
        return true;
    }
    if (usable(bowButton_)) {
        play(kPickSound);
        brooch_panel_show();
        stroke_.hairDesignFlag = Progress::kClips;
        return true;
    }
    return false;
}

/// Where the carried tool goes: the stage's spot, or character 2's first spot or free bands.
void HairStyleScene::showCarryHints(Tool tool) {
    // A style with a band plan doesn't use the stage table here: it shows the first spot until the
    // first band is placed, then one hint for each band still free.
    if (const HairStyle::BandPlan* plan = style_.bands) {
        if (!bands_.firstBandPlaced) {
            hint_->setPosition(design(plan->firstSpot));
            return;
        }
        for (size_t i = 0; i < bandHints_.size(); ++i)
            if (bands_.isFree(i)) bandHints_[i]->setPosition(design(plan->places[i].band));
        return;
    }
    const HairStyle::ToolStage* stage = currentToolStage(tool);
    // A pin's spot is hinted whenever the stage has a row, a band's only if the style asks for it.
    if (stage && (tool == Tool::HairPin || style_.bandHint)) hint_->setPosition(design(stage->spot));
}

// Returns false without changing anything unless the tap stage is on and the touch lies in the
// target. The hand is parked before the step runs, so a step that brings it back has the last
// word.
bool HairStyleScene::tapStage() {
    if (stroke_.hairDesignFlag != Progress::kTap || !style_.tapNext) return false;
    if (!style_.tapTarget.contains(touchInDesign())) return false;
    parkHand();
    runStep(style_.tapNext);
    return true;
}

// Needs a style with a band plan, since it dereferences style_.bands at once. It handles two taps
// on the first dot, which change the hair, and later the taps on the marks.
bool HairStyleScene::bandSequenceTap() {
    const HairStyle::BandPlan& plan = *style_.bands;
    const int flag = stroke_.hairDesignFlag;
    if (flag == Progress::kTap || flag == Progress::kSecondTap) {
        if (!touchOn(dots_[0])) return false;
        parkHand();
        bandMover_->setPosition(Park::kNode);
        // `flag` still holds the value from before this tap, and the branch below relies on that
        // to tell the first tap from the second.
        stroke_.hairDesignFlag = HairStyle::BandSequence::afterDotTap(flag);
        if (flag == Progress::kTap) {
            hair_->setTexture(hairImage(plan.firstTapHair));
            dots_[0]->setPosition(design(plan.secondTapDot));
            wiggleHandAt(plan.secondTapHand, plan.handTurn);
        } else {
            hair_->setTexture(hairImage(plan.secondTapHair));
            // From here the bands have their places on the hair, which carryBand() needs for its
            // overlap test.
            placeBandsOnHair();
            play(kBandsSound);
            hand_->setPosition(design(kBandHand));
            hand_->runAction(handBob());
        }
        return true;
    }
    if (flag != Progress::kMarkTaps) return false;
    // One touch clears at most one mark, even where two overlap. The hint and the mark are parked
    // before tap() is asked whether the sequence is finished, so the next step starts without
    // them.
    for (size_t i = 0; i < marks_.size(); ++i) {
        if (!bands_.isTappable(i) || !touchOn(marks_[i])) continue;
        parkStraightHand();
        bandHints_[i]->setPosition(Park::kNode);
        marks_[i]->setPosition(Park::kNode);
        if (bands_.tap(i)) runStep(plan.next);
        return true;
    }
    return false;
}

// Sets only position and turn. A band becomes visible in placeBand(), and until then it serves as
// the target for the carried one.
void HairStyleScene::placeBandsOnHair() {
    for (size_t i = 0; i < bandSprites_.size(); ++i) {
        const HairStyle::BandPlace& place = style_.bands->places[i];
        bandSprites_[i]->setPosition(design(place.band));
        bandSprites_[i]->setRotation(place.rotation);
    }
}

// Swaps the separate band sprites for a hair picture and sets up the mark taps. placeBand() calls
// it just when the flag turns to kMarkTaps, so bandSequenceTap() finds the marks already created.
void HairStyleScene::markBands() {
    const HairStyle::BandPlan& plan = *style_.bands;
    bandButton_->setOpacity(kDimmed);
    hair_->setTexture(hairImage(plan.markedHair));
    stepBurst_->setPosition(design(plan.burstAt));
    stepBurst_->resetSystem();
    for (size_t i = 0; i < bandSprites_.size(); ++i) {
        removeChild(bandSprites_[i]);
        // The removed sprite may be destroyed, so the pointer is cleared. carryBand() and
        // placeBandsOnHair() must not run after this, as they use these pointers without a null
        // test.
        bandSprites_[i] = nullptr;
        marks_[i] = addSprite("dot.png", plan.places[i].mark, 20);
        // The mark is an unseen touch area; what the child sees is the band hint moved to the same
        // place.
        marks_[i]->setVisible(false);
        bandHints_[i]->setPosition(design(plan.places[i].mark));
    }
    bobHandAt(plan.marksHand);
}

// Moves whatever is being carried to the touch point, chosen by the flag. Bands of a style with a
// band plan go through carryBand(); other bands share the pin's path through the fallthrough.
void HairStyleScene::carryTool() {
    switch (stroke_.hairDesignFlag) {
        case Progress::kCarryingBand:
            if (style_.bands) {
                carryBand();
                return;
            }
            [[fallthrough]];
        case Progress::kCarryingPin: {
            const Tool tool =
                stroke_.hairDesignFlag == Progress::kCarryingPin ? Tool::HairPin : Tool::RubberBand;
            mover(tool)->setPosition(touchPoint_);
            const HairStyle::ToolStage* stage = currentToolStage(tool);
            // The tool drops as soon as the touch enters the target, without waiting for a lift.
            // The touch is converted because the target is in design units.
            if (stage && stage->target.contains(touchInDesign())) dropTool(*stage);
            return;
        }
        case Progress::kSpraying:
            spray();
            return;
        default:
            return;
    }
}

// Ends the carry: the tool stays at its spot and its button returns dimmed, so it can't be picked
// again until inviteTool() unlocks it. Setting the flag to kPanel also makes a following
// cancelCarriedTool() do nothing, which keeps the placed tool where it is.
void HairStyleScene::dropTool(const HairStyle::ToolStage& stage) {
    hint_->setPosition(Park::kNode);
    play(kDropSound);
    easel::Sprite* placed = mover(stage.tool);
    placed->setPosition(design(stage.spot));
    if (style_.placedBandScale && stage.tool == Tool::RubberBand)
        placed->setScale(*style_.placedBandScale * mean_);
    stroke_.hairDesignFlag = Progress::kPanel;
    easel::Sprite* pressed = button(stage.tool);
    pressed->setPosition(design(panelPlace(stage.tool)));
    pressed->setOpacity(kDimmed);
    if (stage.tool == Tool::HairPin) placed->runAction(easel::FadeOut::create(1));
    // A stage without a next step is the last one before the spray.
    if (stage.next)
        runStepLater(stage.next, stage.delay);
    else
        sprayInvitation();
}

// The first band needs the touch inside a fixed rectangle; the later ones need the carried
// sprite's box to meet that of a free band. The return after placeBand() keeps one carry from
// filling two bands.
void HairStyleScene::carryBand() {
    bandMover_->setPosition(touchPoint_);
    if (!bands_.firstBandPlaced) {
        if (style_.bands->firstTarget.contains(touchInDesign())) placeFirstBand();
        return;
    }
    for (size_t i = 0; i < bandSprites_.size(); ++i) {
        if (bands_.isFree(i) && boxesMeet(bandSprites_[i], bandMover_)) {
            placeBand(i);
            return;
        }
    }
}

// The carried sprite itself stays on the hair as the first band until the first dot tap parks it.
// The button goes back without being dimmed, because the following bands are picked from it too.
void HairStyleScene::placeFirstBand() {
    const HairStyle::BandPlan& plan = *style_.bands;
    hint_->setPosition(Park::kNode);
    play(kDropSound);
    bandMover_->setPosition(design(plan.firstSpot));
    stroke_.hairDesignFlag = bands_.placeFirstBand();
    bandButton_->setPosition(design(kBandPanelPlace));
    dots_[0]->setPosition(design(plan.firstTapDot));
    wiggleHandAt(plan.firstTapHand, plan.handTurn);
}

// `band` counts from 0, unlike the scene's public getters, which count from 1. The flag comes from
// the band sequence, and markBands() follows only when it says that the mark taps begin.
void HairStyleScene::placeBand(size_t band) {
    play(kDropSound);
    bandMover_->setPosition(Park::kNode);
    bandSprites_[band]->setVisible(true);
    bandHints_[band]->setPosition(Park::kNode);
    bandButton_->setPosition(design(kBandPanelPlace));
    stroke_.hairDesignFlag = bands_.place(band);
    if (stroke_.hairDesignFlag == Progress::kMarkTaps) markBands();
}

void HairStyleScene::sprayInvitation() {
    stroke_.hairDesignFlag = Progress::kPanel;
    sprayButton_->setOpacity(kUsable);
    stopHand();
    hand_->setVisible(true);
    const easel::Vec2 start = design(kSprayHand);
    hand_->setPosition(start);
    // The hand glides to the hair in a second while turning to 90°, hides, returns unseen in half
    // a second and shows again. The targets are absolute, so each round starts from the same place
    // and angle.
    hand_->runAction(easel::RepeatForever::create(easel::Sequence::create(
        easel::Spawn::create(easel::RotateTo::create(1, 90), easel::MoveTo::create(1, hair_->getPosition())),
        easel::Hide::create(),
        easel::Spawn::create(easel::RotateTo::create(0.5f, 0), easel::MoveTo::create(0.5f, start)),
        easel::Show::create())));
    play("apply hair spray.ogg");
}

// Counts the calls in which the can's box meets the hair's; spraying beside the hair moves the can
// and the mist but adds nothing. At a count of 59 the next such call makes it 60 and finishes the
// spray.
void HairStyleScene::spray() {
    parkStraightHand();
    sprayCan_->setPosition(touchPoint_);
    mist_->setPosition(touchPoint_ + design({0, 60}));
    if (!boxesMeet(sprayCan_, hair_)) return;
    if (steamToolCount_ <= kSprayMoves - 1) ++steamToolCount_;
    if (steamToolCount_ < kSprayMoves) return;
    easel::Audio::instance().stopEffect(spraySound_);
    // 100 lies above the limit of 60, so a finished spray differs from one that has just reached
    // it.
    steamToolCount_ = 100;
    stroke_.hairDesignFlag = Progress::kPanel;
    sprayButton_->setPosition(design(style_.sprayPlace));
    sprayButton_->setOpacity(kDimmed);
    sprayCan_->setPosition(Park::kNode);
    mist_->setPosition(Park::kNode);
    bowButton_->setOpacity(kUsable);
    bobHandAt(kBowHand);
    scheduleOnce(&HairStyleScene::HairDesign_Completed, 0.5f);
}

// Returns an unplaced tool to the panel with its opacity untouched, so the child can pick it up
// again. The spray count isn't reset: after 40 counted moves and a lift, 20 more are enough.
void HairStyleScene::cancelCarriedTool() {
    switch (stroke_.hairDesignFlag) {
        case Progress::kCarryingPin:
        case Progress::kCarryingBand: {
            const Tool tool =
                stroke_.hairDesignFlag == Progress::kCarryingPin ? Tool::HairPin : Tool::RubberBand;
            // Only the main hint goes: character 2's hints stay on the bands still to be placed.
            hint_->setPosition(Park::kNode);
            stroke_.hairDesignFlag = Progress::kPanel;
            button(tool)->setPosition(design(panelPlace(tool)));
            mover(tool)->setPosition(Park::kNode);
            return;
        }
        case Progress::kSpraying:
            parkStraightHand();
            easel::Audio::instance().stopEffect(spraySound_);
            stroke_.hairDesignFlag = Progress::kPanel;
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

void HairStyleScene::HairDesign_Completed(float) {
    completionSparkle_->setPosition(design(kSparklePath[0]));
    play("Chaimes_EF 1.ogg");
    // The lowest bit of the random number picks one of the two voices with even odds.
    play(easel::Random::instance().next() & 1 ? "awesome hair style.ogg" : "i look so doffrents.ogg");
    std::vector<easel::Vec2> path;
    for (Point p : kSparklePath) path.push_back(design(p));
    // With tension 0 the curve runs smoothly through the path's points; after 2.5 s the callback
    // parks the sparkle.
    completionSparkle_->runAction(
        easel::Sequence::create(easel::CardinalSplineTo::create(2.5f, path, 0),
                                easel::CallFunc::create([this] { HairDesign_Completed_Stop(); })));
}

void HairStyleScene::HairDesign_Completed_Stop() {
    completionSparkle_->setPosition(Park::kNode);
}

// Replaces the tool buttons with the six clip thumbnails and creates the delete button. The bow
// that opens the panel flies out with the others, so it can't be pressed a second time to create
// another delete button.
void HairStyleScene::brooch_panel_show() {
    parkHand();
    deleteItem_ = easel::MenuItemImage::create("Setting_delete.png", "Setting_delete.png",
                                               [this](easel::Ref*) { ClipArt_Delete(); });
    deleteItem_->setScale(mean_);
    deleteMenu_ =
        MenuButtons::addInOwnMenu(this, deleteItem_, design({120, 350}), ZOrder::kSettingsAndSparkles);
    deleteMenu_->setTag(302);
    // Deleting is locked until there is a clip to delete: Brooch_Thumb_Action() enables both the
    // menu and the item, and ClipArt_Delete() disables both again.
    deleteMenu_->setTouchEnabled(false);
    deleteItem_->setEnabled(false);
    deleteItem_->setOpacity(kDimmed);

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
    // The thumbnails start from the right, 0.1 s apart. With a hair pin, number 6 starts at 0.4 s
    // and number 1 at 0.9 s; without one they start at 0.3 s and 0.8 s.
    const float first = style_.hasHairPin ? 0.4f : 0.3f;
    const float xs[6] = {105, 220, 335, 450, 565, 680};
    for (int n = 6; n >= 1; --n)
        MenuButtons::flyIn(thumbMenus_[static_cast<size_t>(n - 1)], easel::Vec2(xs[n - 1], 170),
                           first + 0.1f * static_cast<float>(6 - n), kSlideSeconds);
}

void HairStyleScene::Brooch_Thumb_Action(easel::Ref* sender) {
    const auto* item = dynamic_cast<const easel::Node*>(sender);
    // The tag, 1 to 6, picks both the picture and the thumbnail the clip starts from. A null
    // sender or one that isn't a node gives 0 and is ignored.
    const int n = item ? item->getTag() : 0;
    if (n < 1 || n > 6) return;
    if (deleteMenu_) {
        deleteMenu_->setTouchEnabled(true);
        deleteItem_->setEnabled(true);
        deleteItem_->setOpacity(kUsable);
    }
    easel::Sprite* clip = addSprite(("hair_clip" + std::to_string(n) + ".png").c_str(), {}, 500);
    clip->setPosition(thumbMenus_[static_cast<size_t>(n - 1)]->getPosition());
    // Tags run on from kFirstClipTag: the first clip gets 999999, the second 1000000.
    // ClipArt_Delete() leaves clipCount_ alone, so a clip added later doesn't share a tag with a
    // deleted one.
    clip->setTag(kFirstClipTag + clipCount_);
    clip->runAction(easel::MoveTo::create(0.5f, design(kClipLanding)));
    ++clipCount_;
    play(style_.clipSound);
}

// The cast also gives null when the child with this tag isn't a sprite.
easel::Sprite* HairStyleScene::getClip(int tag) const {
    return dynamic_cast<easel::Sprite*>(getChildByTag(tag));
}

// Clears all the clips at once by moving them far off the screen. They remain children of the
// scene with their tags, so getClip() still finds them.
void HairStyleScene::ClipArt_Delete() {
    ButtonSound::playAlone();
    deleteMenu_->setTouchEnabled(false);
    deleteItem_->setEnabled(false);
    deleteItem_->setOpacity(kDimmed);
    // A pulse still running from an earlier press would fight the new one over the scale. The new
    // one ends at mean_, the button's normal size.
    deleteItem_->stopAllActions();
    deleteItem_->runAction(easel::Sequence::create(
        easel::ScaleTo::create(0.2f, 0.9f * mean_), easel::ScaleTo::create(0.2f, mean_),
        easel::ScaleTo::create(0.2f, 0.9f * mean_), easel::ScaleTo::create(0.2f, mean_)));
    for (int tag = kFirstClipTag; tag < kFirstClipTag + clipCount_; ++tag)
        if (easel::Sprite* clip = getClip(tag)) clip->setPosition(1000000, 1000000);
}
