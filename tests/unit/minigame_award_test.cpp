// The 30-coin award of a mini-game entered from the shop: credited exactly once whatever the player
// presses while the +30 flies (quit, restart, back key, several of them), across a trip to the
// background, and still there after a relaunch; never below the target.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "easel/director.h"
#include "easel/menu.h"
#include "easel/scene.h"
#include "easel/touch.h"
#include "game_test_support.h"
#include "minigames/Matching.h"
#include "named_case_printer.h"
#include "progress/QELRewards.h"
#include "shell/GameGlobals.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;

constexpr int kFramesPerSecond = 60;

class AwardFixture : public GameTest {
  public:
    /// The chooser (the shop's when `fromShop`) pushed Matching over a screen; the countdown is over
    /// and play has begun.
    Matching* enterGame(int startingCoins, bool fromShop = true) {
        store().setIntegerForKey("TotalCoinsInGame", startingCoins);
        isComeFromToolsShopScreen = fromShop;
        Game_Selected = true;
        easel::Director& director = easel::Director::instance();
        director.runWithScene(easel::Scene::create());
        runFrames(1);
        easel::Scene* scene = Matching::scene();
        director.pushScene(scene);
        runFrames(1);
        auto* game = dynamic_cast<Matching*>(scene->getChildren().front());
        // About 246 frames, enough to get past the countdown; the expectation below confirms that
        // play has begun before a test adds to the score.
        runFrames(static_cast<int>(4.1f * kFramesPerSecond));
        EXPECT_EQ(game->getStage(), MiniGameLayer::Stage::Playing);
        return game;
    }

    /// Runs the clock down to zero second by second, as the timer schedule would.
    static void timeRunsOut(Matching* game) {
        while (game->getStage() == MiniGameLayer::Stage::Playing) game->TimerMethod(1);
    }

