// The localized-text lookup: which entry of "MultiLanguage.plist" each language reads, how it follows
// the player's stored choice, what a gap in the table gives, and that the shipped table is complete.

#include <fstream>
#include <string>

#include "easel/file_utils.h"
#include "easel/language.h"
#include "frontend/QelMultiLanguageString.h"
#include "game_test_support.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;

// A table whose entries name their own index, written into a folder used as the asset root.
class LookupTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        const std::string root = easel::FileUtils::instance().getWritablePath();
        std::ofstream table(root + "/MultiLanguage.plist");
        table << "<plist version=\"1.0\"><dict><key>Greeting</key><array>";
        for (int i = 0; i <= 10; ++i) table << "<string>t" << i << "</string>";
        table << "</array><key>Short</key><array><string>s0</string><string>s1</string></array>"
                 "<key>NotAnArray</key><string>oops</string></dict></plist>";
        table.close();
        easel::FileUtils::instance().setAssetRoot(root);
    }
    void TearDown() override {
        easel::Language::instance().clearOverride();
        GameTest::TearDown();
    }
    void chooseLanguage(int id) {
        store().setBoolForKey(StoreKeys::kIsLocalAppLanguage, true);
        store().setIntegerForKey(StoreKeys::kMyLanguageCode, id);
    }
};

struct LookupCase {
    const char* device;
    int chosen;  // -1: no choice stored
    int languageId;
    const char* text;
};

TEST_F(LookupTest, ReadsTheEntryOfTheRecomputedLanguage) {
    const LookupCase cases[] = {
        {"fr", -1, 1, "t1"},
        {"ar", -1, 8, "t8"},
        {"en", -1, 10, "t10"},
        {"sv", -1, 10, "t10"},
        // Languages without a translation of their own read the English entry.
        {"pt", -1, 11, "t10"},
        {"it", -1, 11, "t10"},
        {"hu", -1, 11, "t10"},
        // The player's choice wins over the device language, Hindi included.
        {"de", 9, 9, "t9"},
        {"pt", 7, 7, "t7"},
        {"fr", 0, 0, "t0"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " chosen " + std::to_string(c.chosen));
        store().clear();
        if (c.chosen >= 0) chooseLanguage(c.chosen);
        ASSERT_TRUE(easel::Language::instance().setOverride(c.device));
        LanguageID = -1;
        newLogLines();

        EXPECT_STREQ(QelMultiLanguageString("Greeting"), c.text);
        EXPECT_EQ(LanguageID, c.languageId);
        EXPECT_TRUE(contains(newLogLines(), std::string("String ") + c.text));
    }
}

TEST_F(LookupTest, TextsStayValidUntilTheFrameEnds) {
    easel::Language::instance().setOverride("fr");
    const char* first = QelMultiLanguageString("Greeting");
    chooseLanguage(3);
    const char* second = QelMultiLanguageString("Greeting");
    EXPECT_STREQ(first, "t1");
    EXPECT_STREQ(second, "t3");
}

TEST_F(LookupTest, GapsInTheTableGiveTheKeyWithALogLine) {
    easel::Language::instance().setOverride("ar");
    const char* const keys[] = {"Missing", "Short", "NotAnArray"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        EXPECT_STREQ(QelMultiLanguageString(key), key);
        const std::string expected =
            std::string("MultiLanguage: no text for \"") + key + "\" in language 8, showing the key";
        EXPECT_TRUE(contains(newLogLines(), expected));
    }
    EXPECT_STREQ(QelMultiLanguageString(nullptr), "");
}

TEST_F(LookupTest, AMissingTableGivesTheKey) {
    easel::FileUtils::instance().setAssetRoot(easel::FileUtils::instance().getWritablePath() + "/nowhere");
    EXPECT_STREQ(QelMultiLanguageString("Greeting"), "Greeting");
}

// The shipped table has a real text for every key the game asks for, in each of the eleven languages.
TEST_F(GameTest, ShippedTableTranslatesEveryKeyTheGameUses) {
    const char* const keys[] = {
        "Choose Your Stickers", "High Score", "PlayMiniGame", "Quit", "Restart", "Score", "Store", "Target",
        "Target Score",         "seconds",    "your score"};
    store().setBoolForKey(StoreKeys::kIsLocalAppLanguage, true);
    for (int id = 0; id <= 10; ++id) {
        store().setIntegerForKey(StoreKeys::kMyLanguageCode, id);
        for (const char* key : keys) {
            const std::string text = QelMultiLanguageString(key);
            EXPECT_FALSE(text.empty()) << key << " in language " << id;
            EXPECT_TRUE(contains(newLogLines(), "String " + text)) << key << " in language " << id;
        }
    }
}

}  // namespace
