/*
 * Connects the adding rules in SumOnBoard with falling Box2D boxes, sprites, sounds and the clock.
 * init() builds the world, then the edges, boxes and first target; update() steps the world and
 * moves the sprites onto their bodies. A touch goes through tapAt(), boxAt() and select(), and the
 * answer of board_.tap() decides whether a box dims, the selection is restored or clearBoxes()
 * runs. After a clear, two delayed calls reopen touches and draw the next target. Index i means
 * the same box in board_ and boxes_, and var_timer and var_score carry the game into the next
 * scene.
 */
#include "minigames/SumOn_Playarea.h"

#include <box2d/box2d.h>

#include <array>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/debug_draw.h"
#include "easel/director.h"
#include "easel/label_bmfont.h"
#include "easel/particle_system.h"
#include "easel/random.h"
#include "easel/store.h"
#include "easel/texture.h"
#include "minigames/AddBox.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/StoreKeys.h"
#include "shell/demoClass.h"

namespace {

constexpr float kPpm = AddBox::kPointsPerMetre;
constexpr int kVelocityIterations = 3;
constexpr int kPositionIterations = 2;
constexpr float kGravity = -10;

constexpr const char* kBoxImage = "Color_box1.png";
constexpr const char* kNumberFont = "font.fnt";
constexpr const char* kPressSound = "number press.ogg";
constexpr int kBoxZ = 3;
constexpr int kNumberZ = 20001;
constexpr int kFlyAwayZ = 1000;
// font.fnt is drawn at 30 points: these scales make a digit about half as tall as its box, and the
// target big on its plate.
constexpr float kNumberScale = 3.0f;
constexpr float kTargetLabelScale = 2.5f;
constexpr float kTargetPulseScale = 3.0f;
constexpr float kTargetPulseSeconds = 0.3f;
constexpr float kFlySeconds = 1.0f;
constexpr float kFlyDrop = 800;
constexpr float kFlyHeight = 500;

// Floor and ceiling span the whole width; the walls reach from the floor up.
constexpr float kCeilingY = 1024;
constexpr float kLeftWallTop = 768;
constexpr float kRightWallTop = 1024;
// Box2D never lets two fixtures with the same negative group collide, so a box given this group
// would fall through the floor.
constexpr int kEdgeGroup = -1;

// In each layout the lowest row starts 170 design points above the floor (370 - 200, or 320 - 150
// in the last) and drops into place.
constexpr std::array<SumOn_Playarea::Layout, 4> kLayouts{{
    {3, 3, 130, 370, 200, 180, 600},
    {4, 3, 130, 370, 200, 120, 668},
    {4, 4, 130, 370, 200, 120, 668},
    {3, 4, 130, 320, 150, 180, 600},
}};

void playEffect(const char* file) {
    easel::Audio::instance().playEffect(file);
}

easel::LabelBMFont* numberLabel(int value) {
    easel::LabelBMFont* label = easel::LabelBMFont::create(std::to_string(value), kNumberFont);
    label->setColor(easel::Color3B::WHITE);
    return label;
}

/// Centres `label` on `box` at a world scale of the fit scale x 0.8, whatever the box's own scale.
void centreNumberOn(easel::Sprite* box, easel::LabelBMFont* label) {
    const DesignGrid grid = DesignGrid::current();
    const easel::Size size = box->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    const float world = grid.uniform() * kNumberScale;
    // The label inherits the box's scale as its child, so dividing by that scale cancels it on
    // both axes. With a world scale of 3 and a box scaled 1.5 across and 2 up, the label gets 2
    // and 1.5. The box must have its final, non-zero scale before this runs.
    label->setScale(world / box->getScaleX(), world / box->getScaleY());
    box->addChild(label, kNumberZ);
}

}  // namespace

SumOn_Playarea::SumOn_Playarea() = default;

SumOn_Playarea::~SumOn_Playarea() {
    // The debug drawer must not reach into the world after it is gone.
    if (debugDraw_) debugDraw_->setWorld(nullptr);
}

