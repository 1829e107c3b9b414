#include <algorithm>
#include <map>

#include "easel/log.h"
#include "easel/scene.h"
#include "easel/touch.h"

namespace easel {

namespace {

/// A finger that is down, and who (if anyone) claimed it when it began.
struct ActiveTouch {
    RefPtr<Touch> touch;
    bool claimed = false;
    TouchClaimer* claimer = nullptr;  // null when the claiming menu went away: later phases go nowhere
};

template <typename T>
bool contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
void appendOnce(std::vector<T*>& list, T* item) {
    if (item && !contains(list, item)) list.push_back(item);
}

template <typename T>
void erase(std::vector<T*>& list, const T* item) {
    std::erase(list, item);
}

/// Keeps a claimer alive across a call when it is a reference-counted object (menus are).
RefPtr<Ref> keepAlive(TouchClaimer* claimer) {
    return RefPtr<Ref>(dynamic_cast<Ref*>(claimer));
}

void deliver(Layer& layer, TouchPhase phase, const TouchSet& touches) {
    switch (phase) {
        case TouchPhase::Began:
            layer.onTouchesBegan(touches);
            break;
        case TouchPhase::Moved:
            layer.onTouchesMoved(touches);
            break;
        case TouchPhase::Ended:
            layer.onTouchesEnded(touches);
            break;
        case TouchPhase::Cancelled:
            layer.onTouchesCancelled(touches);
            break;
    }
}

void deliverClaimed(TouchClaimer& claimer, TouchPhase phase, Touch* touch) {
    switch (phase) {
        case TouchPhase::Began:
            break;  // a claim is its own began
        case TouchPhase::Moved:
            claimer.claimedTouchMoved(touch);
            break;
        case TouchPhase::Ended:
            claimer.claimedTouchEnded(touch);
            break;
        case TouchPhase::Cancelled:
            claimer.claimedTouchCancelled(touch);
            break;
    }
}

}  // namespace

struct TouchDispatcher::Impl {
    std::map<int, ActiveTouch> down;
    std::vector<Layer*> layers;           // in the order they enabled touches
    std::vector<Layer*> backKeyLayers;    // in the order they enabled the back key
    std::vector<TouchClaimer*> claimers;  // in the order they registered; asked newest first
    bool suspended = false;
    bool reportedDrop = false;  // this suspension has logged its dropped input
    std::function<void(const InputEvent&)> observer;

    /// True (after one log line per suspension) when input must not reach the game.
    bool dropsInput() {
        if (!suspended) return false;
        if (!reportedDrop) log("TouchDispatcher: input while the app is in the background is dropped");
        reportedDrop = true;
        return true;
    }

    void deliverTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches) {
        std::vector<RefPtr<Touch>> held;  // ended touches have left the map but must outlive the delivery
        TouchSet unclaimed;
        for (const auto& [id, location] : touches) {
            auto [touch, toLayers] = route(phase, id, location);
            if (toLayers) unclaimed.push_back(touch.get());
            if (touch) held.push_back(std::move(touch));
        }
        deliverToLayers(phase, unclaimed);
    }

    /// Offers a new touch to the claimers, newest first; true when one took it.
    bool offer(ActiveTouch& active) {
        const std::vector<TouchClaimer*> asked(claimers.rbegin(), claimers.rend());
        for (TouchClaimer* claimer : asked) {
            if (!contains(claimers, claimer)) continue;  // removed by an earlier claimer's call
            RefPtr<Ref> alive = keepAlive(claimer);
            if (claimer->claimTouch(active.touch.get())) {
                active.claimed = true;
                active.claimer = contains(claimers, claimer) ? claimer : nullptr;
                return true;
            }
        }
        return false;
    }

