// Eases: the standard easing curves applied to an inner interval action's progress.
#include <cmath>
#include <numbers>

#include "easel/actions.h"
#include "easel/log.h"

namespace easel {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// How far the back ease overshoots (about 10% of the distance).
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

// Base --------------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) log("ActionEase: no action to ease");
    inner_ = action;
    // The ease takes the length of the inner action: it changes the pace, not the total time.
    return initWithDuration(action ? action->getDuration() : 0.0f);
}

ActionInterval* ActionEase::innerClone() const {
    return inner_ ? inner_->clone() : nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is started like any other but afterwards gets only update() calls from
    // here, so it keeps no time of its own.
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // Back and elastic curves return values below 0 or above 1, so an inner action has to cope
    // with progress outside that range.
    if (inner_) inner_->update(ease(progress));
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    // Written as a negation so that NaN fails too. EaseOut divides by the rate, so 0 must not get
    // through.
    if (!(rate > 0)) {
        log("EaseRateAction: invalid rate %f, using 1", static_cast<double>(rate));
        rate = 1;
    }
    rate_ = rate;
    return initWithAction(action);
}

bool EaseElastic::init(ActionInterval* action, float period) {
    // The negated test also catches NaN; the elastic curves divide by the period.
    if (!(period > 0)) {
        log("EaseElastic: invalid period %f, using %.1f", static_cast<double>(period),
            static_cast<double>(kDefaultPeriod));
        period = kDefaultPeriod;
    }
    period_ = period;
    return initWithAction(action);
}

// Curves ------------------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}
EaseIn* EaseIn::clone() const {
    return create(innerClone(), rate_);
}
float EaseIn::ease(float t) const {
    // Rates above 1 start slowly: with rate 2, 0.5 becomes 0.25. Rate 1 is linear.
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}
EaseOut* EaseOut::clone() const {
    return create(innerClone(), rate_);
}
float EaseOut::ease(float t) const {
    // The inverse of the EaseIn curve for the same rate: with rate 2, 0.25 becomes 0.5.
    return std::pow(t, 1 / rate_);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createAutoreleased<EaseSineIn>(action);
}
EaseSineIn* EaseSineIn::clone() const {
    return create(innerClone());
}
float EaseSineIn::ease(float t) const {
    // A quarter of a cosine wave: slow at first, with 0.5 giving about 0.29.
    return 1 - std::cos(t * kPi / 2);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineOut>(action);
}
EaseSineOut* EaseSineOut::clone() const {
    return create(innerClone());
}
float EaseSineOut::ease(float t) const {
    // A quarter of a sine wave: fast at first, with 0.5 giving about 0.71.
    return std::sin(t * kPi / 2);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineInOut>(action);
}
EaseSineInOut* EaseSineInOut::clone() const {
    return create(innerClone());
}
float EaseSineInOut::ease(float t) const {
    // Half a cosine wave, slow at both ends: 0.25 gives about 0.15 and 0.5 gives 0.5.
    return (1 - std::cos(t * kPi)) / 2;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackOut>(action);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(innerClone());
}

float EaseBackOut::ease(float t) const {
    // Shifted to run from -1 to 0. At -1 the cubic is -1 and the result 0; at 0 the cubic vanishes
    // and the result is 1. In between it rises above 1.
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBounceOut>(action);
}
EaseBounceOut* EaseBounceOut::clone() const {
    return create(innerClone());
}

float EaseBounceOut::ease(float t) const {
    // A fall (the first parabola) and three bounces, each a parabola peaking lower and closer to the end.
    constexpr float k = 7.5625f;
    // k is 2.75 squared, so this parabola reaches exactly 1 at t = 1 / 2.75, where the next piece
    // takes over.
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        // Lowest at 0.75 in the middle of its piece and back at 1 on both edges, since k * (0.5 /
        // 2.75)² is 0.25. The later pieces are built the same way, so the constants belong
        // together.
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createAutoreleased<EaseElasticIn>(action, period);
}
EaseElasticIn* EaseElasticIn::clone() const {
    return create(innerClone(), period_);
}

float EaseElasticIn::ease(float t) const {
    // The ends are returned as they are, because at 0 the formula can be off by up to about 0.001
    // (2 to the power -10).
    if (t == 0 || t == 1) return t;
    // A shift of a quarter period puts the sine at -1 when t is 1, so the growing swing ends at 1.
    float shift = period_ / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - shift) * 2 * kPi / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createAutoreleased<EaseElasticOut>(action, period);
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(innerClone(), period_);
}

float EaseElasticOut::ease(float t) const {
    if (t == 0 || t == 1) return t;
    // Here the quarter period puts the sine at -1 at the start, which cancels the + 1. The swing
    // then dies away around 1, and the early return above removes the small rest left at the end.
    float shift = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / period_) + 1;
}

}  // namespace easel
