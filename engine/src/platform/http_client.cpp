#include "easel/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "easel/log.h"

namespace easel {
namespace {

// Analytics answers are tiny; a runaway body must not grow without bound.
constexpr size_t kMaxBodyBytes = 1 << 20;

struct Transfer {
    std::vector<char> body;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl abort with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

// Called by curl about once a second and on every chunk: a non-zero answer aborts the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseCallback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::~HttpClient() {
    stopWorker();  // at process exit the log may be gone already
}

void HttpClient::setTimeouts(long connectMs, long totalMs) {
    connectMs_ = connectMs;
    totalMs_ = totalMs;
}

void HttpClient::setQueueCapacity(size_t capacity) {
    capacity_ = capacity;
}

std::vector<std::string> HttpClient::takeStartedUrls() {
    return std::exchange(startedUrls_, {});
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (request->getUrl().empty()) {
        log("HttpClient: request \"%s\" has no URL; dropped", request->getTag().c_str());
        return;
    }
    if (inFlight_.size() >= capacity_) {
        log("HttpClient: %zu requests pending; dropped %s", inFlight_.size(), request->getUrl().c_str());
        return;
    }
    if (!worker_.joinable()) {
        initCurlOnce();
        stopping_ = false;
        worker_ = std::thread(&HttpClient::workerLoop, this);
    }
    const uint64_t id = nextId_++;
    inFlight_.emplace(id, RefPtr<HttpRequest>(request));
    startedUrls_.push_back(request->getUrl());
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, request->getUrl(), connectMs_, totalMs_});
    }
    wake_.notify_one();
}

void HttpClient::dispatchCompletions() {
    std::deque<Completion> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(completions_);
    }
    for (Completion& completion : done) {
        auto it = inFlight_.find(completion.id);
        if (it == inFlight_.end()) continue;
        RefPtr<HttpRequest> request = std::move(it->second);
        inFlight_.erase(it);
        auto* response = new HttpResponse(request.get());
        response->setResponseCode(completion.code);
        response->setSucceed(completion.succeeded);
        response->setResponseData(std::move(completion.body));
        response->setErrorBuffer(std::move(completion.error));
        if (request->getCallback()) request->getCallback()(this, response);
        response->release();
    }
}

void HttpClient::shutdown() {
    if (!inFlight_.empty()) {
        const auto oldest = std::min_element(inFlight_.begin(), inFlight_.end(),
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
        log("HttpClient: shutting down with %zu requests in flight; they are dropped without an answer "
            "(the oldest: %s)",
            inFlight_.size(), oldest->second->getUrl().c_str());
    }
    stopWorker();
}

void HttpClient::stopWorker() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        worker_.join();
    }
    {
        std::lock_guard lock(mutex_);
        completions_.clear();
    }
    // Dropping the requests releases their targets; no callback runs.
    inFlight_.clear();
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Completion completion = perform(job);
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        completions_.push_back(std::move(completion));
    }
}

HttpClient::Completion HttpClient::perform(const Job& job) {
    Completion completion{job.id, 0, false, {}, {}};
    CURL* curl = curl_easy_init();
    if (!curl) {
        completion.error = "cannot create a transfer";
        return completion;
    }
    Transfer transfer;
    transfer.stopping = &stopping_;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &completion.code);
    curl_easy_cleanup(curl);

    completion.body = std::move(transfer.body);
    if (result != CURLE_OK) {
        completion.error = transfer.tooLarge ? "response body too large"
                           : errorText[0]    ? errorText
                                             : curl_easy_strerror(result);
    } else if (completion.code < 200 || completion.code > 299) {
        completion.error = "HTTP status " + std::to_string(completion.code);
    }
    completion.succeeded = result == CURLE_OK && completion.code >= 200 && completion.code <= 299;
    return completion;
}

}  // namespace easel
