/*
 * Determines the user's language as a two-letter lower-case code and maps codes to numbers. An
 * override wins; without one the environment's locale is read anew on each call. Whatever yields
 * no two-letter code falls back to "en".
 */
#include "easel/language.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "easel/log.h"

namespace easel {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Two ASCII letters, lower-cased; empty for anything else.
std::string twoLetterCode(std::string_view text) {
    // The length is tested first, which keeps both index accesses in range.
    if (text.size() != 2 || !isAsciiLetter(text[0]) || !isAsciiLetter(text[1])) return {};
    return {toLower(text[0]), toLower(text[1])};
}

// POSIX order of the variables that choose the messages' language: the first one set wins.
std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset: with LC_ALL="" and LANG=de_DE.UTF-8, and LC_MESSAGES
        // unset, the latter is used.
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

}  // namespace

Language& Language::instance() {
    static Language language;
    return language;
}

std::string Language::deviceLanguage() const {
    {
        // The lock covers only the override and is released before the environment is read.
        std::lock_guard lock(mutex_);
        if (!override_.empty()) return override_;
    }
    return fromLocale(localeFromEnvironment());
}

bool Language::isTwoLetterCode(std::string_view code) {
    return !twoLetterCode(code).empty();
}

bool Language::setOverride(std::string_view code) {
    std::string normalised = twoLetterCode(code);
    // A refused code leaves the previous override in place. "DE" is accepted and stored as "de".
    if (normalised.empty()) {
        log("Language: ignored the language code \"%.*s\": expected two letters",
            static_cast<int>(code.size()), code.data());
        return false;
    }
    std::lock_guard lock(mutex_);
    override_ = std::move(normalised);
    return true;
}

void Language::clearOverride() {
    std::lock_guard lock(mutex_);
    override_.clear();
}

std::string Language::fromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; "C" and "POSIX" name no language.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    // "pt_BR.UTF-8" is cut to "pt" and "zh-Hans" to "zh". "C.UTF-8" leaves "C" and "fil_PH" leaves
    // "fil", which are not two letters, so both give "en".
    std::string code = twoLetterCode(language);
    return code.empty() ? "en" : code;
}

int Language::frameworkCode(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, int>, 13> kCodes = {{
        {"en", 0},
        {"zh", 1},
        {"fr", 2},
        {"it", 3},
        {"de", 4},
        {"es", 5},
        {"nl", 6},
        {"ru", 7},
        {"ko", 8},
        {"ja", 9},
        {"hu", 10},
        {"pt", 11},
        {"ar", 12},
    }};
    // Full locales work too: "zh_CN" becomes "zh" and gives 1. A code outside the table, such as
    // "sv", gives 0, the same as English.
    const std::string normalised = fromLocale(code);
    for (const auto& [language, value] : kCodes) {
        if (language == normalised) return value;
    }
    return 0;
}

}  // namespace easel
