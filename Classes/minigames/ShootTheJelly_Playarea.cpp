/*
 * Runs a shooting game on top of the shared mini-game chrome: init builds the scene, and startPlay
 * sets off the jelly timer and the per-frame check. Touches turn the character and fire balls,
 * while update matches balls with jellies by their bounding boxes, scores the hits and then looks
 * for a jelly at the fail line. Two lists carry the state: jellies_ loses an entry at each hit,
 * while balls_ only grows, so its last entry is the newest shot. That entry and lastBallLanded_
 * decide whether the gun may fire again.
 */
#include "minigames/ShootTheJelly_Playarea.h"

#include <cmath>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/log.h"
#include "easel/particle_system.h"
#include "easel/random.h"
#include "easel/sprite.h"
#include "shell/DesignGrid.h"
#include "shell/GameVocabulary.h"

namespace {

constexpr float kIdleSeconds = 0.3f;
constexpr float kJoltSeconds = 0.2f;
constexpr float kWobbleSeconds = 0.15f;
// Jellies and balls share the lowest of these layers, so a new ball comes out from behind the
// character, while explosions and sparkles are drawn over her.
constexpr int kJellyZ = 1;
constexpr int kCharacterZ = 2;
constexpr int kExplosionZ = 4;
constexpr int kSparkleZ = 10;

/// The character's parts in drawing order, at their rest places on the design grid.
struct PartPlan {
    const char* image;
    easel::Vec2 rest;
    bool bobs;
    float jolt;
};
// The order is also used by index: kGunPart and kBodyPart must follow any change. The table needs
// as many entries as parts_, whose size drives the loop that reads it.
constexpr PartPlan kParts[] = {
    {"shootjelly_left_hand.png", {383.081482f, 270.372314f}, true, 5},
    {"shootjelly_right_hand.png", {453.862396f, 262.375671f}, true, 5},
    {"shootjelly_gun.png", {430, 300}, true, 4},
    {"shootjelly_cloth.png", {404.045593f, 212.450821f}, false, 0},
    {"shootjelly_hair.png", {401.019836f, 189.524689f}, false, 0},
};
constexpr size_t kGunPart = 2;
constexpr size_t kBodyPart = 3;

// Callers pass moves to absolute values, so the loop swings between two fixed ends and cannot
// drift, however long it runs.
easel::Action* forever(easel::FiniteTimeAction* there, easel::FiniteTimeAction* back) {
    return easel::RepeatForever::create(easel::Sequence::create(there, back));
}

}  // namespace

bool ShootTheJelly_Playarea::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    const DesignGrid grid = DesignGrid::current();
    // Must be set before addCharacter, which starts the idle pulse that scales by it.
    fit_ = grid.uniform();
    sendAnalyticsHit(rules().analyticsName);
    easel::Sprite* background = easel::Sprite::create("shootjelly_bg.png");
    background->setPosition(grid.point(384, 512));
    background->setScale(grid.sx, grid.sy);
    addChild(background, 0);
    addCharacter();
    Create_Gameover_PauseScreen();
    ScaleMyView_Init();
    return true;
}

void ShootTheJelly_Playarea::addCharacter() {
    const DesignGrid grid = DesignGrid::current();
    character_ = easel::Layer::create();
    // The layer turns about this low point and not its middle. On a layer 1024 high it lies at
    // about 205, close to the body's rest height of 212.
    character_->setAnchorPoint({0.5f, 0.2f});
    addChild(character_, kCharacterZ);
    for (size_t i = 0; i < parts_.size(); ++i) {
        const PartPlan& plan = kParts[i];
        easel::Sprite* sprite = easel::Sprite::create(plan.image);
        sprite->setScale(grid.sx, grid.sy);
        character_->addChild(sprite, 0);
        parts_[i] = {sprite, grid.point(plan.rest.x, plan.rest.y), plan.bobs, plan.jolt};
        sprite->setPosition(parts_[i].rest);
        startIdle(parts_[i]);
    }
    body_ = parts_[kBodyPart].sprite;
    easel::Sprite* gun = parts_[kGunPart].sprite;
    const easel::Size gunSize = gun->getContentSize();
    // An invisible marker for the barrel's end. As a child of the gun it follows both the bob and
    // the character's turn. Its place is in the gun image's own units: on an image 110 high it
    // sits at 100.
    muzzle_ = easel::Sprite::create("minigames_InterSect.png");
    muzzle_->setPosition(gunSize.width * 0.5f, gunSize.height / 1.1f);
    muzzle_->setVisible(false);
    gun->addChild(muzzle_, 0);
    aimMarker_ = easel::Sprite::create("minigames_InterSect.png");
    // Far above the play area, so a ball heading for it crosses the jellies' space and flies on.
    // Being a child of the character, the marker swings round with the aim.
    aimMarker_->setPosition(grid.point(384, 1500));
    aimMarker_->setVisible(false);
    character_->addChild(aimMarker_, 0);
}

