/*
 * Formats printf-style messages into a bounded buffer of recent lines, echoing them to stderr
 * while that is on. One mutex guards the shared state, and readers get copies: all kept lines, or
 * those added since the last take.
 */
#include "easel/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace easel {
namespace {

constexpr size_t kRingCapacity = 4096;

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    size_t untaken = 0;  // how many of the newest lines takeNew() has not returned yet
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void logv(const char* format, va_list args) {
    char buffer[1024];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return;
    // vsnprintf returns the full length even when it cut the text, so a 2000-byte message is kept
    // as its first 1023.
    LogBuffer::instance().append(
        std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1)));
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

LogBuffer& LogBuffer::instance() {
    static LogBuffer buffer;
    return buffer;
}

void LogBuffer::append(std::string line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    s.lines.push_back(std::move(line));
    if (s.untaken < kRingCapacity) ++s.untaken;
    if (s.lines.size() > kRingCapacity) s.lines.pop_front();
}

std::vector<std::string> LogBuffer::takeNew() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out(s.lines.end() - static_cast<std::ptrdiff_t>(s.untaken), s.lines.end());
    s.untaken = 0;
    return out;
}

std::vector<std::string> LogBuffer::all() const {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void LogBuffer::setEchoToStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void LogBuffer::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    // Must drop to zero with the lines, or takeNew would step back past the start of an empty
    // deque.
    s.untaken = 0;
}

}  // namespace easel
