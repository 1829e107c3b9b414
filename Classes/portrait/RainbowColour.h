#pragma once
// The rainbow pen's running colour: each step moves one channel by one through red, magenta, blue,
// cyan, green, yellow and back to red, so a full cycle takes 6 x 255 = 1530 steps.

#include "easel/geometry.h"

struct RainbowColour {
    int r = 255, g = 0, b = 0;
    /// 1-6: which channel moves and which way (1 blue up, 2 red down, 3 green up, 4 blue down,
    /// 5 red up, 6 green down).
    int phase = 1;

    static constexpr int kStepsPerCycle = 1530;

    /// One step of the cycle; the phase moves on when its channel reaches its end.
    void step();
    easel::Color3B colour() const;
};
