// Scheduler: interval timing without drift, delays and repeats, per-frame callbacks, keyed
// re-scheduling, changes from inside callbacks, pausing, ordering and target retention.
#include <gtest/gtest.h>

#include <cmath>

#include "core_test_support.h"
#include "easel/actions.h"
#include "easel/scheduler.h"
#include "named_case_printer.h"
#include "node_test_support.h"

namespace easel::testing {
namespace {

using easel::testing::PrintTo;

class SchedulerTest : public RunningNodeTest {
  protected:
    /// Runs `count` frames of 1/60 s, keeping the clock the callbacks read.
    void frames(int count) {
        // The count goes up before the update, so a callback in the first frame reads 1/60 rather
        // than 0, and one in frame 30 reads 0.5.
        for (int i = 0; i < count; ++i) {
            ++frame_;
            scheduler().update(kStep);
        }
    }
    // Derived from a whole number of frames instead of summed steps, so no rounding error builds
    // up and tests can compare with a tolerance of 1e-9.
    double now() const { return frame_ / 60.0; }
    static Scheduler& scheduler() { return Director::instance().getScheduler(); }

    int frame_ = 0;
};

TEST_F(SchedulerTest, DelayThenIntervalWithRepeatsCallsAtTheExactTimes) {
    std::vector<double> times;
    // The delay takes the place of the first interval: the first call is due at 0.5 s, not at 1.5
    // s. A repeat of 4 means four calls after that one, five in all.
    node_->schedule([&](float) { times.push_back(now()); }, "tick",
                    {.interval = 1.0f, .repeat = 4, .delay = 0.5f});
    frames(60 * 6);
    const std::vector<double> expected{0.5, 1.5, 2.5, 3.5, 4.5};
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1.0 / 60) << "call " << i;
    EXPECT_FALSE(node_->isScheduled("tick"));
}

struct TimingCase {
    const char* name;
    float interval;
    // Calls after the first, so 2 gives three calls.
    unsigned repeat;
    float delay;
    int frames;
    int expectedCalls;
    double firstCallAt;
};

class SchedulerTimingTest : public SchedulerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTimingTest, CallsAsOftenAndAsEarlyAsAsked) {
    const TimingCase& c = GetParam();
    std::vector<double> times;
    node_->schedule([&](float) { times.push_back(now()); }, "tick",
                    {.interval = c.interval, .repeat = c.repeat, .delay = c.delay});
    frames(c.frames);
    // An assertion that ends the test, because front() below needs at least one recorded time.
    ASSERT_EQ(static_cast<int>(times.size()), c.expectedCalls);
    EXPECT_NEAR(times.front(), c.firstCallAt, 1e-9);
}

// The expected calls follow from frames of 1/60 s. An interval of 0.1 s is 6 frames, so 600 frames
// give 100 calls. A 0.5 s delay comes due in frame 30, and frames 30 to 40 make 11 calls. One
// frame of about 16.7 ms holds 16 whole intervals of 1 ms, so a single update makes 16 calls,
// which share one value of now().
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimingTest,
    ::testing::Values(
        TimingCase{"ZeroIntervalIsEveryFrame", 0, kRepeatForever, 0, 10, 10, 1 / 60.0},
        TimingCase{"FirstCallAfterOneInterval", 0.25f, kRepeatForever, 0, 60, 4, 15 / 60.0},
        // A drifting timer (restarting from 0 at each call) would manage only 85 calls of 7 frames.
        TimingCase{"IntervalsDoNotDrift", 0.1f, kRepeatForever, 0, 600, 100, 6 / 60.0},
        TimingCase{"RepeatCountsExtraCalls", 0, 2, 0, 10, 3, 1 / 60.0},
        TimingCase{"DelayedEveryFrame", 0, kRepeatForever, 0.5f, 40, 11, 30 / 60.0},
        TimingCase{"LongFrameCatchesUp", 0.001f, kRepeatForever, 0, 1, 16, 1 / 60.0}),
    easel::testing::CaseName());

