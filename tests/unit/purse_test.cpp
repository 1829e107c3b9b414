/*
 * Checks the coin balance and the tool unlock flags as the store keeps them. Each balance sequence
 * writes a starting value, runs its earnings and deductions in order and reads the total only
 * after the store is reloaded from its file, so an unflushed change shows up as a wrong sum. The
 * unlock tests tie a numbered purchase to the key made of "Tool" and that number, and try the
 * numbers just outside 1 to 27.
 */
#include <string>
#include <vector>

#include "game_test_support.h"
#include "named_case_printer.h"
#include "progress/QELCoinInapp.h"
#include "progress/QELRewards.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;

struct PurseCase {
    const char* name;
    int startingBalance;
    std::vector<int> changes;  // positive: EarnCoins, negative: DeductCoins
    int finalBalance;
};

class PurseSequence : public GameTest, public ::testing::WithParamInterface<PurseCase> {};

TEST_P(PurseSequence, EachChangeStartsFromTheStoredBalanceAndSurvivesARestart) {
    const PurseCase& c = GetParam();
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, c.startingBalance);
    for (int change : c.changes) {
        // DeductCoins takes the amount to remove as a positive number, hence the negation: 230
        // with {-200, 30} goes to 30, then 60.
        if (change >= 0)
            QELRewards::EarnCoins(change);
        else
            QELRewards::DeductCoins(-change);
    }
    reloadStoreFromFile();
    EXPECT_EQ(QELRewards::getCoins(), c.finalBalance);
}

INSTANTIATE_TEST_SUITE_P(Purse, PurseSequence,
                         ::testing::Values(PurseCase{"DailyRewardThenMiniGameAward", 40, {25, 30}, 95},
                                           PurseCase{"UnlockThenMiniGameAward", 230, {-200, 30}, 60},
                                           PurseCase{"DeductionHasNoLowerBound", 0, {-10}, -10}),
                         easel::testing::CaseName());

TEST_F(GameTest, UnlockFlagIsStoredUnderItsToolKeyAndFlushed) {
    EXPECT_FALSE(QELCoinInapp::IsCoinInapp3());
    QELCoinInapp::PurchaseCoinInapp3();
    reloadStoreFromFile();
    EXPECT_TRUE(store().getBoolForKey("Tool3"));
    EXPECT_TRUE(QELCoinInapp::IsCoinInapp3());
    // A purchase must set its own flag alone, so the neighbouring number is still locked.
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
    // One line for each refused call: the two purchases and the isUnlocked query, which also
    // rejects 28.
    EXPECT_EQ(newLogLines().size(), 3u);
}

}  // namespace
