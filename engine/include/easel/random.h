#pragma once
// Random: the game's one uniform 32-bit random source, seedable for reproducible runs.
// Used on the frame thread only.

#include <cstdint>
#include <random>

namespace easel {

class Random {
  public:
    /// The shared source, seeded from the system's entropy until seed() is called.
    static Random& instance();

    /// Restarts the sequence from `value`; the same seed always gives the same numbers.
    void seed(uint32_t value) { engine_.seed(value); }
    /// A uniform 32-bit value.
    uint32_t next() { return static_cast<uint32_t>(engine_()); }
    /// A uniform integer in [low, high] (the bounds are swapped when given the wrong way round).
    int nextInt(int low, int high);
    /// A uniform float in [0, 1).
    float nextFloat();

  private:
    Random();
    std::mt19937 engine_;
};

}  // namespace easel