bool SumOn_Playarea::init() {
    if (!Layer::init()) return false;
    sendAnalyticsHit(rules().analyticsName);
    easel::TextureCache::instance().removeAllTextures();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    const DesignGrid grid = DesignGrid::current();

    easel::Sprite* background = easel::Sprite::create("sumon_minigame_bg.png");
    background->setPosition(grid.point(384, 512));
    grid.applyFullScale(background);
    // Above and below, a tall window continues the wall's colour, not the blackboard mirrored.
    background->setBandFill({.above = easel::BandFill::Stretch, .below = easel::BandFill::Stretch});
    addChild(background, 0);

    targetPlate_ = easel::Sprite::create("sumon_target.png");
    targetPlate_->setPosition(grid.point(384, 851));
    grid.applyFullScale(targetPlate_);
    addChild(targetPlate_, 1);
    easel::LabelBMFont* target = easel::LabelBMFont::create("0", kNumberFont);
    const easel::Size plate = targetPlate_->getContentSize();
    // Measured in the plate's own unscaled size: 1 / 1.6 puts the number at 62.5% of the width,
    // right of the centre, and 1 / 2.25 at about 44% of the height.
    target->setPosition(plate.width / 1.6f, plate.height / 2.25f);
    target->setColor(easel::Color3B::WHITE);
    target->setScale(kTargetLabelScale);
    targetPlate_->addChild(target, 1);
    targetLabel_ = target;

    // The world and its ground body must exist before createNoofBox() adds edges and boxes to
    // them.
    createWorld();

    boardTemplate_ = easel::Sprite::create(kBoxImage);
    // A first place only: createNoofBox() moves the template to the place its layout names.
    boardTemplate_->setPosition(grid.point(188, 370));
    grid.applyFullScale(boardTemplate_);
    boardTemplate_->setVisible(false);
    addChild(boardTemplate_, 0);

    createNoofBox();
    // The boxes settle under the help card and the countdown, so play starts on a board at rest.
    scheduleUpdate();
    Create_Gameover_PauseScreen();
    // A board that follows an emptied one goes on with the same clock and score.
    if (startsWithoutCountdown()) continueFrom(var_timer, var_score);
    ScaleMyView_Init();
    return true;
}

void SumOn_Playarea::createWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(0, kGravity));
    world_->SetAllowSleeping(false);
    b2BodyDef groundDef;
    ground_ = world_->CreateBody(&groundDef);
    // Drawn first (below z 0): the background and the boxes cover it, as the physics' own picture
    // sits under the board.
    debugDraw_ = easel::PhysicsDebugDraw::create(kPpm);
    debugDraw_->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit |
                         b2Draw::e_centerOfMassBit);
    debugDraw_->setWorld(world_.get());
    addChild(debugDraw_, -1);
}

// Adds a fixed line to the ground body. The ends come in design points: times the grid scale gives
// window points, divided by kPpm gives the metres Box2D works in.
void SumOn_Playarea::createEdge(float x1, float y1, float x2, float y2, int group) {
    const DesignGrid grid = DesignGrid::current();
    b2EdgeShape shape;
    shape.SetTwoSided(b2Vec2(x1 * grid.sx / kPpm, y1 * grid.sy / kPpm),
                      b2Vec2(x2 * grid.sx / kPpm, y2 * grid.sy / kPpm));
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0.2f;
    fixture.restitution = 0;
    fixture.density = 0;
    fixture.filter.groupIndex = static_cast<int16>(group);
    ground_->CreateFixture(&fixture);
}

void SumOn_Playarea::createNoofBox() {
    const DesignGrid grid = DesignGrid::current();
    easel::Random& random = easel::Random::instance();
    // The two lowest bits give 0 to 3, one for each of the four layouts; a fifth layout would
    // never be chosen with this mask.
    layout_ = kLayouts[random.next() & 3];
    boardTemplate_->setPosition(grid.point(layout_.templateX, layout_.templateY));
    createEdge(0, layout_.floorY, 768, layout_.floorY, kEdgeGroup);
    createEdge(0, kCeilingY, 768, kCeilingY, kEdgeGroup);
    createEdge(layout_.leftWallX, 0, layout_.leftWallX, kLeftWallTop, kEdgeGroup);
    createEdge(layout_.rightWallX, kRightWallTop, layout_.rightWallX, 0, kEdgeGroup);

    board_.deal(layout_.columns * layout_.rows, random);
    // Columns count from 1, so the template marks the spot one box width left of the first column,
    // while row 0 is level with it. The index runs left to right, then upward: with 4 columns, row
    // 1, column 2 is index 5.
    const easel::Vec2 origin = boardTemplate_->getPosition();
    const easel::Size pitch = boardTemplate_->getContentSize();
    // Sized before the loop, since addBox() writes to its entry by index.
    boxes_.assign(static_cast<size_t>(board_.count()), {});
    int index = 0;
    for (int r = 0; r < layout_.rows; ++r)
        for (int c = 1; c <= layout_.columns; ++c, ++index)
            addBox(index, {origin.x + c * pitch.width * grid.sx, origin.y + r * pitch.height * grid.sy},
                   board_.value(index));
    showTarget(false);
}

