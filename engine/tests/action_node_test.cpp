// Actions run through nodes and the director's scheduler: counting, stopping, and call-backs that stop
// or remove their own target mid-sequence.
#include <string>
#include <vector>

#include "action_test_support.h"
#include "easel/actions.h"
#include "easel/director.h"
#include "easel/scheduler.h"

namespace easel::test {
namespace {

// Steps actions through the node and the director's shared scheduler instead of an ActionDriver,
// so starting, stopping and removal take the same path as in a running game.
class NodeActionTest : public ActionTest {
  protected:
    void SetUp() override {
        ActionTest::SetUp();
        node_->onEnter();
    }
    void TearDown() override {
        // The scheduler outlives the test, and call-backs from mark() hold a pointer to this
        // fixture, so actions still running have to be stopped before it goes away.
        node_->stopAllActions();
        node_->onExit();
        ActionTest::TearDown();
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) Director::instance().getScheduler().update(dt);
    }
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { trace_.push_back(name); });
    }
    std::vector<std::string> trace_;
};

TEST_F(NodeActionTest, CountsAndStopsRunningActions) {
    // The pointers stay usable for the later stop calls while the node is running the actions.
    Action* move = node_->runAction(MoveBy::create(1, {10, 0}));
    Action* turn = node_->runAction(RotateBy::create(1, 10));
    turn->setTag(7);
    node_->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node_->getActionByTag(7), turn);

    node_->stopActionByTag(7);
    node_->stopAction(move);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(31);  // the delay ends in the 31st frame
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    // One finite and one endless action, so stopping does not depend on an action being able to
    // end.
    node_->runAction(MoveBy::create(1, {10, 0}));
    node_->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    node_->stopAllActions();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionTest, DelayedCallbackFiresInTheFrameTheDelayEnds) {
    node_->runAction(Sequence::create(DelayTime::create(0.5f), mark("done")));
    // The first frame starts the action at time 0, so 30 frames reach 29/60 s and the delay ends
    // one frame later.
    frames(30);
    EXPECT_TRUE(trace_.empty());
    frames(1);
    EXPECT_EQ(trace_.size(), 1u);
}

TEST_F(NodeActionTest, CallbackThatStopsAllActionsEndsItsSequence) {
    // The middle call-back stops the very sequence that is being stepped. "after" is an instant
    // that would otherwise run in the same frame, and the second frame shows that it does not turn
    // up late.
    node_->runAction(Sequence::create(mark("before"), CallFunc::create([this] { node_->stopAllActions(); }),
                                      mark("after")));
    frames(2);
    EXPECT_EQ(trace_, std::vector<std::string>{"before"});
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionTest, RemoveSelfRemovesTheNodeAndEndsItsActions) {
    RefPtr<Node> parent = Node::create();
    parent->onEnter();
    // The fixture's own reference keeps node_ alive once the parent has let go of it, so it can
    // still be queried below.
    parent->addChild(node_.get());
    node_->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), mark("after")));
    // Ten frames reach 9/60 = 0.15 s, past the 0.1 s delay.
    frames(10);
    EXPECT_EQ(node_->getParent(), nullptr);
    EXPECT_TRUE(trace_.empty());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    parent->onExit();
}

TEST_F(NodeActionTest, RepeatForeverKeepsRunningUntilStopped) {
    node_->setRotation(0);
    node_->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(0.3f, 10), RotateTo::create(0.3f, -10))));
    frames(36 * 3 + 1);  // three passes of 0.6 s after the start frame
    EXPECT_NEAR(node_->getRotation(), -10, 1e-3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

/// A Ref with a member call-back, to see that callFunc keeps it alive.
class Recorder : public Ref {
  public:
    void hit() { ++calls; }
    void hitWith(Node* node) { lastTarget = node; }
    int calls = 0;
    Node* lastTarget = nullptr;
};

TEST_F(NodeActionTest, MemberCallbackRetainsItsObjectWhileTheActionLives) {
    RefPtr<Recorder> recorder(new Recorder);
    // `new` starts the count at one and the RefPtr adds a second, so the first is given back.
    recorder->release();  // the RefPtr holds the only reference
    ASSERT_EQ(recorder->referenceCount(), 1u);
    node_->runAction(Sequence::create(callFunc(recorder.get(), &Recorder::hit),
                                      callFunc(recorder.get(), &Recorder::hitWith)));
    // One reference from the RefPtr and one from each of the two call-back actions.
    EXPECT_EQ(recorder->referenceCount(), 3u);
    // Both call-backs are instants, so a single frame runs the whole sequence.
    frames(1);
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_EQ(recorder->lastTarget, node_.get());
    // The pool may still hold the finished actions, and they hold the recorder, so the count is
    // checked after the drain.
    AutoreleasePool::current().drain();
    EXPECT_EQ(recorder->referenceCount(), 1u);
}

}  // namespace
}  // namespace easel::test
