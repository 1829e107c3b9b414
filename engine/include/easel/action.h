#pragma once
// Action base classes and the action manager. Concrete actions live in actions.h.

#include <memory>

#include "easel/ref.h"

namespace easel {

class Node;

/// Something that changes a node over time. An action runs on one target at a time.
class Action : public Ref {
  public:
    /// A fresh copy that can run on another target.
    virtual Action* clone() const = 0;
    /// The action that undoes this one (null when there is none).
    virtual Action* reverse() const { return nullptr; }
    virtual void startWithTarget(Node* target);
    /// Called when the action is removed, finished or not.
    virtual void stop();
    virtual bool isDone() const { return true; }
    /// Advances by `dt` seconds of wall time.
    virtual void step(float dt) = 0;
    /// Sets the progress, 0..1 for interval actions.
    virtual void update(float progress) {}
    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

/// An action with a duration.
class FiniteTimeAction : public Action {
  public:
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    /// Brings the started action to `time` seconds after its start; composite actions hand their parts
    /// exact (double) time through this instead of a rounded progress.
    virtual void advanceTo(double time);

  protected:
    float duration_ = 0;
};

/// Runs every action on its target each frame and removes finished ones. Targets are retained
/// while they have actions. An action added during an update is started at once (startWithTarget)
/// and first stepped on the next update. A removed action is stopped at once, even from inside its
/// own step.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    /// Stops and drops every action of every target.
    void removeAllActions();
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Whether any action would be stepped by the next update (one of a target not paused).
    bool hasUnpausedActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    /// Steps every action of every unpaused target by `dt` seconds.
    void update(float dt);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace easel
