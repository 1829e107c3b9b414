#include "easel/scheduler.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "action/action_time.h"
#include "easel/action.h"
#include "easel/log.h"

namespace easel {

namespace {

/// One keyed callback of one target.
struct Timer {
    RefPtr<Ref> target;
    std::string key;
    // Shared so that re-scheduling from inside the callback cannot destroy the function while it runs.
    std::shared_ptr<ScheduleCallback> callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = kRepeatForever;
    unsigned timesCalled = 0;
    bool waitingForDelay = false;
    double elapsed = 0;        // time towards the next call; the surplus of a call carries over
    double sinceLastCall = 0;  // what the callback is handed
    bool dead = false;
};

/// A target whose update(dt) runs every frame.
struct UpdateEntry {
    RefPtr<Node> target;
    bool dead = false;
};

/// Pause state of a target, kept while it has live timers or an update.
struct TargetState {
    bool paused = false;
    int liveEntries = 0;
};

}  // namespace

struct Scheduler::Impl {
    // unique_ptr keeps an entry in place while callbacks append to the vectors.
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::unordered_map<const Ref*, TargetState> targets;
    ActionManager* actions = nullptr;
    bool ticking = false;
    int purgeHolds = 0;  // while above 0, dead entries stay in place (an unschedule loop is running)

    Timer* findTimer(const Ref* target, const std::string& key) {
        for (auto& timer : timers) {
            if (!timer->dead && timer->target.get() == target && timer->key == key) return timer.get();
        }
        return nullptr;
    }

    UpdateEntry* findUpdate(const Ref* target) {
        for (auto& entry : updates) {
            if (!entry->dead && entry->target.get() == target) return entry.get();
        }
        return nullptr;
    }

    void addLiveEntry(const Ref* target, bool paused) {
        auto [it, inserted] = targets.try_emplace(target);
        // A target that already has entries keeps its pause state.
        if (inserted) it->second.paused = paused;
        ++it->second.liveEntries;
    }

    void dropLiveEntry(const Ref* target) {
        auto it = targets.find(target);
        if (it != targets.end() && --it->second.liveEntries <= 0) targets.erase(it);
    }

    bool isPaused(const Ref* target) const {
        auto it = targets.find(target);
        return it != targets.end() && it->second.paused;
    }

    void kill(Timer& timer) {
        if (timer.dead) return;
        timer.dead = true;
        dropLiveEntry(timer.target.get());
        purgeUnlessTicking();
    }

    void kill(UpdateEntry& entry) {
        if (entry.dead) return;
        entry.dead = true;
        dropLiveEntry(entry.target.get());
        purgeUnlessTicking();
    }

    /// Removes dead entries; during a tick they stay (and keep their targets alive) until it ends.
    void purgeUnlessTicking() {
        if (ticking || purgeHolds > 0) return;
        // Moved out first: releasing a target may run destructors that call back into the scheduler.
        std::vector<std::unique_ptr<Timer>> deadTimers;
        std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
        auto split = [](auto& entries, auto& dead) {
            auto firstDead =
                std::stable_partition(entries.begin(), entries.end(), [](const auto& e) { return !e->dead; });
            std::move(firstDead, entries.end(), std::back_inserter(dead));
            entries.erase(firstDead, entries.end());
        };
        split(timers, deadTimers);
        split(updates, deadUpdates);
    }

    void call(Timer& timer) {
        std::shared_ptr<ScheduleCallback> callback = timer.callback;
        const float dt = static_cast<float>(timer.sinceLastCall);
        timer.sinceLastCall = 0;
        ++timer.timesCalled;
        // The last call ends the timer before it runs, so the callback may schedule the key afresh.
        if (timer.repeat != kRepeatForever && timer.timesCalled > timer.repeat) kill(timer);
        if (*callback) (*callback)(dt);
    }