    /// Updates the touch for this phase and hands claimed touches to their claimer. Returns the touch
    /// (kept alive for the delivery) and whether it goes on to the layers.
    std::pair<RefPtr<Touch>, bool> route(TouchPhase phase, int id, Vec2 location) {
        if (phase == TouchPhase::Began) {
            if (down.count(id)) log("TouchDispatcher: touch %d began while down; starting it afresh", id);
            RefPtr<Touch> touch(new Touch(id, location));
            touch->release();  // the RefPtr holds the only reference
            ActiveTouch& active = down[id] = ActiveTouch{touch};
            return {touch, !offer(active)};
        }
        auto it = down.find(id);
        if (it == down.end()) {
            log("TouchDispatcher: touch %d is not down; event ignored", id);
            return {nullptr, false};
        }
        const ActiveTouch active = it->second;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) down.erase(it);
        active.touch->moveTo(location);
        if (!active.claimed) return {active.touch, true};
        if (TouchClaimer* claimer = active.claimer) {
            RefPtr<Ref> alive = keepAlive(claimer);
            deliverClaimed(*claimer, phase, active.touch.get());
        }
        return {active.touch, false};
    }

    void deliverToLayers(TouchPhase phase, const TouchSet& unclaimed) {
        if (unclaimed.empty()) return;
        const std::vector<Layer*> enabled = layers;
        for (Layer* layer : enabled) {
            // A layer that turned its touches off (or left) during this event receives nothing more.
            if (!contains(layers, layer)) continue;
            RefPtr<Layer> alive(layer);
            deliver(*layer, phase, unclaimed);
        }
    }
};

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches) {
    if (impl_->observer) impl_->observer(InputEvent{false, phase, touches});
    if (impl_->dropsInput()) return;
    impl_->deliverTouches(phase, touches);
}

void TouchDispatcher::dispatchBackKey() {
    if (impl_->observer) impl_->observer(InputEvent{true, TouchPhase::Began, {}});
    if (impl_->dropsInput()) return;
    const std::vector<Layer*> enabled = impl_->backKeyLayers;
    for (Layer* layer : enabled) {
        if (!contains(impl_->backKeyLayers, layer)) continue;
        RefPtr<Layer> alive(layer);
        layer->onBackKey();
    }
}

void TouchDispatcher::cancelAll() {
    std::vector<std::pair<int, Vec2>> all;
    for (const auto& [id, active] : impl_->down) all.emplace_back(id, active.touch->getLocation());
    if (!all.empty()) impl_->deliverTouches(TouchPhase::Cancelled, all);
}

void TouchDispatcher::setSuspended(bool suspended) {
    impl_->suspended = suspended;
    impl_->reportedDrop = false;
}

bool TouchDispatcher::isSuspended() const {
    return impl_->suspended;
}

void TouchDispatcher::reset() {
    setSuspended(false);
    impl_->down.clear();
    impl_->layers.clear();
    impl_->backKeyLayers.clear();
    impl_->claimers.clear();
    impl_->observer = nullptr;
}

void TouchDispatcher::setInputObserver(std::function<void(const InputEvent&)> observer) {
    impl_->observer = std::move(observer);
}

size_t TouchDispatcher::touchesDown() const {
    return impl_->down.size();
}

void TouchDispatcher::addLayer(Layer* layer) {
    appendOnce(impl_->layers, layer);
}

void TouchDispatcher::removeLayer(Layer* layer) {
    erase(impl_->layers, layer);
}

void TouchDispatcher::addBackKeyLayer(Layer* layer) {
    appendOnce(impl_->backKeyLayers, layer);
}

void TouchDispatcher::removeBackKeyLayer(Layer* layer) {
    erase(impl_->backKeyLayers, layer);
}

void TouchDispatcher::addClaimer(TouchClaimer* claimer) {
    appendOnce(impl_->claimers, claimer);
}

void TouchDispatcher::removeClaimer(TouchClaimer* claimer) {
    erase(impl_->claimers, claimer);
    for (auto& [id, active] : impl_->down) {
        if (active.claimer == claimer) active.claimer = nullptr;
    }
}

}  // namespace easel
