/*
 * Drives MiniGameCounter::countFirstTries through the marks it reads from the store. A picked game
 * is marked 1; the next check turns that into 2, lowers the global RemainingMinigameToPlay, saves
 * it and updates the label. The badge is hidden once the count is zero. Picking alone changes no
 * count, so each pick needs a check after it.
 */
#include "easel/label_ttf.h"
#include "easel/sprite.h"
#include "game_test_support.h"
#include "progress/MiniGameCounter.h"
#include "shell/FirstRunSetup.h"
#include "shell/StoreKeys.h"

namespace {

class MiniGameCounterTest : public curlwick::testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        seedFirstRunIfNeeded(store(), {10, 4, 2023, 31});
        // The count lives in a global as well as in the store, so it is loaded here after seeding;
        // the tests begin at six.
        RemainingMinigameToPlay = store().getIntegerForKey(StoreKeys::kRemainingMinigameToPlay);
        badge = easel::Sprite::create("minigameCounter.png");
        label = easel::LabelTTF::create("6", "Cars", 30);
        badge->addChild(label);
        // The badge has no parent, so this reference holds it until TearDown; the label is held as
        // its child.
        badge->retain();
    }
    void TearDown() override {
        badge->release();
        GameTest::TearDown();
    }
    void pick(int game) { store().setIntegerForKey(StoreKeys::remainingMiniGameToPlay(game), 1); }
    void check() { MiniGameCounter::countFirstTries(badge, label); }
    int state(int game) { return store().getIntegerForKey(StoreKeys::remainingMiniGameToPlay(game)); }

    easel::Sprite* badge = nullptr;
    easel::LabelTTF* label = nullptr;
};

TEST_F(MiniGameCounterTest, PickedGameIsCountedOnceOnTheNextCheck) {
    check();
    EXPECT_EQ(label->getString(), "6");

    pick(StoreKeys::kMatching);
    check();
    EXPECT_EQ(state(StoreKeys::kMatching), 2);
    EXPECT_EQ(RemainingMinigameToPlay, 5);
    EXPECT_EQ(label->getString(), "5");
    EXPECT_TRUE(badge->isVisible());
    reloadStoreFromFile();
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kRemainingMinigameToPlay), 5);

    // The mark is now 2, so a repeated check leaves the count at 5.
    check();
    EXPECT_EQ(RemainingMinigameToPlay, 5);
}

TEST_F(MiniGameCounterTest, AllSixTriedHidesTheBadge) {
    // Five picks are settled by a single check: 6 - 5 = 1, and the badge still shows.
    for (int game = 1; game <= 5; ++game) pick(game);
    check();
    EXPECT_EQ(RemainingMinigameToPlay, 1);
    EXPECT_TRUE(badge->isVisible());

    pick(StoreKeys::kShootTheJelly);
    check();
    EXPECT_EQ(label->getString(), "0");
    EXPECT_FALSE(badge->isVisible());
    for (int game = 1; game <= 6; ++game) EXPECT_EQ(state(game), 2) << game;
}

TEST_F(MiniGameCounterTest, CounterAlreadyAtZeroHidesTheBadgeOnTheFirstFrame) {
    RemainingMinigameToPlay = 0;
    check();
    EXPECT_FALSE(badge->isVisible());
}

}  // namespace
