/*
 * Builds the numbered store keys by appending the number in decimal to a fixed prefix: tool(3)
 * gives Tool3. Numbers are not range-checked.
 */
#include "shell/StoreKeys.h"

namespace StoreKeys {

namespace {
std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}
}  // namespace

std::string remainingMiniGameToPlay(int n) {
    return numbered("RemainingMiniGameToPlay_", n);
}
std::string isRewardsOpenToday(int dayOfMonth) {
    return numbered("isRewardsOpenToday", dayOfMonth);
}
std::string isEnabled(int dayOfMonth) {
    return numbered("isEnabled", dayOfMonth);
}
std::string tool(int n) {
    return numbered("Tool", n);
}

}  // namespace StoreKeys
