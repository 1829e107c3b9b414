/*
 * Answers each request with one log line and opens nothing; both popup openers return null, which
 * callers have to accept.
 */
#include "frontend/PendingScreens.h"

#include "easel/log.h"
#include "easel/scene.h"

namespace PendingScreens {

easel::Layer* openMiniGameChooser(easel::Layer*, int) {
    easel::log("mini-game chooser not built yet");
    return nullptr;
}

easel::Layer* openShopPopup(easel::Layer*, int) {
    easel::log("shop popup not built yet");
    return nullptr;
}

void openSpa() {
    easel::log("spa not built yet");
}

}  // namespace PendingScreens
