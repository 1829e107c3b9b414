#include "shell/LanguageMapping.h"

#include <array>

#include "easel/log.h"
#include "easel/store.h"
#include "progress/StoreKeys.h"

namespace {
constexpr int kEnglish = 10;
constexpr int kLastLanguageId = 11;
// Indexed by the framework's language code (en, zh, fr, it, de, es, nl, ru, ko, ja, hu, pt, ar).
constexpr std::array<int, 13> kLanguageIdByFrameworkCode = {10, 0, 1, 11, 2, 3, 7, 4, 5, 6, 11, 11, 8};
}  // namespace

int languageIdForFrameworkCode(int frameworkCode) {
    if (frameworkCode < 0 || frameworkCode >= static_cast<int>(kLanguageIdByFrameworkCode.size()))
        return kEnglish;
    return kLanguageIdByFrameworkCode[static_cast<size_t>(frameworkCode)];
}

int launchLanguageId(const easel::Store& store, int deviceFrameworkCode) {
    const int deviceLanguage = languageIdForFrameworkCode(deviceFrameworkCode);
    if (!store.getBoolForKey(StoreKeys::kIsLocalAppLanguage)) return deviceLanguage;
    const int chosen = store.getIntegerForKey(StoreKeys::kMyLanguageCode);
    if (chosen < 0 || chosen > kLastLanguageId) {
        easel::log("language: stored choice %d is not a language (0-%d), using the device language", chosen,
                   kLastLanguageId);
        return deviceLanguage;
    }
    return chosen;
}
