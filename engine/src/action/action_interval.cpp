/*
 * Turns frame deltas into calls of update(): step() adds up the elapsed time and advanceTo()
 * passes on what progressAt() makes of it, while an instant action calls update(1) once per start.
 */
#include <cmath>

#include "action/action_time.h"
#include "easel/actions.h"
#include "easel/log.h"

namespace easel {

void FiniteTimeAction::advanceTo(double time) {
    update(progressAt(time, duration_));
}

bool ActionInterval::initWithDuration(float duration) {
    // The isfinite test also catches NaN, which `duration < 0` alone would let through.
    if (!std::isfinite(duration) || duration < 0) {
        log("Action: invalid duration %f, using 0", static_cast<double>(duration));
        duration = 0;
    }
    duration_ = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// The firstTick_ test keeps an action of any duration, zero included, from counting as done before
// its first step.
bool ActionInterval::isDone() const {
    return !firstTick_ && hasReached(elapsed_, duration_);
}

void ActionInterval::step(float dt) {
    // The frame's dt was spent before the action started, so its first step is time 0.
    if (firstTick_) {
        firstTick_ = false;
    } else {
        elapsed_ += dt;
    }
    advanceTo(elapsed_);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    advanceTo(0);
}

void ActionInstant::advanceTo(double time) {
    if (done_) return;
    done_ = true;
    update(1);
}

}  // namespace easel
