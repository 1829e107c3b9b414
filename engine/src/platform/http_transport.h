#pragma once
// The part of HttpClient that moves bytes: libcurl on a worker thread on the desktop and the phone, the
// browser's fetch in the web build. The client keeps the requests and runs the callbacks on the frame
// thread; a transport only sees ids and URLs.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace easel {

struct HttpJob {
    uint64_t id;
    std::string url;
    long connectMs, totalMs;
};

struct HttpCompletion {
    uint64_t id;
    long code;
    bool succeeded;
    std::vector<char> body;
    std::string error;
};

// Analytics answers are tiny; a runaway body must not grow without bound.
constexpr size_t kMaxHttpBodyBytes = 1 << 20;

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    /// Starts a GET; its completion turns up in a later takeCompletions().
    virtual void start(HttpJob job) = 0;
    /// The transfers that finished since the last call, oldest first (called on the frame thread).
    virtual std::deque<HttpCompletion> takeCompletions() = 0;
    /// Aborts every transfer and drops their completions; a later start() works again.
    virtual void stop() = 0;
};

/// The transport of this build.
std::unique_ptr<HttpTransport> makeHttpTransport();

/// The text of a finished transfer's failure ("HTTP status 404"); empty for a 2xx status.
std::string httpStatusError(long code);

}  // namespace easel
