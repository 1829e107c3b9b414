// The paint tools' arithmetic: the rainbow pen's colour cycle, where a move stamps the brush, and the
// size slider's bounds and mapping.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "portrait/RainbowColour.h"
#include "portrait/SizeSlider.h"
#include "portrait/StrokeStamps.h"

namespace {

// Checks three pieces of paint arithmetic with plain numbers, without a scene or a window. The
// rainbow pen is stepped from its starting colour, the stroke code fills a list of stamp positions
// that the caller passes in, and the slider turns a touch's x into a brush factor or into nothing.
// Tables give exact results at the edges, and two further tests check a rule over a whole colour
// cycle and a long stroke.
struct RainbowCase {
    int steps;
    int r, g, b, phase;
};

TEST(RainbowColourTest, StepsThroughTheHuesOneChannelAtATime) {
    // A cycle is six phases of 255 steps, 1530 in all. The phase changes on the step that
    // completes a channel: step 255 fills blue and already reads phase 2, and step 256 takes red
    // down to 254. Step 1530 is the starting red in phase 1 again.
    const RainbowCase cases[] = {
        {0, 255, 0, 0, 1},      {1, 255, 0, 1, 1},    {254, 255, 0, 254, 1}, {255, 255, 0, 255, 2},
        {256, 254, 0, 255, 2},  {510, 0, 0, 255, 3},  {765, 0, 255, 255, 4}, {1020, 0, 255, 0, 5},
        {1275, 255, 255, 0, 6}, {1529, 255, 1, 0, 6}, {1530, 255, 0, 0, 1},  {1531, 255, 0, 1, 1},
        {3060, 255, 0, 0, 1},
    };
    for (const RainbowCase& c : cases) {
        SCOPED_TRACE(c.steps);
        RainbowColour rainbow;
        for (int i = 0; i < c.steps; ++i) rainbow.step();
        EXPECT_EQ(rainbow.r, c.r);
        EXPECT_EQ(rainbow.g, c.g);
        EXPECT_EQ(rainbow.b, c.b);
        EXPECT_EQ(rainbow.phase, c.phase);
    }
}

TEST(RainbowColourTest, EveryStepOfACycleMovesExactlyOneChannelByOne) {
    RainbowColour rainbow;
    for (int i = 0; i < RainbowColour::kStepsPerCycle; ++i) {
        const RainbowColour before = rainbow;
        rainbow.step();
        // The differences of all three channels are summed, so 1 means that a single channel moved
        // by one; two channels moving would give at least 2.
        const int moved =
            std::abs(rainbow.r - before.r) + std::abs(rainbow.g - before.g) + std::abs(rainbow.b - before.b);
        ASSERT_EQ(moved, 1) << "step " << i;
        const easel::Color3B colour = rainbow.colour();
        ASSERT_EQ((std::array<int, 3>{colour.r, colour.g, colour.b}),
                  (std::array<int, 3>{rainbow.r, rainbow.g, rainbow.b}));
    }
}

struct MoveCase {
    const char* name;
    easel::Vec2 previous, current;
    std::vector<easel::Vec2> positions;
};

// Stamps are counted back from the current point, which leaves any fraction at the start: a move
// of 2.5 gives 0.5, 1.5 and 2.5. The diagonal is 5 points long, so it gets six stamps (0.6, 0.8)
// apart. No movement, a NaN or an enormous distance gives none.
TEST(StrokeStampsTest, StampsAboutOnePointApartFromThePreviousPointToTheCurrentOne) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const MoveCase cases[] = {
        {"no move", {5, 5}, {5, 5}, {}},
        {"whole points", {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"a fraction over", {0, 0}, {2.5f, 0}, {{0.5f, 0}, {1.5f, 0}, {2.5f, 0}}},
        {"under one point", {1, 1}, {1.5f, 1}, {{1.5f, 1}}},
        {"diagonal back",
         {3, 4},
         {0, 0},
         {{3, 4}, {2.4f, 3.2f}, {1.8f, 2.4f}, {1.2f, 1.6f}, {0.6f, 0.8f}, {0, 0}}},
        {"broken touch", {nan, 0}, {1, 1}, {}},
        {"far beyond any window", {0, 0}, {1e9f, 0}, {}},
    };
    // The first case expects an empty list, so it fails if the call keeps old entries.
    std::vector<easel::Vec2> positions{{9, 9}};  // left over from an earlier move
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeStamps::along(c.previous, c.current, positions);
        ASSERT_EQ(positions.size(), c.positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_NEAR(positions[i].x, c.positions[i].x, 1e-4) << i;
            EXPECT_NEAR(positions[i].y, c.positions[i].y, 1e-4) << i;
        }
    }
}

// The move is about 458.7 points long, so the first stamp lies some 0.7 from the start, hence the
// tolerance of 1 there, while the last must match the end point.
TEST(StrokeStampsTest, AFastMoveLeavesNoGapWiderThanAPoint) {
    std::vector<easel::Vec2> positions;
    StrokeStamps::along({10, 20}, {250.3f, 410.7f}, positions);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.front().x, 10, 1);
    EXPECT_NEAR(positions.front().y, 20, 1);
    EXPECT_FLOAT_EQ(positions.back().x, 250.3f);
    EXPECT_FLOAT_EQ(positions.back().y, 410.7f);
    for (size_t i = 1; i < positions.size(); ++i) {
        const easel::Vec2 gap = positions[i] - positions[i - 1];
        ASSERT_LE(std::sqrt(gap.x * gap.x + gap.y * gap.y), 1.0001f) << i;
    }
}

// `factor` counts only where `moves` is true; the other rows expect no value.
struct SliderCase {
    float designX;
    bool moves;
    float factor;
};

TEST(SizeSliderTest, TheKnobMovesOnlyStrictlyInsideTheTrackAndSetsTwoThirdsOfItsShare) {
    // Touch and track scale together, so both scales must give the same factor: at 320/768 the
    // design x of 211 arrives as about 87.9 and is still refused.
    for (const float sx : {320.0f / 768, 1.0f}) {
        const SliderCase cases[] = {
            {100, false, 0},
            {211, false, 0},
            {211.05f, true, 211.05f / 540 * 2 / 3},
            {SizeSlider::kStartX, true, 0.45185f},
            {539.95f, true, 539.95f / 540 * 2 / 3},
            {540, false, 0},
            {700, false, 0},
        };
        for (const SliderCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "sx " << sx << " x " << c.designX);
            // The factor is x / 540 * 2 / 3, so it runs from about 0.261 just inside the left end
            // to just under 0.667 at the right. The ends themselves, 211 and 540, give no value.
            const std::optional<float> factor = SizeSlider::brushFactorAt(c.designX * sx, sx);
            ASSERT_EQ(factor.has_value(), c.moves);
            if (factor) {
                EXPECT_NEAR(*factor, c.factor, 1e-4);
            }
        }
    }
}

}  // namespace
