// The voice lines in the child's language: the countdown and the spa's prompts speak the language
// `LanguageID` holds, every voice line exists in every language, and a missing copy falls back to
// English with one log line.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/scene.h"
#include "easel/touch.h"
#include "game_test_support.h"
#include "minigames/StartMini.h"
#include "named_case_printer.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenDirectory.h"
#include "shell/SpokenLanguage.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;

class SpokenLanguageTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        SpokenLanguage::install();
        // Empties the record, so sounds started during the set-up don't turn up in a test's first
        // call of played().
        easel::Audio::instance().takeRecordedStarts();
    }

    /// What played for each file asked for since the last call, in order.
    static std::vector<std::pair<std::string, std::string>> played() {
        std::vector<std::pair<std::string, std::string>> files;
        for (const easel::SoundStart& start : easel::Audio::instance().takeRecordedStarts()) {
            // Each entry pairs the name asked for with the file that played. A missing file fails
            // the test here but stays in the list, so the comparison in the caller still shows
            // where it stood.
            EXPECT_FALSE(start.missing) << start.played;
            files.emplace_back(start.file, start.played);
        }
        return files;
    }
    // One frame runs after each event, so the Began and Ended of a tap fall in different frames.
    static void touch(easel::TouchPhase phase, float x, float y) {
        easel::Director::instance().getTouchDispatcher().dispatch(phase,
                                                                  {{0, DesignGrid::current().point(x, y)}});
        runFrames(1);
    }
};

struct LanguageCase {
    const char* name;
    int languageId;
    // Put straight in front of the file name, hence the closing slash: "voices/fr/" and "Go.ogg"
    // make "voices/fr/Go.ogg".
    const char* folder;
};
constexpr LanguageCase kLanguages[] = {
    {"Chinese", 0, "voices/zh/"},  {"French", 1, "voices/fr/"},  {"German", 2, "voices/de/"},
    {"Spanish", 3, "voices/es/"},  {"Russian", 4, "voices/ru/"}, {"Korean", 5, "voices/ko/"},
    {"Japanese", 6, "voices/ja/"}, {"Dutch", 7, "voices/nl/"},   {"Arabic", 8, "voices/ar/"},
    {"Hindi", 9, "voices/hi/"},    {"English", 10, ""},          {"ShownAsEnglish", 11, ""},
};

// Runs each of its tests once for each of the twelve rows of kLanguages.
class EveryLanguageTest : public SpokenLanguageTest, public ::testing::WithParamInterface<LanguageCase> {};

// In each language the countdown counts and the spa asks for shampoo in that language's files; the
// click beside them is the same in every language.
TEST_P(EveryLanguageTest, CountdownAndSpaPromptSpeakTheLanguage) {
    // Set before either scene is made, so the countdown and the spa run in this language from
    // their first frame.
    LanguageID = GetParam().languageId;
    const std::string folder = GetParam().folder;

    easel::Scene* countdown = easel::Scene::create();
    countdown->addChild(StartMini::create());
    easel::Director::instance().runWithScene(countdown);
    // 240 frames, four seconds at 60 frames a second, cover the whole count from three to go.
    runFrames(4 * 60);
    using Played = std::vector<std::pair<std::string, std::string>>;
    // Compares the complete list, so an extra, missing or misplaced sound fails as well as a wrong
    // language.
    EXPECT_EQ(played(), (Played{{"Three_3.ogg", folder + "Three_3.ogg"},
                                {"Two_2.ogg", folder + "Two_2.ogg"},
                                {"One_1.ogg", folder + "One_1.ogg"},
                                {"Go.ogg", folder + "Go.ogg"}}));

    easel::Director::instance().replaceScene(ScreenDirectory::sceneFor(ScreenName::kSpa));
    runFrames(120);
    // Throws away what the spa played while opening; what follows comes from the tap on the
    // shampoo panel's button.
    played();
    touch(easel::TouchPhase::Began, 120, 212);
    touch(easel::TouchPhase::Ended, 120, 212);
    const Played spa = played();
    // Searches the list instead of comparing it whole, because the tap may start other sounds,
    // such as the click.
    EXPECT_NE(std::find(spa.begin(), spa.end(),
                        std::pair<std::string, std::string>("need shampoo.ogg", folder + "need shampoo.ogg")),
              spa.end());
    for (const auto& [file, playedFile] : spa)
        if (file == "other button.ogg") {
            EXPECT_EQ(playedFile, file);
        }
}

// The generator speaks every voice line in every language.
TEST_P(EveryLanguageTest, EveryVoiceLineHasTheLanguagesFile) {
    const std::string folder = GetParam().folder;
    // The language goes in as an argument, so LanguageID plays no part here. Each view is copied
    // into a string because the lookup and the joining below work on strings.
    for (std::string_view line : SpokenLanguage::voiceLines()) {
        const std::string file(line);
        EXPECT_EQ(SpokenLanguage::fileToPlay(file, GetParam().languageId), folder + file);
    }
    // A fallback to English writes a log line, so an empty log also shows that no lookup fell
    // back.
    EXPECT_TRUE(newLogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguageTest, ::testing::ValuesIn(kLanguages),
                         easel::testing::CaseName());

// A language's copy that is missing: the English line plays, and the log says so once.
TEST_F(SpokenLanguageTest, AMissingCopyFallsBackToEnglishWithOneLogLine) {
    const std::filesystem::path assets(CURLWICK_ASSET_DIR);
    const std::filesystem::path partial =
        std::filesystem::temp_directory_path() / "curlwick-voice-partial-assets";
    // Links left by a run that broke off would make create_symlink fail on names that already
    // exist.
    std::filesystem::remove_all(partial);
    // The voices folder is made for real and its French files are linked one by one, since a link
    // to the whole folder would bring Go.ogg with it.
    std::filesystem::create_directories(partial / "voices" / "fr");
    for (const auto& entry : std::filesystem::directory_iterator(assets))
        if (entry.path().filename() != "voices")
            std::filesystem::create_symlink(entry.path(), partial / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(assets / "voices" / "fr"))
        if (entry.path().filename() != "Go.ogg")
            std::filesystem::create_symlink(entry.path(),
                                            partial / "voices" / "fr" / entry.path().filename());
    easel::FileUtils::instance().setAssetRoot(partial.string());
    LanguageID = 1;

    // The second round shows that the fallback is repeated while its log line is not. One_1.ogg,
    // which is present in French, shows that one missing file doesn't switch the other lines to
    // English.
    for (int time = 0; time < 2; ++time) {
        easel::Audio::instance().playEffect("Go.ogg");
        easel::Audio::instance().playEffect("One_1.ogg");
    }
    using Played = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(played(), (Played{{"Go.ogg", "Go.ogg"},
                                {"One_1.ogg", "voices/fr/One_1.ogg"},
                                {"Go.ogg", "Go.ogg"},
                                {"One_1.ogg", "voices/fr/One_1.ogg"}}));
    EXPECT_EQ(newLogLines(),
              std::vector<std::string>{"voice: no voices/fr/Go.ogg; speaking the English Go.ogg"});
    // Deletes the links themselves and not what they point to, so the real assets stay.
    std::filesystem::remove_all(partial);
}

}  // namespace
