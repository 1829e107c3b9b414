#pragma once
// HttpClient: GET requests sent on one worker thread with libcurl; completions are queued and
// delivered on the frame thread when the frame loop calls dispatchCompletions(). Requests and
// their targets are reference-counted engine objects and are only ever touched on the frame thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "easel/ref.h"

namespace easel {

class HttpClient;
class HttpResponse;

/// Called on the frame thread with the client and the response (whose request is alive meanwhile).
using HttpResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

class HttpRequest : public Ref {
  public:
    enum class Type { Get };

    /// A new request owned by the caller (reference count 1).
    HttpRequest() = default;
    /// A new auto-released request.
    static HttpRequest* create();

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    /// Sets the completion callback and the object it belongs to; the request retains `target` until
    /// the callback has run (or the request is dropped), so the callback never reaches a freed target.
    void setResponseCallback(Ref* target, HttpResponseCallback callback);
    Ref* getTarget() const { return target_.get(); }
    const HttpResponseCallback& getCallback() const { return callback_; }

  private:
    ~HttpRequest() override = default;
    Type type_ = Type::Get;
    std::string url_;
    std::string tag_;
    RefPtr<Ref> target_;
    HttpResponseCallback callback_;
};

class HttpResponse : public Ref {
  public:
    /// A response to `request` (retained).
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    /// The HTTP status code; 0 when no answer arrived.
    long getResponseCode() const { return code_; }
    /// True for a completed transfer with a 2xx status.
    bool isSucceed() const { return succeeded_; }
    const std::vector<char>& getResponseData() const { return body_; }
    /// Why the request failed (empty on success).
    const std::string& getErrorBuffer() const { return error_; }

    void setResponseCode(long code) { code_ = code; }
    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseData(std::vector<char> body) { body_ = std::move(body); }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

  private:
    ~HttpResponse() override = default;
    RefPtr<HttpRequest> request_;
    long code_ = 0;
    bool succeeded_ = false;
    std::vector<char> body_;
    std::string error_;
};

class HttpClient {
  public:
    static HttpClient& instance();
    ~HttpClient();

    /// Queues a request (retained until its callback ran); the worker starts on first use. A full
    /// queue or an empty URL drops it with a log line.
    void send(HttpRequest* request);
    /// Runs the callbacks of the requests that finished since the last call, on the calling (frame) thread.
    void dispatchCompletions();
    /// Aborts transfers in flight, joins the worker and drops every pending request without calling
    /// back (their targets are released), with a log line when there were any. A later send() starts a
    /// new worker.
    void shutdown();

    /// Connect and total timeouts for later transfers (defaults 10 s and 30 s).
    void setTimeouts(long connectMs, long totalMs);
    /// How many requests may wait or run at once (default 32); more are dropped.
    void setQueueCapacity(size_t capacity);
    /// Requests queued or running whose callbacks have not run yet.
    size_t pendingCount() const;
    /// URLs of every request accepted since the last call, oldest first.
    std::vector<std::string> takeStartedUrls();

  private:
    HttpClient();
    /// The worker thread, its queues and the requests waiting for their callbacks.
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace easel
