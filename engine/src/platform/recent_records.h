#pragma once
// The records a script reads back (sounds started, hosts calls made, requests sent) pile up when no
// script takes them, as in a long session in the window: only the latest ones are kept.

#include <cstddef>
#include <vector>

namespace easel {

/// The most records of one kind kept until they are taken.
inline constexpr size_t kMaxUntakenRecords = 4096;

/// Appends `record`; past twice the limit the oldest are dropped down to the limit (amortised, so an
/// append stays cheap).
template <typename T>
void appendRecent(std::vector<T>& records, T record) {
    records.push_back(std::move(record));
    if (records.size() > 2 * kMaxUntakenRecords)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kMaxUntakenRecords));
}

}  // namespace easel
