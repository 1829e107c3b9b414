#pragma once
// Callbacks from the host application. On a phone they arrive on the host's own thread, so each one
// is only queued here; the frame thread runs them, in arrival order, at the start of its next frame
// (drainOnFrameThread), and only then do they touch the shared globals and the store.

#include <functional>
#include <string>

class HostCallbacks {
  public:
    /// The host's new vertical screen scale, a decimal percentage in text (null reads as "").
    static void onScaleMyView(const char* text);
    /// A rewarded video became available: message box, "isAdColonyAdAvailable" true, flush.
    static void onAdColonyAdAvailable();
    /// A rewarded video was shown to the end: message box, "isAdColonyAdAvailable" false, flush.
    static void onAdColonyVideoShown();
    /// The host's analytics collector and ids (AnalyticsSettings::setFromHost); an empty collector turns
    /// sending off.
    static void onAnalyticsSettings(std::string collector, std::string trackingId, std::string applicationId);

    /// Lets automation scripts make the three callbacks above in the host's place: `host scale TEXT`,
    /// `host ad-available` and `host video-shown`.
    static void registerHostCommands();

    /// Runs every queued callback on the calling (frame) thread. Safe to call when nothing is queued.
    static void drainOnFrameThread();
    /// Registers drainOnFrameThread() with the director's scheduler so it runs every frame before
    /// the screens' own callbacks (the launch handler does this; hosts need not call drain themselves).
    static void scheduleDrainEveryFrame();

  private:
    static void enqueue(std::function<void()> callback);
};
