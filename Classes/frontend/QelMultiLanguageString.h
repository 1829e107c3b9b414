#pragma once
// The localized-text lookup over "MultiLanguage.plist": each key is an English text key whose value
// is an array of texts indexed by LanguageID (0-10; 11 is shown as English).

/// The text of `key` in the current language. Recomputes LanguageID first (device language, or the
/// player's stored choice), so a choice made earlier in the same frame already counts. The returned
/// text is owned by the autorelease pool and stays valid until the end of the current frame. A key or
/// entry the table lacks logs a line and gives the key itself.
const char* QelMultiLanguageString(const char* key);

namespace MultiLanguage {

/// The table file, read at the first lookup and kept (read again only when the asset folder changes).
inline constexpr const char* kTableFile = "MultiLanguage.plist";

/// Index of a LanguageID in the table's arrays: 11 (no translation of its own) reads English, 10.
int tableIndex(int languageId);

}  // namespace MultiLanguage
