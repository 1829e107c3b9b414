/*
 * Turns each host call into a closure on a mutex-guarded queue, which the frame thread empties
 * once per frame. The public callbacks only copy their arguments and enqueue; the effects on
 * screen scale, store and analytics settings happen when drainOnFrameThread() runs the closures.
 * The drain has to be scheduled once for queued calls to take effect.
 */
#include "shell/HostCallbacks.h"

#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "easel/automation_hooks.h"
#include "easel/director.h"
#include "easel/message_box.h"
#include "easel/node.h"
#include "easel/scheduler.h"
#include "easel/store.h"
#include "shell/GoogleAnalytics.h"
#include "shell/ScreenFit.h"
#include "shell/StoreKeys.h"

namespace {

// The mutex and the queue below are function-local statics, so they are built on first use and are
// ready however early the first host call comes.
std::mutex& queueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> callbacks;
    return callbacks;
}

// Runs from the drain, so the message box and the store are used on the frame thread. The flush
// follows the set so that the new value is part of what is written.
void reportAdColony(const char* message, bool available) {
    easel::messageBox(message, message);
    easel::Store& store = easel::Store::instance();
    store.setBoolForKey(StoreKeys::kIsAdColonyAdAvailable, available);
    store.flush();
}

}  // namespace

void HostCallbacks::enqueue(std::function<void()> callback) {
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(callback));
}

void HostCallbacks::onScaleMyView(const char* text) {
    // Copied now: the host's buffer is only valid during its call.
    enqueue([percent = std::string(text ? text : "")] { ScreenFit::applyHostScale(percent.c_str()); });
}

void HostCallbacks::onAdColonyAdAvailable() {
    enqueue([] { reportAdColony("AdColony ad Available", true); });
}

void HostCallbacks::onAdColonyVideoShown() {
    enqueue([] { reportAdColony("AdColony Video Compelte", false); });
}

void HostCallbacks::onAnalyticsSettings(std::string collector, std::string trackingId,
                                        std::string applicationId) {
    // The strings are moved into the closure, which owns them until the drain. The result of
    // setFromHost() can be dropped because it logs a refusal itself.
    enqueue([collector = std::move(collector), trackingId = std::move(trackingId),
             applicationId = std::move(applicationId)] {
        AnalyticsSettings::shared().setFromHost(collector, trackingId, applicationId);
    });
}

void HostCallbacks::registerHostCommands() {
    // The handlers go through the same public callbacks as the host, so a scripted call is queued
    // and takes effect at a drain too. The flag is true only for the command whose handler uses
    // its text.
    easel::automation::setHostCommands({
        {"scale", true, [](const std::string& text) { onScaleMyView(text.c_str()); }},
        {"ad-available", false, [](const std::string&) { onAdColonyAdAvailable(); }},
        {"video-shown", false, [](const std::string&) { onAdColonyVideoShown(); }},
    });
}

void HostCallbacks::drainOnFrameThread() {
    std::deque<std::function<void()>> pending;
    {
        std::lock_guard lock(queueMutex());
        // The swap takes the whole batch and leaves the shared queue empty, holding the lock only
        // briefly. A callback that itself enqueues can take the lock, and its entry lands in the
        // next batch.
        pending.swap(queue());
    }
    // Run outside the lock, so a callback arriving meanwhile waits for the next frame instead of blocking.
    for (auto& callback : pending) callback();
}

void HostCallbacks::scheduleDrainEveryFrame() {
    // A node of its own as the schedule's target: it lives as long as the schedule (the scheduler retains
    // it).
    easel::Node* target = easel::Node::create();
    easel::Director::instance().getScheduler().schedule([](float) { drainOnFrameThread(); }, target,
                                                        "HostCallbacks::drainOnFrameThread", {});
}
