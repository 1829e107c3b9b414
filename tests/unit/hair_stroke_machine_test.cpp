// The comb stroke on its own: each case is a touch sequence over the guide, written as one word per
// event: a move lists what it touches (s: dot 1 under the finger, c: brush in the corridor, m: brush on
// dot 2, e: brush on dot 3; "-" touches nothing) and "^" lifts the finger.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "hair/StrokeMachine.h"
#include "hair/StyleSteps.h"
#include "named_case_printer.h"

namespace {

using easel::testing::PrintTo;
using HairStyle::StrokeMachine;

class ScriptedProbe : public HairStyle::StrokeProbe {
  public:
    void set(const std::string& word) {
        onStart_ = word.find('s') != std::string::npos;
        inCorridor_ = word.find('c') != std::string::npos;
        onMiddle_ = word.find('m') != std::string::npos;
        onEnd_ = word.find('e') != std::string::npos;
    }
    bool touchOnStartDot() override { return onStart_; }
    void moveBrushToTouch() override { brushMoved_ = true; }
    // The brush is where the last followed move left it.
    bool brushInCorridor() override { return inCorridor_; }
    bool brushOnMiddleDot() override { return onMiddle_; }
    bool brushOnEndDot() override { return brushMoved_ && onEnd_; }
    void drawTrail() override { ++trailStamps; }
    void clearTrail() override { ++trailClears; }
    void playStrokeStart() override { ++startSounds; }
    void playWrongMove() override { ++wrongSounds; }

    int trailStamps = 0, trailClears = 0, startSounds = 0, wrongSounds = 0;

  private:
    bool onStart_ = false, inCorridor_ = false, onMiddle_ = false, onEnd_ = false, brushMoved_ = false;
};

struct StrokeCase {
    const char* name;
    int strokeBound, resetBound;
    int startValue;
    const char* events;
    int valueAfter;
    int lastLiftEndValue;  // what the last lift reports for the advance rule
    int wrongSounds;
};

class StrokeMachineTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeMachineTest, FollowsTheTouchSequence) {
    const StrokeCase& c = GetParam();
    StrokeMachine machine(c.strokeBound, c.resetBound);
    machine.hairDesignFlag = c.startValue;
    ScriptedProbe probe;
    int endValue = 0;
    std::istringstream words(c.events);
    for (std::string word; words >> word;) {
        if (word == "^") {
            endValue = machine.touchEnded(probe);
            EXPECT_EQ(machine.wrongMoveLatch, 0);
            continue;
        }
        probe.set(word);
        machine.touchMoved(probe);
    }
    EXPECT_EQ(machine.hairDesignFlag, c.valueAfter);
    EXPECT_EQ(endValue, c.lastLiftEndValue);
    EXPECT_EQ(probe.wrongSounds, c.wrongSounds);
}

constexpr StrokeCase kCases[] = {
    {"WholeStrokeCountsOnLift", 40, 44, 0, "sc c cm c ce ^", 0, 1, 0},
    {"LaterStrokeReportsItsOwnValue", 40, 44, 16, "sc cm ce ^", 16, 17, 0},
    {"FingerDownAndUpOnDot1DoesNothing", 40, 44, 0, "^", 0, 0, 0},
    {"LeavingBeforeTheMiddleIsWrongOncePerTouch", 40, 44, 0, "sc c - sc - ^", 0, 0, 1},
    {"EachTouchMayBeWrongOnce", 40, 44, 0, "sc - ^ sc - ^", 0, 0, 2},
    {"StartingOutsideTheCorridorFailsAtOnce", 40, 44, 0, "s ^", 0, 0, 1},
    {"EndWithoutMiddleDoesNotCount", 40, 44, 0, "sc c ce ^", 0, 0, 0},
    {"LiftingBeforeTheEndOffersTheStrokeAgain", 40, 44, 0, "sc cm c ^", 0, 0, 0},
    {"SlidingOffAfterTheEndStillCountsSilently", 40, 44, 0, "sc cm ce - ^", 0, 1, 0},
    {"MovingBackOntoDot1RestartsTheStroke", 40, 44, 0, "sc - sc cm ce ^", 0, 1, 1},
    {"ToolStagesIgnoreStrokes", 40, 44, 100, "sc cm ce ^", 100, 0, 0},
    {"AboveTheResetBoundALiftKeepsTheStroke", 56, 50, 50, "sc cm ^", 51, 0, 0},
    {"AboveTheResetBoundTheNextTouchContinues", 56, 50, 50, "sc ^ c cm ce ^", 51, 51, 0},
    {"BelowTheResetBoundOfCharacter5ALiftResets", 56, 50, 48, "sc cm ^", 48, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Strokes, StrokeMachineTest, ::testing::ValuesIn(kCases), easel::testing::CaseName());

// The trail is stamped only while the brush is inside the corridor, and erased on a wrong move and on
// every lift.
TEST(StrokeTrail, StampsInsideTheCorridorAndClearsOnWrongMovesAndLifts) {
    StrokeMachine machine(40, 44);
    ScriptedProbe probe;
    for (const char* word : {"sc", "c", "cm"}) {
        probe.set(word);
        machine.touchMoved(probe);
    }
    EXPECT_EQ(probe.trailStamps, 3);
    EXPECT_EQ(probe.trailClears, 0);
    probe.set("-");
    machine.touchMoved(probe);
    EXPECT_EQ(probe.trailClears, 1);
    EXPECT_EQ(machine.dot2Flag, 0);
    machine.touchEnded(probe);
    EXPECT_EQ(probe.trailClears, 2);
    EXPECT_EQ(probe.startSounds, 1);
}

}  // namespace

namespace {

// Every hair image, arrow image and step a style's tables name exists: the assets hold the picture,
// and a tool stage leads to a step of the same table.
TEST(StyleTables, NameOnlyHairImagesAndStepsThatExist) {
    for (int character = 1; character <= 5; ++character) {
        const HairStyle::CharacterStyle& style = HairStyle::styleOf(character);
        const auto hairExists = [&](int number) {
            const std::string file = std::string(CURLWICK_ASSET_DIR) + "/Hair_Design" +
                                     std::to_string(character) + "_" + std::to_string(number) + ".png";
            return std::filesystem::exists(file);
        };
        const auto stepExists = [&](const char* name) {
            return std::any_of(style.steps.begin(), style.steps.end(),
                               [&](const HairStyle::Step& step) { return std::string(step.name) == name; });
        };
        for (const HairStyle::Step& step : style.steps) {
            EXPECT_TRUE(step.hair == 0 || hairExists(step.hair)) << character << " " << step.name;
            EXPECT_TRUE(!step.arrow.image ||
                        std::filesystem::exists(std::string(CURLWICK_ASSET_DIR) + "/" + step.arrow.image));
        }
        for (const HairStyle::Prelude& prelude : style.preludes)
            for (int frame : prelude.frames)
                EXPECT_TRUE(frame == 0 || hairExists(frame)) << character << " after " << prelude.after;
        for (const HairStyle::ToolStage& stage : style.toolStages)
            EXPECT_TRUE(!stage.next || stepExists(stage.next)) << character << " stage " << stage.stage;
        EXPECT_TRUE(!style.tapNext || stepExists(style.tapNext)) << character;
    }
}

}  // namespace
