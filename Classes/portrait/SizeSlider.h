#pragma once
// The pen size slider: the knob runs along the track between two design X positions (exclusive), and
// its X sets the pencil brush's scale.

#include <optional>

namespace SizeSlider {

/// Knob limits in design units; the knob moves only strictly between them.
inline constexpr float kLowestX = 211;
inline constexpr float kHighestX = 540;
/// Where the knob starts, in design units (the brush then draws at 0.45 x the uniform scale).
inline constexpr float kStartX = 366;

/// The brush scale, as a factor of the uniform scale, for the knob at window X `x` when the design
/// grid's X scale is `sx`; nothing when `x` is not strictly inside the track (knob and size stay).
std::optional<float> brushFactorAt(float x, float sx);

}  // namespace SizeSlider
