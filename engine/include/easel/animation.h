#pragma once
// Animation: the frames, the delay per frame and the loop count that an Animate action plays.

#include <string>
#include <vector>

#include "easel/ref.h"
#include "easel/sprite_frame.h"

namespace easel {

/// A list of sprite frames shown one after another, `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
  public:
    static Animation* create();
    /// An animation of `frames`, `delayPerUnit` seconds each, played `loops` times.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    /// Appends a frame for a whole image file (through SpriteFrameCache::frameFromFile).
    void addSpriteFrameWithFile(const std::string& filename);
    /// Appends a frame; a null frame logs a line and is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    /// Seconds each frame shows; a negative or non-finite delay logs a line and becomes 0.
    void setDelayPerUnit(float delay);
    float getDelayPerUnit() const { return delayPerUnit_; }
    /// Times the frames are played in a row (1 by default).
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    /// Whether the sprite gets back its earlier frame when the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    /// Length of one loop in seconds.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace easel
