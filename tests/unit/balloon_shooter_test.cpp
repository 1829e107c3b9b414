// The balloon shooter: an arrow pops a balloon it meets below the top of the window, one balloon
// per arrow; the hit box that pulses with its balloon and rides on its round part; the 0.6 s reload,
// during which touches only turn the bow; missed arrows stay at the aim point.

#include <gtest/gtest.h>

#include <string>

#include "easel/director.h"
#include "easel/random.h"
#include "easel/sprite.h"
#include "minigame_play_support.h"
#include "minigames/Bubblel_Shooter.h"
#include "named_case_printer.h"

namespace {

using curlwick::testing::MiniGamePlayTest;
using easel::testing::PrintTo;

class BalloonShooterTest : public MiniGamePlayTest {
  protected:
    void SetUp() override {
        MiniGamePlayTest::SetUp();
        easel::Random::instance().seed(2);
        game_ = enterPlay<Bubblel_Shooter>();
        ASSERT_NE(game_, nullptr);
        ASSERT_FALSE(game_->getBalloons().empty());
    }

    /// The balloon's hit box held still at `place`.
    static easel::Sprite* holdBalloon(const Bubblel_Shooter::Balloon& balloon, easel::Vec2 place) {
        balloon.hitBox->stopAllActions();
        balloon.hitBox->setPosition(place);
        return balloon.hitBox;
    }
    /// The newest shot's marker held still at `place`.
    void holdShot(easel::Vec2 place) {
        easel::Sprite* marker = game_->getShots().back().marker;
        marker->stopAllActions();
        marker->setPosition(place);
    }

    Bubblel_Shooter* game_ = nullptr;
};

struct HitCase {
    const char* name;
    /// The hit box's height, as a share of the window's.
    float boxHeight;
    /// The shot's distance from the hit box, in points.
    easel::Vec2 shotOffset;
    bool pops;
};

class BalloonHitTest : public BalloonShooterTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BalloonHitTest, ArrowPopsWhatItMeetsBelowTheTop) {
    const HitCase& c = GetParam();
    const float h = easel::Director::instance().getWinSize().height;
    const Bubblel_Shooter::Balloon balloon = game_->getBalloons().front();
    const easel::Vec2 place{160, h * c.boxHeight};
    holdBalloon(balloon, place);
    game_->aimAt({300, 300});
    game_->shoot();
    holdShot(place + c.shotOffset);
    game_->update(0);
    EXPECT_EQ(game_->getScore(), c.pops ? 1 : 0);
    EXPECT_EQ(balloon.picture->isVisible(), !c.pops);
    EXPECT_EQ(game_->getShots().empty(), c.pops);
    if (c.pops) {
        EXPECT_GT(balloon.hitBox->getPositionY(), 10000);
    }
}

INSTANTIATE_TEST_SUITE_P(Balloons, BalloonHitTest,
                         ::testing::Values(HitCase{"OnTheBalloon", 0.5f, {0, 0}, true},
                                           HitCase{"OverlappingTheEdge", 0.5f, {20, 0}, true},
                                           HitCase{"BesideTheBox", 0.5f, {30, 0}, false},
                                           HitCase{"JustBelowTheTop", 0.999f, {0, 0}, true},
                                           HitCase{"RisenAboveTheTop", 1.0f, {0, 0}, false}),
                         easel::testing::CaseName());

TEST_F(BalloonShooterTest, TheHitBoxPulsesWithItsBalloonAndRidesOnItsRoundPart) {
    const Bubblel_Shooter::Balloon balloon = game_->getBalloons().front();
    const easel::Vec2 offset = balloon.hitBox->getPosition() - balloon.picture->getPosition();
    for (int beat = 0; beat < 8; ++beat) {
        seconds(0.35f);
        SCOPED_TRACE(beat);
        const easel::Vec2 now = balloon.hitBox->getPosition() - balloon.picture->getPosition();
        EXPECT_NEAR(now.x, offset.x, 0.01f);
        EXPECT_NEAR(now.y, offset.y, 0.01f);
        EXPECT_FLOAT_EQ(balloon.hitBox->getScaleX(), balloon.picture->getScaleX());
        EXPECT_FLOAT_EQ(balloon.hitBox->getScaleY(), balloon.picture->getScaleY());
        // About the size of the round part of the balloon (94 x 114 of its 200 x 240 picture).
        const easel::Size box = balloon.hitBox->getBoundingBox().size;
        for (float side : {box.width, box.height}) {
            EXPECT_GE(side, 47);
            EXPECT_LE(side, 54);
        }
    }
}

TEST_F(BalloonShooterTest, OneArrowPopsOneBalloon) {
    game_->Create_Baloon();
    ASSERT_EQ(game_->getBalloons().size(), 2u);
    const Bubblel_Shooter::Balloon first = game_->getBalloons()[0];
    const Bubblel_Shooter::Balloon second = game_->getBalloons()[1];
    holdBalloon(first, {160, 240});
    holdBalloon(second, {165, 240});
    game_->shoot();
    holdShot({162, 240});
    game_->update(0);
    game_->update(0);
    EXPECT_EQ(game_->getScore(), 1);
    EXPECT_NE(first.picture->isVisible(), second.picture->isVisible());
}

TEST_F(BalloonShooterTest, TouchesDuringTheReloadOnlyTurnTheBow) {
    touch(game_, easel::TouchPhase::Began, {200, 300});
    touch(game_, easel::TouchPhase::Ended, {200, 300});
    ASSERT_EQ(game_->getShots().size(), 1u);
    const float firstAim = game_->getBow()->getRotation();
    seconds(0.5f);
    touch(game_, easel::TouchPhase::Began, {{0, {100, 400}}, {1, {250, 200}}});
    touch(game_, easel::TouchPhase::Ended, {{0, {100, 400}}, {1, {250, 200}}});
    EXPECT_EQ(game_->getShots().size(), 1u);
    EXPECT_NE(game_->getBow()->getRotation(), firstAim);
    seconds(0.15f);
    EXPECT_TRUE(game_->isShootAllowed());
    touch(game_, easel::TouchPhase::Began, {200, 300});
    touch(game_, easel::TouchPhase::Ended, {200, 300});
    EXPECT_EQ(game_->getShots().size(), 2u);
}

TEST_F(BalloonShooterTest, AMissedArrowFliesOnToTheAimPointAndStays) {
    game_->aimAt({40, 460});
    game_->shoot();
    const Bubblel_Shooter::Shot shot = game_->getShots().back();
    seconds(2.1f);
    const easel::Vec2 end = shot.arrow->getPosition();
    EXPECT_EQ(shot.marker->getPosition(), end);
    seconds(3);
    EXPECT_EQ(shot.arrow->getPosition(), end);
    EXPECT_TRUE(shot.arrow->isVisible());
}

}  // namespace
