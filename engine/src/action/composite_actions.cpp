// Actions made of actions: sequence, spawn, repeat and repeat-forever.
#include <algorithm>

#include "action/action_time.h"
#include "easel/actions.h"
#include "easel/log.h"

namespace easel {

namespace {

/// Retains the non-null actions; null ones are a caller's mistake worth a log line.
std::vector<RefPtr<FiniteTimeAction>> collectParts(const std::vector<FiniteTimeAction*>& actions,
                                                   const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    parts.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            parts.emplace_back(action);
        } else {
            log("%s: skipping a null action", owner);
        }
    }
    return parts;
}

// Each part is cloned rather than shared, because a part carries the state of its own run, such as
// its target.
std::vector<FiniteTimeAction*> clonedParts(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    std::vector<FiniteTimeAction*> clones;
    for (const auto& part : parts) clones.push_back(part->clone());
    return clones;
}

/// The reverses of `parts` in the same order, or empty (with a log line) when one has none.
std::vector<FiniteTimeAction*> reversedParts(const std::vector<RefPtr<FiniteTimeAction>>& parts,
                                             const char* owner) {
    std::vector<FiniteTimeAction*> reverses;
    for (const auto& part : parts) {
        FiniteTimeAction* reverse = part->reverse();
        if (!reverse) {
            log("%s: a part has no reverse, so the whole has none", owner);
            // Callers detect the failure by comparing sizes, so a list that was empty from the
            // start still counts as reversed.
            return {};
        }
        reverses.push_back(reverse);
    }
    return reverses;
}

}  // namespace

// Chain runner ------------------------------------------------------------------------------------

void ActionChainRunner::start(Node* target) {
    // Only resets the state. The first part starts in the first advanceTo().
    target_ = target;
    current_ = nullptr;
    next_ = 0;
    running_ = true;
}

// Runs parts in order until one is not yet due to end, so one long step can finish several. With
// ends at 0.5 and 1.0 and time 0.7, the first part is advanced to 0.5 and stopped, then the second
// starts and is advanced to 0.2. Parts with an index of `count` or more do not run.
void ActionChainRunner::advanceTo(double time, size_t count, const std::function<Part(size_t)>& partAt) {
    while (running_ && next_ < count) {
        Part part = partAt(next_);
        // A null current_ means part next_ has not started. Starting it only now lets it read the
        // target as the earlier parts left it.
        if (!current_) {
            current_ = part.action;
            current_->startWithTarget(target_);
        }
        if (!hasReached(time, part.end)) {
            // The time passed on is local to the part. It can fall below the part's start when
            // time runs backwards, hence the lower bound of 0.
            current_->advanceTo(std::max(0.0, time - part.start));
            return;
        }
        // A part that ends gets exactly its own length, however far the step went past it, so it
        // lands on its end state.
        current_->advanceTo(part.end - part.start);
        // A call-back in the part may have stopped this chain (stopAllActions, removal); then the part
        // was stopped with it and nothing after it may run.
        if (!running_) return;
        current_->stop();
        current_ = nullptr;
        ++next_;
    }
}

void ActionChainRunner::stop() {
    // Cleared before the part is stopped, so that an advanceTo() still on the call stack leaves
    // its loop. Emptying current_ first keeps a nested stop() from stopping the same part twice.
    running_ = false;
    if (FiniteTimeAction* part = std::exchange(current_, nullptr)) part->stop();
}

// Chain -------------------------------------------------------------------------------------------

void ActionChain::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    runner_.start(target);
}

void ActionChain::stop() {
    // Stops the part in progress before the chain's own base class state.
    runner_.stop();
    ActionInterval::stop();
}

void ActionChain::update(float progress) {
    // Used when the chain is driven by progress, as an ease does. Progress outside 0..1 becomes a
    // time before the start or past the end.
    advanceTo(double(progress) * duration_);
}

// Sequence ----------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = collectParts(actions, "Sequence");
    double end = 0;
    // ends_ holds running totals: durations 0.5, 1 and 0.25 give ends 0.5, 1.5 and 1.75. Part i
    // starts at the end of part i - 1.
    for (const auto& action : actions_) {
        end += action->getDuration();
        ends_.push_back(end);
    }
    return initWithDuration(static_cast<float>(end));
}

Sequence* Sequence::clone() const {
    return create(clonedParts(actions_));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reverses = reversedParts(actions_, "Sequence");
    if (reverses.size() != actions_.size()) return nullptr;
    // Both the parts and their order are turned round: A, B, C becomes reverse C, reverse B,
    // reverse A.
    std::reverse(reverses.begin(), reverses.end());
    return create(reverses);
}

