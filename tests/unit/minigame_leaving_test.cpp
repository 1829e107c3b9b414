// Sum On and the bicycle ride left at any moment: the back key during the help card, the countdown,
// play, right after a tap, on the pause panel and on the game-over panel always brings back the
// screen underneath, and the game can be entered again and played to its end. A trip to the
// background in the middle of play leaves a game that still ends.

#include <gtest/gtest.h>

#include "easel/director.h"
#include "easel/random.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "minigames/AddBox.h"
#include "minigames/Bicycle_Playarea.h"
#include "minigames/SumOn_Playarea.h"
#include "named_case_printer.h"
#include "shell/AppDelegate.h"
#include "shell/GameGlobals.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;
using Stage = MiniGameLayer::Stage;

struct LeaveCase {
    const char* name;
    /// Seconds after the game was pushed.
    float seconds;
    /// The game's own input meanwhile: every box of Sum On's board at once, or lane presses.
    bool play;
    bool pause;
    bool timeRunsOut;
};

const LeaveCase kLeaveCases[] = {
    {"OnTheHelpCard", 0.5f, false, false, false}, {"DuringTheCountdown", 2.0f, false, false, false},
    {"InPlay", 6.0f, true, false, false},         {"RightAfterATap", 4.6f, true, false, false},
    {"OnThePausePanel", 6.0f, true, true, false}, {"OnTheGameOverPanel", 6.0f, true, false, true},
};

class LeavingTest : public GameTest {
  public:
    void putScreenBelow() {
        easel::Random::instance().seed(7);
        below_ = easel::Scene::create();
        easel::Director::instance().runWithScene(below_);
        runFrames(1);
    }

    template <class Game>
    Game* push(bool withHelpCard) {
        store().setBoolForKey(StoreKeys::kSumOnHelp, withHelpCard);
        store().setBoolForKey(StoreKeys::kBicycleHelp, withHelpCard);
        store().setBoolForKey(StoreKeys::kIsRestartSumGame, false);
        Game_Selected = true;
        easel::Scene* scene = Game::scene();
        easel::Director::instance().pushScene(scene);
        runFrames(1);
        return dynamic_cast<Game*>(scene->getChildren().front());
    }

    /// The mini-game on screen (Sum On may have dealt a new board in a new scene).
    template <class Game = MiniGameLayer>
    static Game* running() {
        easel::Scene* scene = easel::Director::instance().getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Game*>(scene->getChildren().front())
                                                      : nullptr;
    }

    static void poke(SumOn_Playarea* game, int frame) {
        if (frame % 7) return;
        for (int i = 0; i < game->getBoard().count(); ++i) game->tapAt(game->getBox(i)->getPosition());
    }
    static void poke(Bicycle_Playarea* game, int frame) {
        if (frame % 11 == 0) game->laneUp();
        if (frame % 17 == 0) game->laneDown();
    }

    static void backKey() { easel::Director::instance().getTouchDispatcher().dispatchBackKey(); }

    template <class Game>
    void playAndLeave(const LeaveCase& c) {
        putScreenBelow();
        push<Game>(c.seconds < 1);
        const int frames = static_cast<int>(c.seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            Game* now = running<Game>();
            if (c.play && now && now->getStage() == Stage::Playing) poke(now, frame);
            runFrames(1);
        }
        Game* now = running<Game>();
        ASSERT_NE(now, nullptr);
        if (c.pause) now->Open_Pause_Screen();
        if (c.timeRunsOut)
            while (now->getStage() == Stage::Playing) now->TimerMethod(1);
        backKey();
        backKey();
        runFrames(3);
        EXPECT_EQ(easel::Director::instance().getRunningScene(), below_);
        EXPECT_FALSE(Game_Selected);
        EXPECT_EQ(var_score, 0);

        // In again, straight to the end of the clock.
        Game* again = push<Game>(false);
        runFrames(static_cast<int>(4.2f * 60));
        ASSERT_EQ(again->getStage(), Stage::Playing);
        EXPECT_EQ(again->getScore(), 0);
        while (again->getStage() == Stage::Playing) again->TimerMethod(1);
        EXPECT_EQ(again->getStage(), Stage::Over);
    }

    easel::Scene* below_ = nullptr;
};

class LeavingAtAnyMomentTest : public LeavingTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingAtAnyMomentTest, SumOnBringsBackTheScreenBelow) {
    playAndLeave<SumOn_Playarea>(GetParam());
}

TEST_P(LeavingAtAnyMomentTest, BicycleBringsBackTheScreenBelow) {
    playAndLeave<Bicycle_Playarea>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Moments, LeavingAtAnyMomentTest, ::testing::ValuesIn(kLeaveCases),
                         easel::testing::CaseName());

TEST_F(LeavingTest, ABackgroundTripInPlayStillLetsTheGameEnd) {
    AppDelegate app;
    putScreenBelow();
    for (bool sumOn : {true, false}) {
        if (sumOn)
            push<SumOn_Playarea>(false);
        else
            push<Bicycle_Playarea>(false);
        runFrames(6 * 60);
        app.applicationDidEnterBackground();
        runFrames(30);
        app.applicationWillEnterForeground();
        // Watches lengthen the ride: run until the game has ended, or far past any clock it could reach.
        for (int second = 0; second < 300 && running() && running()->getStage() != Stage::Over; ++second)
            runFrames(60);
        ASSERT_NE(running(), nullptr);
        EXPECT_EQ(running()->getStage(), Stage::Over) << (sumOn ? "Sum On" : "Bicycle");
        backKey();
        runFrames(3);
        EXPECT_EQ(easel::Director::instance().getRunningScene(), below_);
    }
}

}  // namespace
