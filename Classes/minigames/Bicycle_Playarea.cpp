/*
 * Runs the ride from timers that share a few lists. init builds the picture, and the first call of
 * fun_Start_game, from startPlay or a lane press, sets the schedules. The scroll timers only push
 * steps into scrolling_; update spends these frame by frame on the tiles and on the pieces in
 * groups_. A check every 0.1 s compares the rider's box and lane_ with those pieces and hands a
 * hit to knockOver, collectWatch or collectArrow. Pieces stay in groups_ after a hit, and the
 * score is counted from the hurdles there.
 */
#include "minigames/Bicycle_Playarea.h"

#include <algorithm>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/label_ttf.h"
#include "easel/menu.h"
#include "easel/random.h"
#include "frontend/QelMultiLanguageString.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/QELImage.h"

namespace {

constexpr std::array<float, 3> kLaneHeights{350, 505, 655};
/// Collision bands by lane, design y of the obstacle: (low, high), and whether high itself is in.
struct Band {
    float low, high;
    bool highIncluded;
};
// Each lane's height has to lie inside its own band, or nothing in that lane can be hit. Lane 2's
// obstacles stand at 505, right on the upper limit, so that limit counts as in; 350 and 655 lie
// below theirs.
constexpr std::array<Band, 3> kLaneBands{{{299, 355, false}, {454, 505, true}, {604, 656, false}}};

constexpr float kLaneStep = 140;
constexpr float kWheelDrop = 85;
constexpr float kWheelTurnSeconds = 0.1f;
constexpr float kWheelTurnDegrees = 90;
// A step of 200 points over 0.2 s runs at 1000 points a second. New steps come every
// kScrollInterval, 0.19 s, a little before the last one ends, so the park does not halt between
// them.
constexpr float kScrollSeconds = 0.2f;
constexpr float kNormalStep = 200;
constexpr float kBoostStep = 220;
constexpr float kPatternInterval = 0.2f;
constexpr float kCollisionInterval = 0.1f;
constexpr float kScoreInterval = 0.5f;
constexpr float kHurdleSpacing = 1400;
constexpr float kRecycleX = -1024;
/// A knocked-over hurdle drops this far below its lane over kHurdleDropSeconds while it turns over.
constexpr float kHurdleDrop = 100;
// The whole drop takes a hurdle out of its band and into no other: from lane 3 it ends at 655 -
// 100 = 555, above lane 2's 505 and below lane 3's 604.
constexpr float kHurdleDropSeconds = 0.1f;
constexpr float kHurdleTipSeconds = 0.5f;
// Has to equal the size of tiles_ and to be even: every second tile is mirrored, and only an even
// ring keeps them alternating once recycleTiles puts the first behind the last.
constexpr int kTileCount = 4;
constexpr float kTileScale = 1.2f;
/// Neighbouring tiles overlap by this many points, so no seam shows between them.
constexpr float kTileOverlap = 1;

constexpr int kBackgroundZ = 1;
constexpr int kTileZ = 6;
constexpr int kObstacleZ = 3;
constexpr int kHitZ = 15;
constexpr int kRiderZ = 5;
constexpr int kWheelZ = 6;
constexpr int kButtonZ = 30;
constexpr int kBonusZ = 26;

constexpr const char* kPressSound = "number press.ogg";

float designY(const easel::Node* node) {
    return node->getPositionY() / DesignGrid::current().sy;
}

}  // namespace

float Bicycle_Playarea::laneHeight(int lane) {
    return kLaneHeights[static_cast<size_t>(std::clamp(lane, kBottomLane, kTopLane) - 1)];
}

bool Bicycle_Playarea::inLaneBand(int lane, float y) {
    if (lane < kBottomLane || lane > kTopLane) return false;
    const Band& band = kLaneBands[static_cast<size_t>(lane - 1)];
    return y > band.low && (band.highIncluded ? y <= band.high : y < band.high);
}

int Bicycle_Playarea::laneAfterPress(int lane, int step) {
    return std::clamp(lane + step, kBottomLane, kTopLane);
}

bool Bicycle_Playarea::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    sendAnalyticsHit(rules().analyticsName);
    Current_Level_Score = 0;
    var_timer = kStartSeconds;
    setScale(rules().layerScale);

    addBackground();
    addRider();
    addLaneButtons();
    // fun_Generate_Pattern measures from the last hurdle with back(), which needs a list that is
    // not empty, so this hurdle has to exist before the ride can start.
    addObstacle(Group::Hurdles, 2024, kBottomLane);
    addBonusLabel();

    setTouchEnabled(true);
    scheduleUpdate();
    Create_Gameover_PauseScreen();
    ScaleMyView_Init();
    return true;
}

