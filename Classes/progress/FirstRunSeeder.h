#pragma once
// Writes the first run's values into the store without overwriting anything it already holds. A store
// whose first-run flag cannot be read (a damaged entry, a file put together by hand) may still hold a
// child's coins and first tries; seeding then only fills in what is missing, which also completes a
// first run that was cut short.

#include <string>
#include <string_view>
#include <vector>

#include "easel/store.h"

class FirstRunSeeder {
  public:
    explicit FirstRunSeeder(easel::Store& store) : store_(store) {}

    /// Stores `value` under `key` unless the store holds the key already (readable or not).
    void seed(std::string_view key, easel::StoreValue value);
    easel::Store& store() { return store_; }
    /// The keys seed() left alone, in the order it met them.
    const std::vector<std::string>& keptKeys() const { return kept_; }

  private:
    easel::Store& store_;
    std::vector<std::string> kept_;
};
