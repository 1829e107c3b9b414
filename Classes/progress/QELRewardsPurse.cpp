// The purse half of QELRewards: the stored coin balance. Kept apart from the popup so that code
// needing only the balance does not pull in the popup's nodes.
#include "easel/store.h"
#include "progress/QELRewards.h"
#include "progress/SaturatingCount.h"
#include "shell/StoreKeys.h"

namespace {
void addToBalance(long long delta) {
    easel::Store& store = easel::Store::instance();
    store.setIntegerForKey(StoreKeys::kTotalCoinsInGame,
                           saturatingAdd(store.getIntegerForKey(StoreKeys::kTotalCoinsInGame), delta,
                                         StoreKeys::kTotalCoinsInGame));
    store.flush();
}
}  // namespace

int QELRewards::getCoins() {
    return easel::Store::instance().getIntegerForKey(StoreKeys::kTotalCoinsInGame);
}
void QELRewards::EarnCoins(int n) {
    addToBalance(n);
}
void QELRewards::DeductCoins(int n) {
    addToBalance(-static_cast<long long>(n));
}