TEST_F(SchedulerTest, ScheduleOnceCallsOnceAfterTheDelay) {
    std::vector<double> times;
    node_->scheduleOnce([&](float) { times.push_back(now()); }, "once", 0.5f);
    frames(120);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 0.5, 1.0 / 60);
    EXPECT_FALSE(node_->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbacksReceiveTheTimeSinceTheirLastCall) {
    std::vector<float> perFrame, everySecond;
    node_->schedule([&](float dt) { perFrame.push_back(dt); }, "frame");
    node_->schedule([&](float dt) { everySecond.push_back(dt); }, "second", 1.0f);
    frames(120);
    EXPECT_FLOAT_EQ(perFrame.front(), kStep);
    ASSERT_EQ(everySecond.size(), 2u);
    EXPECT_NEAR(everySecond[0], 1.0, 1.0 / 60);
    EXPECT_NEAR(everySecond[1], 1.0, 1.0 / 60);
}

TEST_F(SchedulerTest, ReschedulingAKeyUpdatesItInPlace) {
    node_->schedule([&](float) { events_.push_back("a"); }, "a");
    node_->schedule([&](float) { events_.push_back("b"); }, "b");
    node_->schedule([&](float) { events_.push_back("a2"); }, "a");  // new callback, same place
    frames(1);
    EXPECT_EQ(events_, (EventList{"a2", "b"}));

    events_.clear();
    // The callback under "a" has just been called, so its new half second starts from nothing and
    // comes due after 30 more frames.
    node_->schedule([&](float) { events_.push_back("a3"); }, "a", 0.5f);
    frames(29);
    EXPECT_EQ(events_, EventList(29, "b"));
    frames(1);
    // 29 calls of "b", then "a3" and "b" in the 30th frame. With "a3" at index 29, ahead of "b",
    // the key still holds its first place.
    EXPECT_EQ(events_.size(), 31u);
    EXPECT_EQ(events_[29], "a3");
}

TEST_F(SchedulerTest, ReschedulingAKeyKeepsItsProgress) {
    // A timer scheduled again every frame still fires once per interval.
    std::vector<double> everyHalfSecond;
    // The outer callback schedules "half" anew in every frame. If that reset the elapsed time, the
    // timer would never get beyond one frame's worth and would not fire at all.
    node_->schedule(
        [&](float) { node_->schedule([&](float) { everyHalfSecond.push_back(now()); }, "half", 0.5f); },
        "frame");
    // A one-off scheduled again before it fired (a second tap) still fires when first asked.
    std::vector<double> once;
    auto scheduleOnce = [&] { node_->scheduleOnce([&](float) { once.push_back(now()); }, "once", 0.5f); };
    scheduleOnce();
    frames(15);
    scheduleOnce();
    // The second request comes at frame 15, and the one-off still fires at frame 30. Starting over
    // would move it to frame 45, 0.75 s.
    frames(105);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0], 0.5, 1e-9);
    // Counting from frame 2, the calls fall in frames 31, 61 and 91; the next would be in frame
    // 121, one past the end.
    ASSERT_EQ(everyHalfSecond.size(), 3u);
    EXPECT_NEAR(everyHalfSecond[0], 31 / 60.0, 1e-9);  // registered during the first frame's tick
}

TEST_F(SchedulerTest, TimersRunInRegistrationOrderThenUpdatesThenActions) {
    RefPtr<NodeProbe> probe = NodeProbe::create("probe", events_);
    probe->onEnter();
    probe->scheduleUpdate();
    node_->schedule([&](float) { events_.push_back("first"); }, "first");
    // The update and the action are requested before the timer "second", so the order checked
    // below comes from the scheduler's phases and not from the order of these calls.
    probe->runAction(CallFunc::create([&] { events_.push_back("action"); }));
    probe->schedule([&](float) { events_.push_back("second"); }, "second");
    frames(1);
    EXPECT_EQ(events_, (EventList{"probe:enter", "first", "second", "probe:update", "action"}));
    probe->onExit();
    probe->cleanup();
}

TEST_F(SchedulerTest, UnschedulingFromInsideCallbacksIsSafe) {
    int selfCalls = 0, otherCalls = 0, laterCalls = 0;
    node_->schedule(
        [&](float) {
            ++selfCalls;
            node_->unschedule("self");
            node_->unschedule("later");  // not yet called this frame: must not be called
        },
        "self");
    node_->schedule([&](float) { ++laterCalls; }, "later");
    node_->schedule([&](float) { ++otherCalls; }, "other");
    frames(3);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(otherCalls, 3);

    // Registered after "other", so in frame 4 "other" gets its call before everything is removed,
    // and frame 5 calls nothing: 3 + 1 = 4.
    node_->schedule([&](float) { scheduler().unscheduleAll(); }, "all");
    frames(2);
    EXPECT_EQ(otherCalls, 4);  // called before "all" in its last frame
    EXPECT_FALSE(node_->isScheduled("other"));
}

