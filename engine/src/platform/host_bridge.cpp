/*
 * Forwards static calls, named by class, method and signature, to an installed target and keeps a
 * list of recent ones for takeRecordedCalls. A call is recorded before it is forwarded, so it is
 * listed even when no target is installed.
 */
#include "easel/host_bridge.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/recent_records.h"

namespace easel::host {

namespace {

// Not owned: nothing here deletes the target. Null turns forwarding off.
std::atomic<CallTarget*> installedTarget{nullptr};

std::mutex& recordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& recorded() {
    static std::vector<std::string> calls;
    return calls;
}

void record(std::string call) {
    std::lock_guard lock(recordMutex());
    appendRecent(recorded(), std::move(call));
}

void callTarget(const std::string& className, const std::string& method, const std::string& signature,
                const std::string* argument) {
    // Loaded once, so the null test and the call use the same pointer even if setCallTarget runs
    // in between.
    if (CallTarget* target = installedTarget.load())
        target->callStatic(className, method, signature, argument);
}

}  // namespace

void setCallTarget(CallTarget* target) {
    installedTarget.store(target);
}

void callStatic(const std::string& className, const std::string& method, const std::string& signature) {
    record(method);
    callTarget(className, method, signature, nullptr);
}

void callStaticWithString(const std::string& className, const std::string& method,
                          const std::string& argument) {
    // The class name is left out of the record: method "open" with argument "menu" is listed as
    // "open:menu".
    record(method + ":" + argument);
    callTarget(className, method, "(Ljava/lang/String;)V", &argument);
}

std::vector<std::string> takeRecordedCalls() {
    std::lock_guard lock(recordMutex());
    return std::exchange(recorded(), {});
}

}  // namespace easel::host
