/*
 * Runs a shooting round built on pairs: each balloon and each arrow is a visible sprite plus a
 * hidden one that moves with it and is used for the hit test. A touch turns bowLayer_ through
 * aimAt, then shoot reads the turned markers to find where the arrow starts and ends.
 * Create_Baloon fills balloons_ on a timer and shoot fills shots_; update compares the two lists
 * and pop removes one entry from each. The bow must be aimed before shoot is called, because the
 * flight path is fixed at that moment.
 */
#include "minigames/Bubblel_Shooter.h"

#include <cmath>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/director.h"
#include "easel/random.h"
#include "easel/sprite.h"
#include "shell/DesignGrid.h"
#include "shell/GameVocabulary.h"
#include "shell/SpritePlacement.h"

namespace {

/// The bow's pictures point this far clockwise of straight up when the bow layer is not turned.
constexpr float kBowRestAngle = 65;
constexpr float kPulseSeconds = 0.15f;
// From back to front: balloons, flying arrows, the bow, explosions. An arrow therefore leaves from
// under the bow and passes over the balloons.
constexpr int kBalloonZ = 1;
constexpr int kBowZ = 3;
constexpr int kExplosionZ = 4;
constexpr int kArrowZ = 2;

/// The pulse of a balloon and of its hit box: to 0.9 of the fit scale and back, for ever. After the
/// first beat both are the same uniform size, the hit box about as big as the balloon's round part.
easel::Action* pulse() {
    const float fit = DesignGrid::current().uniform();
    return easel::RepeatForever::create(easel::Sequence::create(
        easel::ScaleTo::create(kPulseSeconds, fit * 0.9f), easel::ScaleTo::create(kPulseSeconds, fit)));
}

}  // namespace

bool Bubblel_Shooter::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    sendAnalyticsHit(rules().analyticsName);
    setTouchEnabled(true);
    const DesignGrid grid = DesignGrid::current();
    SpritePlacement::add(this, "Baloon_bg.png", grid.point(384, 512), {grid.sx, grid.sy});
    addBow();
    Create_Gameover_PauseScreen();
    ScaleMyView_Init();
    return true;
}

// The bow, its string, the resting arrow and the aim marker are children of bowLayer_, so one
// rotation turns them together and keeps the markers in line with the picture.
void Bubblel_Shooter::addBow() {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 full{grid.sx, grid.sy};
    bowLayer_ = easel::Layer::create();
    // The point the layer turns about; moving it shifts the start and the end of every shot.
    bowLayer_->setAnchorPoint({0.18f, 0.22f});
    addChild(bowLayer_, kBowZ);
    bow_ = SpritePlacement::add(bowLayer_, "Baloon_bow-1.png", grid.point(128, 217), full);
    SpritePlacement::add(bowLayer_, "Baloong_rop.png", grid.point(122, 216), full);
    restingArrow_ = SpritePlacement::add(bowLayer_, "Arroow.png", grid.point(134, 221), full);
    const easel::Size arrow = restingArrow_->getContentSize();
    // A child at the middle of the resting arrow, so it gives the arrow's centre at whatever angle
    // the bow has.
    startMarker_ = SpritePlacement::add(restingArrow_, "minigames_InterSect.png",
                                        {arrow.width / 2, arrow.height / 2}, {1, 1});
    startMarker_->setVisible(false);
    // The far end of every shot. With grid ratios of 1 it sits at (1200, 830), about 1228 points
    // from the resting arrow, which a 2 s flight covers at about 614 points a second. Moving it
    // changes both the direction and the speed of arrows.
    aimMarker_ = SpritePlacement::add(bowLayer_, "minigames_InterSect.png",
                                      {600 * grid.sx + 600, 380 * grid.sy + 450}, {1, 1});
    aimMarker_->setVisible(false);
}

void Bubblel_Shooter::startPlay() {
    // The first balloon is released directly; the timer brings the later ones.
    Create_Baloon();
    schedule(&Bubblel_Shooter::Create_Baloon, kReleaseSeconds);
    scheduleUpdate();
}

