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

}  // namespace curlwick::bench
