#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/http_transport.h"

// Emscripten's fetch goes through XMLHttpRequest, which a page has and node (the engine's tests) has not.
EM_JS(int, canRequest, (), { return typeof XMLHttpRequest != "undefined"; });

namespace easel {
namespace {

// The browser's fetch, on the page's one thread: the answers arrive as events between frames.
//
// A fetch is never closed while it runs: this emscripten's close only forgets the browser's request,
// which would later write into the freed fetch. Stopping instead forgets the tickets of the transfers
// in flight; when one of them ends, its answer is dropped and only then is the fetch closed.
class FetchTransport final : public HttpTransport {
  public:
    FetchTransport() { current_ = this; }
    ~FetchTransport() override {
        if (current_ == this) current_ = nullptr;
    }

    void start(HttpJob job) override {
        if (!canRequest()) {
            completions_.push_back({job.id, 0, false, {}, "no XMLHttpRequest here to send it with"});
            return;
        }
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        // The browser has no separate connect timeout: the whole transfer gets the total.
        attributes.timeoutMSecs = static_cast<unsigned long>(job.totalMs);
        attributes.onsuccess = &FetchTransport::onEnd;
        attributes.onerror = &FetchTransport::onEnd;
        const uint32_t ticket = nextTicket_++;
        attributes.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(ticket));
        live_.emplace(ticket, job.id);
        if (!emscripten_fetch(&attributes, job.url.c_str())) {
            live_.erase(ticket);
            completions_.push_back({job.id, 0, false, {}, "cannot start the request"});
        }
    }

    std::deque<HttpCompletion> takeCompletions() override { return std::exchange(completions_, {}); }

    void stop() override {
        live_.clear();
        completions_.clear();
    }

  private:
    static void onEnd(emscripten_fetch_t* fetch) {
        if (current_) current_->finish(*fetch);
        emscripten_fetch_close(fetch);
    }

    void finish(const emscripten_fetch_t& fetch) {
        const auto it = live_.find(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fetch.userData)));
        if (it == live_.end()) return;  // stopped meanwhile
        HttpCompletion completion{it->second, fetch.status, false, {}, {}};
        live_.erase(it);
        if (fetch.status == 0) {
            // No answer: the network failed, the server refused the page's origin, or the time ran out.
            // (The status text is not cleared for these and may hold an earlier transfer's.)
            completion.error = "no answer (network error, cross-origin refusal or timeout)";
        } else if (fetch.numBytes > kMaxHttpBodyBytes) {
            completion.error = "response body too large";
        } else {
            completion.body.assign(fetch.data, fetch.data + fetch.numBytes);
            completion.error = httpStatusError(completion.code);
            completion.succeeded = completion.error.empty();
        }
        completions_.push_back(std::move(completion));
    }

    static inline FetchTransport* current_ = nullptr;
    std::unordered_map<uint32_t, uint64_t> live_;  // ticket → job id
    uint32_t nextTicket_ = 1;
    std::deque<HttpCompletion> completions_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport() {
    return std::make_unique<FetchTransport>();
}

}  // namespace easel
