// The language popup over the home screen: a choice is stored, told to the host, read by the text
// lookup at once and shown by a new home screen; closing parks the popup and restores the host's
// promotion only as far as the screen below wants it.

#include <algorithm>
#include <string>

#include "easel/director.h"
#include "easel/host_bridge.h"
#include "easel/language.h"
#include "easel/menu.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "frontend/HelloWorld.h"
#include "frontend/LanguageSelection.h"
#include "frontend/QelMultiLanguageString.h"
#include "game_test_support.h"
#include "shell/StoreKeys.h"

namespace {

class LanguagePopupTest : public curlwick::testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        easel::Language::instance().setOverride("fr");
        easel::Director::instance().runWithScene(HelloWorld::scene());
        runFrames(1);
        home_ = runningHome();
        ASSERT_NE(home_, nullptr);
    }
    void TearDown() override {
        easel::Language::instance().clearOverride();
        GameTest::TearDown();
    }

    static HelloWorld* runningHome() {
        const auto& children = easel::Director::instance().getRunningScene()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<HelloWorld*>(children.front());
    }
    LanguageSelection* openPopup() {
        home_->Menu_Action(home_->getSideItem(HelloWorld::kLanguage));
        easel::host::takeRecordedCalls();
        return static_cast<LanguageSelection*>(lang);
    }
    static bool hostWasAsked(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    HelloWorld* home_ = nullptr;
};

TEST_F(LanguagePopupTest, ChoosingDutchStoresItTellsTheHostAndOpensADutchHome) {
    LanguageSelection* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(isLangOpen, 1);

    popup->Button_TouchMethod(popup->getLanguageItem(7));
    EXPECT_EQ(LanguageID, 7);
    EXPECT_EQ(isLangOpen, 0);
    EXPECT_TRUE(hostWasAsked(easel::host::takeRecordedCalls(), "call_multilang:7"));
    // A lookup in the same frame already reads the choice, although the device speaks French.
    QelMultiLanguageString("Quit");
    EXPECT_EQ(LanguageID, 7);

    runFrames(1);
    HelloWorld* newHome = runningHome();
    ASSERT_NE(newHome, nullptr);
    EXPECT_NE(newHome, home_);
    EXPECT_EQ(newHome->getTitle()->imageFile(), "title_Dutch.png");
    // The popup went with the old home screen, and so did the handle to it.
    EXPECT_EQ(lang, nullptr);

    reloadStoreFromFile();
    EXPECT_TRUE(store().getBoolForKey(StoreKeys::kIsLocalAppLanguage));
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kMyLanguageCode), 7);
}

TEST_F(LanguagePopupTest, BackKeyOnTheNewHomeReachesTheHost) {
    LanguageSelection* popup = openPopup();
    popup->Button_TouchMethod(popup->getLanguageItem(2));
    runFrames(1);
    easel::host::takeRecordedCalls();
    runningHome()->onBackKey();
    EXPECT_TRUE(hostWasAsked(easel::host::takeRecordedCalls(), "getInstance"));
}

TEST_F(LanguagePopupTest, ClosingAsksForTheHomePopupOnlyOverTheHomeScreen) {
    struct CloseCase {
        int phase;
        bool asksForHomePopup;
    };
    for (const CloseCase& c : {CloseCase{1, true}, CloseCase{2, false}}) {
        SCOPED_TRACE(c.phase);
        LanguageSelection* popup = openPopup();
        Which_Phase = c.phase;
        popup->Button_TouchMethod(popup->getCloseItem());
        const auto calls = easel::host::takeRecordedCalls();
        EXPECT_TRUE(hostWasAsked(calls, "showMore"));
        EXPECT_EQ(hostWasAsked(calls, "mainScreenTrue"), c.asksForHomePopup);
        EXPECT_EQ(isLangOpen, 0);
        EXPECT_EQ(popup->getParent(), home_);
        EXPECT_GE(popup->getPositionX(), 100000);
    }
}

}  // namespace