void Bicycle_Playarea::addBackground() {
    const DesignGrid grid = DesignGrid::current();
    backgroundLayer_ = easel::Layer::create();
    backgroundLayer_->setPosition(grid.sx, grid.sy);
    addChild(backgroundLayer_, kBackgroundZ);
    float x = -100 * grid.sx;
    for (int i = 0; i < kTileCount; ++i) {
        QELImage* tile = QELImage::imageAdd(backgroundLayer_, "Bicycle_bg.png");
        tile->applyAnchorPoint(0, 0.5f);
        tile->applyScaleX(grid.sx * kTileScale);
        tile->applyScaleY(grid.sy * kTileScale);
        tile->applyPosition(x, 512 * grid.sy);
        tile->applyFlipX(i % 2 == 1);
        // The row of tiles scrolls past the design edges: each continues the sky and grass beyond them.
        tile->setBandFill({.rowPiece = true});
        backgroundLayer_->reorderChild(tile, kTileZ);
        // The box width includes the scale, so the scaling above has to come first. With an anchor
        // x of 0, x is the tile's left edge.
        x += tile->getBoundingBox().size.width - kTileOverlap;
        tiles_[static_cast<size_t>(i)] = tile;
    }
}

void Bicycle_Playarea::addRider() {
    const DesignGrid grid = DesignGrid::current();
    rider_ = QELImage::imageAdd(this, "char_ani_1.png", 263 * grid.sx, 420 * grid.sy);
    rider_->applyScaleX(grid.sx);
    rider_->applyScaleY(grid.sy);
    reorderChild(rider_, kRiderZ);
    const std::array<float, 2> wheelX{306, 227};
    for (size_t i = 0; i < wheels_.size(); ++i) {
        wheels_[i] = QELImage::imageAdd(this, "tyre.png", wheelX[i] * grid.sx, 330 * grid.sy);
        wheels_[i]->applyScale(grid.uniform());
        reorderChild(wheels_[i], kWheelZ);
    }
}

void Bicycle_Playarea::addLaneButtons() {
    const DesignGrid grid = DesignGrid::current();
    auto addButton = [&](const char* image, easel::Vec2 place, void (Bicycle_Playarea::*press)(easel::Ref*)) {
        easel::MenuItemImage* item = easel::MenuItemImage::create(
            image, image, [this, press](easel::Ref* sender) { (this->*press)(sender); });
        item->setAnchorPoint({0.5f, 0});
        item->setScale(grid.uniform());
        MenuButtons::addInOwnMenu(this, item, grid.point(place.x, place.y), kButtonZ);
        return item;
    };
    upButton_ = addButton("L10_Up.png", {160, 140}, &Bicycle_Playarea::laneUp);
    downButton_ = addButton("L10_Down.png", {634, 140}, &Bicycle_Playarea::laneDown);
}

void Bicycle_Playarea::addBonusLabel() {
    const DesignGrid grid = DesignGrid::current();
    char text[96];
    std::snprintf(text, sizeof text, "+3 \n %s", QelMultiLanguageString("seconds"));
    bonusLabel_ = easel::LabelTTF::create(text, "Brady Bunch Remastered", 50);
    bonusLabel_->setColor({255, 255, 0});
    bonusLabel_->setPosition(grid.point(572, 652));
    bonusLabel_->setVisible(false);
    addChild(bonusLabel_, kBonusZ);
}

QELImage* Bicycle_Playarea::addObstacle(Group group, float x, int lane) {
    const DesignGrid grid = DesignGrid::current();
    std::vector<QELImage*>& pieces = groups_[static_cast<size_t>(group)];
    static constexpr std::array<int, 3> kFirstTags{kFirstHurdleTag, kFirstWatchTag, kFirstArrowTag};
    std::string image;
    switch (group) {
        case Group::Hurdles:
            image = "L10_Hurdle_" + std::to_string(easel::Random::instance().nextInt(1, 4)) + ".png";
            break;
        case Group::Watches:
            image = "L10_Watch.png";
            break;
        case Group::Arrows:
            image = "L10_aRROW.png";
            break;
    }
    QELImage* piece = QELImage::imageAdd(this, image.c_str(), x * grid.sx, laneHeight(lane) * grid.sy);
    if (group == Group::Watches) {
        piece->applyScale(grid.uniform());
    } else {
        piece->applyScaleX(grid.sx);
        piece->applyScaleY(grid.sy);
    }
    reorderChild(piece, kObstacleZ);
    // The size is read before the push, so hurdles get 10000, 10001 and so on.
    piece->applyTag(kFirstTags[static_cast<size_t>(group)] + static_cast<int>(pieces.size()));
    pieces.push_back(piece);
    return piece;
}

