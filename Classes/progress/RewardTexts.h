#pragma once
// The daily reward popup's texts by LanguageID: title, day format (filled with the day number 1-5)
// and message. Languages 10 and 11 use the English texts, drawn in bitmap fonts.

#include <string>

struct RewardTexts {
    const char* title;
    const char* dayFormat;
    const char* message;
};

namespace RewardTextTable {

/// Whether the language's texts are drawn with bitmap fonts (the English ones, LanguageID 10 and 11).
bool usesBitmapFonts(int languageId);
/// The texts of a language; ids outside 0-11 log a line and give English.
const RewardTexts& forLanguage(int languageId);
/// The day format filled with `day`.
std::string dayText(const RewardTexts& texts, int day);

}  // namespace RewardTextTable
