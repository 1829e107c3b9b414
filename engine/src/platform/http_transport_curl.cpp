/*
 * Performs HTTP GET transfers with libcurl, one at a time on a worker thread. start queues a job
 * and wakes the worker, which runs it and queues a completion for takeCompletions to collect. A
 * mutex guards both queues but not the thread handle, so start and stop must not run at the same
 * time.
 */
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/http_transport.h"

namespace easel {
namespace {

// Shared by perform and the two curl callbacks. It can live on perform's stack because
// curl_easy_perform returns only when the transfer is over.
struct Transfer {
    std::vector<char> body;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The limit is 1048576 bytes: with 1048000 stored, a chunk of 576 still fits and one of 1000
    // ends the transfer.
    if (transfer->body.size() + bytes > kMaxHttpBodyBytes) {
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

// Transfers run one after another on a worker thread started on first use.
class CurlTransport final : public HttpTransport {
  public:
    // Destroying a std::thread that is still joinable would terminate the process.
    ~CurlTransport() override { stop(); }

    void start(HttpJob job) override {
        startWorkerIfIdle();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    std::deque<HttpCompletion> takeCompletions() override {
        std::lock_guard lock(mutex_);
        return std::exchange(completions_, {});
    }

    /// Joins the worker and drops every pending job and completion.
    void stop() override {
        // Without a worker there are no jobs to drop.
        if (worker_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                // Set under the mutex, so the worker cannot miss it between testing its wait
                // condition and going to sleep.
                stopping_ = true;
                jobs_.clear();
            }
            wake_.notify_all();
            // The mutex must be free here, because the worker locks it once more before it exits.
            // A running transfer is cut short by onProgress.
            worker_.join();
        }
        std::lock_guard lock(mutex_);
        completions_.clear();
    }

  private:
    void startWorkerIfIdle() {
        if (worker_.joinable()) return;
        initCurlOnce();
        // Must be reset before the thread starts, or a worker started after a stop() would leave
        // at once.
        stopping_ = false;
        worker_ = std::thread(&CurlTransport::workerLoop, this);
    }

    void workerLoop() {
        for (;;) {
            HttpJob job;
            {
                std::unique_lock lock(mutex_);
                // The condition also covers a job queued before the worker began to wait, so an
                // early notify is not lost.
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock, so start and takeCompletions do not wait for the network.
            HttpCompletion completion = perform(job);
            std::lock_guard lock(mutex_);
            // A transfer that ended during stop() leaves no completion.
            if (stopping_) return;
            completions_.push_back(std::move(completion));
        }
    }

    // Both exits carry the job's id, so the client can match a failure to its request as well.
    HttpCompletion perform(const HttpJob& job) {
        HttpCompletion completion{job.id, 0, false, {}, {}};
        CURL* curl = curl_easy_init();
        if (!curl) {
            completion.error = "cannot create a transfer";
            return completion;
        }
        Transfer transfer;
        transfer.stopping = &stopping_;
        // Starts out empty, so an empty text afterwards means curl wrote no details and
        // curl_easy_strerror is used.
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        // Other schemes, such as file, are refused. Redirects are not followed by default, so a
        // 302 ends up as "HTTP status 302".
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for timeouts, which does not work in a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalMs);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // curl calls the progress function only when this is 0, and stop() depends on it.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

        const CURLcode result = curl_easy_perform(curl);
        // Stays 0 when no response arrived.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &completion.code);
        curl_easy_cleanup(curl);

        completion.body = std::move(transfer.body);
        // For curl a 404 is a completed transfer, so the status is checked separately and the body
        // is kept. An oversized body is tested first, since curl itself reports only a write
        // error.
        if (result != CURLE_OK) {
            completion.error = transfer.tooLarge ? "response body too large"
                               : errorText[0]    ? errorText
                                                 : curl_easy_strerror(result);
        } else {
            completion.error = httpStatusError(completion.code);
        }
        completion.succeeded = result == CURLE_OK && completion.code >= 200 && completion.code <= 299;
        return completion;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpJob> jobs_;
    std::deque<HttpCompletion> completions_;
    std::atomic<bool> stopping_{false};  // also read by the transfer progress callback
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport() {
    return std::make_unique<CurlTransport>();
}

}  // namespace easel
