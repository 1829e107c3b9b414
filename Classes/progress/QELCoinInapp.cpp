/*
 * Reads and sets numbered unlock flags in the game's store, with both calls checking the number
 * first.
 */
#include "progress/QELCoinInapp.h"

#include "easel/log.h"
#include "easel/store.h"
#include "shell/StoreKeys.h"

namespace {
bool validFlag(int n) {
    if (n >= 1 && n <= QELCoinInapp::kFlagCount) return true;
    easel::log("QELCoinInapp: no unlock flag %d (1-%d)", n, QELCoinInapp::kFlagCount);
    return false;
}
}  // namespace

bool QELCoinInapp::isUnlocked(int n) {
    // The range check comes first, so a bad number never reaches the store.
    return validFlag(n) && easel::Store::instance().getBoolForKey(StoreKeys::tool(n));
}

void QELCoinInapp::purchase(int n) {
    if (!validFlag(n)) return;
    easel::Store& store = easel::Store::instance();
    store.setBoolForKey(StoreKeys::tool(n), true);
    // Flushed at once so the unlock does not wait for a later write.
    store.flush();
}