void Sequence::advanceTo(double time) {
    // Time running backwards (an overshooting ease) only moves the part in progress; finished parts stay.
    runner_.advanceTo(time, actions_.size(), [this](size_t i) {
        return ActionChainRunner::Part{actions_[i].get(), i ? ends_[i - 1] : 0.0, ends_[i]};
    });
}

// Spawn -------------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = collectParts(actions, "Spawn");
    float longest = 0;
    // The longest part sets the length; shorter ones finish early and are stopped on their own.
    // With no parts the length is 0.
    for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    return create(clonedParts(actions_));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reverses = reversedParts(actions_, "Spawn");
    if (reverses.size() != actions_.size()) return nullptr;
    return create(reverses);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Parts are only marked here; advanceTo() starts them.
    states_.assign(actions_.size(), PartState::Waiting);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Waiting parts were never started and finished ones are already stopped, so neither may
        // get a stop().
        if (states_[i] == PartState::Running) actions_[i]->stop();
    }
    // Marking every part finished makes an advanceTo() that is still in its loop skip the
    // remaining parts.
    states_.assign(actions_.size(), PartState::Finished);
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    advanceTo(double(progress) * duration_);
}

void Spawn::advanceTo(double time) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // states_ is cleared by stop(), which a call-back of a part may trigger.
        if (i >= states_.size() || states_[i] == PartState::Finished) continue;
        FiniteTimeAction* action = actions_[i].get();
        if (states_[i] == PartState::Waiting) {
            action->startWithTarget(target_);
            states_[i] = PartState::Running;
        }
        double duration = action->getDuration();
        bool ends = hasReached(time, duration);
        // Each part counts from the start of the spawn. At time 0.7 a part of 0.5 s is advanced to
        // 0.5 and ends, while one of 1 s is advanced to 0.7.
        action->advanceTo(ends ? duration : std::max(0.0, time));
        // The state is read again because a call-back inside advanceTo() may have stopped the
        // whole spawn, and this part with it.
        if (ends && states_[i] == PartState::Running) {
            action->stop();
            states_[i] = PartState::Finished;
        }
    }
}

// Repeat ------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) log("Repeat: no action to repeat");
    inner_ = action;
    // With no action the count must be 0, since the runner would otherwise be handed a null part.
    times_ = action ? times : 0;
    return initWithDuration(action ? action->getDuration() * static_cast<float>(times_) : 0.0f);
}

Repeat* Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reverse = inner_ ? inner_->reverse() : nullptr;
    if (!reverse) {
        log("Repeat: the repeated action has no reverse");
        return nullptr;
    }
    return create(reverse, times_);
}

void Repeat::advanceTo(double time) {
    double pass = inner_ ? inner_->getDuration() : 0.0;
    runner_.advanceTo(time, times_, [this, pass](size_t i) {
        // The one inner action is restarted for each pass. Multiplying keeps rounding errors from
        // adding up: with a pass of 0.5 s, index 2 runs from 1.0 to 1.5.
        return ActionChainRunner::Part{inner_.get(), double(i) * pass, double(i + 1) * pass};
    });
}

// Repeat forever ----------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) log("RepeatForever: no action to repeat");
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reverse = inner_ ? inner_->reverse() : nullptr;
    if (!reverse) {
        log("RepeatForever: the repeated action has no reverse");
        return nullptr;
    }
    return create(reverse);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    runner_.start(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void RepeatForever::stop() {
    runner_.stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    // The first step adds no time, so the action begins at 0 whatever dt the first frame brings.
    if (firstTick_) {
        firstTick_ = false;
    } else {
        elapsed_ += dt;
    }
    double pass = inner_->getDuration();
    // A pass that takes no time would repeat without end inside one step: run one pass per step instead.
    size_t count = hasReached(0, pass) ? runner_.finishedParts() + 1 : SIZE_MAX;
    // Finishes as many passes as the elapsed time covers: with a pass of 0.5 s and 1.2 s elapsed,
    // two are complete and the third stands at 0.2. A pass without length is placed at elapsed_
    // itself, so it ends within the same step.
    runner_.advanceTo(elapsed_, count, [this, pass](size_t i) {
        double start = hasReached(0, pass) ? elapsed_ : double(i) * pass;
        return ActionChainRunner::Part{inner_.get(), start, start + pass};
    });
}

}  // namespace easel
