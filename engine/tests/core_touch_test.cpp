// TouchDispatcher: claimers before layers, one set per layer per event in enabling order, enabling
// and disabling (also during dispatch), the back key, and the layer lifecycle registering handlers.
#include <gtest/gtest.h>

#include <functional>

#include "core_test_support.h"
#include "easel/log.h"
#include "easel/scene.h"
#include "easel/touch.h"
#include "node_test_support.h"

namespace easel::testing {
namespace {

// Lists ids in the order of the set, so comparing the text checks that order too: touches 1 and 2
// give "began 1 2", and an empty set gives the phase alone.
std::string describe(const char* phase, const TouchSet& touches) {
    std::string text = phase;
    for (const Touch* touch : touches) text += " " + std::to_string(touch->getId());
    return text;
}

/// A touch-enabled layer recording "<name> <phase> <ids...>" and running `onEvent` on each delivery.
class RecordingLayer : public Layer {
  public:
    static RecordingLayer* create(std::string name, EventList& events) {
        auto* layer = createAutoreleased<RecordingLayer>();
        layer->name_ = std::move(name);
        layer->events_ = &events;
        return layer;
    }
    void onTouchesBegan(const TouchSet& touches) override { record("began", touches); }
    void onTouchesMoved(const TouchSet& touches) override { record("moved", touches); }
    void onTouchesEnded(const TouchSet& touches) override { record("ended", touches); }
    void onTouchesCancelled(const TouchSet& touches) override { record("cancelled", touches); }
    void onBackKey() override { record("back", {}); }
    /// Runs after each delivery with its touches (none for the back key).
    std::function<void(const TouchSet&)> onEvent;

  private:
    // Writes the event before running onEvent, so the entry is in the list even when onEvent
    // disables or removes layers, this one included. The list belongs to the test and must outlive
    // the layer.
    void record(const char* what, const TouchSet& touches) {
        events_->push_back(name_ + " " + describe(what, touches));
        if (onEvent) onEvent(touches);
    }
    std::string name_;
    EventList* events_ = nullptr;
};

/// Claims touches that begin left of `edge`, recording what it is sent.
class EdgeClaimer : public TouchClaimer {
  public:
    EdgeClaimer(std::string name, float edge, EventList& events)
        : name_(std::move(name)), edge_(edge), events_(events) {}
    // Records the offer before answering, so refused offers show as well. The edge itself is
    // excluded: with an edge of 50, x = 10 is claimed and x = 100 refused.
    bool claimTouch(Touch* touch) override {
        events_.push_back(name_ + " offered " + std::to_string(touch->getId()));
        return touch->getLocation().x < edge_;
    }
    void claimedTouchMoved(Touch* touch) override { record("moved", touch); }
    void claimedTouchEnded(Touch* touch) override { record("ended", touch); }
    void claimedTouchCancelled(Touch* touch) override { record("cancelled", touch); }

