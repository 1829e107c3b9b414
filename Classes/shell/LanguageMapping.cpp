/*
 * Chooses the language number at launch in two steps: the device locale becomes a framework code,
 * and the table turns that code into a game id. A valid stored choice overrides the result. Every
 * path ends in an id from 0 to 11, so unknown locales, codes out of range and bad stored values
 * all have a fallback.
 */
#include "shell/LanguageMapping.h"

#include <array>

#include "easel/language.h"
#include "easel/log.h"
#include "easel/store.h"
#include "shell/GameVocabulary.h"
#include "shell/StoreKeys.h"

namespace {
using namespace LanguageId;
constexpr int kLastLanguageId = kShownAsEnglish;
// Indexed by the framework's language code (en, zh, fr, it, de, es, nl, ru, ko, ja, hu, pt, ar).
constexpr std::array<int, 13> kLanguageIdByFrameworkCode = {
    kEnglish, kChinese, kFrench,   kShownAsEnglish, kGerman,         kSpanish, kDutch,
    kRussian, kKorean,  kJapanese, kShownAsEnglish, kShownAsEnglish, kArabic};
}  // namespace

int languageIdForFrameworkCode(int frameworkCode) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. Code 4
    // (de) gives 2, code 3 (it) gives 11, and code 13 is past the table and gives 10.
    if (frameworkCode < 0 || frameworkCode >= static_cast<int>(kLanguageIdByFrameworkCode.size()))
        return kEnglish;
    return kLanguageIdByFrameworkCode[static_cast<size_t>(frameworkCode)];
}

int deviceFrameworkCodeAtLaunch(std::string_view deviceLanguage) {
    const int code = easel::Language::frameworkCode(deviceLanguage);
    // An unknown language gets the same code as English, so the code alone cannot tell them apart;
    // fromLocale() does, and real English is not logged.
    if (code == easel::Language::frameworkCode("en") && easel::Language::fromLocale(deviceLanguage) != "en")
        easel::log("language: the device language \"%.*s\" is not one the game knows; using English",
                   static_cast<int>(deviceLanguage.size()), deviceLanguage.data());
    return code;
}

int launchLanguageId(const easel::Store& store, int deviceFrameworkCode) {
    const int deviceLanguage = languageIdForFrameworkCode(deviceFrameworkCode);
    if (!store.getBoolForKey(StoreKeys::kIsLocalAppLanguage)) return deviceLanguage;
    const int chosen = store.getIntegerForKey(StoreKeys::kMyLanguageCode);
    // The upper bound includes 11, so a stored "shown as English" is accepted while 12 or -1 falls
    // back to the device language.
    if (chosen < 0 || chosen > kLastLanguageId) {
        easel::log("language: stored choice %d is not a language (0-%d), using the device language", chosen,
                   kLastLanguageId);
        return deviceLanguage;
    }
    return chosen;
}
