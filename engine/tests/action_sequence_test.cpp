// Sequences, spawns and repeats: exact time accounting, call-backs once per pass, nesting, reverse.
#include <string>
#include <vector>

#include "action_test_support.h"
#include "easel/actions.h"
#include "named_case_printer.h"

namespace easel::test {
namespace {

using easel::testing::PrintTo;

// Shares a trace of call-back names, so tests can check how often and in which order the parts of
// a composite ran.
class CompositeTest : public ActionTest {
  protected:
    /// A call-back that appends `name` to the trace.
    CallFunc* mark(const std::string& name) {
        // The call-back keeps a pointer to the fixture, so it must not run after the test has
        // ended.
        return CallFunc::create([this, name] { trace_.push_back(name); });
    }
    std::vector<std::string> trace_;
};

TEST_F(CompositeTest, CallbackAfterDelayRunsInTheFrameTheDelayEnds) {
    ActionDriver driver(Sequence::create(DelayTime::create(0.5f), mark("done")), node_.get());
    driver.ticks(30, kFrame);  // the start frame plus 29 frames: 29/60 s
    EXPECT_TRUE(trace_.empty());
    driver.tick(kFrame);  // 30/60 s
    EXPECT_EQ(trace_.size(), 1u);
    EXPECT_FALSE(driver.running());
}

TEST_F(CompositeTest, RepeatedSequenceLandsOnEverySegmentEndAndEndsAtTwoSeconds) {
    node_->setPosition(0, 0);
    ActionDriver driver(
        Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {0, 10})), 4),
        node_.get());
    // The start frame counts as time 0, so from here each segment of 0.25 s is exactly 15 frames.
    driver.tick(kFrame);
    for (int segment = 1; segment <= 8; ++segment) {
        driver.ticks(15, kFrame);
        // Integer division splits the segments: odd ones move along x, even ones along y. After
        // segment 3, x is 10 · (4 / 2) = 20 and y is 10 · (3 / 2) = 10.
        float x = 10.0f * ((segment + 1) / 2), y = 10.0f * (segment / 2);
        EXPECT_NEAR(node_->getPositionX(), x, 1e-4) << "segment " << segment;
        EXPECT_NEAR(node_->getPositionY(), y, 1e-4) << "segment " << segment;
        EXPECT_EQ(driver.running(), segment < 8) << "segment " << segment;
    }
    // Exact after 120 small steps, so rounding errors must not build up from one pass to the next.
    EXPECT_EQ(node_->getPosition(), Vec2(40, 40));
}

TEST_F(CompositeTest, LeftoverTimeCarriesIntoTheNextAction) {
    node_->setPosition(0, 0);
    ActionDriver driver(Sequence::create(MoveBy::create(0.3f, {30, 0}), MoveBy::create(1, {0, 100})),
                        node_.get());
    driver.tick(0);
    driver.tick(0.5f);  // 0.3 s of the first move, 0.2 s of the second
    // Exact, because the first move is finished on its end value before the second one takes over
    // the remaining time; 0.2 s of 100 units per second then gives y = 20.
    EXPECT_EQ(node_->getPositionX(), 30);
    EXPECT_NEAR(node_->getPositionY(), 20, 1e-3);
}

// A way of cutting one second into frames, and the number of call-backs it should yield.
struct CallCountCase {
    std::string name;
    float dt;
    int frames;
    int expectedCalls;
};

// A forever-repeated (0.1 s delay, call-back) for 1 s calls back 10 times, however the second is cut.
const CallCountCase kForeverCalls[] = {
    {"SixtyFramesPerSecond", 1.0f / 60, 60, 10},
    {"ThirtyFramesPerSecond", 1.0f / 30, 30, 10},
    // 0.02f is a hair under 0.02 while 0.1f is a hair over 0.1: only the rounding slack lands each pass.
    {"FiftyFramesPerSecond", 0.02f, 50, 10},
    {"OneLongFrame", 1.0f, 1, 10},
    {"FramesLongerThanAPass", 0.25f, 4, 10},
};

