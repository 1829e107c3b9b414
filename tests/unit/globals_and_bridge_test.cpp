/*
 * Changes the shared globals and reads them back, both directly and through their JSON dump, and
 * compares calls made on the host bridge with the recorded list. The fixture resets the globals
 * and empties the call record before each case, so the cases do not lean on one another. Popup
 * handles show in the dump as a class name, null or destroyed.
 */
#include "easel/automation_hooks.h"
#include "easel/host_bridge.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "shell/demoClass.h"

namespace {

using curlwick::testing::GameTest;

TEST_F(GameTest, ResetPutsEveryGlobalBackToItsLoadValue) {
    const std::string atLoad = GameGlobals::describeAsJson();
    LanguageID = 3;
    ScalePixels = 40;
    IsScaleWithAnimation = true;
    var_timer = 0;
    timezoneOffset = 3600;
    easel::Layer* popup = easel::Layer::create();
    miniGame_paint = popup;
    // Without a visible change here, the equality after the reset would prove nothing.
    EXPECT_NE(GameGlobals::describeAsJson(), atLoad);

    GameGlobals::resetAll();
    // Comparing the whole dump also covers dumped globals that have no line of their own below.
    EXPECT_EQ(GameGlobals::describeAsJson(), atLoad);
    EXPECT_EQ(LanguageID, 10);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_EQ(var_timer, 60);
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_EQ(timezoneOffset, 2147483647);
    EXPECT_EQ(miniGame_paint, nullptr);
}

TEST_F(GameTest, GameDumpNamesEachGlobalAndShowsHandlesByClass) {
    GameGlobals::registerAutomationProvider();
    Which_Phase = 2;
    lang = easel::Layer::create();
    const std::string dump = easel::automation::gameState();
    for (const char* member :
         {"\"Which_Phase\": 2", "\"LanguageID\": 10", "\"Game_Selected\": false", "\"lang\": \"Layer\"",
          "\"mini\": null", "\"isPopupMInigameOpen\": 0", "\"timezoneOffset\": 2147483647"})
        EXPECT_NE(dump.find(member), std::string::npos) << member << " in " << dump;
}

TEST_F(GameTest, GameDumpNeverReadsThroughAHandleWhosePopupIsGone) {
    mini = easel::Layer::create();
    easel::AutoreleasePool::current().drain();  // nobody owned it: the popup is gone, the handle stays
    EXPECT_NE(GameGlobals::describeAsJson().find("\"mini\": \"destroyed\""), std::string::npos);
}

TEST_F(GameTest, HostBridgeCallsTheActivityMethods) {
    demoClass::QELPromotion_ShowMoreButton();
    demoClass::QELPromotion_HideMoreButton();
    demoClass::QELPromotion_ShowHomeScreenPopup(true);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    demoClass::My_LanguageCodeIs(7);
    demoClass::getInstance();
    // The order counts too. The two popup calls differ by method name, while the language code
    // travels as an argument after the colon.
    EXPECT_EQ(easel::host::takeRecordedCalls(),
              (std::vector<std::string>{"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse",
                                        "showInterstitialAd", "call_multilang:7", "getInstance"}));
}

}  // namespace