void ShootTheJelly_Playarea::startIdle(const Part& part) {
    const float sy = DesignGrid::current().sy;
    if (part.bobs) {
        // The ends are 3 design units above and below the rest place, so after the first leg each
        // move covers 6.
        part.sprite->runAction(
            forever(easel::MoveTo::create(kIdleSeconds, part.rest + easel::Vec2(0, 3 * sy)),
                    easel::MoveTo::create(kIdleSeconds, part.rest - easel::Vec2(0, 3 * sy))));
    } else {
        part.sprite->runAction(forever(easel::ScaleTo::create(kIdleSeconds, fit_ * 1.05f),
                                       easel::ScaleTo::create(kIdleSeconds, fit_)));
    }
}

// init starts neither of these, so until this call no jelly drops and no hit or loss is checked.
void ShootTheJelly_Playarea::startPlay() {
    schedule(&ShootTheJelly_Playarea::Create_Jelly, kJellySeconds);
    scheduleUpdate();
}

void ShootTheJelly_Playarea::Create_Jelly(float) {
    const DesignGrid grid = DesignGrid::current();
    easel::Random& random = easel::Random::instance();
    // The remainder plus one picks an image from 1 to 11; a draw of 25 gives 4.
    const std::string image = "jellie_" + std::to_string(random.next() % 11 + 1) + ".png";
    // Design x from 100 to 700, both included.
    const float x = grid.sx * static_cast<float>(random.next() % 601 + 100);
    easel::Sprite* jelly = easel::Sprite::create(image);
    jelly->setScale(grid.sx, grid.sy);
    jelly->setTag(nextJellyTag_++);
    jelly->setPosition(x, kJellyStartY * grid.sy);
    addChild(jelly, kJellyZ);
    // The wobble changes scale and the fall changes position, so the two actions can run on the
    // same sprite together.
    jelly->runAction(forever(easel::ScaleTo::create(kWobbleSeconds, grid.sx, grid.sy * 0.9f),
                             easel::ScaleTo::create(kWobbleSeconds, grid.sx, grid.sy)));
    const float seconds = static_cast<float>(random.next() % 6 + 7);
    // The fall aims below the fail line, so a missed jelly is sure to cross it. At 8 s it covers
    // 800 design units at 100 a second and reaches the line, 550 down, after 5.5 s.
    jelly->runAction(easel::MoveTo::create(seconds, {x, 100 * grid.sy}));
    jellies_.push_back(jelly);
}

bool ShootTheJelly_Playarea::isAimable(easel::Vec2 point) const {
    return point.y >= kLowestTouchY * DesignGrid::current().sy;
}

void ShootTheJelly_Playarea::aimAt(easel::Vec2 point) {
    const easel::Vec2 body = body_->getPosition();
    // With x passed first, the angle is measured clockwise from straight up: a point right above
    // the body gives 0, one equally far right and up gives 45. The body's position is relative to
    // the character and does not change as she turns, so earlier aiming does not disturb the
    // result.
    character_->setRotation(std::atan2(point.x - body.x, point.y - body.y) * Angle::kRadiansToDegrees);
}

