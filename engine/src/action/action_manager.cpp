/*
 * Runs actions on their target nodes, one step per update(), while callbacks may add, remove or
 * pause them. Each target owns a list of entries, reached by node or by action through two maps.
 * Removal has two stages: retire() marks an entry and stops its action at once, and
 * purgeUnlessUpdating() erases marked entries and emptied lists once no update or removal loop is
 * walking them.
 */
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "easel/action.h"
#include "easel/log.h"
#include "easel/node.h"

namespace easel {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

namespace {

struct RunningAction {
    RefPtr<Action> action;
    bool removed = false;
    bool fresh = false;  // added during the current update: first stepped on the next one
};

/// The actions of one target, in the order they were run.
struct TargetActions {
    // Holds a reference, so the node that byTarget uses as its key lives as long as the list does.
    RefPtr<Node> target;
    bool paused = false;
    std::vector<RunningAction> actions;
};

}  // namespace

struct ActionManager::Impl {
    // Targets in the order they first got an action; unique_ptr keeps them in place while callbacks add more.
    std::vector<std::unique_ptr<TargetActions>> targets;
    // Both maps hold plain pointers into `targets`: a list must leave byTarget before it is
    // destroyed, and an action must leave `running` before its entry is erased.
    std::unordered_map<const Node*, TargetActions*> byTarget;
    std::unordered_map<const Action*, TargetActions*> running;
    bool updating = false;
    // A count and not a flag, since a stop() called by one removal loop may start another.
    int purgeHolds = 0;  // while above 0, removed entries stay in place (a removal loop is running)

    TargetActions* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Skips removed entries because an action retired and added again within one update has two
    // entries: the old marked one and the live one.
    RunningAction* findLive(TargetActions& list, const Action* action) {
        for (RunningAction& entry : list.actions) {
            if (!entry.removed && entry.action.get() == action) return &entry;
        }
        return nullptr;
    }

    /// Takes the action out of the running set and stops it at once, even from inside its own step
    /// (composite actions check for that and run nothing more).
    void retire(RunningAction& entry) {
        entry.removed = true;
        // Done before stop(), so a removeAction() made from there finds nothing and cannot stop
        // the action twice.
        running.erase(entry.action.get());
        // Keeps the action alive through stop() and the purge. `entry` must not be touched after
        // stop(), which may grow the vector, nor after the purge, which may erase it.
        RefPtr<Action> action = entry.action;
        action->stop();
        purgeUnlessUpdating();
    }

    /// Drops removed actions and targets left without actions; during an update this waits for its end.
    void purgeUnlessUpdating() {
        if (updating || purgeHolds > 0) return;
        // Collected first: releasing actions and targets may run destructors that call back in here.
        std::vector<RefPtr<Action>> releasedActions;
        std::vector<std::unique_ptr<TargetActions>> releasedTargets;
        for (auto& list : targets) {
            for (RunningAction& entry : list->actions) {
                if (entry.removed) releasedActions.push_back(std::move(entry.action));
            }
            std::erase_if(list->actions, [](const RunningAction& a) { return a.removed; });
        }
        // Stable, because the order of `targets` is the stepping order. Lists with 2, 0 and 1
        // entries become 2, 1, 0, and the last is dropped.
        auto firstEmpty = std::stable_partition(targets.begin(), targets.end(),
                                                [](const auto& list) { return !list->actions.empty(); });
        for (auto it = firstEmpty; it != targets.end(); ++it) {
            byTarget.erase((*it)->target.get());
            releasedTargets.push_back(std::move(*it));
        }
        targets.erase(firstEmpty, targets.end());
    }

