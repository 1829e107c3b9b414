// ActionManager: when actions start stepping, what happens to finished and removed ones, paused
// targets, and changes made from inside a step.
#include <gtest/gtest.h>

#include <functional>

#include "core_test_support.h"
#include "easel/action.h"
#include "easel/log.h"
#include "node_test_support.h"

namespace easel::testing {
namespace {

/// Finishes after `steps` steps; records its steps and its stop, and runs `onStep` on each step.
class StepCounter : public Action {
  public:
    // The action keeps a pointer to `events`, not a copy, so the list must outlive the action and
    // all its clones. The caller gets an autoreleased object and needs its own reference to keep
    // it.
    static StepCounter* create(std::string name, EventList& events, int steps) {
        auto* action = new StepCounter();
        action->name_ = std::move(name);
        action->events_ = &events;
        action->remaining_ = steps;
        action->autorelease();
        return action;
    }
    // Passes on the steps still left, not the original number: cloned after one of three steps,
    // the copy runs two. `onStep` is not carried over.
    StepCounter* clone() const override { return create(name_, *events_, remaining_); }
    // The count drops before `onStep` runs, so during the last step the hook already sees
    // `isDone()` return true.
    void step(float) override {
        --remaining_;
        events_->push_back(name_ + ":step");
        if (onStep) onStep();
    }
    bool isDone() const override { return remaining_ <= 0; }
    void stop() override {
        events_->push_back(name_ + ":stop");
        Action::stop();
    }
    std::function<void()> onStep;

  private:
    std::string name_;
    EventList* events_ = nullptr;
    int remaining_ = 0;
};

class ActionManagerTest : public RunningNodeTest {
  protected:
    // Updates the action manager alone rather than running a whole frame.
    static void step() { Director::instance().getActionManager().update(kStep); }
    StepCounter* counter(const std::string& name, int steps) {
        return StepCounter::create(name, events_, steps);
    }
};

TEST_F(ActionManagerTest, FinishedActionsAreStoppedAndReleased) {
    StepCounter* action = counter("a", 2);
    RefPtr<Action> watch(action);
    // Read while `watch` already holds its reference, so an equal count at the end means that
    // running the action left no extra reference behind.
    const uint32_t before = action->referenceCount();
    node_->runAction(action);
    EXPECT_EQ(action->getTarget(), node_.get());
    step();
    step();
    // The count went 2, 1, 0 in the two updates before; this third one shows that a finished
    // action gets neither another step nor a second stop.
    step();
    EXPECT_EQ(events_, (EventList{"a:step", "a:step", "a:stop"}));
    EXPECT_EQ(action->referenceCount(), before);
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnActionRunFromInsideAStepFirstStepsOnTheNextUpdate) {
    StepCounter* first = counter("first", 1);
    first->onStep = [this] { node_->runAction(counter("late", 1)); };
    node_->runAction(first);
    step();
    EXPECT_EQ(events_, (EventList{"first:step", "first:stop"}));
    // The one left is "late"; "first" had a single step and is already gone.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(events_.back(), "late:stop");
}

TEST_F(ActionManagerTest, RemovingActionsDuringAStepIsSafe) {
    StepCounter* killer = counter("killer", 5);
    StepCounter* victim = counter("victim", 5);
    // The victim was added second, so it is removed before its turn in this update and records a
    // stop without any step.
    killer->onStep = [&] { node_->stopAction(victim); };
    node_->runAction(killer);
    node_->runAction(victim);
    step();
    EXPECT_EQ(events_, (EventList{"killer:step", "victim:stop"}));

    events_.clear();
    // Now the action being stepped removes itself. It still has three of its five steps left, so
    // the stop comes from the removal and not from finishing.
    killer->onStep = [this] { node_->stopAllActions(); };
    step();
    EXPECT_EQ(events_, (EventList{"killer:step", "killer:stop"}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PausedTargetsAreNotStepped) {
    node_->runAction(counter("a", 3));
    node_->pause();
    step();
    EXPECT_TRUE(events_.empty());
    node_->resume();
    step();
    EXPECT_EQ(events_, EventList{"a:step"});
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    RefPtr<Node> offstage = Node::create();
    offstage->runAction(counter("a", 1));
    step();
    EXPECT_TRUE(events_.empty());
    // Called by hand because the node has no parent to pass it on; the `onExit` at the end pairs
    // with it.
    offstage->onEnter();
    step();
    EXPECT_EQ(events_, (EventList{"a:step", "a:stop"}));
    offstage->onExit();
}

TEST_F(ActionManagerTest, TargetIsRetainedWhileItHasActions) {
    Node* node = Node::create();
    const uint32_t before = node->referenceCount();
    node->runAction(counter("a", 1));
    // The target gains exactly one reference, given back as soon as its last action is stopped.
    EXPECT_EQ(node->referenceCount(), before + 1);
    node->stopAllActions();
    EXPECT_EQ(node->referenceCount(), before);
}

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstActionWithTheTag) {
    StepCounter* tagged = counter("tagged", 5);
    tagged->setTag(3);
    node_->runAction(counter("plain", 5));
    node_->runAction(tagged);
    EXPECT_EQ(node_->getActionByTag(3), tagged);
    node_->stopActionByTag(3);
    EXPECT_EQ(node_->getActionByTag(3), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, RunningTheSameActionTwiceIsLoggedAndIgnored) {
    StepCounter* action = counter("a", 5);
    node_->runAction(action);
    // Discards earlier messages, so the count below covers only the second `runAction`.
    LogBuffer::instance().takeNew();
    node_->runAction(action);
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace easel::testing
