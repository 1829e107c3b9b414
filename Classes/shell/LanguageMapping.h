#pragma once
// The game's language number (LanguageID) for the device language.

#include <string_view>

namespace easel {
class Store;
}

/// LanguageID for the framework's language code (easel::Language::frameworkCode): en 10, zh 0, fr 1,
/// de 2, es 3, nl 7, ru 4, ko 5, ja 6, ar 8; it, hu and pt 11 (shown as English). Unknown codes give 10.
int languageIdForFrameworkCode(int frameworkCode);

/// LanguageID at launch: the player's stored choice ("MyLanguageCode") when "IsLocalAppLanguage" is
/// set, otherwise the device language's. A stored choice outside 0-11 is logged and ignored.
int launchLanguageId(const easel::Store& store, int deviceFrameworkCode);

/// The framework's code of the device language at launch (easel::Language::frameworkCode), with one log
/// line when it is a language the framework does not know, which the game then shows in English.
int deviceFrameworkCodeAtLaunch(std::string_view deviceLanguage);
