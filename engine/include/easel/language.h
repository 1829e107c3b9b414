#pragma once
// Language: the device language as a two-letter code, and the framework's numbering of languages.

#include <mutex>
#include <string>
#include <string_view>

namespace easel {

class Language {
  public:
    static Language& instance();

    /// The device language: the override if set, else the locale of LC_ALL, LC_MESSAGES or LANG
    /// (the first that is set); "en" when none names a language.
    std::string deviceLanguage() const;
    /// Makes deviceLanguage() answer `code` (two letters, any case); false and a log line otherwise.
    bool setOverride(std::string_view code);
    /// Whether setOverride() would take `code`, without logging.
    static bool isTwoLetterCode(std::string_view code);
    void clearOverride();

    /// The two-letter language of a locale name ("fr_FR.UTF-8" -> "fr"); "en" for "C", "POSIX",
    /// empty or malformed names.
    static std::string fromLocale(std::string_view locale);
    /// The framework's code of a two-letter language (a locale name such as "pt_BR" works too): en 0, zh 1,
    /// fr 2, it 3, de 4, es 5, nl 6, ru 7, ko 8, ja 9, hu 10, pt 11, ar 12; any other code 0.
    static int frameworkCode(std::string_view code);
    /// frameworkCode(deviceLanguage()).
    int currentFrameworkCode() const { return frameworkCode(deviceLanguage()); }

  private:
    Language() = default;
    mutable std::mutex mutex_;
    std::string override_;
};

}  // namespace easel
