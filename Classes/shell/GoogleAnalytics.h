#pragma once
// GoogleAnalytics: reports one screen view as an HTTP GET in the Measurement Protocol v1 format. A
// screen makes one, adds it as a child and calls call_google_analytics() with its screen name. With
// no endpoint configured nothing leaves the machine: the hit is only logged.

#include <string>

#include "easel/node.h"

namespace easel {
class HttpClient;
class HttpResponse;
}  // namespace easel

/// Where and as whom hits are sent. The host fills it: the desktop from its --analytics-endpoint flag,
/// the phone through setFromHost(); the environment variables CURLWICK_ANALYTICS_ENDPOINT,
/// CURLWICK_ANALYTICS_TID and CURLWICK_ANALYTICS_AID give the initial values.
struct AnalyticsSettings {
    /// Scheme and host of the collector, e.g. "http://collector.example"; empty disables sending.
    std::string endpoint;
    std::string trackingId;
    std::string applicationId;
    std::string applicationName = "curlwick";
    std::string applicationVersion = "1.0";

    /// Turns sending on with the host's collector ("http://" or "https://" and a host) and ids, or off
    /// with an empty collector. The ids go into the hit URL as they are, so they may hold only letters,
    /// digits, '.', '-' and '_'. False, with one log line and the settings unchanged, for anything else.
    bool setFromHost(const std::string& collector, const std::string& trackingIdText,
                     const std::string& applicationIdText);

    /// The process-wide settings, initialised from the environment on first use.
    static AnalyticsSettings& shared();
    /// Settings from the environment variables alone (defaults where one is unset).
    static AnalyticsSettings fromEnvironment();
};

class GoogleAnalytics : public easel::Node {
  public:
    static GoogleAnalytics* create();
    bool init() override;
    std::string className() const override { return "GoogleAnalytics"; }

    /// Sends one screen view hit named `name` (inserted into the URL as it is).
    void call_google_analytics(const char* name);
    /// Completion of the hit's request: logs its outcome, nothing else.
    void onHttpRequestCompleted(easel::HttpClient* sender, easel::HttpResponse* response);

    /// The hit URL for a screen name and a window size in points (each truncated to an integer).
    static std::string buildHitUrl(const AnalyticsSettings& settings, const char* screenName, float winWidth,
                                   float winHeight);
};
