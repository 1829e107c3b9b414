// Shoot the Jelly: a ball destroys the one jelly it meets once that jelly has started to fall, for
// 2 points; a jelly down at the fail line ends the game at once; the touch bands of the 320 x 480
// window; the fire rate, which a ball that hit a jelly no longer holds back.

#include <gtest/gtest.h>

#include <string>

#include "easel/sprite.h"
#include "minigame_play_support.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "named_case_printer.h"
#include "shell/DesignGrid.h"

namespace {

using curlwick::testing::MiniGamePlayTest;
using easel::testing::PrintTo;

using Jelly = ShootTheJelly_Playarea;

class ShootTheJellyTest : public MiniGamePlayTest {
  protected:
    void SetUp() override {
        MiniGamePlayTest::SetUp();
        game_ = enterPlay<Jelly>();
        ASSERT_NE(game_, nullptr);
        // No jelly is out yet (the first comes 1.7 s into play); the tests release their own.
        game_->unschedule(&Jelly::Create_Jelly);
        ASSERT_TRUE(game_->getJellies().empty());
    }

    /// A new jelly held still at design height `designY`.
    easel::Sprite* jellyAt(float x, float designY) {
        game_->Create_Jelly();
        easel::Sprite* jelly = game_->getJellies().back();
        jelly->stopAllActions();
        jelly->setPosition(x, designY * sy());
        return jelly;
    }
    /// A ball fired now and held still at `place`.
    easel::Sprite* ballAt(easel::Vec2 place) {
        const size_t before = game_->getBalls().size();
        game_->Shoot();
        EXPECT_EQ(game_->getBalls().size(), before + 1);
        easel::Sprite* ball = game_->getBalls().back();
        ball->stopAllActions();
        ball->setPosition(place);
        return ball;
    }
    static float sy() { return DesignGrid::current().sy; }

    Jelly* game_ = nullptr;
};

struct JellyHitCase {
    const char* name;
    float jellyDesignY;
    float ballOffsetX;
    bool destroys;
};

class JellyHitTest : public ShootTheJellyTest, public ::testing::WithParamInterface<JellyHitCase> {};

TEST_P(JellyHitTest, BallDestroysAFallingJellyItMeets) {
    const JellyHitCase& c = GetParam();
    easel::Sprite* jelly = jellyAt(160, c.jellyDesignY);
    easel::Sprite* ball = ballAt(jelly->getPosition() + easel::Vec2(c.ballOffsetX, 0));
    game_->update(0);
    EXPECT_EQ(game_->getScore(), c.destroys ? Jelly::kPointsPerJelly : 0);
    EXPECT_EQ(jelly->isVisible(), !c.destroys);
    EXPECT_EQ(ball->isVisible(), !c.destroys);
    EXPECT_EQ(game_->getStage(), MiniGameLayer::Stage::Playing);
}

INSTANTIATE_TEST_SUITE_P(Jellies, JellyHitTest,
                         ::testing::Values(JellyHitCase{"Falling", 700, 0, true},
                                           JellyHitCase{"JustStartedToFall", 899.9f, 0, true},
                                           JellyHitCase{"NotYetFalling", 900, 0, false},
                                           JellyHitCase{"BallBeside", 700, 40, false},
                                           JellyHitCase{"BallTouchingTheSide", 700, 30, true}),
                         easel::testing::CaseName());

TEST_F(ShootTheJellyTest, OneBallDestroysOneJellyAndAUsedBallNoMore) {
    easel::Sprite* first = jellyAt(160, 600);
    easel::Sprite* second = jellyAt(165, 600);
    ballAt({162, 600 * sy()});
    game_->update(0);
    game_->update(0);
    EXPECT_EQ(game_->getScore(), 2);
    EXPECT_NE(first->isVisible(), second->isVisible());
}

struct FailLineCase {
    const char* name;
    float jellyDesignY;
    bool ends;
};

class JellyFailLineTest : public ShootTheJellyTest, public ::testing::WithParamInterface<FailLineCase> {};

TEST_P(JellyFailLineTest, AJellyAtTheLineEndsTheGameAtOnce) {
    jellyAt(100, 600);
    ballAt({100, 600 * sy()});
    game_->update(0);
    easel::Sprite* low = jellyAt(200, GetParam().jellyDesignY);
    game_->update(0);
    EXPECT_EQ(game_->getStage(),
              GetParam().ends ? MiniGameLayer::Stage::Over : MiniGameLayer::Stage::Playing);
    EXPECT_EQ(low->isVisible(), !GetParam().ends);
    EXPECT_EQ(game_->getScore(), 2);
    if (!GetParam().ends) return;
    EXPECT_EQ(game_->getTimer(), Jelly::kStartSeconds);
    EXPECT_EQ(store().getIntegerForKey("ShootTheJellyHighScore"), 2);
    // Nothing goes on ticking: the clock stands, no jelly comes, a touch fires nothing.
    seconds(3);
    EXPECT_EQ(game_->getTimer(), Jelly::kStartSeconds);
    touch(game_, easel::TouchPhase::Began, {160, 250});
    EXPECT_EQ(game_->getBalls().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Jellies, JellyFailLineTest,
                         ::testing::Values(FailLineCase{"AboveTheLine", 351, false},
                                           FailLineCase{"OnTheLine", 350, true},
                                           FailLineCase{"BelowTheLine", 200, true}),
                         easel::testing::CaseName());

struct TouchBandCase {
    const char* name;
    float y;  // window points on the 320 x 480 window
    bool aims;
    bool fires;
};

class JellyTouchBandTest : public ShootTheJellyTest, public ::testing::WithParamInterface<TouchBandCase> {};

TEST_P(JellyTouchBandTest, TouchHeightDecidesAimAndShot) {
    const TouchBandCase& c = GetParam();
    touch(game_, easel::TouchPhase::Began, {250, c.y});
    EXPECT_EQ(game_->getCharacter()->getRotation() != 0, c.aims);
    EXPECT_EQ(game_->getBalls().size(), c.fires ? 1u : 0u);
    touch(game_, easel::TouchPhase::Ended, {250, c.y});
}

INSTANTIATE_TEST_SUITE_P(Window320x480, JellyTouchBandTest,
                         ::testing::Values(TouchBandCase{"BelowTheCharacterIgnored", 141.0f, false, false},
                                           TouchBandCase{"LowestAimAndShot", 141.1f, true, true},
                                           TouchBandCase{"HighestShot", 407.8f, true, true},
                                           TouchBandCase{"HighUpOnlyAims", 407.82f, true, false}),
                         easel::testing::CaseName());

TEST_F(ShootTheJellyTest, ANewBallWaitsUntilTheLastHasClimbedOrHit) {
    easel::Sprite* ball = ballAt({160, 286.8f});
    game_->Shoot();
    EXPECT_EQ(game_->getBalls().size(), 1u);
    ball->setPosition(160, 286.9f);
    game_->Shoot();
    EXPECT_EQ(game_->getBalls().size(), 2u);

    // A ball still low in its flight holds the gun until a jelly runs into it.
    easel::Sprite* low = game_->getBalls().back();
    low->stopAllActions();
    low->setPosition(60, 200);
    game_->Shoot();
    EXPECT_EQ(game_->getBalls().size(), 2u);
    jellyAt(60, 420);
    game_->update(0);
    EXPECT_EQ(game_->getScore(), 2);
    game_->Shoot();
    EXPECT_EQ(game_->getBalls().size(), 3u);
}

}  // namespace