void Bicycle_Playarea::startPlay() {
    fun_Start_game();
}

void Bicycle_Playarea::fun_Start_game() {
    // A lane press can start the ride before startPlay does; without this guard the later call
    // would set the schedules again.
    if (started_) return;
    started_ = true;
    schedule(&Bicycle_Playarea::fun_backGround_Move, kScrollInterval);
    schedule(&Bicycle_Playarea::fun_Generate_Pattern, kPatternInterval);
    schedule(&Bicycle_Playarea::fun_Check_InterSect, kCollisionInterval);
    schedule(&Bicycle_Playarea::fun_ProgressFill, kScoreInterval);
    schedule(&MiniGameLayer::TimerMethod, 1.0f);
    spinWheels();
}

void Bicycle_Playarea::fun_backGround_Move(float) {
    scroll(kNormalStep * DesignGrid::current().sx);
}

void Bicycle_Playarea::fun_SpeedAction(float) {
    scroll(kBoostStep * DesignGrid::current().sx);
}

void Bicycle_Playarea::scroll(float distance) {
    // Each step moves everything by `distance` over 0.2 s; steps that overlap (the boost runs beside
    // the normal scroll) add up.
    scrolling_.push_back({distance, distance / kScrollSeconds});
}

void Bicycle_Playarea::update(float dt) {
    // Comes first because the return below ends the frame when nothing scrolls, and a knocked-over
    // hurdle has to go on falling then too.
    dropHurdles(dt);
    float dx = 0;
    for (ScrollStep& step : scrolling_) {
        // Limited to what the step has left, so a long frame cannot overshoot: with 50 points left
        // at 1000 a second, a 0.1 s frame moves 50, not 100. The distance then reaches exactly 0
        // and the step is erased.
        const float move = std::min(step.distance, step.speed * dt);
        step.distance -= move;
        dx += move;
    }
    std::erase_if(scrolling_, [](const ScrollStep& step) { return step.distance <= 0; });
    if (dx <= 0) return;
    for (QELImage* tile : tiles_) tile->applyPositionX(tile->fetchPositionX() - dx);
    for (const std::vector<QELImage*>& group : groups_)
        for (QELImage* piece : group) piece->applyPositionX(piece->fetchPositionX() - dx);
    recycleTiles();
}

void Bicycle_Playarea::dropHurdles(float dt) {
    // Moved here rather than by a move action, which would hold the hurdle's x against the scroll.
    const float speed = kHurdleDrop * DesignGrid::current().sy / kHurdleDropSeconds;
    for (Drop& drop : dropping_) {
        const float move = std::min(drop.distance, speed * dt);
        drop.hurdle->applyPositionY(drop.hurdle->fetchPositionY() - move);
        drop.distance -= move;
    }
    std::erase_if(dropping_, [](const Drop& drop) { return drop.distance <= 0; });
}

void Bicycle_Playarea::recycleTiles() {
    const float limit = kRecycleX * DesignGrid::current().sx;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i]->fetchPositionX() > limit) continue;
        // The tile before the leftmost one in the ring is the rightmost: for i = 0 it is (0 + 4 -
        // 1) % 4 = 3. The size is added first because the index is unsigned.
        const QELImage* before = tiles_[(i + tiles_.size() - 1) % tiles_.size()];
        tiles_[i]->applyPositionX(before->fetchPositionX() + before->getBoundingBox().size.width -
                                  kTileOverlap);
    }
}

// Random draws come in a fixed order: the hurdle's lane, its image in addObstacle, the watch roll,
// then the arrow roll, with a lane, then a place after each roll that succeeds. A draw added or
// moved changes the later ones of a seeded ride.
void Bicycle_Playarea::fun_Generate_Pattern(float) {
    easel::Random& random = easel::Random::instance();
    const float sx = DesignGrid::current().sx;
    auto randomLane = [&random] { return kTopLane - static_cast<int>(random.next() % 3); };
    // The lane is drawn before the place in named steps: as function arguments the order of the two
    // draws would be up to the compiler, and a seeded ride would differ between builds.
    auto addSomewhereAhead = [&](Group group, float hurdleX) {
        const int lane = randomLane();
        // At least 200 past the hurdle and, with nextFloat between 0 and 1, at most 800, which is
        // short of the next hurdle 1400 on.
        const float x = hurdleX + random.nextFloat() * 600 + 200;
        addObstacle(group, x, lane);
    };
    // The newest hurdle has scrolled since it was placed, so its present x is turned back into
    // design units. The gap stays 1400 at any speed: a hurdle now at 1824 puts the next at 3224.
    const float newest = groups_[static_cast<size_t>(Group::Hurdles)].back()->fetchPositionX() / sx;
    const float hurdleX = newest + kHurdleSpacing;
    addObstacle(Group::Hurdles, hurdleX, randomLane());
    if (random.next() % 6 == 2) addSomewhereAhead(Group::Watches, hurdleX);
    const uint32_t arrowRoll = random.next() & 7;
    if (arrowRoll == 2 || arrowRoll == 5) addSomewhereAhead(Group::Arrows, hurdleX);
}

