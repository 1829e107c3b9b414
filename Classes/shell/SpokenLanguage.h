#pragma once
// The spoken prompts in the child's language. Every voice line (the countdown, the spa's prompts, the
// styling scenes' invitations and praise) exists once per language under its own file name, in the
// language's folder ("voices/fr/Three_3.ogg"); the English lines are the ones in the asset root.
// Effects, the music and the title's spoken name are the same in every language.

#include <span>
#include <string>
#include <string_view>

namespace SpokenLanguage {

/// The folder of language `languageId`'s voice lines ("voices/fr/"); "" for English and for a
/// language shown in English.
std::string folderOf(int languageId);

/// The file names of the voice lines that are spoken in every language.
std::span<const std::string_view> voiceLines();

/// Whether `file` is one of them.
bool isVoiceLine(const std::string& file);

/// The file that plays for `file` in language `languageId`: the language's copy of a voice line, or
/// `file` itself (an effect, English, or a copy that is missing, which is logged once).
std::string fileToPlay(const std::string& file, int languageId);

/// Makes the audio speak every voice line in the language `LanguageID` holds when it plays.
void install();

}  // namespace SpokenLanguage
