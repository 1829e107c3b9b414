/*
 * Drives the state of a spa treatment directly, without a scene or touches, and checks which tools
 * it offers and which opacities and flags it holds. A cycle is written as a list of small steps;
 * one helper opens the product's panel, runs the list in order and returns the state, which two
 * parameterised suites compare with tables of expected values. Some steps call the treatment and
 * others write its state fields in place of the touch handlers and fly-backs, so their order in a
 * list matters. The plain tests at the end try drops, spots and the reset on their own.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "named_case_printer.h"
#include "spa/SpaTreatment.h"

namespace {

using easel::testing::PrintTo;
using Step = std::function<void(SpaTreatment&)>;

/// The treatment after `steps`, starting in a sub panel of `product`.
SpaTreatment after(SpaProduct product, const std::vector<Step>& steps) {
    // Only the panel is set before the steps run, so an empty list gives a fresh treatment with
    // that panel open. The steps may take another product than the panel's, which the serum case
    // below uses.
    SpaTreatment t;
    t.activePanel = SpaTreatment::panelOf(product);
    for (const Step& step : steps) step(t);
    return t;
}

// The steps of one cycle, as the touch handlers and the fly-backs run them.
const Step takeShampoo = [](SpaTreatment& t) { t.takeProduct(SpaProduct::Shampoo); };
const Step takeConditioner = [](SpaTreatment& t) { t.takeProduct(SpaProduct::Conditioner); };
// Places every drop, then sends off the bottle still in hand. The bottle is found by its state and
// not by its product, so the same step serves the shampoo and the conditioner rows.
const Step placeDrops = [](SpaTreatment& t) {
    for (int i = 0; i < SpaTreatment::kDrops; ++i) t.placeDrop(i);
    for (int& state : t.productState)
        if (state == ProductState::kInHand) state = ProductState::kFlyingBack;
};
// Lands the bottle: flying back becomes rubbing. It changes nothing unless a bottle is flying
// back, so it has to follow placeDrops in a list.
const Step productBack = [](SpaTreatment& t) {
    for (int& state : t.productState)
        if (state == ProductState::kFlyingBack) state = ProductState::kRubbing;
};
// Ends the shampoo's rubbing; rubIn is its counterpart for conditioner and serum. Each is what
// opens the shower in the rows below.
const Step foam = [](SpaTreatment& t) { t.finishFoam(); };
const Step rubIn = [](SpaTreatment& t) { t.finishRubbing(); };
const Step takeShower = [](SpaTreatment& t) { t.takeShower(); };
const Step rinse = [](SpaTreatment& t) { t.finishRinse(); };
// Puts the shower away whether or not the rinse was finished. After an unfinished rinse the shower
// may be taken again; after a finished one the towel is next.
const Step showerBack = [](SpaTreatment& t) { t.showerState = HandToolState::kIdle; };
const Step takeTowel = [](SpaTreatment& t) { t.takeTowel(); };
const Step dry = [](SpaTreatment& t) { t.finishTowel(); };
// The cycle is over only once the towel is idle again: after dry alone the bottle is still
// refused, and after this step it is offered.
const Step towelBack = [](SpaTreatment& t) { t.towelState = HandToolState::kIdle; };
const Step closePanel = [](SpaTreatment& t) { t.reset(); };

struct TakeCase {
    const char* name;
    SpaProduct product;
    std::vector<Step> steps;
    // The expected answers for the panel's product once the steps have run.
    bool bottle, shower, towel;
};

class SpaToolRules : public ::testing::TestWithParam<TakeCase> {};

// Which tool of the sub panel a touch may take, at each point of a cycle.
TEST_P(SpaToolRules, OnlyTheToolTheCycleNeedsNextCanBeTaken) {
    // The questions are asked for the case's product, which need not be the one the steps used:
    // the serum row takes conditioner and then asks about the serum bottle.
    const TakeCase& c = GetParam();
    const SpaTreatment t = after(c.product, c.steps);
    EXPECT_EQ(t.mayTakeBottle(c.product), c.bottle);
    EXPECT_EQ(t.mayTakeShower(c.product), c.shower);
    EXPECT_EQ(t.mayTakeTowel(c.product), c.towel);
}

// The three values closing each row are bottle, shower and towel, and no row has more than one of
// them true. While a tool is in hand or flying back, all three are false, so a second tool can't
// be picked up. The finishing steps decide what comes next: foam, takeShower, showerBack opens the
// shower again, while the same list with rinse before showerBack opens the towel.
INSTANTIATE_TEST_SUITE_P(
    Cycle, SpaToolRules,
    ::testing::Values(
        TakeCase{"FreshPanelOffersOnlyTheBottle", SpaProduct::Shampoo, {}, true, false, false},
        TakeCase{"BottleInHand", SpaProduct::Shampoo, {takeShampoo}, false, false, false},
        TakeCase{"BottleFlyingBack", SpaProduct::Shampoo, {takeShampoo, placeDrops}, false, false, false},
        TakeCase{"Rubbing", SpaProduct::Shampoo, {takeShampoo, placeDrops, productBack}, false, false, false},
        TakeCase{"FoamCompleteOffersOnlyTheShower",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam},
                 false,
                 true,
                 false},
        TakeCase{"ShowerInHand",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam, takeShower},
                 false,
                 false,
                 false},
        TakeCase{"ShowerLiftedEarlyCanBeTakenAgain",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam, takeShower, showerBack},
                 false,
                 true,
                 false},
        TakeCase{"RinseCompleteShowerFlyingBack",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam, takeShower, rinse},
                 false,
                 false,
                 false},
        TakeCase{"RinsedOffersOnlyTheTowel",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam, takeShower, rinse, showerBack},
                 false,
                 false,
                 true},
        TakeCase{"TowelInHand",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam, takeShower, rinse, showerBack, takeTowel},
                 false,
                 false,
                 false},
        TakeCase{"DryingCompleteTowelFlyingBack",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam, takeShower, rinse, showerBack, takeTowel, dry},
                 false,
                 false,
                 false},
        TakeCase{"CycleOverOffersTheBottleAgain",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam, takeShower, rinse, showerBack, takeTowel, dry,
                  towelBack},
                 true,
                 false,
                 false},
        TakeCase{"ConditionerRubbedInOffersOnlyTheShower",
                 SpaProduct::Conditioner,
                 {takeConditioner, placeDrops, productBack, rubIn},
                 false,
                 true,
                 false},
        // Conditioner and serum count as one: either rubbed in closes both bottles.
        TakeCase{"SerumBottleClosedByConditioner",
                 SpaProduct::Serum,
                 {takeConditioner, placeDrops, productBack, rubIn},
                 false,
                 true,
                 false},
        TakeCase{"ClosingThePanelMidCycleOffersTheBottleAgain",
                 SpaProduct::Shampoo,
                 {takeShampoo, placeDrops, productBack, foam, takeShower, closePanel},
                 true,
                 false,
                 false}),
    easel::testing::CaseName());

/// The flags a finished step leaves, in the order shampooApplied, conditionerApplied, creamApplied,
/// rinsed, towelDone.
using Flags = std::array<bool, 5>;

struct FinishCase {
    const char* name;
    SpaProduct product;
    // Expected opacity for each bottle, indexed by product: the foam dims entry 0 alone, and
    // conditioner rubbed in dims entries 1 and 2 together.
    std::array<uint8_t, 3> bottles;
    uint8_t shower, towel;
    Flags flags;
    std::vector<Step> steps;
};

// The parameter types let a table row write its opacities and flags as bare braced lists, such as
// {1, 0, 0, 0, 0} for Flags. The steps are taken by value and moved into the case.
FinishCase finished(const char* name, SpaProduct product, std::array<uint8_t, 3> bottles, uint8_t shower,
                    uint8_t towel, Flags flags, std::vector<Step> steps) {
    return {name, product, bottles, shower, towel, flags, std::move(steps)};
}

class SpaFinishedSteps : public ::testing::TestWithParam<FinishCase> {};

// What each finished step enables, dims, sets and clears.
TEST_P(SpaFinishedSteps, EnableDimSetAndClear) {
    const FinishCase& c = GetParam();
    const SpaTreatment t = after(c.product, c.steps);
    EXPECT_EQ(t.bottleOpacity, c.bottles);
    EXPECT_EQ(t.showerOpacity, c.shower);
    EXPECT_EQ(t.towelOpacity, c.towel);
    EXPECT_EQ((Flags{t.shampooApplied, t.conditionerApplied, t.creamApplied, t.rinsed, t.towelDone}),
              c.flags);
}

constexpr uint8_t kOn = kToolEnabled;
constexpr uint8_t kDim = kToolDimmed;
const Step takeSerum = [](SpaTreatment& t) { t.takeProduct(SpaProduct::Serum); };
const Step serumWait = [](SpaTreatment& t) { t.finishSerumWait(); };

// These lists leave out the drops and fly-backs, so the values come from the take, finish and
// reset calls alone. Flags add up until the towel: the foam gives 1,0,0,0,0, the rinse makes it
// 1,0,0,1,0, and the towel leaves 0,0,0,0,1. A rinse after shampoo keeps the other two bottles
// enabled, while a rinse after conditioner leaves every bottle dim until the towel is done.
// Closing the panel restores the bottles too, but without setting towelDone.
INSTANTIATE_TEST_SUITE_P(
    Cycle, SpaFinishedSteps,
    ::testing::Values(
        finished("Foam", SpaProduct::Shampoo, {kDim, kOn, kOn}, kOn, kDim, {1, 0, 0, 0, 0},
                 {takeShampoo, foam}),
        finished("ConditionerRubbedIn", SpaProduct::Conditioner, {kOn, kDim, kDim}, kOn, kDim,
                 {0, 1, 1, 0, 0}, {takeConditioner, rubIn}),
        finished("RinseAfterShampoo", SpaProduct::Shampoo, {kDim, kOn, kOn}, kDim, kOn, {1, 0, 0, 1, 0},
                 {takeShampoo, foam, takeShower, rinse}),
        finished("RinseAfterConditionerDimsEveryBottle", SpaProduct::Conditioner, {kDim, kDim, kDim}, kDim,
                 kOn, {0, 1, 1, 1, 0}, {takeConditioner, rubIn, takeShower, rinse}),
        finished("TowelAfterShampooRestoresEveryBottle", SpaProduct::Shampoo, {kOn, kOn, kOn}, kDim, kDim,
                 {0, 0, 0, 0, 1}, {takeShampoo, foam, takeShower, rinse, takeTowel, dry}),
        finished("TowelAfterSerumRestoresEveryBottle", SpaProduct::Serum, {kOn, kOn, kOn}, kDim, kDim,
                 {0, 0, 0, 0, 1}, {takeSerum, rubIn, serumWait, takeShower, rinse, takeTowel, dry}),
        finished("ClosingThePanelAfterTheRinse", SpaProduct::Shampoo, {kOn, kOn, kOn}, kDim, kDim,
                 {0, 0, 0, 0, 0}, {takeShampoo, foam, takeShower, rinse, closePanel})),
    easel::testing::CaseName());

TEST(SpaTreatment, TheThirdDropInAnyOrderCompletesThePouring) {
    // Each order ends on a different drop (2, 1, then 0), so completion has to depend on all three
    // being placed and not on which one comes last.
    for (const std::array<int, 3>& order : {std::array{0, 1, 2}, std::array{2, 0, 1}, std::array{1, 2, 0}}) {
        SpaTreatment t;
        EXPECT_FALSE(t.placeDrop(order[0]));
        EXPECT_FALSE(t.placeDrop(order[1]));
        EXPECT_TRUE(t.placeDrop(order[2]));
    }
}

TEST(SpaTreatment, ASpotShowsOnceAndHidesOnce) {
    SpaTreatment t;
    EXPECT_TRUE(t.showSpot(3));
    EXPECT_FALSE(t.showSpot(3));
    EXPECT_FALSE(t.allSpotsShown(SpaTreatment::kRubSpots));
    // Spot 3 is already shown and returns false here, so the loop leaves the results unchecked.
    for (int k = 0; k < SpaTreatment::kRubSpots; ++k) t.showSpot(k);
    EXPECT_TRUE(t.allSpotsShown(SpaTreatment::kRubSpots));
    // Patch 10 is never rubbed in, so all eleven count as washed away with the first ten.
    for (int k = 0; k < SpaTreatment::kRubSpots; ++k) EXPECT_TRUE(t.hideSpot(k));
    // Hiding reports a change just as showing does: true the first time, false once the spot is
    // gone.
    EXPECT_FALSE(t.hideSpot(3));
    EXPECT_TRUE(t.noSpotShown(SpaTreatment::kPatches));
}

TEST(SpaTreatment, TheRinseForgetsThePlacedDropsAndTheResetEveryState) {
    SpaTreatment t = after(SpaProduct::Shampoo, {takeShampoo, placeDrops});
    // Called without foam or shower, which shows that the rinse itself clears the drops. The next
    // product needs this, as its pouring is complete only when its own three drops are placed.
    t.finishRinse();
    EXPECT_EQ(t.dropApplied, (std::array<int, 3>{0, 0, 0}));

    t = after(SpaProduct::Conditioner, {takeConditioner, placeDrops, productBack});
    t.showSpot(4);
    // Written by hand, whether or not a cycle reaches this mix, so that the reset finds a value
    // other than idle in each tool's field.
    t.showerState = HandToolState::kInHand;
    t.towelState = HandToolState::kDone;
    t.reset();
    EXPECT_EQ(t.productState, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(t.showerState, HandToolState::kIdle);
    EXPECT_EQ(t.towelState, HandToolState::kIdle);
    EXPECT_TRUE(t.noSpotShown(SpaTreatment::kPatches));
    EXPECT_EQ(t.dropApplied, (std::array<int, 3>{0, 0, 0}));
    // The panel stays until its buttons are back.
    EXPECT_EQ(t.activePanel, SpaPanel::kConditioner);
}

}  // namespace
