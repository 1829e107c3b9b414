/*
 * Stores a starting value only under a key the store lacks, and notes the keys it skipped.
 */
#include "progress/FirstRunSeeder.h"

void FirstRunSeeder::seed(std::string_view key, easel::StoreValue value) {
    if (store_.hasKey(key)) {
        kept_.emplace_back(key);
        return;
    }
    store_.setValueForKey(key, std::move(value));
}
