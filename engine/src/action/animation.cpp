/*
 * Holds the frames and timing that a frame animation plays. Frames from files and from init() pass
 * through addSpriteFrame(), which drops null ones, and init() leaves checking the delay to its
 * setter. Bad input is therefore logged and replaced or skipped, and init() itself does not fail.
 */
#include "easel/animation.h"

#include <cmath>

#include "easel/log.h"

namespace easel {

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    addSpriteFrame(SpriteFrameCache::instance().frameFromFile(filename));
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: ignoring a null sprite frame");
        return;
    }
    frames_.emplace_back(frame);
}

void Animation::setDelayPerUnit(float delay) {
    // NaN and infinity are caught by isfinite(). Animate treats a delay of 0 as all frames shown,
    // so it goes straight to the last one.
    if (!std::isfinite(delay) || delay < 0) {
        log("Animation: invalid delay per frame %f, using 0", static_cast<double>(delay));
        delay = 0;
    }
    delayPerUnit_ = delay;
}

}  // namespace easel
