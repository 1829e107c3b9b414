#pragma once
// Framework notifications posted by the host entry points. Nothing in the game observes one, so a
// post is logged and kept for the host (and its tests) to read back.

#include <string>
#include <vector>

namespace curlwick::jni {

/// Posts the notification `name` with no object.
void postNotification(const std::string& name);

/// The names posted since the last take, oldest first.
std::vector<std::string> takePostedNotifications();

}  // namespace curlwick::jni