// Makes a box twice: a physical one, and a hidden copy at the same place that takes over when the
// box is cleared. The copy has a number label of its own, as a node can have just one parent. The
// tags stay apart: index 0 gives 10001 for the box and 201 for its copy, index 15 gives 10016 and
// 216.
void SumOn_Playarea::addBox(int index, easel::Vec2 place, int value) {
    const DesignGrid grid = DesignGrid::current();
    BoxPieces& pieces = boxes_[static_cast<size_t>(index)];
    pieces.box = AddBox::create(kBoxImage);
    grid.applyFullScale(pieces.box);
    addChild(pieces.box, kBoxZ, kFirstBoxTag + index);
    pieces.box->setBody(world_.get(), place.x, place.y, value);
    easel::LabelBMFont* label = numberLabel(value);
    centreNumberOn(pieces.box, label);
    pieces.label = label;

    pieces.flyAway = easel::Sprite::create(kBoxImage);
    pieces.flyAway->setPosition(place);
    grid.applyFullScale(pieces.flyAway);
    pieces.flyAway->setVisible(false);
    addChild(pieces.flyAway, kBoxZ, kFirstBoxTag + index - kCopyTagOffset);
    centreNumberOn(pieces.flyAway, numberLabel(value));
}

void SumOn_Playarea::update(float dt) {
    physics_.advance(dt, kPhysicsStep,
                     [this] { world_->Step(kPhysicsStep, kVelocityIterations, kPositionIterations); });
    // The ground body carries no user data and is skipped. The cast relies on any other body's
    // pointer being an AddBox.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        if (auto* box = reinterpret_cast<AddBox*>(body->GetUserData().pointer)) box->followBody();
}

// The flag goes to the store, so it outlives this scene: the scene that follows an emptied board
// finds it set and skips the countdown, until beforeLeaving() clears it.
void SumOn_Playarea::startPlay() {
    easel::Store& store = easel::Store::instance();
    store.setBoolForKey(StoreKeys::kIsRestartSumGame, true);
    store.flush();
}

bool SumOn_Playarea::startsWithoutCountdown() const {
    return easel::Store::instance().getBoolForKey(StoreKeys::kIsRestartSumGame);
}

void SumOn_Playarea::beforeLeaving() {
    easel::Store& store = easel::Store::instance();
    store.setBoolForKey(StoreKeys::kIsRestartSumGame, false);
    store.flush();
    var_timer = kStartSeconds;
    var_score = 0;
}

void SumOn_Playarea::beforeGameOver() {
    var_timer = kStartSeconds;
}

void SumOn_Playarea::onTouchesBegan(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    for (const easel::Touch* touch : touches) tapAt(convertToNodeSpace(touch->getLocation()));
}

void SumOn_Playarea::tapAt(easel::Vec2 point) {
    if (getStage() != Stage::Playing) return;
    // The pause icon is tested before the touch lock, so pausing also works while cleared boxes
    // fly away.
    if (getPauseIcon()->getBoundingBox().containsPoint(point)) {
        // Only the clock stops under the panel: the boxes go on settling.
        playEffect("Button_Sound_5.ogg");
        Open_Pause_Screen();
        return;
    }
    if (!touchAllowed_) return;
    const int index = boxAt(point);
    if (index >= 0) select(index);
}

// Where the upright bounding boxes of tilted neighbours overlap, the lowest index wins. Selected
// boxes are passed over, so a second tap on the overlap can still reach the other one. Returns -1
// when nothing is hit.
int SumOn_Playarea::boxAt(easel::Vec2 point) const {
    for (int i = 0; i < board_.count(); ++i) {
        const AddBox* box = boxes_[static_cast<size_t>(i)].box;
        if (board_.isSelected(i) || !box->isExist() || !box->getBody()) continue;
        if (box->getBoundingBox().containsPoint(point)) return i;
    }
    return -1;
}

void SumOn_Playarea::select(int index) {
    const DesignGrid grid = DesignGrid::current();
    AddBox* box = getBox(index);
    easel::ParticleSystem* sparkle = easel::ParticleSystem::create("Tap_on_number_particale.plist");
    sparkle->setPosition(box->getPosition());
    sparkle->setScale(grid.sx, grid.sy);
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle, kFlyAwayZ);
    // tap() empties the selection on an overshoot, so the dimmed boxes are noted first. The box
    // just tapped is not among them and needs no restoring, as it was never dimmed.
    const std::vector<int> before = board_.selection();
    switch (board_.tap(index)) {
        case SumOnBoard::Tap::Ignored:
            return;
        case SumOnBoard::Tap::Added:
            showSelected(index, true);
            playEffect(kPressSound);
            return;
        case SumOnBoard::Tap::Overshoot:
            playEffect(kPressSound);
            for (int selected : before) showSelected(selected, false);
            return;
        case SumOnBoard::Tap::Cleared:
            clearBoxes();
            return;
    }
}

void SumOn_Playarea::showSelected(int index, bool selected) {
    const uint8_t opacity = selected ? kSelectedOpacity : 255;
    const BoxPieces& pieces = boxes_[static_cast<size_t>(index)];
    pieces.box->setOpacity(opacity);
    pieces.label->setOpacity(opacity);
}

