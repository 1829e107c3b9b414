#include "portrait/StrokeStamps.h"

#include <cmath>

namespace StrokeStamps {

namespace {
// Longer than any move across the largest window: a bigger distance is a broken touch, not a stroke.
constexpr float kLongestMove = 16384;
}  // namespace

void along(easel::Vec2 previous, easel::Vec2 current, std::vector<easel::Vec2>& positions) {
    positions.clear();
    const easel::Vec2 back = previous - current;
    const float distance = std::sqrt(back.x * back.x + back.y * back.y);
    if (!(distance > 0) || !(distance <= kLongestMove)) return;
    for (int n = static_cast<int>(distance); n >= 0; --n)
        positions.push_back(current + back * (static_cast<float>(n) / distance));
}

}  // namespace StrokeStamps
