// Overflows a signed int for every input that starts with a non-zero byte. Built like the fuzz
// targets; fuzz/run-all expects its first undefined-behaviour report to end the run with a failure.

#include <cstddef>
#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    volatile int largest = std::numeric_limits<int>::max();
    volatile int sum = largest + data[0];
    (void)sum;
    return 0;
}
