/*
 * Builds one screen-view hit as a URL, sends it as a GET request and logs the outcome. The
 * process-wide settings start from environment variables and can later be replaced by the host,
 * and each hit reads them afresh, so a change applies from the next hit on. The URL is put
 * together even when no endpoint is set, because the log line for a disabled hit shows it. The
 * response handler only writes log lines and keeps no state.
 */
#include "shell/GoogleAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "easel/director.h"
#include "easel/http_client.h"
#include "easel/log.h"

namespace {

constexpr const char* kRequestTag = "POST test1";
constexpr long kHttpOk = 200;
constexpr size_t kLoggedBodyBytes = 512;

// Only an unset variable gives the fallback. One that is set to empty text comes back as empty, so
// the default is not used for it.
std::string environmentOr(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value ? value : fallback;
}

// Percent-encodes everything but the unreserved characters of RFC 3986.
std::string urlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned so that c >> 4 stays within 0-15 for text outside ASCII; a
    // negative char would index before kHex. A space (0x20) becomes "%20", and a two-byte UTF-8
    // letter becomes two escapes, for example C3 A9 gives "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

AnalyticsSettings AnalyticsSettings::fromEnvironment() {
    AnalyticsSettings settings;
    settings.endpoint = environmentOr("CURLWICK_ANALYTICS_ENDPOINT", "");
    settings.trackingId = environmentOr("CURLWICK_ANALYTICS_TID", "UA-00000000-1");
    settings.applicationId = environmentOr("CURLWICK_ANALYTICS_AID", "org.curlwick.game");
    return settings;
}

namespace {

bool isWebAddress(const std::string& url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

bool isPlainId(const std::string& id) {
    // The empty check is needed because all_of is true for an empty range. The lambda takes
    // unsigned char because std::isalnum is undefined for negative values.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
}

}  // namespace

bool AnalyticsSettings::setFromHost(const std::string& collector, const std::string& trackingIdText,
                                    const std::string& applicationIdText) {
    // Emptying the endpoint is the whole off switch: call_google_analytics() tests only that. The
    // ids keep their values, and the ones passed along with an empty collector are not looked at.
    if (collector.empty()) {
        endpoint.clear();
        easel::log("analytics: turned off by the host");
        return true;
    }
    // All three values are checked before the first assignment, so a refused call cannot leave a
    // new collector paired with old ids.
    if (!isWebAddress(collector) || !isPlainId(trackingIdText) || !isPlainId(applicationIdText)) {
        easel::log(
            "analytics: ignored the host's settings (collector \"%s\", tracking id \"%s\", application "
            "id \"%s\"): the collector must be an http:// or https:// address and the ids letters, "
            "digits, '.', '-' or '_'",
            collector.c_str(), trackingIdText.c_str(), applicationIdText.c_str());
        return false;
    }
    endpoint = collector;
    trackingId = trackingIdText;
    applicationId = applicationIdText;
    easel::log("analytics: sending to %s as %s", endpoint.c_str(), trackingId.c_str());
    return true;
}

AnalyticsSettings& AnalyticsSettings::shared() {
    // The environment is read once, at the first call. Later changes to the variables have no
    // effect, while setFromHost() edits this same object.
    static AnalyticsSettings settings = fromEnvironment();
    return settings;
}

GoogleAnalytics* GoogleAnalytics::create() {
    return easel::createAutoreleased<GoogleAnalytics>();
}

bool GoogleAnalytics::init() {
    return Node::init();
}

std::string GoogleAnalytics::buildHitUrl(const AnalyticsSettings& settings, const char* screenName,
                                         float winWidth, float winHeight) {
    // The casts drop the fraction, so a 320.7 by 480 window is reported as "320x480".
    const std::string screenSize =
        std::to_string(static_cast<int>(winWidth)) + "x" + std::to_string(static_cast<int>(winHeight));
    return settings.endpoint + "/collect?v=1&ul=en-us&t=appview&sr=" + screenSize +
           "&an=" + urlEncode(settings.applicationName) + "&a=448166238&tid=" + settings.trackingId +
           "&aid=" + settings.applicationId + "&cid=" + settings.applicationName + settings.trackingId +
           "&_u=.sB&av=" + settings.applicationVersion + "&_v=ma1b3&cd=" + screenName + "&qt=2500&z=185";
}

void GoogleAnalytics::call_google_analytics(const char* name) {
    // The null must be replaced before buildHitUrl(), which appends the name to a std::string;
    // appending a null pointer is undefined.
    if (!name) {
        easel::log("analytics: hit without a screen name, sending an empty one");
        name = "";
    }
    const AnalyticsSettings& settings = AnalyticsSettings::shared();
    const easel::Size win = easel::Director::instance().getWinSize();
    const std::string url = buildHitUrl(settings, name, win.width, win.height);
    // With no endpoint the logged URL starts at "/collect", and the return comes before any
    // request is created.
    if (settings.endpoint.empty()) {
        easel::log("analytics disabled: %s", url.c_str());
        return;
    }
    easel::HttpRequest* request = easel::HttpRequest::create();
    request->setRequestType(easel::HttpRequest::Type::Get);
    request->setUrl(url);
    // The tag comes back with the request in onHttpRequestCompleted(), where it labels the log
    // lines.
    request->setTag(kRequestTag);
    request->setResponseCallback(this, [this](easel::HttpClient* sender, easel::HttpResponse* response) {
        onHttpRequestCompleted(sender, response);
    });
    easel::HttpClient::instance().send(request);
}

void GoogleAnalytics::onHttpRequestCompleted(easel::HttpClient*, easel::HttpResponse* response) {
    if (!response) return;
    const easel::HttpRequest* request = response->getHttpRequest();
    const std::string tag = request ? request->getTag() : std::string();
    if (!tag.empty()) easel::log("%s completed", tag.c_str());

    const int code = static_cast<int>(response->getResponseCode());
    char statusText[64];
    // With this file's tag and a three-digit code the text takes 39 characters plus the
    // terminator, well inside 64. snprintf would cut a longer tag rather than overrun the buffer.
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s", code, tag.c_str());
    easel::log("response code: %d", code);
    easel::log("response code: %s", statusText);
    if (code == kHttpOk) easel::log("Success. Thank You");

    // This is decided separately from the status code above. A failed response ends here with its
    // error text, so the body is logged only for a successful one.
    if (!response->isSucceed()) {
        easel::log("response failed");
        easel::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    // Standard output carries automation's JSON lines, so the collector's answer goes to the log, cut
    // to a length a log line can carry.
    const std::vector<char>& body = response->getResponseData();
    // The body is raw bytes without a terminator, so the "%.*s" precision is what stops the read,
    // and it has to be an int. A 600-byte body logs 512 bytes; an empty one gives 0 and nothing is
    // read.
    const int shown = static_cast<int>(std::min(body.size(), kLoggedBodyBytes));
    easel::log("Http Test, dump data: %.*s", shown, body.data());
}
