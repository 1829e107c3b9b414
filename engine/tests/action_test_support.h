#pragma once
// Helpers for the action tests: a node fixture and a minimal driver that steps one action the way the
// action manager does (start, step every frame, stop when done).

#include <gtest/gtest.h>

#include "easel/action.h"
#include "easel/node.h"
#include "easel/ref.h"

namespace easel::test {

/// Steps one action on a target like the action manager: the first step is the start frame.
class ActionDriver {
  public:
    ActionDriver(Action* action, Node* target) : action_(action) { action_->startWithTarget(target); }
    ~ActionDriver() { finish(); }
    /// Runs one frame of `dt` seconds; returns whether the action is still running.
    bool tick(float dt) {
        if (!running_) return false;
        action_->step(dt);
        if (action_->isDone()) finish();
        return running_;
    }
    /// Runs `frames` frames of `dt` seconds.
    void ticks(int frames, float dt) {
        for (int i = 0; i < frames; ++i) tick(dt);
    }
    bool running() const { return running_; }

  private:
    void finish() {
        if (running_) action_->stop();
        running_ = false;
    }
    RefPtr<Action> action_;
    bool running_ = true;
};

/// A fresh node per test; the autorelease pool is drained afterwards.
class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override { node_ = Node::create(); }
    void TearDown() override {
        node_.reset();
        AutoreleasePool::current().drain();
    }
    RefPtr<Node> node_;
};

inline constexpr float kFrame = 1.0f / 60;

}  // namespace easel::test
