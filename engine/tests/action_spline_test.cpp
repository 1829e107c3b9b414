// Cardinal splines: passing through the control points, tension, relative points, bad input.
#include <vector>

#include "action_test_support.h"
#include "easel/actions.h"
#include "easel/log.h"

namespace easel::test {
namespace {

// Evenly spaced in x but uneven in y, so tension shows up in the height of the curve alone.
const std::vector<Vec2> kPath = {{0, 0}, {100, 50}, {200, 0}, {300, 80}};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(ActionTest, SplinePassesEachControlPointAtEqualShares) {
    // Tension shapes the path between the points and must not move the points themselves.
    for (float tension : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(tension);
        ActionDriver driver(CardinalSplineTo::create(3, kPath, tension), node_.get());
        driver.tick(0);
        expectNear(node_->getPosition(), kPath[0]);
        for (size_t i = 1; i < kPath.size(); ++i) {
            // Three segments share 3 s, so each one-second step ends on a control point.
            driver.tick(1);
            expectNear(node_->getPosition(), kPath[i]);
        }
        EXPECT_FALSE(driver.running());
    }
}

TEST_F(ActionTest, SplineTensionShapesTheCurveBetweenPoints) {
    // Tension 1 is a straight line (halfway is the midpoint); tension 0 bends towards the neighbours.
    auto halfwayThroughSecondSegment = [this](float tension) {
        ActionDriver driver(CardinalSplineTo::create(3, kPath, tension), node_.get());
        driver.tick(0);
        // Half of 3 s is the middle of the second segment, from (100, 50) to (200, 0).
        driver.tick(1.5f);
        return node_->getPosition();
    };
    expectNear(halfwayThroughSecondSegment(1), {150, 25});
    // Catmull-Rom halfway: (p1 + p2) / 2 + ((p1 + p2) − (p0 + p3)) / 16.
    expectNear(halfwayThroughSecondSegment(0), {150, 23.125f});
}

TEST_F(ActionTest, SplineByIsRelativeToTheStartPosition) {
    node_->setPosition(10, 20);
    ActionDriver driver(CatmullRomBy::create(3, kPath), node_.get());
    driver.tick(0);
    driver.tick(2);
    // The third point, (200, 0), plus the start position (10, 20).
    expectNear(node_->getPosition(), Vec2(210, 20));
    driver.tick(1);
    expectNear(node_->getPosition(), Vec2(310, 100));
}

TEST_F(ActionTest, SplineWithoutPointsLogsAndLeavesTheNode) {
    LogBuffer::instance().takeNew();
    node_->setPosition(5, 5);
    ActionDriver driver(CardinalSplineTo::create(1, {}, 0), node_.get());
    EXPECT_FALSE(LogBuffer::instance().takeNew().empty());
    // 69/60 s of running time, enough to pass the one-second duration.
    driver.ticks(70, kFrame);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(node_->getPosition(), Vec2(5, 5));

    // A single point leaves no segment to travel, so the node is on it from the start frame.
    ActionDriver single(CardinalSplineTo::create(1, {{7, 9}}, 0), node_.get());
    single.tick(0);
    EXPECT_EQ(node_->getPosition(), Vec2(7, 9));
}

}  // namespace
}  // namespace easel::test
