#include "progress/SaturatingCount.h"

#include <algorithm>
#include <limits>

#include "easel/log.h"

int saturatingAdd(int value, long long delta, const char* what) {
    constexpr long long kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
    // Both terms fit in 33 bits here, so the sum cannot overflow a long long.
    const long long clampedDelta = std::clamp(delta, 2 * kLowest, 2 * kHighest);
    const long long sum = value + clampedDelta;
    if (sum >= kLowest && sum <= kHighest) return static_cast<int>(sum);
    const int limit = static_cast<int>(std::clamp(sum, kLowest, kHighest));
    easel::log("%s: %d %+lld is beyond the int range; keeping %d", what, value, delta, limit);
    return limit;
}
