/*
 * Checks how a device language code becomes one of the game's language ids:
 * easel::Language::frameworkCode turns the text code into a number, and languageIdForFrameworkCode
 * maps that number to an id. The store tests then check when a saved choice takes the place of
 * that result, and the last one checks what is logged for a code that is not known.
 */
#include "easel/language.h"
#include "game_test_support.h"
#include "shell/LanguageMapping.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;

struct LanguageCase {
    const char* code;
    int languageId;
};

TEST(LanguageMapping, DeviceLanguageGivesTheGamesLanguageId) {
    // Ids are not unique to a language: "hu" and "pt" share 11 with "it", while "sv" and "hi"
    // share 10 with "en".
    const LanguageCase cases[] = {{"en", 10}, {"zh", 0},  {"fr", 1}, {"it", 11}, {"de", 2},
                                  {"es", 3},  {"nl", 7},  {"ru", 4}, {"ko", 5},  {"ja", 6},
                                  {"hu", 11}, {"pt", 11}, {"ar", 8}, {"sv", 10}, {"hi", 10}};
    for (const LanguageCase& c : cases)
        EXPECT_EQ(languageIdForFrameworkCode(easel::Language::frameworkCode(c.code)), c.languageId) << c.code;
}

TEST(LanguageMapping, CodesOutsideTheFrameworkTableGiveEnglish) {
    EXPECT_EQ(languageIdForFrameworkCode(-1), 10);
    EXPECT_EQ(languageIdForFrameworkCode(13), 10);
}

TEST_F(GameTest, StoredChoiceWinsOverTheDeviceLanguageOnlyOnceMade) {
    const int italian = easel::Language::frameworkCode("it");
    // Without the flag the stored 3 is ignored and Italian's 11 is returned; setting the flag
    // makes the same 3 win.
    store().setIntegerForKey(StoreKeys::kMyLanguageCode, 3);
    EXPECT_EQ(launchLanguageId(store(), italian), 11);

    store().setBoolForKey(StoreKeys::kIsLocalAppLanguage, true);
    EXPECT_EQ(launchLanguageId(store(), italian), 3);
}

TEST_F(GameTest, StoredChoiceOutsideTheLanguagesFallsBackToTheDeviceLanguage) {
    store().setBoolForKey(StoreKeys::kIsLocalAppLanguage, true);
    store().setIntegerForKey(StoreKeys::kMyLanguageCode, 42);
    EXPECT_EQ(launchLanguageId(store(), easel::Language::frameworkCode("de")), 2);
    EXPECT_EQ(newLogLines().size(), 1u);
}

TEST_F(GameTest, DeviceLanguageTheGameDoesNotKnowIsLoggedOnceAndShownInEnglish) {
    const int english = easel::Language::frameworkCode("en");
    EXPECT_EQ(deviceFrameworkCodeAtLaunch("xx"), english);
    EXPECT_EQ(newLogLines(),
              std::vector<std::string>{
                  "language: the device language \"xx\" is not one the game knows; using English"});

    // Known languages, those the game shows in English (Portuguese) included, log nothing.
    for (const char* known : {"en", "fr", "pt"}) {
        EXPECT_EQ(deviceFrameworkCodeAtLaunch(known), easel::Language::frameworkCode(known)) << known;
        // Reading the log also empties it, so the line expected above does not count against the
        // first known language.
        EXPECT_TRUE(newLogLines().empty()) << known;
    }
}

}  // namespace