    void stepAll(float dt) {
        // Both loops use indexes and read the size again each turn, as a step may add targets or
        // actions and reallocate the vectors. The paused flag is also read each turn, so a step
        // that pauses its own target holds back the rest of the list.
        for (size_t t = 0; t < targets.size(); ++t) {
            TargetActions& list = *targets[t];
            for (size_t i = 0; i < list.actions.size() && !list.paused; ++i) {
                if (list.actions[i].removed || list.actions[i].fresh) continue;
                RefPtr<Action> action = list.actions[i].action;  // alive even if removed during its step
                action->step(dt);
                RunningAction& entry = list.actions[i];  // the step may have grown the vector
                // With `updating` set, retire() only marks the entry, so `i` keeps its place.
                if (!entry.removed && action->isDone()) retire(entry);
            }
        }
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target; ignored");
        return;
    }
    if (impl_->running.count(action)) {
        log("ActionManager: the action is already running; ignored");
        return;
    }
    TargetActions* list = impl_->find(target);
    if (!list) {
        impl_->targets.push_back(std::make_unique<TargetActions>());
        list = impl_->targets.back().get();
        list->target = target;
        // The `paused` argument counts only when the list is created; a target that already has
        // one keeps its state.
        list->paused = paused;
        impl_->byTarget[target] = list;
    }
    // An entry added during an update starts out fresh, so a step that adds another action cannot
    // prolong the current pass.
    list->actions.push_back(RunningAction{action, false, impl_->updating});
    impl_->running[action] = list;
    // Comes last, so that a start which calls back into the manager finds the action registered.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    auto it = impl_->running.find(action);
    if (it == impl_->running.end()) return;
    if (RunningAction* entry = impl_->findLive(*it->second, action)) impl_->retire(*entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* list = impl_->find(target);
    if (!list) return;
    ++impl_->purgeHolds;  // keeps `list` in place while stop() calls run
    // The size is read each turn, so actions that a stop() adds to this target are retired as
    // well.
    for (size_t i = 0; i < list->actions.size(); ++i) {
        if (!list->actions[i].removed) impl_->retire(list->actions[i]);
    }
    --impl_->purgeHolds;
    impl_->purgeUnlessUpdating();
}

void ActionManager::removeAllActions() {
    ++impl_->purgeHolds;
    for (size_t t = 0; t < impl_->targets.size(); ++t) {
        TargetActions& list = *impl_->targets[t];
        for (size_t i = 0; i < list.actions.size(); ++i) {
            if (!list.actions[i].removed) impl_->retire(list.actions[i]);
        }
    }
    --impl_->purgeHolds;
    impl_->purgeUnlessUpdating();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetActions* list = impl_->find(target);
    if (!list) return;
    // Retires the first live match only and returns at once, since retire() may change the vector
    // this loop walks.
    for (RunningAction& entry : list->actions) {
        if (!entry.removed && entry.action->getTag() == tag) {
            impl_->retire(entry);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetActions* list = impl_->find(target);
    if (!list) return nullptr;
    for (const RunningAction& entry : list->actions) {
        if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
    }
    return nullptr;
}

bool ActionManager::hasUnpausedActions() const {
    return std::any_of(
        impl_->targets.begin(), impl_->targets.end(), [](const std::unique_ptr<TargetActions>& list) {
            return !list->paused && std::any_of(list->actions.begin(), list->actions.end(),
                                                [](const RunningAction& entry) { return !entry.removed; });
        });
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetActions* list = impl_->find(target);
    if (!list) return 0;
    return static_cast<size_t>(std::count_if(list->actions.begin(), list->actions.end(),
                                             [](const RunningAction& a) { return !a.removed; }));
}

// Without a list there is nowhere to keep the flag: pausing a node that has no actions does not
// affect ones added later.
void ActionManager::pauseTarget(Node* target) {
    if (TargetActions* list = impl_->find(target)) list->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* list = impl_->find(target)) list->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetActions* list = impl_->find(target);
    return list && list->paused;
}

void ActionManager::update(float dt) {
    if (impl_->updating) {
        log("ActionManager: update called from inside an update; ignored");
        return;
    }
    impl_->updating = true;
    impl_->stepAll(dt);
    // Clears the mark on paused lists too. An action added during update 1 is skipped there and
    // gets its first step in update 2, if its target is not paused.
    for (auto& list : impl_->targets) {
        for (RunningAction& entry : list->actions) entry.fresh = false;
    }
    impl_->updating = false;
    impl_->purgeUnlessUpdating();
}

}  // namespace easel
