// Character 2's bands on their own: each case is a sequence of moves, one word per move: "f" the first
// band on its spot, "t" a tap on dot 1, "bN" a band dropped on band N, "mN" a tap on mark N. A drop on
// a band that is not free and a tap on a mark whose band is not placed (or already tapped) are ignored,
// as the scene ignores them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "hair/BandSequence.h"
#include "hair/StyleSteps.h"
#include "named_case_printer.h"

namespace {

using easel::testing::PrintTo;
using HairStyle::BandSequence;
namespace Progress = HairStyle::Progress;

struct BandCase {
    const char* name;
    const char* moves;
    const char* bandStates;  // band 1 to 7
    int progressAfter;
    bool allTapped;
};

class BandSequenceTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandSequenceTest, FollowsTheMoves) {
    const BandCase& c = GetParam();
    BandSequence bands;
    int progress = Progress::kPanel;
    bool allTapped = false;
    std::istringstream words(c.moves);
    for (std::string word; words >> word;) {
        const size_t band = word.size() > 1 ? static_cast<size_t>(word[1] - '1') : 0;
        if (word == "f") {
            progress = bands.placeFirstBand();
        } else if (word == "t") {
            progress = BandSequence::afterDotTap(progress);
        } else if (word[0] == 'b' && bands.isFree(band)) {
            progress = bands.place(band);
        } else if (word[0] == 'm' && bands.isTappable(band)) {
            allTapped = bands.tap(band);
        }
    }
    std::string states;
    for (int state : bands.bandState) states += std::to_string(state);
    EXPECT_EQ(states, c.bandStates);
    EXPECT_EQ(progress, c.progressAfter);
    EXPECT_EQ(allTapped, c.allTapped);
    EXPECT_EQ(bands.firstBandPlaced, 1);
}

constexpr const char* kAllPlaced = "f t t b5 b2 b7 b1 b4 b6 b3";

constexpr BandCase kCases[] = {
    {"TheFirstBandAsksForTheFirstTap", "f", "0000000", Progress::kTap, false},
    {"TheFirstTapAsksForTheSecond", "f t", "0000000", Progress::kSecondTap, false},
    {"TheSecondTapOpensThePanelForTheSeven", "f t t", "0000000", Progress::kPanel, false},
    {"SixBandsGoBackToThePanel", "f t t b1 b2 b3 b4 b5 b6", "1111110", Progress::kPanel, false},
    {"TheSeventhBandInAnyOrderAsksForTheMarks", kAllPlaced, "1111111", Progress::kMarkTaps, false},
    {"ABandTakesOneDropOnly", "f t t b3 b3 b3", "0010000", Progress::kPanel, false},
    {"AMarkBeforeItsBandIsIgnored", "f t t b1 m2 m1", "2000000", Progress::kPanel, false},
    {"SixMarksAreNotAll", "f t t b5 b2 b7 b1 b4 b6 b3 m1 m2 m3 m4 m5 m6", "2222221", Progress::kMarkTaps,
     false},
    {"AMarkTappedTwiceCountsOnce", "f t t b5 b2 b7 b1 b4 b6 b3 m1 m1 m1 m1 m1 m1 m1", "2111111",
     Progress::kMarkTaps, false},
    {"TheSeventhMarkInAnyOrderEndsTheSequence", "f t t b5 b2 b7 b1 b4 b6 b3 m3 m1 m6 m2 m7 m5 m4", "2222222",
     Progress::kMarkTaps, true},
};

INSTANTIATE_TEST_SUITE_P(Bands, BandSequenceTest, ::testing::ValuesIn(kCases), easel::testing::CaseName());

}  // namespace