  private:
    void record(const char* phase, const Touch* touch) {
        events_.push_back(name_ + " " + phase + " " + std::to_string(touch->getId()));
    }
    std::string name_;
    float edge_;
    EventList& events_;
};

class TouchTest : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene_ = Scene::create();
        // Layers register with the dispatcher only while running, so the scene has to be running
        // before a test adds them.
        scene_->onEnter();
    }
    void TearDown() override {
        scene_->onExit();
        scene_.reset();
        DirectorTest::TearDown();
    }
    // Adds the layer first and enables it second, so with several calls the enabling order is the
    // order of the calls. The scene keeps the layer alive; the returned pointer is valid while it
    // stays a child.
    RecordingLayer* addLayer(const std::string& name) {
        RecordingLayer* layer = RecordingLayer::create(name, events_);
        scene_->addChild(layer);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    static TouchDispatcher& dispatcher() { return Director::instance().getTouchDispatcher(); }
    static void send(TouchPhase phase, std::vector<std::pair<int, Vec2>> touches) {
        dispatcher().dispatch(phase, touches);
    }

    RefPtr<Scene> scene_;
    EventList events_;
};

TEST_F(TouchTest, UnclaimedTouchesGoAsOneSetToEveryLayerInEnablingOrder) {
    // Made by hand instead of through addLayer(), which would enable it at once and hide the
    // difference between adding order and enabling order.
    RecordingLayer* second = RecordingLayer::create("second", events_);
    scene_->addChild(second);
    addLayer("first");
    second->setTouchEnabled(true);  // enabled later, so called later despite being added first
    send(TouchPhase::Began, {{1, {10, 10}}, {2, {20, 20}}});
    send(TouchPhase::Moved, {{2, {25, 20}}});
    send(TouchPhase::Ended, {{1, {10, 10}}, {2, {25, 20}}});
    // Moved carries touch 2 only, although touch 1 is still down: a set holds the touches of its
    // event and not all that are down.
    EXPECT_EQ(events_, (EventList{"first began 1 2", "second began 1 2", "first moved 2", "second moved 2",
                                  "first ended 1 2", "second ended 1 2"}));
    EXPECT_EQ(dispatcher().touchesDown(), 0u);
}

TEST_F(TouchTest, ClaimersAreAskedNewestFirstAndAClaimedTouchGoesNowhereElse) {
    addLayer("layer");
    EdgeClaimer older("older", 1000, events_), newer("newer", 50, events_);
    dispatcher().addClaimer(&older);
    dispatcher().addClaimer(&newer);
    // Touch 1 at x = 10 is under the newer claimer's edge of 50, so the older one is not asked.
    // Touch 2 at x = 100 is refused there and falls to the older one's 1000. Later phases go
    // straight to the claimer without a new offer.
    send(TouchPhase::Began, {{1, {10, 0}}, {2, {100, 0}}});
    send(TouchPhase::Moved, {{1, {11, 0}}, {2, {101, 0}}});
    send(TouchPhase::Ended, {{1, {12, 0}}, {2, {102, 0}}});
    EXPECT_EQ(events_, (EventList{"newer offered 1", "newer offered 2", "older offered 2", "newer moved 1",
                                  "older moved 2", "newer ended 1", "older ended 2"}));

    // Touches nobody claims reach the layer, and only they are in its set.
    events_.clear();
    dispatcher().removeClaimer(&older);
    send(TouchPhase::Began, {{3, {10, 0}}, {4, {100, 0}}});
    EXPECT_EQ(events_, (EventList{"newer offered 3", "newer offered 4", "layer began 4"}));
    send(TouchPhase::Moved, {{3, {10, 5}}});
    EXPECT_EQ(events_.back(), "newer moved 3");  // no empty set for the layer
    // Taken out while it still holds touch 3. The claimers are local variables known to the
    // dispatcher by address, so both must be removed before the test returns.
    dispatcher().removeClaimer(&newer);
    send(TouchPhase::Ended, {{3, {10, 5}}});  // its claimer left: the touch still reaches no layer
    EXPECT_EQ(events_.back(), "newer moved 3");
}

TEST_F(TouchTest, DisablingTakesEffectAtOnceAndReEnablingReceivesTouchesAlreadyDown) {
    RecordingLayer* first = addLayer("first");
    RecordingLayer* second = addLayer("second");
    // Runs inside the delivery to the first layer, before the second has had its turn in the same
    // event.
    first->onEvent = [second](const TouchSet&) { second->setTouchEnabled(false); };
    send(TouchPhase::Began, {{1, {0, 0}}});
    EXPECT_EQ(events_, EventList{"first began 1"});

    // Without this the first layer would switch the second off again before the move got to it.
    first->onEvent = nullptr;
    second->setTouchEnabled(true);
    send(TouchPhase::Moved, {{1, {5, 5}}});
    EXPECT_EQ(events_.back(), "second moved 1");
}

TEST_F(TouchTest, LayersRemovingThemselvesOrOthersDuringDispatchAreSafe) {
    RecordingLayer* first = addLayer("first");
    RecordingLayer* second = addLayer("second");
    RecordingLayer* third = addLayer("third");
    // The function removing the first layer is itself a member of that layer, so the layer must
    // not be destroyed until the call has returned.
    first->onEvent = [first, second](const TouchSet&) {
        second->removeFromParent();
        first->removeFromParent();
    };
    send(TouchPhase::Began, {{1, {0, 0}}});
    // Lets go of what the pool still holds, so the back key below is dispatched after the removed
    // layers have lost that reference.
    AutoreleasePool::current().drain();
    EXPECT_EQ(events_, (EventList{"first began 1", "third began 1"}));
    third->onEvent = [third](const TouchSet&) { third->removeFromParent(); };
    dispatcher().dispatchBackKey();
    AutoreleasePool::current().drain();
    EXPECT_EQ(events_.back(), "third back");
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(TouchTest, BackKeyGoesToEveryEnabledLayerInEnablingOrder) {
    RecordingLayer* screen = addLayer("screen");
    addLayer("popup");
    addLayer("late")->setKeypadEnabled(false);
    dispatcher().dispatchBackKey();
    screen->setKeypadEnabled(false);
    screen->setKeypadEnabled(true);  // re-enabling moves it to the end
    dispatcher().dispatchBackKey();
    EXPECT_EQ(events_, (EventList{"screen back", "popup back", "popup back", "screen back"}));
}

TEST_F(TouchTest, LayersRegisterWhileRunningOnly) {
    // The test holds its own reference, because no parent keeps the layer alive before addChild()
    // and after removeChild().
    RefPtr<RecordingLayer> layer = RecordingLayer::create("layer", events_);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    // No layer receives this, yet the dispatcher notes the touch as down; otherwise the move below
    // would be dropped as unknown.
    send(TouchPhase::Began, {{1, {0, 0}}});
    dispatcher().dispatchBackKey();
    EXPECT_TRUE(events_.empty());

    // Joining a running scene enters the layer, which registers it for both kinds of input enabled
    // earlier.
    scene_->addChild(layer.get());
    send(TouchPhase::Moved, {{1, {1, 1}}});
    dispatcher().dispatchBackKey();
    EXPECT_EQ(events_, (EventList{"layer moved 1", "layer back"}));

    scene_->removeChild(layer.get());
    send(TouchPhase::Ended, {{1, {1, 1}}});
    dispatcher().dispatchBackKey();
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(TouchTest, EventsForTouchesThatAreNotDownAreLoggedAndDropped) {
    addLayer("layer");
    LogBuffer::instance().takeNew();
    send(TouchPhase::Moved, {{9, {0, 0}}});
    send(TouchPhase::Ended, {{9, {0, 0}}});
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 2u);
}

TEST_F(TouchTest, TouchesTrackTheirLocations) {
    RecordingLayer* layer = addLayer("layer");
    std::vector<Vec2> seen;
    // Overwritten by each delivery, so the check sees the last one: the start stays (1, 2), the
    // previous location is that of the move, (3, 4), and the current one is (5, 6).
    layer->onEvent = [&](const TouchSet& touches) {
        seen = {touches[0]->getStartLocation(), touches[0]->getPreviousLocation(), touches[0]->getLocation()};
    };
    send(TouchPhase::Began, {{1, {1, 2}}});
    send(TouchPhase::Moved, {{1, {3, 4}}});
    send(TouchPhase::Ended, {{1, {5, 6}}});
    EXPECT_EQ(seen, (std::vector<Vec2>{{1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(TouchTest, CancelAllCancelsEveryTouchDown) {
    addLayer("layer");
    EdgeClaimer claimer("menu", 50, events_);
    dispatcher().addClaimer(&claimer);
    send(TouchPhase::Began, {{1, {10, 0}}, {2, {100, 0}}});
    events_.clear();
    dispatcher().cancelAll();
    // Each touch is cancelled with whoever received it: touch 1 with its claimer, touch 2 with the
    // layer.
    EXPECT_EQ(events_, (EventList{"menu cancelled 1", "layer cancelled 2"}));
    EXPECT_EQ(dispatcher().touchesDown(), 0u);
    dispatcher().removeClaimer(&claimer);
}

// A stopped frame loop (the app in the background) takes no input: a tap there would act unseen.
TEST_F(TouchTest, NoInputReachesTheGameWhileTheFrameLoopIsStopped) {
    addLayer("layer");
    EdgeClaimer claimer("menu", 50, events_);
    dispatcher().addClaimer(&claimer);
    send(TouchPhase::Began, {{1, {10, 0}}});
    events_.clear();
    LogBuffer::instance().takeNew();

    Director::instance().stopAnimation();
    dispatcher().cancelAll();  // what a host does on the way to the background still arrives
    send(TouchPhase::Began, {{2, {10, 0}}, {3, {100, 0}}});
    send(TouchPhase::Ended, {{2, {10, 0}}, {3, {100, 0}}});
    dispatcher().dispatchBackKey();
    EXPECT_EQ(events_, (EventList{"menu cancelled 1"}));
    EXPECT_EQ(dispatcher().touchesDown(), 0u);
    // Three inputs arrive while the loop is stopped, two touch events and a back key, but they
    // give one log line between them.
    EXPECT_EQ(
        LogBuffer::instance().takeNew(),
        (std::vector<std::string>{"TouchDispatcher: input while the app is in the background is dropped"}));

    Director::instance().startAnimation();
    send(TouchPhase::Began, {{4, {100, 0}}});
    dispatcher().dispatchBackKey();
    EXPECT_EQ(events_, (EventList{"menu cancelled 1", "menu offered 4", "layer began 4", "layer back"}));
    dispatcher().removeClaimer(&claimer);
}

// A recorder sees each event before it is routed, whether it reaches the game or not, but never the
// cancellations the dispatcher makes itself.
TEST_F(TouchTest, TheInputObserverSeesEveryEventHandedInFirst) {
    addLayer("layer");
    std::vector<std::string> seen;
    dispatcher().setInputObserver([&](const InputEvent& event) {
        std::string line = event.backKey ? "back" : "phase " + std::to_string(static_cast<int>(event.phase));
        for (const auto& [id, at] : event.touches)
            line += " " + std::to_string(id) + "@" + std::to_string(int(at.x));
        // The list is still empty only if no layer has been called yet, so "(first)" proves that
        // the observer ran ahead of the delivery.
        seen.push_back(line + (events_.empty() ? " (first)" : ""));
    });
    send(TouchPhase::Began, {{0, {10, 0}}, {1, {20, 0}}});
    Director::instance().stopAnimation();
    dispatcher().cancelAll();
    dispatcher().dispatchBackKey();
    Director::instance().startAnimation();
    send(TouchPhase::Moved, {{3, {30, 0}}});
    // cancelAll() leaves no line. The back key sent while stopped and the move of touch 3, which
    // never began, are dropped and yet seen.
    EXPECT_EQ(seen, (std::vector<std::string>{"phase 0 0@10 1@20 (first)", "back", "phase 1 3@30"}));
    // Also drops the observer, which refers to locals of this test; the touch sent next adds no
    // line.
    dispatcher().reset();
    send(TouchPhase::Began, {{5, {50, 0}}});
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace easel::testing
