/*
 * Runs a round of swiping and sliding in which BooSlideBoard works out cells and targets and this
 * layer moves the sprites. A finger going down arms ready_, a long enough drag makes swipe ask the
 * board for a target, and slideTo animates the character there. Independently, update tests the
 * character against the star; a pickup hides the star until Reset_Intersect calls Generate_Star,
 * which Schedule_Star also does on a timer. In init, board_ must exist before the character and
 * the stops, which take their positions from it.
 */
#include "minigames/Boo_Slide.h"

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/label_ttf.h"
#include "easel/random.h"
#include "easel/sprite.h"
#include "shell/DesignGrid.h"
#include "shell/GameVocabulary.h"
#include "shell/demoClass.h"

namespace {

constexpr int kBoardZ = 1;
constexpr int kPieceZ = 2;
constexpr int kPickupLabelZ = 30;
// Design units from the star's position: the box starts 25 before it on each axis and is 35 long,
// so it ends 10 past it.
constexpr float kStarHitOffset = 25;
constexpr float kStarHitSize = 35;
constexpr float kPulseSeconds = 0.1f;
constexpr float kIntersectPause = 0.15f;

// `type` must lie in 1 to 5, because it is turned straight into an index: 1 reads entry 0 and 5
// reads entry 4, the drum.
const char* stopImage(int type) {
    static constexpr const char* kImages[] = {"Boo_Stop_1.png", "Boo_Stop_2.png", "Boo_Stop_3.png",
                                              "Boo_Stop_4.png", "Boo_Stop_Drum.png"};
    return kImages[type - 1];
}

}  // namespace

bool Boo_Slide::init() {
    if (!Layer::init()) return false;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    sendAnalyticsHit(rules().analyticsName);
    setTouchEnabled(true);
    const DesignGrid grid = DesignGrid::current();
    board_.emplace(easel::Random::instance().nextInt(0, BooSlideBoard::kLayoutCount - 1), grid.sx, grid.sy);
    addBoard();
    character_ = easel::Sprite::create("collecting chart copy.png");
    character_->setPosition(board_->cellCentre(BooSlideBoard::kCharacterStart));
    character_->setScale(grid.sx, grid.sy);
    // One level above the stops, so the character stays in view when it slides into a corner
    // piece.
    addChild(character_, kPieceZ + 1);
    target_ = character_->getPosition();
    addStops();
    addStar();
    Create_Gameover_PauseScreen();
    setScale(rules().layerScale);
    ScaleMyView_Init();
    return true;
}

void Boo_Slide::addBoard() {
    const DesignGrid grid = DesignGrid::current();
    easel::Sprite* background = easel::Sprite::create("Boo_BG_slide.png");
    background->setPosition(grid.point(384, 512));
    background->setScale(grid.sx * 1.2f, grid.sy * 1.2f);
    addChild(background, 0);
    easel::Sprite* box = easel::Sprite::create("Boo_BG_slide_box.png");
    box->setPosition(grid.point(384, 512 + 40));
    box->setScale(grid.sx, grid.sy * 0.97f);
    addChild(box, kBoardZ);
}

void Boo_Slide::addStops() {
    const float scale = DesignGrid::current().uniform() * 0.9f;
    for (const BooStop& stop : board_->stops()) {
        easel::Sprite* piece = easel::Sprite::create(stopImage(stop.type));
        piece->setPosition(board_->cellCentre(stop.cell));
        piece->setScale(scale);
        addChild(piece, kPieceZ);
    }
}

void Boo_Slide::addStar() {
    const float fit = DesignGrid::current().uniform();
    star_ = easel::Sprite::create("Boo_Star_1.png");
    star_->setScale(fit);
    // Waits here until startPlay calls Generate_Star, which gives it its first cell.
    star_->setPosition(Park::kNode);
    addChild(star_, kPieceZ);
    // After the first beat the scale swings between 0.8 and 0.9 of the fit. The pickup box in
    // update is built from the position alone, so the pulse does not change it.
    star_->runAction(easel::RepeatForever::create(
        easel::Sequence::create(easel::ScaleTo::create(kPulseSeconds, fit * 0.8f),
                                easel::ScaleTo::create(kPulseSeconds, fit * 0.9f))));
}

void Boo_Slide::startPlay() {
    scheduleUpdate();
    // Called directly so that the star is on the board at once; the timer alone would leave it
    // parked for 11 ticks.
    Generate_Star();
    schedule(&Boo_Slide::Schedule_Star, 1.0f);
}

void Boo_Slide::Generate_Star() {
    starCounter_ = 0;
    starIndex_ = board_->pickStarCell(character_->getPosition(), easel::Random::instance());
    star_->setPosition(board_->cellCentre(BooSlideBoard::kStarCells[static_cast<size_t>(starIndex_)]));
    star_->setVisible(true);
}