void Bubblel_Shooter::Create_Baloon(float) {
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 full{grid.sx, grid.sy};
    easel::Random& random = easel::Random::instance();
    // The random draws come in a fixed order: picture, x, duration. Swapping them would change the
    // balloons a given seed produces. The x drawn runs from 250 to 700 design units.
    const std::string image = "balloon" + std::to_string(random.next() % 3 + 1) + ".png";
    const float x = grid.sx * static_cast<float>(random.next() % 451 + 250);
    const float y = -100 * grid.sy;
    const float seconds = static_cast<float>(random.next() % 6 + 7);
    // The climb is 1300 design units, from -100 to 1200, so a 7 s balloon rises at about 186 units
    // a second and a 12 s one at about 108.
    const float top = 1200 * grid.sy;

    easel::Sprite* picture = SpritePlacement::add(this, image.c_str(), {x, y}, full, kBalloonZ);
    // Uses the tag its hit box is about to get, so this must come before the increment below: the
    // first pair is 12000 for the picture and 10000 for the box.
    picture->setTag(nextHitBoxTag_ + kBalloonTagOffset);
    picture->runAction(pulse());
    picture->runAction(easel::MoveTo::create(seconds, {x, top}));

    // The hit box rides on the round part of the balloon, up and to the left of the picture's centre,
    // and keeps that offset all the way up: were it to close in on the picture's centre as it rises,
    // a balloon high on the screen could not be popped where it is seen.
    const easel::Vec2 offset{-40 * grid.sx, 40 * grid.sy};
    const easel::Vec2 boxScale{grid.sx * 0.75f, grid.sy * 0.75f};
    easel::Sprite* hitBox = SpritePlacement::add(this, "minigames_InterSect57.png",
                                                 easel::Vec2(x, y) + offset, boxScale, kBalloonZ);
    hitBox->setVisible(false);
    hitBox->setTag(nextHitBoxTag_++);
    hitBox->runAction(pulse());
    hitBox->runAction(easel::MoveTo::create(seconds, easel::Vec2(x, top) + offset));
    balloons_.push_back({picture, hitBox});
}

// With x passed first, atan2 gives the angle clockwise from straight up. A point directly above
// the bow gives 0 - 65 = -65 degrees, and one directly to its right gives 90 - 65 = 25. bow_'s
// position is relative to bowLayer_, so it stays the same while the layer turns and the aim does
// not drift.
void Bubblel_Shooter::aimAt(easel::Vec2 point) {
    const easel::Vec2 bow = bow_->getPosition();
    bowLayer_->setRotation(std::atan2(point.x - bow.x, point.y - bow.y) * Angle::kRadiansToDegrees -
                           kBowRestAngle);
}

void Bubblel_Shooter::shoot() {
    if (!shootAllowed_) return;
    shootAllowed_ = false;
    easel::Audio::instance().playEffect("Bow release.ogg");
    const DesignGrid grid = DesignGrid::current();
    const easel::Vec2 full{grid.sx, grid.sy};
    // Both ends in this layer's space, whatever the screen fit does to it.
    const easel::Vec2 from = convertToNodeSpace(startMarker_->convertToWorldSpace(
        {startMarker_->getContentSize().width / 2, startMarker_->getContentSize().height / 2}));
    // Read once, with the bow as it is turned now; turning it later does not bend an arrow already
    // in flight.
    const easel::Vec2 to = convertToNodeSpace(aimMarker_->convertToWorldSpace(
        {aimMarker_->getContentSize().width / 2, aimMarker_->getContentSize().height / 2}));

    // The marker is never rotated, so its bounding box has the same size for every aim, while the
    // box around a tilted arrow would grow and shrink with the angle.
    easel::Sprite* marker = SpritePlacement::add(this, "minigames_InterSect.png", from, full, kArrowZ);
    marker->setVisible(false);
    marker->setTag(nextShotTag_);
    marker->runAction(easel::MoveTo::create(kArrowFlightSeconds, to));
    easel::Sprite* arrow = SpritePlacement::add(this, "Arroow.png", from, full, kArrowZ);
    // The first shot tags its marker 1 and its arrow 5000. Both must be set before nextShotTag_
    // moves on.
    arrow->setTag(nextShotTag_ + kArrowTagOffset);
    arrow->setRotation(bowLayer_->getRotation());
    arrow->runAction(easel::MoveTo::create(kArrowFlightSeconds, to));
    ++nextShotTag_;
    shots_.push_back({marker, arrow});

    restingArrow_->setVisible(false);
    scheduleOnce(&Bubblel_Shooter::isShootMethod, kReloadSeconds);
}

