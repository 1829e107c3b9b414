#pragma once
// Counts every heap allocation of the whole process (pixman's included) by interposing glibc's
// allocator, so a benchmark can report allocations per frame. Include it in exactly one source file
// of a benchmark program. Sanitizer builds bring their own allocator: there nothing is counted and
// EASEL_BENCH_COUNTS_MALLOC is 0.

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define EASEL_BENCH_COUNTS_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EASEL_BENCH_COUNTS_MALLOC 0
#endif
#endif
#ifndef EASEL_BENCH_COUNTS_MALLOC
#define EASEL_BENCH_COUNTS_MALLOC 1
#endif

/// Allocations since the program started.
inline std::atomic<long> heapAllocations{0};

#if EASEL_BENCH_COUNTS_MALLOC
// Interposes glibc's allocator for the whole process (pixman included), counting calls.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);

void* malloc(size_t size) noexcept {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) noexcept {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}
#endif
