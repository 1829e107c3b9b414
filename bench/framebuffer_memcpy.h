#pragma once
// The yardstick of frame costs: one memcpy of a width x height ARGB framebuffer, its median time over
// 51 copies. A cost given "in memcpys" is a time divided by this.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace curlwick::bench {

inline double framebufferMemcpySeconds(int width, int height) {
    std::vector<uint32_t> from(static_cast<size_t>(width) * height, 0x12345678), to(from.size());
    std::vector<double> times;
    for (int i = 0; i < 51; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 25, times.end());
    return times[25];
}

/// Sets the counter "frame_in_memcpys": one iteration's time (CPU, or wall clock for benchmarks on real
/// time) divided by one memcpy of the game's 640 × 960 framebuffer. Call after the timed loop.
inline void reportMemcpyRatio(benchmark::State& state) {
    static const double memcpySeconds = framebufferMemcpySeconds(640, 960);
    state.counters["frame_in_memcpys"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * memcpySeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace curlwick::bench