void Bubblel_Shooter::isShootMethod(float) {
    shootAllowed_ = true;
    restingArrow_->setVisible(true);
}

// Goes through the balloons by index because entries are erased on the way: after an erase the
// next balloon has moved into slot b, so b advances only when nothing was removed.
void Bubblel_Shooter::update(float) {
    const float top = easel::Director::instance().getWinSize().height;
    for (size_t b = 0; b < balloons_.size();) {
        const easel::Sprite* hitBox = balloons_[b].hitBox;
        if (hitBox->getPositionY() >= top) {
            // Risen out of reach: it flies on, but no arrow can pop it any more.
            balloons_.erase(balloons_.begin() + static_cast<std::ptrdiff_t>(b));
            continue;
        }
        const easel::Rect box = hitBox->getBoundingBox();
        // shots_.size() stands for no hit. The inner loop stops at the first overlap, so when two
        // arrows touch a balloon the one shot earlier is used up and the other flies on.
        size_t hit = shots_.size();
        for (size_t s = 0; s < shots_.size() && hit == shots_.size(); ++s)
            if (box.intersectsRect(shots_[s].marker->getBoundingBox())) hit = s;
        if (hit < shots_.size())
            pop(b, hit);
        else
            ++b;
    }
}

// Both indices must be valid on entry. The sprites are read from the lists and retired first, as
// the erases below shift later entries and make these indices stale.
void Bubblel_Shooter::pop(size_t balloon, size_t shot) {
    easel::Audio::instance().playEffect("balloon pop.ogg");
    addExplosion(balloons_[balloon].hitBox->getPosition(), kExplosionZ);
    for (easel::Node* piece :
         {static_cast<easel::Node*>(balloons_[balloon].hitBox),
          static_cast<easel::Node*>(balloons_[balloon].picture),
          static_cast<easel::Node*>(shots_[shot].marker), static_cast<easel::Node*>(shots_[shot].arrow)})
        retirePiece(piece);
    balloons_.erase(balloons_.begin() + static_cast<std::ptrdiff_t>(balloon));
    shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(shot));
    addToScore(1);
}

void Bubblel_Shooter::onTouchesBegan(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    if (!isPlaying()) return;
    // Aiming comes before the pause test, so a touch on the pause icon still turns the bow but
    // shoots nothing.
    aimAt(touchPoint_);
    if (pauseIfPauseIconTouched(touchPoint_)) return;
    shoot();
}

// Dragging only aims; each arrow needs a new touch.
void Bubblel_Shooter::onTouchesMoved(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    if (isPlaying()) aimAt(touchPoint_);
}

void Bubblel_Shooter::describePlay(StateJson& state) const {
    std::string balloons = "[";
    for (const Balloon& balloon : balloons_) {
        const easel::Vec2 at = balloon.picture->getPosition();
        char point[48];
        // The text starts as "[", so a length above 1 means an entry is already there and a comma
        // is due, as in [[310.0,-100.0],[420.0,55.5]].
        std::snprintf(point, sizeof point, "%s[%.1f,%.1f]", balloons.size() > 1 ? "," : "", at.x, at.y);
        balloons += point;
    }
    state.addRaw("balloons", balloons + "]")
        .add("shootAllowed", shootAllowed_)
        .add("bowRotation", bowLayer_->getRotation())
        .add("shots", nextShotTag_ - kFirstShotTag);
}