// Checks that leftover time is carried across passes. With 0.25 s frames the total after each
// frame should be 2, 5, 7 and 10; dropping the remainder would give just 2 per frame, or 8.
class RepeatForeverCallsTest : public CompositeTest, public ::testing::WithParamInterface<CallCountCase> {};

TEST_P(RepeatForeverCallsTest, CallsOncePerPass) {
    const CallCountCase& c = GetParam();
    ActionDriver driver(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), mark("tick"))),
                        node_.get());
    driver.tick(c.dt);  // start frame: time 0
    driver.ticks(c.frames, c.dt);
    EXPECT_EQ(static_cast<int>(trace_.size()), c.expectedCalls);
    // Still running after ten passes, as a forever-repeat has no end of its own.
    EXPECT_TRUE(driver.running());
}

INSTANTIATE_TEST_SUITE_P(Actions, RepeatForeverCallsTest, ::testing::ValuesIn(kForeverCalls),
                         easel::testing::CaseName());

TEST_F(CompositeTest, OneLongFrameRunsEveryCallbackOnceInOrder) {
    // Nested: a spawn whose branch calls back, then a repeat of a short sequence with a call-back.
    auto* action = Sequence::create(
        mark("a"),
        Spawn::create(MoveBy::create(0.05f, {1, 0}), Sequence::create(DelayTime::create(0.02f), mark("b"))),
        Repeat::create(Sequence::create(mark("c"), DelayTime::create(0.01f)), 3), mark("d"));
    // The parts add up to 0.05 + 3 · 0.01 = 0.08 s, so the one-second step below runs past the end
    // of all of them.
    ActionDriver driver(action, node_.get());
    // "a" is an instant at the start and already runs here; the long step must not run it again.
    driver.tick(0);
    driver.tick(1.0f);
    EXPECT_EQ(trace_, (std::vector<std::string>{"a", "b", "c", "c", "c", "d"}));
    EXPECT_FALSE(driver.running());
}

TEST_F(CompositeTest, InstantAtTheStartRunsOnTheStartFrame) {
    // The instant has no length, so it must not wait for the first frame with elapsed time.
    ActionDriver driver(Sequence::create(mark("first"), DelayTime::create(1)), node_.get());
    driver.tick(kFrame);
    EXPECT_EQ(trace_.size(), 1u);
}

TEST_F(CompositeTest, RepeatForeverOfInstantsRunsOncePerStep) {
    // A pass of instants uses up no time, so repeating while time is left would never finish
    // within a step. One pass per step is the rule that prevents this.
    ActionDriver driver(RepeatForever::create(Sequence::create(mark("x"))), node_.get());
    driver.ticks(3, kFrame);
    EXPECT_EQ(trace_.size(), 3u);
}

TEST_F(CompositeTest, SpawnLastsAsLongAsItsLongestPart) {
    node_->setPosition(0, 0);
    ActionDriver driver(Spawn::create(MoveBy::create(0.5f, {10, 0}), RotateBy::create(1, 90)), node_.get());
    driver.tick(0);
    // The move ended at 0.5 s and holds its end value while the turn goes on: 0.75 · 90 = 67.5.
    driver.tick(0.75f);
    EXPECT_EQ(node_->getPositionX(), 10);
    EXPECT_NEAR(node_->getRotation(), 67.5f, 1e-3);
    EXPECT_TRUE(driver.running());
    driver.tick(0.25f);
    EXPECT_FALSE(driver.running());
}

TEST_F(CompositeTest, NullPartsAreSkipped) {
    // The null adds no time and does not cut the sequence short: 1 + 1 = 2 s.
    Sequence* sequence = Sequence::create({DelayTime::create(1), nullptr, DelayTime::create(1)});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 2);
    // Repeating nothing still yields an action object, one of zero length.
    EXPECT_EQ(Repeat::create(nullptr, 3)->getDuration(), 0);
}

