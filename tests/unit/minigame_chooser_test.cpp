// The mini-game chooser's full-screen advertisements: which openers ask for one when it opens and
// which when its close button is pressed, and what closing gives the opener back; Sum On's press
// forgetting a board left over from an earlier visit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "easel/host_bridge.h"
#include "easel/menu.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "minigames/MiniGameLayer.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "named_case_printer.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;

// Spelled as the host bridge records the call, since the lists below are compared with those
// records as plain text.
constexpr const char* kAd = "showInterstitialAd";

struct OpenerCase {
    const char* name;
    int phase;
    bool fromShop;
    // Both lists are compared whole and in order, so an extra, missing or swapped call fails the
    // case.
    std::vector<std::string> atOpening;
    std::vector<std::string> atClosing;
};

class MiniGameChooserAdTest : public GameTest, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(MiniGameChooserAdTest, OpenerDecidesTheAdvertisements) {
    const OpenerCase& c = GetParam();
    // The opener is described entirely by globals, which are set before create() so that the
    // chooser finds them when it opens.
    Which_Phase = c.phase;
    isComeFromToolsShopScreen = c.fromShop;
    // Starts at 1 so that the zero expected after closing proves a reset; the same goes for the
    // popup flag and the shop flag in the shop case.
    isOpenMore = 1;
    isPopupMInigameOpen = c.fromShop ? 1 : 0;
    easel::Scene* opener = easel::Scene::create();
    easel::Director::instance().runWithScene(opener);
    MiniGame_LevelScreen* chooser = MiniGame_LevelScreen::create();
    opener->addChild(chooser, ZOrder::kChooser);
    // Taking the calls also empties the record, so the comparison after closing sees only what
    // closing added.
    EXPECT_EQ(easel::host::takeRecordedCalls(), c.atOpening);

    // A bare item with the close tag is enough, because it is handed straight to Menu() without a
    // touch.
    easel::MenuItem* close = easel::MenuItem::create();
    close->setTag(MiniGame_LevelScreen::kCloseTag);
    chooser->Menu(close);
    EXPECT_EQ(easel::host::takeRecordedCalls(), c.atClosing);
    EXPECT_EQ(chooser->getPosition(), Park::kChooser);
    EXPECT_EQ(isOpenMore, 0);
    EXPECT_EQ(isPopupMInigameOpen, 0);
    EXPECT_FALSE(isComeFromToolsShopScreen);
    EXPECT_FALSE(Game_Selected);
}

// Home, spa and hair styling ask for the advertisement on opening, while character selection and
// portrait wait until closing. The shop case has the same phase as character selection but asks at
// neither moment, so the phase alone does not decide.
INSTANTIATE_TEST_SUITE_P(
    Openers, MiniGameChooserAdTest,
    ::testing::Values(
        OpenerCase{"Home",
                   Phase::kHome,
                   false,
                   {kAd, "mainScreenFalse", "hideMore"},
                   {"mainScreenTrue", "showMore"}},
        OpenerCase{"CharacterSelection",
                   Phase::kCharacterSelection,
                   false,
                   {"mainScreenFalse", "hideMore"},
                   {"showMore", kAd}},
        OpenerCase{"ShopOverCharacterSelection",
                   Phase::kCharacterSelection,
                   true,
                   {"mainScreenFalse", "hideMore"},
                   {"showMore"}},
        OpenerCase{"Spa", Phase::kSpa, false, {kAd, "mainScreenFalse", "hideMore"}, {}},
        OpenerCase{"HairStyling", Phase::hairStyling(3), false, {kAd, "mainScreenFalse", "hideMore"}, {}},
        OpenerCase{"Portrait", Phase::kPortrait, false, {"mainScreenFalse", "hideMore"}, {kAd}}),
    easel::testing::CaseName());

class MiniGameChooserPressTest : public GameTest {};

TEST_F(MiniGameChooserPressTest, SumOnsPressClearsItsRestartFlagAndPushesIt) {
    // A board left over from an earlier visit is not carried on: the press clears the restart flag, so
    // the game starts from its help card (the chooser re-arms it) at 60 s.
    store().setBoolForKey("isRestartSumGame", true);
    easel::Scene* opener = easel::Scene::create();
    easel::Director::instance().runWithScene(opener);
    MiniGame_LevelScreen* chooser = MiniGame_LevelScreen::create();
    opener->addChild(chooser, ZOrder::kChooser);
    runFrames(1);
    easel::MenuItem* sumOn = easel::MenuItem::create();
    // Tag 55 is the press that marks RemainingMiniGameToPlay_5 as picked, as the stored 1 below
    // shows.
    sumOn->setTag(55);
    chooser->Menu(sumOn);
    // Frames have to run after the press before the pushed scene is looked at.
    runFrames(2);
    EXPECT_EQ(store().getIntegerForKey("RemainingMiniGameToPlay_5"), 1);
    EXPECT_TRUE(Game_Selected);
    // The opener stays on the stack beneath the game, hence two scenes. This is an assertion
    // because the lines below rely on the game being the running scene.
    ASSERT_EQ(easel::Director::instance().getSceneStack().size(), 2u);
    auto* game =
        dynamic_cast<MiniGameLayer*>(easel::Director::instance().getRunningScene()->getChildren().front());
    ASSERT_NE(game, nullptr);
    // Read after the game has opened, so it also shows that opening did not set the flag again.
    EXPECT_FALSE(store().getBoolForKey("isRestartSumGame"));
    EXPECT_EQ(game->getStage(), MiniGameLayer::Stage::Help);
    EXPECT_EQ(game->getTimer(), 60);
}

}  // namespace
