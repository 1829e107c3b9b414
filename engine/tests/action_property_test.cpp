// Property tweens: the value each one sets at the start, middle and end of its duration.
#include <functional>
#include <string>

#include "action_test_support.h"
#include "easel/actions.h"
#include "easel/log.h"
#include "named_case_printer.h"

namespace easel::test {
namespace {

using easel::testing::PrintTo;

// One row per tween: `setUp` prepares the node, `make` builds the action, and `read` picks the
// single number compared at the three times.
struct TweenCase {
    std::string name;
    std::function<void(Node*)> setUp;
    std::function<FiniteTimeAction*()> make;
    std::function<float(const Node*)> read;
    // The first two are compared within 1e-3, but `atEnd` has to match exactly.
    float atStart, atHalf, atEnd;
};

float posX(const Node* n) {
    return n->getPositionX();
}
float posY(const Node* n) {
    return n->getPositionY();
}

// The "By" rows show how the change combines with the start value. ScaleBy multiplies, so 2 · 3 =
// 6, and the way there is linear, so halfway is 4. RotateBy adds: 30 − 90 = −60. FadeIn is halfway
// at 127.5 and expects 128, so opacity is rounded, not cut off.
const TweenCase kTweens[] = {
    {"MoveTo", [](Node* n) { n->setPosition(10, 0); },
     [] {
         // Moves from 10 to 50, so halfway is 30; the target is a place and the start does not
         // shift it.
         return MoveTo::create(2, {50, 0});
     },
     posX, 10, 30, 50},
    {"MoveBy", [](Node* n) { n->setPosition(10, 5); },
     [] {
         // The offset is added to the start: 5 − 20 = −15, with −5 halfway.
         return MoveBy::create(2, {0, -20});
     },
     posY, 5, -5, -15},
    {"ScaleToUniform", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 3); },
     [](const Node* n) { return n->getScaleY(); }, 1, 2, 3},
    {"ScaleToPerAxis", [](Node* n) { n->setScale(1, 2); }, [] { return ScaleTo::create(1, 1, 4); },
     [](const Node* n) { return n->getScaleY(); }, 2, 3, 4},
    {"ScaleBy", [](Node* n) { n->setScale(2, 1); }, [] { return ScaleBy::create(1, 3, 1); },
     [](const Node* n) { return n->getScaleX(); }, 2, 4, 6},
    {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, -90); },
     [](const Node* n) { return n->getRotation(); }, 30, -15, -60},
    // 350° to 10° turns 20° clockwise through 360, not 340° back; it ends on 10 itself.
    {"RotateToShortestWay", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); },
     [](const Node* n) { return n->getRotation(); }, -10, 0, 10},
    {"RotateToBackwards", [](Node* n) { n->setRotation(10); }, [] { return RotateTo::create(1, -10); },
     [](const Node* n) { return n->getRotation(); }, 10, 0, -10},
    {"FadeTo", [](Node* n) { n->setOpacity(255); }, [] { return FadeTo::create(1, 55); },
     [](const Node* n) { return float(n->getOpacity()); }, 255, 155, 55},
    {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
     [](const Node* n) { return float(n->getOpacity()); }, 0, 128, 255},
    {"FadeOut", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1); },
     [](const Node* n) { return float(n->getOpacity()); }, 200, 100, 0},
    {"TintTo",
     [](Node* n) {
         n->setColor({0, 0, 0});
     },
     [] {
         return TintTo::create(1, {200, 0, 0});
     },
     [](const Node* n) { return float(n->getColor().r); }, 0, 100, 200},
    {"TintByClampsAtFull",
     [](Node* n) {
         // 200 + 100 would be 300, so the end is held at 255. Halfway is 250, not 227.5, which
         // shows that the clamp applies to the value being set and does not shorten the tween.
         n->setColor({200, 0, 0});
     },
     [] { return TintBy::create(1, 100, 0, 0); }, [](const Node* n) { return float(n->getColor().r); }, 200,
     250, 255},
    // One hop of height 30: the peak is halfway, on top of the halfway point of the line.
    {"JumpByOneHop", [](Node* n) { n->setPosition(0, 0); },
     [] {
         // Halfway, the line gives 10 and the hop adds 30, making 40; at the end the hop adds
         // nothing.
         return JumpBy::create(1, {100, 20}, 30, 1);
     },
     posY, 0, 40, 20},
    // Two hops: halfway is the landing between them.
    {"JumpByTwoHops", [](Node* n) { n->setPosition(0, 0); },
     [] {
         return JumpBy::create(1, {100, 20}, 30, 2);
     },
     posY, 0, 10, 20},
    {"JumpTo", [](Node* n) { n->setPosition(10, 10); },
     [] {
         // Start and end share the same height, so the 5 gained halfway comes from the hop alone.
         return JumpTo::create(1, {30, 10}, 5, 1);
     },
     posY, 10, 15, 10},
};