void ShootTheJelly_Playarea::characterAction() {
    const float sy = DesignGrid::current().sy;
    for (const Part& part : parts_) {
        if (part.bobs) {
            // Taken from where the part is now, not from its rest place, as the idle bob is still
            // running. onTouchesEnded puts the part back.
            const easel::Vec2 at = part.sprite->getPosition();
            const easel::Vec2 jolt{0, part.jolt * sy};
            part.sprite->runAction(forever(easel::MoveTo::create(kJoltSeconds, at + jolt),
                                           easel::MoveTo::create(kJoltSeconds, at - jolt)));
        } else {
            part.sprite->runAction(forever(easel::ScaleTo::create(kJoltSeconds, fit_ * 1.1f),
                                           easel::ScaleTo::create(kJoltSeconds, fit_)));
        }
    }
}

bool ShootTheJelly_Playarea::isGunHeld() const {
    // Just the newest ball can hold the gun. Before the first shot, or once that ball has ended
    // its flight, there is nothing to wait for.
    if (balls_.empty() || lastBallLanded_) return false;
    const easel::Vec2 at = balls_.back()->getPosition();
    // A ball that has left the play area (or ended its flight) never climbs to the reload height, so
    // it must not hold the gun for the rest of the game.
    const easel::Rect playArea{{0, 0}, getContentSize()};
    // At sy 1, a ball at height 400 holds the gun and one at 612 frees it. Climbing straight from
    // 300 to 1500 in 2 s, a ball gets there in about half a second.
    return playArea.containsPoint(at) && at.y < kReloadY * DesignGrid::current().sy;
}

void ShootTheJelly_Playarea::Shoot() {
    const DesignGrid grid = DesignGrid::current();
    if (isGunHeld()) return;
    easel::Audio::instance().playEffect("gun shot.ogg");
    // Both markers use the same image, so one size gives the centre of either.
    const easel::Size marker = muzzle_->getContentSize();
    const easel::Vec2 centre{marker.width / 2, marker.height / 2};
    // Both ends in this layer's space, through the turned character.
    const easel::Vec2 from = convertToNodeSpace(muzzle_->convertToWorldSpace(centre));
    // Worked out once per shot: turning the character afterwards does not bend a ball already in
    // flight.
    const easel::Vec2 to = convertToNodeSpace(aimMarker_->convertToWorldSpace(centre));
    easel::Sprite* ball = easel::Sprite::create("Phase2_ball.png");
    ball->setScale(grid.sx, grid.sy);
    ball->setPosition(from);
    // balls_ never shrinks, so its size before the push gives each ball a new tag: 1, 2, 3 and so
    // on.
    ball->setTag(kFirstBallTag + static_cast<int>(balls_.size()));
    addChild(ball, kJellyZ);
    // A sparkle that cannot be loaded is left out and the shot goes on.
    if (easel::ParticleSystem* sparkle = easel::ParticleSystem::create("Ice_particle1.plist")) {
        sparkle->setPosition(from);
        sparkle->setScale(grid.sx, grid.sy);
        sparkle->setAutoRemoveOnFinish(true);
        addChild(sparkle, kSparkleZ);
    }
    ball->runAction(easel::Sequence::create(easel::MoveTo::create(kBallFlightSeconds, to),
                                            easel::CallFunc::create([this, ball] {
                                                // An older ball may end its flight after a newer one
                                                // was fired. If ball 1 lands while ball 2 is
                                                // climbing, the flag must stay false, or the gun
                                                // would be freed too early.
                                                if (balls_.back() == ball) lastBallLanded_ = true;
                                            })));
    balls_.push_back(ball);
    lastBallLanded_ = false;
}

