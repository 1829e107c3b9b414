/*
 * Picks the file that plays for a sound, so that voice lines are heard in the game's language.
 * install() hands the audio a chooser, which passes each file name with the current LanguageID to
 * fileToPlay(). That takes the language's folder from folderOf(), checks the name against the
 * voice line table, and returns the translated copy if it is there. Otherwise the name comes back
 * unchanged, so the caller still has a file to play.
 */
#include "shell/SpokenLanguage.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "easel/audio.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"

namespace SpokenLanguage {

namespace {

/// The voice folder of each language, by `LanguageID` (English, 10, plays the root files).
constexpr std::array<std::string_view, LanguageId::kCount> kFolders = {"voices/zh/",
                                                                       "voices/fr/",
                                                                       "voices/de/",
                                                                       "voices/es/",
                                                                       "voices/ru/",
                                                                       "voices/ko/",
                                                                       "voices/ja/",
                                                                       "voices/nl/",
                                                                       "voices/ar/",
                                                                       "voices/hi/",
                                                                       ""};

// These are file names on disk, odd spellings included, and isVoiceLine() compares them exactly. A
// name changed only here would no longer match, and its sound would play untranslated.
constexpr std::array<std::string_view, 27> kVoiceLines = {
    "Three_3.ogg",
    "Two_2.ogg",
    "One_1.ogg",
    "Go.ogg",
    "need shampoo.ogg",
    "apply the condisner.ogg",
    "apply hairserum.ogg",
    "need shower.ogg",
    "wash with shower.ogg",
    "leave it for some time.ogg",
    "wow.ogg",
    "good job.ogg",
    "aa aaa.ogg",
    "getting late.ogg",
    "hey friend waiting for you.ogg",
    "hurry up.ogg",
    "where are you.ogg",
    "its beautiful.ogg",
    "thank you so much.ogg",
    "be careful it hurts.ogg",
    "its amazing.ogg",
    "i loved it.ogg",
    "put the rubberbands.ogg",
    "need to put the clips.ogg",
    "apply hair spray.ogg",
    "awesome hair style.ogg",
    "i look so doffrents.ogg",
};

// The name is resolved to a full path first; an empty path means it was not found.
bool exists(const std::string& file) {
    const easel::FileUtils& files = easel::FileUtils::instance();
    const std::string path = files.fullPathForFilename(file);
    return !path.empty() && files.isFileExist(path);
}

}  // namespace

std::string folderOf(int languageId) {
    const int shown = LanguageId::shown(languageId);
    // Guards the array index; the empty folder makes fileToPlay() keep the file it was given.
    if (shown < 0 || shown >= LanguageId::kCount) return {};
    return std::string(kFolders[static_cast<size_t>(shown)]);
}

std::span<const std::string_view> voiceLines() {
    return kVoiceLines;
}

bool isVoiceLine(const std::string& file) {
    return std::find(kVoiceLines.begin(), kVoiceLines.end(), file) != kVoiceLines.end();
}

std::string fileToPlay(const std::string& file, int languageId) {
    const std::string folder = folderOf(languageId);
    if (folder.empty() || !isVoiceLine(file)) return file;
    std::string translated = folder + file;
    if (exists(translated)) return translated;
    // Lives as long as the program, so a line that plays often is logged once. The folder is part
    // of the entry: Go.ogg missing in both French and German gives two log lines.
    static std::set<std::string> told;
    if (told.insert(translated).second)
        easel::log("voice: no %s; speaking the English %s", translated.c_str(), file.c_str());
    return file;
}

void install() {
    easel::Audio::instance().setFileChooser(
        [](const std::string& file) { return fileToPlay(file, LanguageID); });
}

}  // namespace SpokenLanguage
