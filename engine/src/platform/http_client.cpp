/*
 * Sends GET requests through a transport and hands the answers to callbacks from
 * dispatchCompletions. send files the request under a new id and starts a job carrying that id;
 * dispatchCompletions matches finished jobs back to their requests. The state has no lock, so
 * these calls belong on one thread.
 */
#include "easel/http_client.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "easel/log.h"
#include "platform/http_transport.h"
#include "platform/recent_records.h"

namespace easel {

std::string httpStatusError(long code) {
    return code >= 200 && code <= 299 ? std::string() : "HTTP status " + std::to_string(code);
}

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseCallback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

struct HttpClient::Impl {
    std::unique_ptr<HttpTransport> transport = makeHttpTransport();
    std::unordered_map<uint64_t, RefPtr<HttpRequest>> inFlight;
    std::vector<std::string> startedUrls;
    // Ids only grow, which lets shutdown take the smallest pending one as the oldest request.
    uint64_t nextId = 1;
    long connectMs = 10000;
    long totalMs = 30000;
    size_t capacity = 32;

    /// Stops the transport and drops every pending request, saying nothing.
    void stopAll() {
        transport->stop();
        // Dropping the requests releases their targets; no callback runs.
        inFlight.clear();
    }
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    impl_->stopAll();  // at process exit the log may be gone already
}

// send copies the values into each job, so transfers already started keep their old limits.
void HttpClient::setTimeouts(long connectMs, long totalMs) {
    impl_->connectMs = connectMs;
    impl_->totalMs = totalMs;
}

// Lowering the limit drops nothing that is pending; it only refuses new requests until enough have
// finished. 0 refuses every request.
void HttpClient::setQueueCapacity(size_t capacity) {
    impl_->capacity = capacity;
}

size_t HttpClient::pendingCount() const {
    return impl_->inFlight.size();
}

std::vector<std::string> HttpClient::takeStartedUrls() {
    return std::exchange(impl_->startedUrls, {});
}

// A request refused here gets at most a log line: its callback does not run.
void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (request->getUrl().empty()) {
        log("HttpClient: request \"%s\" has no URL; dropped", request->getTag().c_str());
        return;
    }
    Impl& impl = *impl_;
    // With the default capacity of 32, a 33rd request is dropped while 32 are pending.
    if (impl.inFlight.size() >= impl.capacity) {
        log("HttpClient: %zu requests pending; dropped %s", impl.inFlight.size(), request->getUrl().c_str());
        return;
    }
    const uint64_t id = impl.nextId++;
    impl.inFlight.emplace(id, RefPtr<HttpRequest>(request));
    appendRecent(impl.startedUrls, request->getUrl());
    impl.transport->start({id, request->getUrl(), impl.connectMs, impl.totalMs});
}

void HttpClient::dispatchCompletions() {
    // The batch is taken out of the transport first, so a callback may call send or shutdown
    // without disturbing this loop.
    for (HttpCompletion& completion : impl_->transport->takeCompletions()) {
        auto it = impl_->inFlight.find(completion.id);
        // No entry means the request was dropped in the meantime, for instance by a shutdown from
        // an earlier callback in this batch.
        if (it == impl_->inFlight.end()) continue;
        // Taken out of the map before the callback runs: the callback may send again and change
        // the map, and pendingCount should no longer include this request. The local reference
        // keeps the request alive until the end of the iteration.
        RefPtr<HttpRequest> request = std::move(it->second);
        impl_->inFlight.erase(it);
        auto* response = new HttpResponse(request.get());
        response->setResponseCode(completion.code);
        response->setSucceed(completion.succeeded);
        response->setResponseData(std::move(completion.body));
        response->setErrorBuffer(std::move(completion.error));
        if (request->getCallback()) request->getCallback()(this, response);
        // Gives up this method's reference, so a callback that needs the response for longer must
        // retain it.
        response->release();
    }
}

void HttpClient::shutdown() {
    const auto& inFlight = impl_->inFlight;
    // The message has to come before stopAll, which empties the map it reads from.
    if (!inFlight.empty()) {
        const auto oldest = std::min_element(inFlight.begin(), inFlight.end(),
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
        log("HttpClient: shutting down with %zu requests in flight; they are dropped without an answer "
            "(the oldest: %s)",
            inFlight.size(), oldest->second->getUrl().c_str());
    }
    impl_->stopAll();
}

}  // namespace easel
