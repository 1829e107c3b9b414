/*
 * Holds the steps that Screen.h's inline code calls, which keeps the analytics and shared-globals
 * headers out of that header.
 */
#include "shell/Screen.h"

#include "shell/GameGlobals.h"
#include "shell/GoogleAnalytics.h"

namespace ScreenSkeleton {

void sendAnalyticsHit(easel::Layer* layer, const char* screenName) {
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    layer->addChild(analytics);
    analytics->call_google_analytics(screenName);
}

// ~Popup calls this after T's own part is destroyed, so `popup` serves as an address to compare.
void forgetPopupHandles(const easel::Layer* popup) {
    GameGlobals::forgetHandlesTo(popup);
}

}  // namespace ScreenSkeleton