    // The added half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 1.1 s gives 66 frames.
    static void seconds(float s) { runFrames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

    /// A finger down and up on the centre of `node`, as a player presses a button.
    static void press(easel::Node* node) {
        const easel::Size size = node->getContentSize();
        // The dispatcher is given world positions, so the middle of the node is converted from the
        // node's own coordinates first. Both phases use touch id 0 and so form one tap.
        const easel::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        easel::TouchDispatcher& touches = easel::Director::instance().getTouchDispatcher();
        touches.dispatch(easel::TouchPhase::Began, {{0, at}});
        touches.dispatch(easel::TouchPhase::Ended, {{0, at}});
    }

    static easel::Node* buttonWithTag(Matching* game, int tag) {
        // Buttons sit two levels down, as children of the menus in the pause layer. The result is
        // null when no item carries the tag.
        for (easel::Node* menu : game->getPauseLayer()->getChildren())
            for (easel::Node* item : menu->getChildren())
                if (item->getTag() == tag) return item;
        return nullptr;
    }
};

struct AwardCase {
    const char* name;
    int score;
    /// What happens, starting when the game-over panel opens.
    std::function<void(Matching*)> during;
    int coinsGained;
};

class MiniGameAwardTest : public AwardFixture, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(MiniGameAwardTest, PurseGainsTheAwardOnceAndKeepsIt) {
    const AwardCase& c = GetParam();
    // A purse that is not empty shows that the award is added to the coins and does not replace
    // them.
    Matching* game = enterGame(55);
    game->addToScore(c.score);
    timeRunsOut(game);
    c.during(game);
    // Gives a late or second credit time to arrive before the purse is read, whatever the case
    // did.
    seconds(3);
    EXPECT_EQ(QELRewards::getCoins(), 55 + c.coinsGained);
    // Quitting may already have destroyed the game, so isLive has to come first: the pointer may
    // be used only if it passes.
    EXPECT_FALSE(easel::Node::isLive(game) && game->isCoinPending());
    reloadStoreFromFile();
    EXPECT_EQ(QELRewards::getCoins(), 55 + c.coinsGained) << "after a relaunch";
}

// Taken from the game's own rules, so the cases at the target and one below it follow a change of
// the target.
const int kTarget = MiniGameRulesTable::kMatching.targetScore;

INSTANTIATE_TEST_SUITE_P(
    Presses, MiniGameAwardTest,
    ::testing::Values(
        AwardCase{"OneBelowTheTargetGivesNothing", kTarget - 1, [](Matching*) {}, 0},
        AwardCase{"AtTheTargetGivesThirty", kTarget, [](Matching*) {}, MiniGameLayer::kAwardCoins},
        AwardCase{"QuitWhileThePlusThirtyFlies", kTarget,
                  [](Matching* game) {
                      AwardFixture::seconds(0.5f + 0.6f);
                      // Confirms that the press below really falls while the award is outstanding;
                      // otherwise the case would pass without testing that. A failure here leaves
                      // only this lambda, and the test body carries on.
                      ASSERT_TRUE(game->isCoinPending());
                      AwardFixture::press(AwardFixture::buttonWithTag(game, MiniGameLayer::kQuitTag));
                  },
                  MiniGameLayer::kAwardCoins},
        AwardCase{"QuitBeforeThePlusThirtyShows", kTarget,
                  [](Matching* game) {
                      AwardFixture::seconds(0.2f);
                      AwardFixture::press(AwardFixture::buttonWithTag(game, MiniGameLayer::kQuitTag));
                  },
                  MiniGameLayer::kAwardCoins},
        AwardCase{"QuitAndBackKeyInOneFrame", kTarget,
                  [](Matching* game) {
                      AwardFixture::seconds(0.7f);
                      // No frame runs between the press and the back key, so the second way out
                      // arrives before the game has had a frame to act on the first.
                      AwardFixture::press(AwardFixture::buttonWithTag(game, MiniGameLayer::kQuitTag));
                      easel::Director::instance().getTouchDispatcher().dispatchBackKey();
                  },
                  MiniGameLayer::kAwardCoins},
        AwardCase{"BackKeyWhileThePlusThirtyFlies", kTarget,
                  [](Matching*) {
                      AwardFixture::seconds(0.9f);
                      easel::Director::instance().getTouchDispatcher().dispatchBackKey();
                  },
                  MiniGameLayer::kAwardCoins},
        AwardCase{"RestartWhileThePlusThirtyFlies", kTarget,
                  [](Matching* game) {
                      AwardFixture::seconds(0.8f);
                      // Calls the handler directly, twice in one frame, so both restarts reach the
                      // game without depending on how touches are delivered.
                      game->PauseGameMethods(AwardFixture::buttonWithTag(game, MiniGameLayer::kRestartTag));
                      game->PauseGameMethods(AwardFixture::buttonWithTag(game, MiniGameLayer::kRestartTag));
                  },
                  MiniGameLayer::kAwardCoins},
        AwardCase{"BackgroundWhileThePlusThirtyFlies", kTarget,
                  [](Matching* game) {
                      easel::Director& director = easel::Director::instance();
                      AwardFixture::seconds(0.9f);
                      // The director stops in mid-flight and five seconds of frames are asked for
                      // before it starts again. The award must survive the pause and still be
                      // given once when the player quits a second later.
                      director.stopAnimation();
                      AwardFixture::seconds(5);
                      director.startAnimation();
                      AwardFixture::seconds(1);
                      AwardFixture::press(AwardFixture::buttonWithTag(game, MiniGameLayer::kQuitTag));
                  },
                  MiniGameLayer::kAwardCoins},
        AwardCase{"TappingThePanelEverywhere", kTarget,
                  [](Matching* game) {
                      // Six columns by eight rows make 48 taps with no frame between them,
                      // covering the panel whatever buttons lie under the points.
                      for (float x = 10; x < 320; x += 60)
                          for (float y = 10; y < 480; y += 60) {
                              easel::TouchDispatcher& touches =
                                  easel::Director::instance().getTouchDispatcher();
                              touches.dispatch(easel::TouchPhase::Began, {{0, {x, y}}});
                              touches.dispatch(easel::TouchPhase::Ended, {{0, {x, y}}});
                          }
                  },
                  MiniGameLayer::kAwardCoins}),
    easel::testing::CaseName());

TEST_F(AwardFixture, WithoutTheShopThereIsNoTargetAndNoAward) {
    Matching* game = enterGame(10, false);
    // Five above the shop target, yet the purse stays at 10: the score alone does not earn the
    // award.
    game->addToScore(kTarget + 5);
    timeRunsOut(game);
    seconds(3);
    EXPECT_EQ(QELRewards::getCoins(), 10);
    EXPECT_FALSE(game->isCoinPending());
}

TEST_F(AwardFixture, HighScoreIsStoredOnlyWhenBeaten) {
    // The order matters, because the store carries the best score from one round to the next: 12
    // is saved, 9 leaves it, an equal 12 leaves it, and 13 replaces it.
    for (auto [score, best] : {std::pair{12, 12}, {9, 12}, {12, 12}, {13, 13}}) {
        Matching* game = enterGame(0, false);
        game->addToScore(score);
        timeRunsOut(game);
        EXPECT_EQ(store().getIntegerForKey("MatchingHighScore"), best) << "after a score of " << score;
        // Clears away the finished game so that the next round can run its own opening scene.
        easel::Director::instance().reset();
    }
}

}  // namespace