void ShootTheJelly_Playarea::update(float) {
    const DesignGrid grid = DesignGrid::current();
    // The index moves on only when nothing was hit: destroy erases entry j, and the next jelly
    // slides into its place.
    for (size_t j = 0; j < jellies_.size();) {
        const easel::Sprite* jelly = jellies_[j];
        // The list's size stands for no hit, and the inner loop stops at the first ball that
        // overlaps, the oldest one.
        size_t hit = balls_.size();
        if (jelly->getPositionY() < kJellyStartY * grid.sy) {
            const easel::Rect box = jelly->getBoundingBox();
            for (size_t b = 0; b < balls_.size() && hit == balls_.size(); ++b)
                if (balls_[b]->isVisible() && box.intersectsRect(balls_[b]->getBoundingBox())) hit = b;
        }
        if (hit < balls_.size())
            destroy(j, hit);
        else
            ++j;
    }
    // Runs after the hits, so a jelly struck in the same frame in which it reaches the line is
    // saved and does not end the game.
    for (const easel::Sprite* jelly : jellies_) {
        if (jelly->getPositionY() > kFailLineY * grid.sy) continue;
        // Both schedules must stop first. The jellies are hidden but stay in the list below the
        // line, so another update would end the game again.
        unscheduleAllCallbacks();
        unscheduleUpdate();
        hideJellies();
        Open_Game_Complete();
        return;
    }
}

void ShootTheJelly_Playarea::destroy(size_t jelly, size_t ball) {
    easel::Audio::instance().playEffect(easel::Random::instance().next() % 2 ? "Monster  kill (2).ogg"
                                                                             : "Monster  kill (1).ogg");
    // The position is read before the jelly is retired, so the explosion appears where it was hit.
    addExplosion(jellies_[jelly]->getPosition(), kExplosionZ);
    retirePiece(jellies_[jelly]);
    retirePiece(balls_[ball]);
    // From here on, the jelly index names a different entry or none. The ball stays in balls_, so
    // ball indices keep their meaning.
    jellies_.erase(jellies_.begin() + static_cast<std::ptrdiff_t>(jelly));
    addToScore(kPointsPerJelly);
}

void ShootTheJelly_Playarea::hideJellies() {
    // The list itself is kept, so hiding twice does no harm and describePlay still reports these
    // jellies.
    for (easel::Sprite* jelly : jellies_) jelly->setVisible(false);
}

void ShootTheJelly_Playarea::beforeGameOver() {
    hideJellies();
}

void ShootTheJelly_Playarea::onTouchesBegan(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    if (!isPlaying() || !isAimable(touchPoint_)) return;
    aimAt(touchPoint_);
    characterAction();
    // Comes after aimAt because Shoot reads the markers through the turned character. At sy 1, a
    // touch at 300 does nothing, one at 500 turns and fires, and one at 870 or above just turns.
    if (touchPoint_.y < kHighestShotY * DesignGrid::current().sy) Shoot();
}

void ShootTheJelly_Playarea::onTouchesMoved(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    if (!isPlaying() || !isAimable(touchPoint_)) return;
    // Dragging turns the character but does not fire or add another jolt.
    aimAt(touchPoint_);
    easel::log("Rotation %f", static_cast<double>(character_->getRotation()));
}

void ShootTheJelly_Playarea::onTouchesEnded(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    easel::log("X==%f ,%f", static_cast<double>(touchPoint_.x), static_cast<double>(touchPoint_.y));
    if (!isPlaying()) return;
    pauseIfPauseIconTouched(touchPoint_);
    // The jolt ends with the touch; under the pause panel the idle motion waits for the resume.
    for (const Part& part : parts_) {
        // Drops the idle motion together with any jolts piled on it. Stopping leaves a part
        // wherever it was, so its rest place is restored before the idle starts anew.
        part.sprite->stopAllActions();
        part.sprite->setPosition(part.rest);
        startIdle(part);
    }
}

void ShootTheJelly_Playarea::describePlay(StateJson& state) const {
    std::string jellies = "[";
    for (const easel::Sprite* jelly : jellies_) {
        char point[48];
        // Anything beyond the opening bracket means a point was already written, so a comma is
        // due. Two jellies give [[100.0,640.5],[250.0,900.0]], none gives [].
        std::snprintf(point, sizeof point, "%s[%.1f,%.1f]", jellies.size() > 1 ? "," : "",
                      jelly->getPositionX(), jelly->getPositionY());
        jellies += point;
    }
    // The ball count covers all shots fired, including those that have hit or ended their flight.
    state.addRaw("jellies", jellies + "]")
        .add("balls", static_cast<int>(balls_.size()))
        .add("rotation", character_->getRotation());
}