TEST_F(SchedulerTest, CallbackScheduledDuringATickStartsOnTheNextTick) {
    int lateCalls = 0;
    node_->scheduleOnce(
        [&](float) {
            node_->schedule([&](float) { ++lateCalls; }, "late");
            // The key in use belongs to the one-off that is firing right now. The new request must
            // survive the removal of the finished one, and must not fire in the same tick, or a
            // callback that renews itself with no delay could keep the tick from ending.
            node_->scheduleOnce([&](float) { events_.push_back("again"); }, "starter",
                                0);  // its own key anew
        },
        "starter", 0);
    frames(1);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_TRUE(events_.empty());
    frames(1);
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(events_, EventList{"again"});
}

TEST_F(SchedulerTest, PausedTargetsAreSkippedAndTheirTimeStandsStill) {
    std::vector<double> times;
    node_->schedule([&](float) { times.push_back(now()); }, "tick", 0.5f);
    frames(15);
    node_->pause();
    frames(60);
    EXPECT_TRUE(times.empty());
    node_->resume();
    // A quarter second ran before the pause and a quarter after it, which together make the
    // interval. The call falls in frame 15 + 60 + 15 = 90, at 1.5 s; with progress lost it would
    // come 15 frames later.
    frames(15);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 1.5, 1e-9);
}

TEST_F(SchedulerTest, TargetsAreRetainedWhileScheduled) {
    Node* node = Node::create();
    const uint32_t before = node->referenceCount();
    node->schedule([](float) {}, "a");
    node->scheduleUpdate();
    // One reference for the timer "a" and one for the per-frame update.
    EXPECT_EQ(node->referenceCount(), before + 2);
    node->unschedule("a");
    node->unscheduleAllCallbacks();
    EXPECT_EQ(node->referenceCount(), before);
}

TEST_F(SchedulerTest, TimeScaleStretchesTime) {
    int calls = 0;
    node_->schedule([&](float) { ++calls; }, "tick", 1.0f);
    // 30 frames of 1/60 s count double and add up to the one-second interval; unscaled they would
    // reach only half of it.
    scheduler().setTimeScale(2);
    frames(30);
    scheduler().setTimeScale(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, BadIntervalsAreLoggedAndTreatedAsEveryFrame) {
    int calls = 0;
    LogBuffer::instance().takeNew();
    node_->schedule([&](float) { ++calls; }, "tick", {.interval = NAN, .delay = -1});
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 2u);
    frames(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace easel::testing

namespace easel::testing {
namespace {

class NextWorkTest : public RunningNodeTest {
  protected:
    static double nextWork() { return Director::instance().secondsUntilNextWork(); }
};

TEST_F(NextWorkTest, IsTheSoonestUnpausedTimerAndNowWhileAnythingRunsEveryFrame) {
    EXPECT_TRUE(std::isinf(nextWork())) << "nothing is scheduled";
    node_->schedule([](float) {}, "slow", {.interval = 2});
    node_->scheduleOnce([](float) {}, "soon", 0.5f);
    EXPECT_NEAR(nextWork(), 0.5, 1e-6);
    for (int i = 0; i < 15; ++i) Director::instance().getScheduler().update(kStep);
    EXPECT_NEAR(nextWork(), 0.25, 1e-3) << "a quarter second has gone";
    node_->unschedule("soon");
    // The slow timer kept its own progress meanwhile: 2 - 0.25 = 1.75.
    EXPECT_NEAR(nextWork(), 1.75, 1e-3);

    Director::instance().getScheduler().pauseTarget(node_.get());
    EXPECT_TRUE(std::isinf(nextWork())) << "a paused target's timers wait for it";
    Director::instance().getScheduler().resumeTarget(node_.get());
    Director::instance().pause();
    EXPECT_TRUE(std::isinf(nextWork())) << "the game's time stands still";
    Director::instance().resume();

    node_->runAction(MoveBy::create(1, {10, 0}));
    EXPECT_EQ(nextWork(), 0) << "an action moves every frame";
    node_->stopAllActions();
    node_->scheduleUpdate();
    EXPECT_EQ(nextWork(), 0) << "an update runs every frame";
    node_->unscheduleUpdate();
    // No update() has run since the first 15 frames, so the slow timer still stands at 1.75 s.
    EXPECT_NEAR(nextWork(), 1.75, 1e-3);
}

}  // namespace
}  // namespace easel::testing
