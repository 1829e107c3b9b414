// Interval actions that tween one property of the target: position, scale, rotation, opacity, colour.
#include <algorithm>
#include <cmath>

#include "easel/actions.h"
#include "easel/log.h"
#include "easel/node.h"

namespace easel {

namespace {

/// Blends from `from` to `to`; exact at both ends, so a finished tween lands precisely on its end.
float lerp(float from, float to, float progress) {
    // Progress outside 0..1 extrapolates: from 0 to 10 at 1.1 gives 11, which is how an
    // overshooting ease passes the end.
    return from * (1 - progress) + to * progress;
}

Vec2 lerp(const Vec2& from, const Vec2& to, float progress) {
    return {lerp(from.x, to.x, progress), lerp(from.y, to.y, progress)};
}

/// Rounds a colour or opacity component into 0..255 (overshooting eases may leave the range).
uint8_t toByte(float value) {
    // Clamping comes before the cast, which would otherwise wrap: 270 becomes 255 and not 14.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// Move --------------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read when the action starts, not when it is created, so a repeated move continues from where
    // the last pass left the target.
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void MoveBy::update(float progress) {
    // Sets a position worked out from the start, so other moves of the target made while this runs
    // are overwritten.
    target_->setPosition(lerp(start_, end_, progress));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    destination_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, destination_);
}

MoveBy* MoveTo::reverse() const {
    // The action knows only its destination, not where a run will begin. The null result also
    // makes an enclosing sequence, spawn or repeat irreversible.
    log("MoveTo: has no reverse");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    // The base class fills start_ but derives end_ from delta_, so end_ is replaced afterwards and
    // delta_ brought into line with it.
    MoveBy::startWithTarget(target);
    end_ = destination_;
    delta_ = end_ - start_;
}

// Scale -------------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The two axes are kept apart, so a target scaled unevenly blends each from its own start.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    target_->setScaleX(lerp(startX_, endX_, progress));
    target_->setScaleY(lerp(startY_, endY_, progress));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    // The reverse divides by the factors, and a scale of 0 cannot be multiplied back.
    if (factorX_ == 0 || factorY_ == 0) {
        log("ScaleBy: a scale by 0 has no reverse");
        return nullptr;
    }
    // Factors 2 and 0.5 are undone by 0.5 and 2.
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must run first, since it reads the start scale. The factors then multiply that: a start of
    // 1.5 with factor 2 ends at 3.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// Rotate ------------------------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    degrees_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, degrees_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -degrees_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The angle is not wrapped, so 720 degrees makes two full turns.
    end_ = start_ + degrees_;
}

void RotateBy::update(float progress) {
    target_->setRotation(lerp(start_, end_, progress));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    destination_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, destination_);
}

RotateBy* RotateTo::reverse() const {
    // Fails for the same reason as MoveTo: the start angle is not known here.
    log("RotateTo: has no reverse");
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // The turn in (-180, 180]; start from the angle equivalent to the current one that lies that turn
    // before the destination, so the rotation ends on the destination itself and not 360° off it.
    float turn = std::remainder(destination_ - start_, 360.0f);
    // For an exact half turn std::remainder can return either sign: 180 gives 180 but 540 gives
    // -180. Half turns are made positive so they go the same way round.
    if (turn == -180) turn = 180;
    degrees_ = turn;
    end_ = destination_;
    // From 350 to 10 the difference of -340 becomes a turn of 20, so the run goes from -10 to 10
    // instead of back through 340 degrees.
    start_ = destination_ - turn;
}

// Fade --------------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    // An ease may carry the blended value outside 0..255, so it is clamped here and not in the
    // blend.
    target_->setOpacity(toByte(lerp(start_, end_, progress)));
}

FadeIn* FadeIn::create(float duration) {
    // The end opacity is fixed here, so clone() needs to pass on only the duration.
    return createAutoreleased<FadeIn>(duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeTo* FadeIn::reverse() const {
    // Fades to 0, not back to the opacity the target had before the fade in.
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

// Tint --------------------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    destination_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(duration_, destination_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B& now = target->getColor();
    // Kept as floats so that blending does not round at every step and TintBy can place an end
    // outside 0..255.
    start_ = {float(now.r), float(now.g), float(now.b)};
    end_ = {float(destination_.r), float(destination_.g), float(destination_.b)};
}

void TintTo::update(float progress) {
    target_->setColor({toByte(lerp(start_.r, end_.r, progress)), toByte(lerp(start_.g, end_.g, progress)),
                       toByte(lerp(start_.b, end_.b, progress))});
}

TintBy* TintBy::create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    return createAutoreleased<TintBy>(duration, deltaR, deltaG, deltaB);
}

bool TintBy::init(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    deltaR_ = deltaR;
    deltaG_ = deltaG;
    deltaB_ = deltaB;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const {
    return create(duration_, deltaR_, deltaG_, deltaB_);
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(duration_, int16_t(-deltaR_), int16_t(-deltaG_), int16_t(-deltaB_));
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    // The sum is left unclamped and update() limits each component: 200 plus 100 aims at 300, so
    // halfway it shows 250 and at the end 255.
    end_ = {start_.r + deltaR_, start_.g + deltaG_, start_.b + deltaB_};
}

// Jump --------------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    if (jumps < 0) {
        log("JumpBy: negative jump count %d, using 0", jumps);
        jumps = 0;
    }
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    // Only the way is turned round; the height keeps its sign, so the hops still rise in the same
    // direction.
    return create(duration_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void JumpBy::update(float progress) {
    // Each hop is a parabola over its share of the time, peaking at `height_` halfway.
    float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    // The factor 4 makes the peak equal height_, as hop * (1 - hop) is at most 0.25. With 2 jumps
    // and height 40, progress 0.25 gives hop 0.5 and lift 40. At progress 1 hop is 0, so the
    // target lands on end_. With 0 jumps it moves in a straight line.
    float lift = height_ * 4 * hop * (1 - hop);
    Vec2 ground = lerp(start_, end_, progress);
    target_->setPosition(ground.x, ground.y + lift);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    destination_ = position;
    // The distance is unknown until the target is, so a zero delta stands in until
    // startWithTarget() sets it.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

JumpTo* JumpTo::clone() const {
    return create(duration_, destination_, height_, jumps_);
}

JumpBy* JumpTo::reverse() const {
    log("JumpTo: has no reverse");
    return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
    // Runs first because it reads start_; the end it derives from delta_ is then replaced by the
    // destination.
    JumpBy::startWithTarget(target);
    end_ = destination_;
    delta_ = end_ - start_;
}

// Delay -------------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

bool DelayTime::init(float duration) {
    return initWithDuration(duration);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

DelayTime* DelayTime::reverse() const {
    // A wait is the same in both directions, so a reversed sequence keeps its pauses.
    return create(duration_);
}

}  // namespace easel
