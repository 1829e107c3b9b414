#pragma once
// Helpers for the engine core tests: nodes and layers that record what happened to them in a shared
// event list, so a test can check the order of lifecycle calls, updates and deliveries.

#include <string>
#include <vector>

#include "easel/scene.h"
#include "node_test_support.h"

namespace easel::testing {

using EventList = std::vector<std::string>;

/// Appends "<name>:<event>" to `events` for onEnter, onExit, cleanup and update.
template <typename Base>
class Probe : public Base {
  public:
    static Probe* create(const std::string& name, EventList& events) {
        auto* probe = createAutoreleased<Probe>();
        probe->name_ = name;
        probe->events_ = &events;
        return probe;
    }
    void onEnter() override {
        record("enter");
        Base::onEnter();
    }
    void onExit() override {
        record("exit");
        Base::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Base::cleanup();
    }
    void update(float) override { record("update"); }
    void record(const std::string& event) {
        if (events_) events_->push_back(name_ + ":" + event);
    }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    EventList* events_ = nullptr;
};

using NodeProbe = Probe<Node>;
using SceneProbe = Probe<Scene>;

/// A fresh director and one running node, `node_`, cleaned up after the test.
class RunningNodeTest : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        node_ = Node::create();
        node_->onEnter();
    }
    void TearDown() override {
        node_->onExit();
        node_->cleanup();
        node_.reset();
        DirectorTest::TearDown();
    }
    RefPtr<Node> node_;
    EventList events_;
};

}  // namespace easel::testing
