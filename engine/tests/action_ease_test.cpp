// Ease curves at known points, and an eased action driving a node.
#include <functional>
#include <string>

#include "action_test_support.h"
#include "easel/actions.h"
#include "easel/log.h"
#include "named_case_printer.h"

namespace easel::test {
namespace {

using easel::testing::PrintTo;

// Gives the eases something to wrap. The curve tests call ease() directly, so this delay is never
// stepped.
ActionInterval* oneSecond() {
    return DelayTime::create(1);
}

struct EaseCase {
    std::string name;
    // A factory, because the table is built before the tests run, while the action should be made
    // inside its test and released by that test's pool drain.
    std::function<ActionEase*()> make;
    float progress;
    float expected;
};

// Expected values follow from the curve formulas. Rate 2 gives 0.5² = 0.25 going in and √0.25 =
// 0.5 going out; sine-in at half is 1 − cos 45°. The elastic-out peak with period 0.3 is 1 +
// 2^(−10 · 0.15) = 1.35355, and with period 0.5 it is 1 + 2^(−2.5).
const EaseCase kEasePoints[] = {
    {"InRate2", [] { return EaseIn::create(oneSecond(), 2); }, 0.5f, 0.25f},
    {"OutRate2", [] { return EaseOut::create(oneSecond(), 2); }, 0.25f, 0.5f},
    {"SineIn", [] { return EaseSineIn::create(oneSecond()); }, 0.5f, 0.29289322f},
    {"SineOut", [] { return EaseSineOut::create(oneSecond()); }, 0.5f, 0.70710678f},
    {"SineInOut", [] { return EaseSineInOut::create(oneSecond()); }, 0.25f, 0.14644661f},
    // Back-out overshoots by about 10% near 60% of the way.
    {"BackOutOvershoots", [] { return EaseBackOut::create(oneSecond()); }, 0.6f, 1.0993517f},
    // Halfway falls in the first bounce: 7.5625 · (0.5 − 1.5/2.75)² + 0.75.
    {"BounceOutHalfway", [] { return EaseBounceOut::create(oneSecond()); }, 0.5f, 0.765625f},
    {"BounceOutFirstLanding", [] { return EaseBounceOut::create(oneSecond()); }, 1 / 2.75f, 1.0f},
    // Elastic-out crosses the end a quarter period in and peaks half a period in.
    {"ElasticOutCrossesEnd", [] { return EaseElasticOut::create(oneSecond()); }, 0.075f, 1.0f},
    {"ElasticOutPeak", [] { return EaseElasticOut::create(oneSecond()); }, 0.15f, 1.3535534f},
    {"ElasticOutPeriodHalf", [] { return EaseElasticOut::create(oneSecond(), 0.5f); }, 0.25f, 1.1767767f},
    {"ElasticInCrossesStart", [] { return EaseElasticIn::create(oneSecond()); }, 0.925f, 0.0f},
    {"ElasticInPeriod08Dip", [] { return EaseElasticIn::create(oneSecond(), 0.8f); }, 0.6f, -0.0625f},
};

class EasePointTest : public ::testing::TestWithParam<EaseCase> {
  protected:
    // This fixture does not derive from ActionTest, so it drains the pool itself.
    void TearDown() override { AutoreleasePool::current().drain(); }
};

TEST_P(EasePointTest, MatchesTheCurve) {
    const EaseCase& c = GetParam();
    ActionEase* ease = c.make();
    EXPECT_NEAR(ease->ease(c.progress), c.expected, 1e-5);
    // The ends are checked for all curves because a formula may miss them: plain elastic-out with
    // period 0.3 gives about 1.0005 at 1, too far off for this comparison.
    EXPECT_FLOAT_EQ(ease->ease(0), 0);
    EXPECT_FLOAT_EQ(ease->ease(1), 1);
}

INSTANTIATE_TEST_SUITE_P(Actions, EasePointTest, ::testing::ValuesIn(kEasePoints),
                         easel::testing::CaseName());

TEST_F(ActionTest, EasedMoveOvershootsAndLandsOnItsEnd) {
    node_->setPosition(0, 0);
    ActionDriver driver(EaseBackOut::create(MoveTo::create(1, {100, 0})), node_.get());
    driver.tick(0);
    driver.tick(0.6f);
    // The curve is near 1.099 here, which puts the node at about x = 110.
    EXPECT_GT(node_->getPositionX(), 100);
    driver.tick(0.4f);
    EXPECT_FALSE(driver.running());
    // Compared exactly: after the overshoot, the node has to rest on the end value itself.
    EXPECT_EQ(node_->getPositionX(), 100);
}

TEST(EaseElasticTest, InvalidPeriodLogsAndUsesTheDefault) {
    LogBuffer::instance().takeNew();
    EaseElasticOut* ease = EaseElasticOut::create(DelayTime::create(1), 0);
    EXPECT_FLOAT_EQ(ease->getPeriod(), EaseElastic::kDefaultPeriod);
    EXPECT_FALSE(LogBuffer::instance().takeNew().empty());
    // A plain TEST has no fixture to drain the pool.
    AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace easel::test
