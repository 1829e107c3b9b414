/*
 * Keeps posted names in one mutex-guarded list that a post appends to and a take empties.
 */
#include "Notifications.h"

#include <mutex>
#include <utility>

#include "easel/log.h"

namespace curlwick::jni {

namespace {

std::mutex& postedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& posted() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void postNotification(const std::string& name) {
    easel::log("notification posted: %s", name.c_str());
    std::lock_guard lock(postedMutex());
    posted().push_back(name);
}

std::vector<std::string> takePostedNotifications() {
    std::lock_guard lock(postedMutex());
    // Swaps in an empty list under the lock, so a name posted meanwhile waits for the next take.
    return std::exchange(posted(), {});
}

}  // namespace curlwick::jni
