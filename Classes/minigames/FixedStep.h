#pragma once
// Physics stepped from the frame time in fixed steps, so a seeded headless run repeats exactly: the
// frame time is banked, one step runs for each period banked, and what is left (less than a period)
// carries into the next frame. A stalled frame catches up a few steps at most, so the pieces slow
// down instead of leaping.
//
//     void Game::update(float dt) {
//         physics_.advance(dt, kPhysicsStep, [this] { world_->Step(kPhysicsStep, 8, 3); });
//     }

#include <cmath>

class FixedStep {
  public:
    static constexpr int kMostStepsPerFrame = 6;

    /// Banks `dt` and calls `step` once for each `period` banked, up to kMostStepsPerFrame times.
    template <class Step>
    void advance(float dt, float period, Step&& step) {
        banked_ += dt;
        for (int steps = 0; banked_ >= period && steps < kMostStepsPerFrame; ++steps) {
            step();
            banked_ -= period;
        }
        banked_ = std::fmod(banked_, period);
    }

  private:
    float banked_ = 0;
};
