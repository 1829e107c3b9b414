// Frame animation on a sprite.
#include <algorithm>
#include <cmath>

#include "action/action_time.h"
#include "easel/actions.h"
#include "easel/log.h"
#include "easel/sprite.h"

namespace easel {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) log("Animate: no animation to play");
    animation_ = animation;
    // The length covers all loops. A null animation gives 0, and advanceTo() then has nothing to
    // show.
    float duration = animation ? animation->getDuration() * static_cast<float>(animation->getLoops()) : 0.0f;
    return initWithDuration(duration);
}

Animate* Animate::clone() const {
    return create(animation_.get());
}

// Builds a second Animation from the same frames in opposite order, so the one being played stays
// as it is.
Animate* Animate::reverse() const {
    if (!animation_) return create(nullptr);
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* reversed = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

Animation* Animate::getAnimation() const {
    return animation_.get();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // Checked once here so that stop() and showFrame() can use a plain static_cast.
    targetIsSprite_ = sprite != nullptr;
    if (!targetIsSprite_) log("Animate: the target is not a sprite; nothing to animate");
    originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
    // No frame has this index, so the first showFrame() of a run sets its frame.
    shownFrame_ = SIZE_MAX;
}

void Animate::stop() {
    // Restoring the frame goes through target_, so it comes before the base class stop().
    if (targetIsSprite_ && animation_ && animation_->getRestoreOriginalFrame() && originalFrame_) {
        static_cast<Sprite*>(target_)->setSpriteFrame(originalFrame_.get());
    }
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float progress) {
    advanceTo(double(progress) * duration_);
}

void Animate::advanceTo(double time) {
    // An empty frame list must not get past here: count - 1 would wrap around and the modulo would
    // divide by 0.
    if (!targetIsSprite_ || !animation_ || animation_->getFrames().empty()) return;
    const size_t count = animation_->getFrames().size();
    const double delay = animation_->getDelayPerUnit();
    const double total = double(count) * animation_->getLoops();
    // Frames shown so far over all loops; a frame whose start the time has reached (within rounding) counts.
    double shown = delay > 0 ? std::floor((std::max(time, 0.0) + kTimeEpsilon) / delay) : total;
    // With 4 frames, 2 loops and a delay of 0.1 s, time 0.55 gives shown 5 and index 1. At 0.8
    // shown equals total, and the last frame stays instead of wrapping to index 0.
    showFrame(shown >= total ? count - 1 : static_cast<size_t>(shown) % count);
}

void Animate::showFrame(size_t index) {
    if (index == shownFrame_) return;
    shownFrame_ = index;
    static_cast<Sprite*>(target_)->setSpriteFrame(animation_->getFrames()[index].get());
}

}  // namespace easel
