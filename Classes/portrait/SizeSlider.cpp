#include "portrait/SizeSlider.h"

namespace SizeSlider {

std::optional<float> brushFactorAt(float x, float sx) {
    if (!(x > kLowestX * sx && x < kHighestX * sx)) return std::nullopt;
    // Two thirds of the knob's share of the track's far end: thin on the left, thick on the right.
    const float share = x / (kHighestX * sx);
    return share - share / 3;
}

}  // namespace SizeSlider
