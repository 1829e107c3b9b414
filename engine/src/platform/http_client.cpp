#include "easel/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "easel/log.h"
#include "platform/recent_records.h"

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

struct HttpClient::Impl {
    struct Job {
        uint64_t id;
        std::string url;
        long connectMs, totalMs;
    };
    struct Completion {
        uint64_t id;
        long code;
        bool succeeded;
        std::vector<char> body;
        std::string error;
    };

    // Frame-thread state.
    std::unordered_map<uint64_t, RefPtr<HttpRequest>> inFlight;
    std::vector<std::string> startedUrls;
    uint64_t nextId = 1;
    long connectMs = 10000;
    long totalMs = 30000;
    size_t capacity = 32;

    // Shared with the worker.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::deque<Completion> completions;
    std::atomic<bool> stopping{false};  // also read by the transfer progress callback
    std::thread worker;

    /// Joins the worker and drops every pending request and completion, saying nothing.
    void stopWorker() {
        if (worker.joinable()) {
            {
                std::lock_guard lock(mutex);
                stopping = true;
                jobs.clear();
            }
            wake.notify_all();
            worker.join();
        }
        {
            std::lock_guard lock(mutex);
            completions.clear();
        }
        // Dropping the requests releases their targets; no callback runs.
        inFlight.clear();
    }

    void startWorkerIfIdle() {
        if (worker.joinable()) return;
        initCurlOnce();
        stopping = false;
        worker = std::thread(&Impl::workerLoop, this);
    }

    void workerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            Completion completion = perform(job);
            std::lock_guard lock(mutex);
            if (stopping) return;
            completions.push_back(std::move(completion));
        }
    }

    Completion perform(const Job& job) {
        Completion completion{job.id, 0, false, {}, {}};
        CURL* curl = curl_easy_init();
        if (!curl) {
            completion.error = "cannot create a transfer";
            return completion;
        }
        Transfer transfer;
        transfer.stopping = &stopping;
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
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    impl_->stopWorker();  // at process exit the log may be gone already
}

void HttpClient::setTimeouts(long connectMs, long totalMs) {
    impl_->connectMs = connectMs;
    impl_->totalMs = totalMs;
}

void HttpClient::setQueueCapacity(size_t capacity) {
    impl_->capacity = capacity;
}

size_t HttpClient::pendingCount() const {
    return impl_->inFlight.size();
}

std::vector<std::string> HttpClient::takeStartedUrls() {
    return std::exchange(impl_->startedUrls, {});
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (request->getUrl().empty()) {
        log("HttpClient: request \"%s\" has no URL; dropped", request->getTag().c_str());
        return;
    }
    Impl& impl = *impl_;
    if (impl.inFlight.size() >= impl.capacity) {
        log("HttpClient: %zu requests pending; dropped %s", impl.inFlight.size(), request->getUrl().c_str());
        return;
    }
    impl.startWorkerIfIdle();
    const uint64_t id = impl.nextId++;
    impl.inFlight.emplace(id, RefPtr<HttpRequest>(request));
    appendRecent(impl.startedUrls, request->getUrl());
    {
        std::lock_guard lock(impl.mutex);
        impl.jobs.push_back({id, request->getUrl(), impl.connectMs, impl.totalMs});
    }
    impl.wake.notify_one();
}

void HttpClient::dispatchCompletions() {
    std::deque<Impl::Completion> done;
    {
        std::lock_guard lock(impl_->mutex);
        done.swap(impl_->completions);
    }
    for (Impl::Completion& completion : done) {
        auto it = impl_->inFlight.find(completion.id);
        if (it == impl_->inFlight.end()) continue;
        RefPtr<HttpRequest> request = std::move(it->second);
        impl_->inFlight.erase(it);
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
    const auto& inFlight = impl_->inFlight;
    if (!inFlight.empty()) {
        const auto oldest = std::min_element(inFlight.begin(), inFlight.end(),
                                             [](const auto& a, const auto& b) { return a.first < b.first; });
        log("HttpClient: shutting down with %zu requests in flight; they are dropped without an answer "
            "(the oldest: %s)",
            inFlight.size(), oldest->second->getUrl().c_str());
    }
    impl_->stopWorker();
}

}  // namespace easel
