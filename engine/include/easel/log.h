#pragma once
// The engine's log: every line goes to stderr and into a ring buffer that automation reads back.

#include <cstdarg>
#include <string>
#include <vector>

namespace easel {

/// Logs one printf-style line (no trailing newline needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

/// The recent log lines, oldest first (bounded; the oldest are dropped).
class LogBuffer {
  public:
    static LogBuffer& instance();
    /// Lines logged since the last call to takeNew(), and marks them as taken.
    std::vector<std::string> takeNew();
    /// Every line still in the ring.
    std::vector<std::string> all() const;
    /// Whether stderr output is on (tests and benchmarks may silence it).
    void setEchoToStderr(bool on);
    void append(std::string line);
    void clear();
};

}  // namespace easel
