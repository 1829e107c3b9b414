#include "game_test_support.h"
#include "progress/QELCoinInapp.h"
#include "progress/QELRewards.h"
#include "progress/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;

TEST_F(GameTest, DailyRewardThenMiniGameAwardAddUpAndSurviveARestart) {
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, 40);
    QELRewards::EarnCoins(25);
    QELRewards::EarnCoins(30);
    reloadStoreFromFile();
    EXPECT_EQ(QELRewards::getCoins(), 95);
}

TEST_F(GameTest, UnlockThenAwardStartsFromTheStoredBalance) {
    QELRewards::EarnCoins(230);
    QELRewards::DeductCoins(200);
    QELRewards::EarnCoins(30);
    reloadStoreFromFile();
    EXPECT_EQ(QELRewards::getCoins(), 60);
}

TEST_F(GameTest, DeductionHasNoLowerBound) {
    QELRewards::DeductCoins(10);
    EXPECT_EQ(QELRewards::getCoins(), -10);
}

TEST_F(GameTest, UnlockFlagIsStoredUnderItsToolKeyAndFlushed) {
    EXPECT_FALSE(QELCoinInapp::IsCoinInapp3());
    QELCoinInapp::PurchaseCoinInapp3();
    reloadStoreFromFile();
    EXPECT_TRUE(store().getBoolForKey("Tool3"));
    EXPECT_TRUE(QELCoinInapp::IsCoinInapp3());
    EXPECT_FALSE(QELCoinInapp::IsCoinInapp4());
    QELCoinInapp::PurchaseCoinInapp27();
    EXPECT_TRUE(store().getBoolForKey("Tool27"));
}

TEST_F(GameTest, UnlockFlagNumbersOutsideTheFamilyAreRefused) {
    QELCoinInapp::purchase(0);
    QELCoinInapp::purchase(28);
    EXPECT_FALSE(store().hasKey("Tool0"));
    EXPECT_FALSE(store().hasKey("Tool28"));
    EXPECT_FALSE(QELCoinInapp::isUnlocked(28));
    EXPECT_EQ(newLogLines().size(), 3u);
}

}  // namespace
