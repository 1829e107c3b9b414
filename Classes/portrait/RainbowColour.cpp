#include "portrait/RainbowColour.h"

#include <array>

namespace {

/// The channel a phase moves, the way it moves it and the value that ends the phase; the other two
/// channels are pinned to the phase's values.
struct RainbowPhase {
    int RainbowColour::*channel;
    int delta;
    int r, g, b;  // the pinned values; the moving channel's entry is unused
};

constexpr std::array<RainbowPhase, 6> kPhases = {{
    {&RainbowColour::b, +1, 255, 0, 0},
    {&RainbowColour::r, -1, 0, 0, 255},
    {&RainbowColour::g, +1, 0, 0, 255},
    {&RainbowColour::b, -1, 0, 255, 0},
    {&RainbowColour::r, +1, 0, 255, 0},
    {&RainbowColour::g, -1, 255, 0, 0},
}};

}  // namespace

void RainbowColour::step() {
    if (phase < 1 || phase > static_cast<int>(kPhases.size())) phase = 1;
    const RainbowPhase& current = kPhases[static_cast<size_t>(phase - 1)];
    const int moving = this->*current.channel;
    r = current.r;
    g = current.g;
    b = current.b;
    int& channel = this->*current.channel;
    channel = moving + current.delta;
    const bool reachedEnd = current.delta > 0 ? channel >= 255 : channel <= 0;
    if (!reachedEnd) return;
    channel = current.delta > 0 ? 255 : 0;
    phase = phase % static_cast<int>(kPhases.size()) + 1;
}

easel::Color3B RainbowColour::colour() const {
    auto byte = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return {byte(r), byte(g), byte(b)};
}