void SumOn_Playarea::clearBoxes() {
    easel::Audio& audio = easel::Audio::instance();
    // Comes before the two sounds below, which it would otherwise cut off.
    audio.stopAllEffects();
    audio.playEffect(kPressSound);
    audio.playEffect("Partical.ogg");
    touchAllowed_ = false;
    // Touches come back after 2 s and the new target shows after 1 s, so the player sees it for a
    // second before taps count.
    scheduleOnce(&SumOn_Playarea::allowTouches, kLockSeconds);
    for (int index : board_.lastCleared()) {
        flyAway(index);
        addToScore(SumOnBoard::kPointsPerBox);
    }
    var_score = getScore();
    restartTimer();
    scheduleOnce(&SumOn_Playarea::createNextTarget, kNextTargetSeconds);
}

void SumOn_Playarea::flyAway(int index) {
    const BoxPieces& pieces = boxes_[static_cast<size_t>(index)];
    // Place and angle are read before death(), so the copy takes over exactly where the box was
    // seen. The box is made transparent instead of being removed, as boxAt() and describePlay() go
    // on reading its boxes_ entry.
    const easel::Vec2 at = pieces.box->getPosition();
    const float rotation = pieces.box->getRotation();
    pieces.box->death();
    pieces.box->setOpacity(0);
    pieces.label->setOpacity(0);
    pieces.flyAway->setPosition(at);
    pieces.flyAway->setRotation(rotation);
    pieces.flyAway->setVisible(true);
    pieces.flyAway->setLocalZOrder(kFlyAwayZ);
    pieces.flyAway->runAction(
        easel::Spawn::create(easel::JumpTo::create(kFlySeconds, {at.x, at.y - kFlyDrop}, kFlyHeight, 1),
                             easel::RotateBy::create(kFlySeconds, 360)));
}

// Starting the schedule anew makes the next tick come a full second after the clear; the part of a
// second already run is dropped.
void SumOn_Playarea::restartTimer() {
    unschedule(&MiniGameLayer::TimerMethod);
    schedule(&MiniGameLayer::TimerMethod, 1.0f);
}

void SumOn_Playarea::allowTouches(float) {
    touchAllowed_ = true;
}

void SumOn_Playarea::createNextTarget(float) {
    // Once the next scene has been asked for, a further call must not ask for another.
    if (boardDone_) return;
    board_.drawNextTarget(easel::Random::instance());
    // Dealt values are at least 1, so a target of 0 means no box is left.
    if (board_.target() > 0) {
        showTarget(true);
        return;
    }
    // The board is empty: a fresh one in a new scene, with the clock and the score going on.
    boardDone_ = true;
    unschedule(&MiniGameLayer::TimerMethod);
    // Saved before the next scene is created, as its init() takes clock and score from these two.
    var_timer = getTimer();
    var_score = getScore();
    if (easel::Scene* next = SumOn_Playarea::scene()) easel::Director::instance().replaceScene(next);
}

void SumOn_Playarea::showTarget(bool pulse) {
    easel::LabelBMFont* label = targetLabel_;
    label->setString(std::to_string(board_.target()));
    if (!pulse) return;
    // Ends a pulse still running, so that two do not pull at the scale; the new one finishes at
    // kTargetLabelScale from wherever it starts.
    label->stopAllActions();
    label->runAction(easel::Sequence::create(easel::ScaleTo::create(kTargetPulseSeconds, kTargetPulseScale),
                                             easel::ScaleTo::create(kTargetPulseSeconds, kTargetLabelScale)));
}

void SumOn_Playarea::describePlay(StateJson& state) const {
    std::string values = "[";
    std::string alive = "[";
    std::string selection = "[";
    std::string places = "[";
    for (int i = 0; i < board_.count(); ++i) {
        const char* comma = i ? "," : "";
        values += comma + std::to_string(board_.value(i));
        alive += std::string(comma) + (board_.isAlive(i) ? "true" : "false");
        // Window points, where a script taps the box.
        const easel::Vec2 at = convertToWorldSpace(getBox(i)->getPosition());
        char point[48];
        std::snprintf(point, sizeof point, "%s[%.1f,%.1f]", comma, at.x, at.y);
        places += point;
    }
    for (size_t i = 0; i < board_.selection().size(); ++i)
        selection += (i ? "," : "") + std::to_string(board_.selection()[i]);
    state.add("sumTarget", board_.target())
        .add("sum", board_.sum())
        .addRaw("selection", selection + "]")
        .addRaw("values", values + "]")
        .addRaw("alive", alive + "]")
        .addRaw("boxes", places + "]")
        .add("columns", layout_.columns)
        .add("rows", layout_.rows)
        .add("touchAllowed", touchAllowed_);
}