TEST_F(CompositeTest, CloneRunsIndependentlyOfTheOriginal) {
    auto* original = Sequence::create(MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 10}));
    RefPtr<Node> other = Node::create();
    ActionDriver first(original, node_.get());
    // The clone is made after the original has been handed to its driver, so it must not take over
    // a target or progress from it.
    ActionDriver second(original->clone(), other.get());
    first.tick(0);
    second.tick(0);
    // The two now stand in different segments: the original is halfway through its second move,
    // the clone halfway through its first.
    first.tick(1.5f);
    second.tick(0.5f);
    EXPECT_NEAR(node_->getPositionY(), 5, 1e-4);
    EXPECT_NEAR(other->getPositionX(), 5, 1e-4);
    EXPECT_EQ(other->getPositionY(), 0);
}

// Reverse ------------------------------------------------------------------------------------------

struct ReverseCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;
};

// The changes can all be undone exactly. Scale factors are non-zero, and the tint keeps 100 within
// range (50, 120, 90), since a channel clamped at 0 or 255 would not come back to where it began.
const ReverseCase kReversible[] = {
    {"MoveBy",
     [] {
         return MoveBy::create(1, {30, -20});
     }},
    {"ScaleBy", [] { return ScaleBy::create(1, 2, 0.5f); }},
    {"RotateBy", [] { return RotateBy::create(1, 45); }},
    {"JumpBy",
     [] {
         return JumpBy::create(1, {10, 10}, 20, 2);
     }},
    {"TintBy", [] { return TintBy::create(1, -50, 20, -10); }},
    {"Sequence",
     [] {
         // Undoing this means turning back first and moving back second.
         return Sequence::create(MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 30));
     }},
    {"Spawn",
     [] {
         return Spawn::create(ScaleBy::create(0.5f, 2), MoveBy::create(1, {0, 40}));
     }},
    {"RepeatedSequence",
     [] {
         return Repeat::create(Sequence::create(MoveBy::create(0.2f, {5, 0}), DelayTime::create(0.1f)), 3);
     }},
};

class ReverseTest : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReverseTest, ReverseUndoesTheAction) {
    // None of these are the usual defaults, so a reverse that merely reset the node would fail.
    node_->setPosition(3, 4);
    node_->setScale(1.5f, 1);
    node_->setRotation(10);
    node_->setColor({100, 100, 100});
    FiniteTimeAction* action = GetParam().make();
    // Made before the action has run, so it can rely on the action's parameters but not on a
    // recorded start state.
    FiniteTimeAction* reverse = action->reverse();
    ASSERT_NE(reverse, nullptr);
    // The order matters: the reverse starts from the state in which the action left the node.
    for (FiniteTimeAction* part : {action, reverse}) {
        ActionDriver driver(part, node_.get());
        driver.tick(0);
        driver.tick(part->getDuration());
        EXPECT_FALSE(driver.running());
    }
    EXPECT_NEAR(node_->getPositionX(), 3, 1e-4);
    EXPECT_NEAR(node_->getPositionY(), 4, 1e-4);
    EXPECT_NEAR(node_->getScaleX(), 1.5f, 1e-5);
    EXPECT_NEAR(node_->getScaleY(), 1, 1e-5);
    EXPECT_NEAR(node_->getRotation(), 10, 1e-4);
    EXPECT_EQ(node_->getColor(), (Color3B{100, 100, 100}));
}

INSTANTIATE_TEST_SUITE_P(Actions, ReverseTest, ::testing::ValuesIn(kReversible), easel::testing::CaseName());

TEST_F(ActionTest, ReverseOfFadeInFadesOut) {
    // Starts at full opacity, the state a finished fade-in leaves behind.
    node_->setOpacity(255);
    FadeTo* out = FadeIn::create(1)->reverse();
    ASSERT_NE(out, nullptr);
    ActionDriver driver(out, node_.get());
    driver.tick(0);
    driver.tick(1);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(ActionTest, ActionsToAPlaceHaveNoReverse) {
    // These know where they end but not where they began, so there is nothing to go back to.
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 90)->reverse(), nullptr);
    EXPECT_EQ(JumpTo::create(1, {1, 1}, 5, 1)->reverse(), nullptr);
    // One part without a reverse is enough to leave the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0}))->reverse(), nullptr);
    // Undoing a scale by 0 would need a factor of 1 / 0.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

}  // namespace
}  // namespace easel::test
