#include "easel/random.h"

#include <utility>

namespace easel {

Random& Random::instance() {
    static Random random;
    return random;
}

Random::Random() : engine_(std::random_device{}()) {}

int Random::nextInt(int low, int high) {
    if (low > high) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

float Random::nextFloat() {
    // The top 24 bits fill a float's mantissa exactly, so 1.0 is never reached.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace easel