// The count rises before the test, so ticks 1 to 10 leave the star alone and the 11th moves it.
// Generate_Star zeroes the count, so a pickup also restarts the wait.
void Boo_Slide::Schedule_Star(float) {
    if (++starCounter_ > kStarStandSeconds) Generate_Star();
}

// The slide is the only action this class runs on the character, so any running action means a
// slide. Another action on it, such as a pulse, would block swipes.
bool Boo_Slide::isSliding() const {
    return character_->getNumberOfRunningActions() > 0;
}

void Boo_Slide::onTouchesBegan(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    touchBegin_ = touchPoint_;
    // A finger that goes down during a slide stays unarmed even after the slide ends; the player
    // has to touch again.
    ready_ = !isSliding();
}

void Boo_Slide::onTouchesMoved(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    swipe(touchPoint_);
}

void Boo_Slide::onTouchesEnded(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    ready_ = false;
    pauseIfPauseIconTouched(touchPoint_);
}

void Boo_Slide::swipe(easel::Vec2 point) {
    if (!ready_ || !isPlaying() || point.distance(touchBegin_) <= BooSlideBoard::kSwipeThreshold) return;
    // Cleared before the direction is known, so one touch gives one attempt, even if the direction
    // is unclear or the board returns no target.
    ready_ = false;
    const std::optional<SlideDirection> direction = BooSlideBoard::swipeDirection(point - touchBegin_);
    if (!direction) return;
    if (const std::optional<easel::Vec2> target = board_->slideTarget(character_->getPosition(), *direction))
        slideTo(*target);
}

void Boo_Slide::slideTo(easel::Vec2 target) {
    easel::Audio::instance().playEffect("sliding.ogg");
    character_->stopAllActions();
    target_ = target;
    character_->runAction(easel::Sequence::create(easel::MoveTo::create(kSlideSeconds, target),
                                                  easel::CallFunc::create([this] { Reset_Boo_Postion(); })));
}

// Removes any rounding left by the move, so the next slideTarget starts from the exact target
// position.
void Boo_Slide::Reset_Boo_Postion() {
    character_->setPosition(target_);
}

void Boo_Slide::update(float) {
    // Visibility alone is not enough: Schedule_Star can show the star again during the pause after
    // a pickup, and starTouchable_ keeps it from scoring then.
    if (!starTouchable_ || !star_->isVisible()) return;
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 star = star_->getPosition();
    // With grid ratios of 1 and the star at (300, 400), the box runs from (275, 375) to (310,
    // 410).
    const easel::Rect hitBox(star.x - kStarHitOffset * grid.sx, star.y - kStarHitOffset * grid.sy,
                             kStarHitSize * grid.sx, kStarHitSize * grid.sy);
    if (character_->getBoundingBox().intersectsRect(hitBox)) collectStar();
}

void Boo_Slide::collectStar() {
    const DesignGrid grid = DesignGrid::current();
    addToScore(1);
    easel::LabelTTF* label = easel::LabelTTF::create("+1", "Verdana", 100);
    label->setColor({255, 0, 0});
    label->setScale(grid.sx, grid.sy);
    label->setPosition(star_->getPosition());
    addChild(label, kPickupLabelZ);
    label->runAction(easel::Sequence::create(
        easel::Spawn::create(easel::MoveBy::create(1.0f, {0, 150 * grid.sy}), easel::FadeOut::create(1.0f)),
        easel::RemoveSelf::create()));
    // Both changes take effect before the next update, so an overlap lasting several frames scores
    // once.
    star_->setVisible(false);
    starTouchable_ = false;
    scheduleOnce(&Boo_Slide::Reset_Intersect, kIntersectPause);
}

void Boo_Slide::Reset_Intersect(float) {
    starTouchable_ = true;
    Generate_Star();
}

void Boo_Slide::describePlay(StateJson& state) const {
    const BooCell at = board_->cellAt(character_->getPosition());
    std::string star = "null";
    // starIndex_ is -1 until the first Generate_Star, and must not reach the array lookup below.
    if (star_->isVisible() && starIndex_ >= 0) {
        const BooCell cell = BooSlideBoard::kStarCells[static_cast<size_t>(starIndex_)];
        star = "[" + std::to_string(cell.row) + "," + std::to_string(cell.column) + "]";
    }
    state.add("layout", board_->layoutIndex() + 1)
        .addRaw("characterCell", "[" + std::to_string(at.row) + "," + std::to_string(at.column) + "]")
        .addRaw("starCell", star)
        .add("sliding", isSliding())
        .add("starCounter", starCounter_);
}