// Uses WithParamInterface because ActionTest already brings in the test base class, which
// TestWithParam would add a second time.
class TweenTest : public ActionTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenTest, SetsValueAtStartMiddleAndEnd) {
    const TweenCase& c = GetParam();
    // Has to come before the driver starts the action, since tweens measure from the node's state
    // at their start.
    c.setUp(node_.get());
    FiniteTimeAction* action = c.make();
    ActionDriver driver(action, node_.get());
    // Rows last 1 or 2 s, so the steps are taken from the action itself.
    const float duration = action->getDuration();
    driver.tick(0);
    EXPECT_NEAR(c.read(node_.get()), c.atStart, 1e-3);
    driver.tick(duration / 2);
    EXPECT_NEAR(c.read(node_.get()), c.atHalf, 1e-3);
    EXPECT_TRUE(driver.running());
    driver.tick(duration / 2);
    // A tween that summed up small steps could miss this by a rounding error; the last step has to
    // land on the end value.
    EXPECT_EQ(c.read(node_.get()), c.atEnd);  // exactly on the end value
    EXPECT_FALSE(driver.running());
}

INSTANTIATE_TEST_SUITE_P(Actions, TweenTest, ::testing::ValuesIn(kTweens), easel::testing::CaseName());

TEST_F(ActionTest, ZeroDurationIntervalCompletesOnItsFirstStep) {
    node_->setScale(1);
    ActionDriver driver(ScaleTo::create(0, 2.5f), node_.get());
    // The first tick normally counts as time 0, but with no duration to wait for, the action is
    // complete right there.
    EXPECT_FALSE(driver.tick(kFrame));
    EXPECT_EQ(node_->getScaleX(), 2.5f);
}

TEST_F(ActionTest, NegativeDurationLogsAndActsAtOnce) {
    LogBuffer::instance().takeNew();
    MoveTo* move = MoveTo::create(-1, {5, 5});
    // A negative duration becomes 0, so the move then behaves like the zero-length scale above and
    // finishes in one tick.
    EXPECT_EQ(move->getDuration(), 0);
    EXPECT_FALSE(LogBuffer::instance().takeNew().empty());
    ActionDriver driver(move, node_.get());
    EXPECT_FALSE(driver.tick(kFrame));
    EXPECT_EQ(node_->getPosition(), Vec2(5, 5));
}

TEST_F(ActionTest, InstantsChangeVisibilityAndPosition) {
    // Each driver is a temporary that gets one tick, enough for an instant. The order matters:
    // toggling is tried from hidden and from visible, and Show then starts from hidden.
    ActionDriver(Hide::create(), node_.get()).tick(kFrame);
    EXPECT_FALSE(node_->isVisible());
    ActionDriver(ToggleVisibility::create(), node_.get()).tick(kFrame);
    EXPECT_TRUE(node_->isVisible());
    ActionDriver(ToggleVisibility::create(), node_.get()).tick(kFrame);
    EXPECT_FALSE(node_->isVisible());
    ActionDriver(Show::create(), node_.get()).tick(kFrame);
    EXPECT_TRUE(node_->isVisible());
    ActionDriver(Place::create({7, 8}), node_.get()).tick(kFrame);
    EXPECT_EQ(node_->getPosition(), Vec2(7, 8));
}

}  // namespace
}  // namespace easel::test
