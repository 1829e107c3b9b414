#pragma once
// Scheduler: runs per-frame updates and interval callbacks in registration order, skipping paused
// targets. The director ticks it once per frame; the action manager runs as part of that tick.

#include <memory>
#include <string>

#include "easel/node.h"

namespace easel {

class ActionManager;

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();

    /// Schedules `callback` for `target` under `key`; an existing (target, key) keeps its place,
    /// its progress, repeat count and delay, and takes the new callback and interval. The target is retained
    /// while scheduled.
    void schedule(ScheduleCallback callback, Ref* target, const std::string& key,
                  const ScheduleOptions& options);
    /// Calls `target->update(dt)` every frame, after the interval callbacks.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void unschedule(const std::string& key, Ref* target);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// Steps `manager` at the end of every tick, after the updates (the director wires its own).
    void setActionManager(ActionManager* manager);
    /// Advances time: interval callbacks, then per-frame updates, then actions. Entries scheduled during
    /// a tick first run on the next one.
    void update(float dt);
    /// Game time until the next tick has work: 0 while a per-frame update or an action runs (or an
    /// interval callback is due every frame), the time left to the next interval callback otherwise,
    /// infinity when nothing unpaused is scheduled. For hosts that sleep while the screen is still.
    double secondsUntilNextWork() const;
    /// Scales every dt handed out (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1;
};

}  // namespace easel