void Bicycle_Playarea::laneUp(easel::Ref*) {
    changeLane(upButton_, +1);
}

void Bicycle_Playarea::laneDown(easel::Ref*) {
    changeLane(downButton_, -1);
}

void Bicycle_Playarea::changeLane(easel::MenuItemImage* button, int step) {
    if (getStage() == Stage::Over || getStage() == Stage::Left) return;
    easel::Audio::instance().playEffect(kPressSound);
    fun_Start_game();
    const int lane = laneAfterPress(lane_, step);
    // A press up in the top lane or down in the bottom one still sounds and still starts the ride,
    // but moves nothing.
    if (lane == lane_) return;
    const DesignGrid grid = DesignGrid::current();
    button->stopAllActions();
    button->setScale(grid.sx, grid.sy);
    button->runAction(easel::Sequence::create(easel::ScaleTo::create(0.1f, grid.sx, grid.sy * 0.9f),
                                              easel::ScaleTo::create(0.1f, grid.uniform())));
    rider_->stopAllActions();
    rider_->applyPositionY(rider_->fetchPositionY() + step * kLaneStep * grid.sy);
    // Needs the rider's new y, and has to run before spinWheels: it stops the wheels' actions, so
    // in the other order they would stand still.
    placeWheels();
    spinWheels();
    lane_ = lane;
}

void Bicycle_Playarea::placeWheels() {
    const float y = rider_->fetchPositionY() - kWheelDrop * DesignGrid::current().sy;
    for (QELImage* wheel : wheels_) {
        wheel->stopAllActions();
        wheel->applyPositionY(y);
    }
}

void Bicycle_Playarea::spinWheels() {
    for (QELImage* wheel : wheels_) {
        // Without the stop each call would add another endless turn: one runs at 90 degrees per
        // 0.1 s, or 900 a second, and two would make 1800.
        wheel->stopAllActions();
        wheel->applyAction(
            easel::RepeatForever::create(easel::RotateBy::create(kWheelTurnSeconds, kWheelTurnDegrees)));
    }
}

// The box test alone would also accept a piece of another lane that the rider's box reaches, so
// the piece has to be in the band of lane_ too. A hurdle already in dropping_ is passed over, or a
// check during its fall would knock it over again. Null means no hit.
QELImage* Bicycle_Playarea::firstHit(Group group) const {
    const easel::Rect rider = rider_->getBoundingBox();
    auto dropping = [this](const QELImage* piece) {
        return std::any_of(dropping_.begin(), dropping_.end(),
                           [piece](const Drop& drop) { return drop.hurdle == piece; });
    };
    for (QELImage* piece : groups_[static_cast<size_t>(group)])
        if (piece->getBoundingBox().intersectsRect(rider) && inLaneBand(lane_, designY(piece)) &&
            !dropping(piece))
            return piece;
    return nullptr;
}

void Bicycle_Playarea::fun_Check_InterSect(float) {
    // Each check takes at most one piece of each group. The hurdle goes first, so an arrow met in
    // the same check starts its boost after knockOver has ended the old one.
    if (QELImage* hurdle = firstHit(Group::Hurdles)) knockOver(hurdle);
    if (QELImage* watch = firstHit(Group::Watches)) collectWatch(watch);
    if (QELImage* arrow = firstHit(Group::Arrows)) collectArrow(arrow);
}