    void tick(Timer& timer, double dt) {
        timer.sinceLastCall += dt;
        timer.elapsed += dt;
        if (timer.waitingForDelay) {
            if (!hasReached(timer.elapsed, timer.delay)) return;
            timer.waitingForDelay = false;
            timer.elapsed -= timer.delay;
            call(timer);
            if (timer.interval <= 0) timer.elapsed = 0;
            return;
        }
        if (timer.interval <= 0) {
            timer.elapsed = 0;
            call(timer);
            return;
        }
        // A long frame catches up on every interval it spanned; the rest carries into the next one.
        while (!timer.dead && hasReached(timer.elapsed, timer.interval)) {
            timer.elapsed -= timer.interval;
            call(timer);
        }
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(ScheduleCallback callback, Ref* target, const std::string& key,
                         const ScheduleOptions& options) {
    float interval = options.interval, delay = options.delay;
    if (!target) {
        log("Scheduler: cannot schedule \"%s\" without a target", key.c_str());
        return;
    }
    if (!(interval >= 0)) {
        log("Scheduler: interval %g for \"%s\" is not a time; using every frame", interval, key.c_str());
        interval = 0;
    }
    if (!(delay >= 0)) {
        log("Scheduler: delay %g for \"%s\" is not a time; using none", delay, key.c_str());
        delay = 0;
    }
    if (Timer* existing = impl_->findTimer(target, key)) {
        // It keeps its progress: scheduling it again before it fired (every frame, or on every tap)
        // must not hold it back.
        existing->callback = std::make_shared<ScheduleCallback>(std::move(callback));
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::make_shared<ScheduleCallback>(std::move(callback));
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = options.repeat;
    timer->waitingForDelay = delay > 0;
    impl_->timers.push_back(std::move(timer));
    impl_->addLiveEntry(target, options.paused);
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target) {
        log("Scheduler: cannot schedule an update without a target");
        return;
    }
    if (impl_->findUpdate(target)) return;
    impl_->updates.push_back(std::make_unique<UpdateEntry>());
    impl_->updates.back()->target = target;
    impl_->addLiveEntry(target, paused);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* entry = impl_->findUpdate(target)) impl_->kill(*entry);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* timer = impl_->findTimer(target, key)) impl_->kill(*timer);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (!target) return;
    ++impl_->purgeHolds;  // one purge at the end rather than one per entry
    for (auto& timer : impl_->timers) {
        if (timer->target.get() == target) impl_->kill(*timer);
    }
    for (auto& entry : impl_->updates) {
        if (entry->target.get() == target) impl_->kill(*entry);
    }
    --impl_->purgeHolds;
    impl_->purgeUnlessTicking();
}

void Scheduler::unscheduleAll() {
    ++impl_->purgeHolds;
    for (auto& timer : impl_->timers) impl_->kill(*timer);
    for (auto& entry : impl_->updates) impl_->kill(*entry);
    --impl_->purgeHolds;
    impl_->purgeUnlessTicking();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return impl_->findTimer(target, key) != nullptr;
}

void Scheduler::pauseTarget(Ref* target) {
    auto it = impl_->targets.find(target);
    if (it != impl_->targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = impl_->targets.find(target);
    if (it != impl_->targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return impl_->isPaused(target);
}

void Scheduler::setActionManager(ActionManager* manager) {
    impl_->actions = manager;
}

double Scheduler::secondsUntilNextWork() const {
    const auto live = [this](const auto& entry) {
        return !entry->dead && !impl_->isPaused(entry->target.get());
    };
    if (std::any_of(impl_->updates.begin(), impl_->updates.end(), live)) return 0;
    if (impl_->actions && impl_->actions->hasUnpausedActions()) return 0;
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& timer : impl_->timers) {
        if (!live(timer)) continue;
        const double due = timer->waitingForDelay ? timer->delay : timer->interval;
        soonest = std::min(soonest, std::max(0.0, due - timer->elapsed));
    }
    return timeScale_ > 0 ? soonest / timeScale_ : std::numeric_limits<double>::infinity();
}

void Scheduler::update(float dt) {
    if (impl_->ticking) {
        log("Scheduler: update called from inside a tick; ignored");
        return;
    }
    const double scaled = static_cast<double>(dt) * timeScale_;
    impl_->ticking = true;
    // Entries added during the tick sit past these counts and start on the next tick.
    const size_t timerCount = impl_->timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *impl_->timers[i];
        if (!timer.dead && !impl_->isPaused(timer.target.get())) impl_->tick(timer, scaled);
    }
    const size_t updateCount = impl_->updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = *impl_->updates[i];
        if (!entry.dead && !impl_->isPaused(entry.target.get())) {
            RefPtr<Node> target = entry.target;
            target->update(static_cast<float>(scaled));
        }
    }
    impl_->ticking = false;
    impl_->purgeUnlessTicking();
    if (impl_->actions) impl_->actions->update(static_cast<float>(scaled));
}

}  // namespace easel
