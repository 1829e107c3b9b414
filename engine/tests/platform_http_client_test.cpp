/*
 * Tests the HTTP client against a small real server that runs on its own thread in the same
 * process. A test sends requests, then calls dispatchCompletions in a loop as a frame would, and
 * the callback copies the response into an Outcome. Each request also carries a counted target
 * object, which shows whether requests are released on success, failure, shutdown and a full
 * queue. The client is one shared instance, so the fixture shuts it down and restores its limits
 * after each test.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "easel/http_client.h"
#include "easel/log.h"

namespace easel {
namespace {

using namespace std::chrono_literals;

// A one-connection-at-a-time HTTP server on 127.0.0.1: "/ok…" answers 200 "hello", "/missing" 404,
// "/hang" never answers (the connection stays open until the server stops).
class TinyServer {
  public:
    TinyServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at 0, so the system picks a free one and getsockname reads it back;
        // parallel test runs then do not compete for a fixed port.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, as the thread uses the listening socket at once.
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyServer() {
        stop_ = true;
        // The thread must have ended before the sockets are closed, since it uses listener_ and
        // adds to held_ without a lock.
        thread_.join();
        for (int fd : held_) close(fd);
        close(listener_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<std::string> paths() {
        // The server thread appends to the list while tests read it, so a copy is made under the
        // lock.
        std::lock_guard lock(mutex_);
        return paths_;
    }
    bool waitForRequests(size_t count) {
        // Gives up after 500 waits of 10 ms, about 5 s, so a lost request fails the test rather
        // than hanging it.
        for (int i = 0; i < 500; ++i) {
            if (paths().size() >= count) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

  private:
    void serve() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            // Waits 20 ms at most, so the loop sees stop_ soon even when no client connects; a
            // blocking accept would hold up the destructor's join.
            if (poll(&ready, 1, 20) <= 0) continue;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            answer(fd);
        }
    }
    void answer(int fd) {
        std::string request;
        char buffer[1024];
        // One read may bring only part of the request, so it reads on to the blank line that ends
        // the headers. That is all of a GET, which has no body here.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // Takes the text between the first two spaces: in "GET /ok HTTP/1.1" start is 4 and the
        // next space is at 7, which gives the 3 characters "/ok".
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        {
            // Recorded before the answer goes out, so a test that has its response can count on
            // finding the path in the list.
            std::lock_guard lock(mutex_);
            paths_.push_back(path);
        }
        if (path == "/hang") {
            // Kept open without a reply, so the client sees neither data nor a closed connection
            // until the server is destroyed.
            held_.push_back(fd);
            return;
        }
        const std::string reply =
            path.rfind("/ok", 0) == 0
                ? "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello"
                : "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope";
        (void)!write(fd, reply.data(), reply.size());
        close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the server thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> paths_;
    std::vector<int> held_;
};

// A callback target that counts how many of its kind are alive.
class Probe : public Ref {
  public:
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    static inline int alive = 0;
};

struct Outcome {
    int calls = 0;
    // Starts at -1 because 0 is a real result, the code for a request that got no HTTP answer.
    long code = -1;
    bool succeeded = false;
    std::string body, error, tag;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        LogBuffer::instance().takeNew();
        client().takeStartedUrls();
    }
    void TearDown() override {
        // Comes before the count of live probes, as requests still pending hold their targets
        // until the shutdown drops them.
        client().shutdown();
        client().setTimeouts(10000, 30000);
        client().setQueueCapacity(32);
        LogBuffer::instance().setEchoToStderr(true);
        EXPECT_EQ(Probe::alive, 0) << "every target is released";
    }
    static HttpClient& client() { return HttpClient::instance(); }

    // Sends a GET whose callback fills `outcome`, with a fresh Probe as target (owned by the request).
    void send(const std::string& url, Outcome& outcome) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setTag("POST test1");
        auto* target = new Probe();
        // The outcome is captured by reference, so it must exist for as long as this callback can
        // run. Requests still pending when a test ends are dropped by the shutdown in TearDown,
        // which does not call back.
        request->setResponseCallback(target, [&outcome](HttpClient*, HttpResponse* response) {
            ++outcome.calls;
            outcome.code = response->getResponseCode();
            outcome.succeeded = response->isSucceed();
            outcome.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            outcome.error = response->getErrorBuffer();
            outcome.tag = response->getHttpRequest()->getTag();
            outcome.thread = std::this_thread::get_id();
        });
        // Gives up the local reference, leaving the request as the target's owner. The request is
        // released in the same way once the client has it, so the probe dies with the last user of
        // the request.
        target->release();
        client().send(request);
        request->release();
    }
    // Runs frames until `outcome` has its callback (about 5 s at most).
    static void runFramesUntilDone(const Outcome& outcome) {
        // Callbacks run inside dispatchCompletions, so sleeping alone would never change the
        // outcome.
        for (int frame = 0; frame < 500 && outcome.calls == 0; ++frame) {
            client().dispatchCompletions();
            std::this_thread::sleep_for(10ms);
        }
    }
};

TEST_F(HttpClientTest, DeliversTheAnswerOnTheFrameThreadAndThenReleasesTheTarget) {
    TinyServer server;
    Outcome outcome;
    send(server.url("/ok?v=1&cd=MAinScreen"), outcome);
    EXPECT_EQ(Probe::alive, 1) << "the request keeps its target alive";
    runFramesUntilDone(outcome);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.body, "hello");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.tag, "POST test1");
    // The callback must run on the thread that dispatches, not on one the client may use for the
    // transfer.
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/ok?v=1&cd=MAinScreen"});
    EXPECT_EQ(client().takeStartedUrls(), std::vector<std::string>{server.url("/ok?v=1&cd=MAinScreen")});
    EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresReachTheCallbackAsFailures) {
    TinyServer server;
    // The 300 limits the wait for the "/hang" answer and lies far below the 5 s that
    // runFramesUntilDone allows; with the usual 30000 that case would end without a callback.
    client().setTimeouts(2000, 300);
    // Finds a port that refuses connections: the system assigns a free one, and closing the socket
    // leaves nothing listening there.
    const int closedPort = [] {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }();
    struct Case {
        const char* name;
        std::string url;
        // A 404 is a full HTTP answer and keeps its code though it counts as a failure; the other
        // cases never get an answer and report 0.
        long code;
    } cases[] = {
        {"not found", server.url("/missing"), 404},
        {"closed port", "http://127.0.0.1:" + std::to_string(closedPort) + "/collect", 0},
        {"no answer before the timeout", server.url("/hang"), 0},
        {"unsupported scheme", "file:///etc/hostname", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        send(c.url, outcome);
        runFramesUntilDone(outcome);
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_NE(outcome.error, "");
    }
}

TEST_F(HttpClientTest, ShutdownAbortsTransfersInFlightWithoutCallingBack) {
    TinyServer server;
    Outcome first, second;
    send(server.url("/hang"), first);
    send(server.url("/ok"), second);  // still queued behind the hanging one
    // Makes sure the first request has reached the server, so the shutdown interrupts a running
    // transfer and not just a queue.
    ASSERT_TRUE(server.waitForRequests(1));
    LogBuffer::instance().takeNew();
    client().shutdown();
    // Dispatched once more to show that the shutdown left no completion behind that could still
    // call back.
    client().dispatchCompletions();
    EXPECT_EQ(first.calls + second.calls, 0);
    EXPECT_EQ(Probe::alive, 0) << "dropped requests release their targets";
    EXPECT_EQ(client().pendingCount(), 0u);
    const std::vector<std::string> lines = LogBuffer::instance().takeNew();
    ASSERT_EQ(lines.size(), 1u);
    // The two are the hanging transfer and the one queued behind it.
    EXPECT_NE(lines[0].find("shutting down with 2 requests in flight"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("(the oldest: " + server.url("/hang") + ")"), std::string::npos) << lines[0];

    // The client works again afterwards, and a shutdown with nothing in flight has nothing to say.
    Outcome third;
    send(server.url("/ok"), third);
    runFramesUntilDone(third);
    EXPECT_TRUE(third.succeeded);
    client().shutdown();
    EXPECT_TRUE(LogBuffer::instance().takeNew().empty());
}

TEST_F(HttpClientTest, AFullQueueDropsRequestsWithALogLine) {
    TinyServer server;
    client().setQueueCapacity(2);
    Outcome a, b, c;
    send(server.url("/hang"), a);
    send(server.url("/hang"), b);
    send(server.url("/dropped"), c);
    // The capacity of 2 includes the request in progress, so the hanging one and the queued one
    // fill it. The third is dropped inside send, which is why its probe is already gone and only
    // two URLs are recorded as started.
    EXPECT_EQ(client().pendingCount(), 2u);
    EXPECT_EQ(Probe::alive, 2);
    const std::vector<std::string> lines = LogBuffer::instance().takeNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("dropped " + server.url("/dropped")), std::string::npos) << lines[0];
    EXPECT_EQ(client().takeStartedUrls().size(), 2u);
}

}  // namespace
}  // namespace easel