void Bicycle_Playarea::knockOver(QELImage* hurdle) {
    const DesignGrid grid = DesignGrid::current();
    easel::Audio::instance().playEffect("Cycle passing.ogg");
    hurdle->stopAllActions();
    reorderChild(hurdle, kHitZ);
    // It drops out of the lane within one collision check, so it is met only once, and tips over.
    dropping_.push_back({hurdle, kHurdleDrop * grid.sy});
    hurdle->applyAction(easel::RotateTo::create(kHurdleTipSeconds, 180));
    unschedule(&Bicycle_Playarea::fun_SpeedAction);
    unschedule(&Bicycle_Playarea::fun_backGround_Move);
    boosted_ = false;
    // Drops the steps still running, so a boost ends at once and not up to 0.2 s later. As that
    // leaves nothing to scroll, one normal step is pushed right away instead of after 0.19 s.
    scrolling_.clear();
    fun_backGround_Move(0);
    schedule(&Bicycle_Playarea::fun_backGround_Move, kScrollInterval);
}

// The piece stays in its group, only hidden. firstHit does not look at visibility, so it is the
// move away that keeps the piece from being collected again at the next check.
void Bicycle_Playarea::takeAway(QELImage* obstacle) {
    obstacle->stopAllActions();
    obstacle->getParent()->reorderChild(obstacle, kHitZ);
    obstacle->applyHidden(true);
    obstacle->setPosition(Park::kNode);
}

void Bicycle_Playarea::collectWatch(QELImage* watch) {
    const DesignGrid grid = DesignGrid::current();
    easel::Audio::instance().playEffect("time collect.ogg");
    // Read before takeAway moves the watch, since the label starts from this place.
    const easel::Vec2 at = watch->getPosition();
    takeAway(watch);
    addToTimer(kWatchSeconds);
    var_timer = getTimer();
    bonusLabel_->stopAllActions();
    bonusLabel_->runAction(
        easel::Sequence::create(easel::Hide::create(), easel::Place::create(at),
                                easel::ScaleTo::create(0, grid.uniform() * 0.5f), easel::Show::create(),
                                easel::Spawn::create(easel::ScaleTo::create(0.5f, grid.uniform()),
                                                     easel::MoveBy::create(0.5f, {0, 100 * grid.sy})),
                                easel::DelayTime::create(0.1f), easel::Hide::create()));
}

// The normal scroll goes on beside the boost, so an interval brings 200 + 220 = 420 points in
// place of 200.
void Bicycle_Playarea::collectArrow(QELImage* arrow) {
    takeAway(arrow);
    unschedule(&Bicycle_Playarea::fun_SpeedAction);
    boosted_ = true;
    fun_SpeedAction(0);
    schedule(&Bicycle_Playarea::fun_SpeedAction, kScrollInterval);
    // A second arrow starts the five seconds again.
    unschedule(&Bicycle_Playarea::fun_Reset_Speed);
    scheduleOnce(&Bicycle_Playarea::fun_Reset_Speed, kBoostSeconds);
}

// Boost steps already in scrolling_ run out by themselves, so the speed falls within 0.2 s, not at
// once as in knockOver.
void Bicycle_Playarea::fun_Reset_Speed(float) {
    unschedule(&Bicycle_Playarea::fun_SpeedAction);
    boosted_ = false;
    schedule(&Bicycle_Playarea::fun_backGround_Move, kScrollInterval);
}

void Bicycle_Playarea::fun_ProgressFill(float) {
    const std::vector<QELImage*>& hurdles = groups_[static_cast<size_t>(Group::Hurdles)];
    // Counted afresh from the positions each time, knocked-over hurdles included, so a hurdle
    // taken out of the group would lower the score.
    const int passed = static_cast<int>(std::count_if(
        hurdles.begin(), hurdles.end(), [](const QELImage* h) { return h->fetchPositionX() < 0; }));
    Current_Level_Score = passed;
    // Only the difference is passed on: with 7 hurdles passed and a score of 5, it is 2.
    addToScore(passed - getScore());
}

void Bicycle_Playarea::onTouchesBegan(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    pauseIfPauseIconTouched(touchPoint_);
}

void Bicycle_Playarea::beforeLeaving() {
    Current_Level_Score = 0;
}

void Bicycle_Playarea::beforeGameOver() {
    var_timer = kStartSeconds;
}

void Bicycle_Playarea::describePlay(StateJson& state) const {
    const DesignGrid grid = DesignGrid::current();
    auto count = [this](Group group) { return static_cast<int>(obstacles(group).size()); };
    // riderY is in design units: 420, 560 or 700 for lanes 1 to 3.
    state.add("lane", lane_)
        .add("boosted", boosted_)
        .add("started", started_)
        .add("riderY", rider_->fetchPositionY() / grid.sy)
        .add("hurdles", count(Group::Hurdles))
        .add("watches", count(Group::Watches))
        .add("arrows", count(Group::Arrows));
}
