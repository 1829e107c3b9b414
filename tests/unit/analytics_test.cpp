/*
 * Checks the analytics hit from its settings to the log: how the URL is put together, when a
 * request is started for it, which settings a host may supply, and what is logged once a response
 * arrives. The URL tests are pure string checks, while the sending tests swap the shared settings
 * and read back the URLs the HTTP client has started. The completion tests hand a made-up response
 * straight to the handler, so they need no server. One expected URL serves both the building and
 * the sending tests.
 */
#include "easel/http_client.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "named_case_printer.h"
#include "shell/GoogleAnalytics.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;

// The name in `an` is the default one, as testSettings() sets none. `cid` is that name followed
// directly by the tracking id.
const char* const kHomeHit =
    "http://collector.test/collect?v=1&ul=en-us&t=appview&sr=320x480&an=curlwick&a=448166238&tid=UA-1-2"
    "&aid=org.curlwick.game&cid=curlwickUA-1-2&_u=.sB&av=1.0&_v=ma1b3&cd=MAinScreen&qt=2500&z=185";

AnalyticsSettings testSettings(const char* endpoint) {
    AnalyticsSettings settings;
    settings.endpoint = endpoint;
    settings.trackingId = "UA-1-2";
    settings.applicationId = "org.curlwick.game";
    return settings;
}

// The settings are shared by the whole process, so each test gets them back as they were before
// it.
class AnalyticsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        saved = AnalyticsSettings::shared();
        // Throws away URLs started earlier, so a test sees only its own requests.
        easel::HttpClient::instance().takeStartedUrls();
    }
    void TearDown() override {
        // The client is stopped before the settings change back and the base fixture is taken
        // down.
        easel::HttpClient::instance().shutdown();
        AnalyticsSettings::shared() = saved;
        GameTest::TearDown();
    }
    AnalyticsSettings saved;
};

TEST(AnalyticsUrl, HomeScreenHitIsAssembledInOrder) {
    EXPECT_EQ(GoogleAnalytics::buildHitUrl(testSettings("http://collector.test"), "MAinScreen", 320, 480),
              kHomeHit);
}

// Truncation shows in both numbers: 320.9 and 479.5 would round to 321x480. The space becomes %20
// in `an` but stays a plain space in `cid`.
TEST(AnalyticsUrl, WindowSizeIsTruncatedAndTheApplicationNameEncodedOnlyInAn) {
    AnalyticsSettings settings = testSettings("http://c");
    settings.applicationName = "my game";
    const std::string url = GoogleAnalytics::buildHitUrl(settings, "Design", 320.9f, 479.5f);
    EXPECT_NE(url.find("&sr=320x479&"), std::string::npos) << url;
    EXPECT_NE(url.find("&an=my%20game&"), std::string::npos) << url;
    EXPECT_NE(url.find("&cid=my gameUA-1-2&"), std::string::npos) << url;
}

TEST_F(AnalyticsTest, WithoutAnEndpointTheHitIsOnlyLogged) {
    AnalyticsSettings::shared() = testSettings("");
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    analytics->call_google_analytics("MAinScreen");
    EXPECT_TRUE(easel::HttpClient::instance().takeStartedUrls().empty());
    // Skips the 21 characters of the host, since with an empty endpoint the logged URL starts at
    // "/collect".
    EXPECT_TRUE(contains(newLogLines(), std::string("analytics disabled: ") +
                                            (kHomeHit + std::string("http://collector.test").size())));
}

TEST_F(AnalyticsTest, WithAnEndpointOneRequestIsSentToTheHitUrl) {
    AnalyticsSettings::shared() = testSettings("http://collector.test");
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    analytics->call_google_analytics("MAinScreen");
    // Comparing the whole list also fails on a second request.
    EXPECT_EQ(easel::HttpClient::instance().takeStartedUrls(), std::vector<std::string>{kHomeHit});
}

TEST_F(AnalyticsTest, HostTurnsSendingOnOnlyWithAWebCollectorAndPlainIds) {
    struct HostCase {
        const char* collector;
        const char* trackingId;
        const char* applicationId;
        bool taken;
    };
    const HostCase cases[] = {
        {"https://collector.test", "UA-7-1", "org.example.salon", true},
        {"http://127.0.0.1:8080", "UA_7.1", "app", true},
        {"file:///etc/passwd", "UA-7-1", "app", false},
        {"http://", "UA-7-1", "app", false},
        {"collector.test", "UA-7-1", "app", false},
        {"http://collector.test", "UA-7&z=1", "app", false},
        {"http://collector.test", "UA-7-1", "", false},
        {"http://collector.test", "", "app", false},
    };
    // Every case starts with sending off and the id UA-1-2, so a refused call must leave both as
    // they were, and either outcome logs exactly one line.
    for (const HostCase& c : cases) {
        AnalyticsSettings settings = testSettings("");
        EXPECT_EQ(settings.setFromHost(c.collector, c.trackingId, c.applicationId), c.taken) << c.collector;
        EXPECT_EQ(settings.endpoint, c.taken ? c.collector : "") << c.collector;
        EXPECT_EQ(settings.trackingId, c.taken ? c.trackingId : "UA-1-2") << c.collector;
        EXPECT_EQ(newLogLines().size(), 1u) << c.collector;
    }

    // Empty ids are accepted here because the collector is empty too; with a collector given, the
    // table above has them refused.
    AnalyticsSettings on = testSettings("http://collector.test");
    EXPECT_TRUE(on.setFromHost("", "", ""));
    EXPECT_EQ(on.endpoint, "") << "an empty collector turns sending off";
}

struct CompletionCase {
    const char* name;
    long code;
    bool succeeded;
    std::string body;
    std::vector<std::string> expectedLog;
};

// Adds nothing of its own; it joins the game fixture with the case parameter.
class AnalyticsCompletion : public GameTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(AnalyticsCompletion, LogsTheOutcomeOnly) {
    const CompletionCase& c = GetParam();
    easel::HttpRequest* request = easel::HttpRequest::create();
    request->setTag("POST test1");
    // Created with new, so the test holds a reference and gives it up with release() after the
    // handler has run.
    auto* response = new easel::HttpResponse(request);
    response->setResponseCode(c.code);
    response->setSucceed(c.succeeded);
    if (!c.succeeded) response->setErrorBuffer("Couldn't connect to server");
    response->setResponseData(std::vector<char>(c.body.begin(), c.body.end()));

    // The client argument is null, so the handler has to work from the response alone.
    GoogleAnalytics::create()->onHttpRequestCompleted(nullptr, response);
    response->release();
    // Compares the full list, so order and extra lines matter. A success ends with the body, a
    // failure with the error text and no body line.
    EXPECT_EQ(newLogLines(), c.expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    Responses, AnalyticsCompletion,
    ::testing::Values(CompletionCase{"Ok",
                                     200,
                                     true,
                                     "GIF89a",
                                     {"POST test1 completed", "response code: 200",
                                      "response code: HTTP Status Code: 200, tag = POST test1",
                                      "Success. Thank You", "Http Test, dump data: GIF89a"}},
                      CompletionCase{"NoNetwork",
                                     0,
                                     false,
                                     "",
                                     {"POST test1 completed", "response code: 0",
                                      "response code: HTTP Status Code: 0, tag = POST test1",
                                      "response failed", "error buffer: Couldn't connect to server"}}),
    easel::testing::CaseName());

}  // namespace
