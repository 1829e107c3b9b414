#pragma once
// Time arithmetic shared by the actions. Durations are floats and frames add float dt, so times that
// should meet (30 frames of 1/60 s and a 0.5 s delay) can miss each other by a rounding error; every
// comparison against an end time allows kTimeEpsilon.

#include <algorithm>

namespace easel {

/// Slack for comparing accumulated time with an end time, in seconds.
inline constexpr double kTimeEpsilon = 1e-6;

/// Whether `time` has reached `end`, allowing for rounding.
inline bool hasReached(double time, double end) {
    return time + kTimeEpsilon >= end;
}

/// Progress 0..1 of `time` through `duration`; exactly 1 once the end is reached.
inline float progressAt(double time, double duration) {
    if (hasReached(time, duration)) return 1.0f;
    return static_cast<float>(std::clamp(time / duration, 0.0, 1.0));
}

}  // namespace easel
