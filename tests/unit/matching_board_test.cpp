// Matching's pile rules on fixed layouts: which cell a tap lands on, the neighbour search in each
// direction, and the group the directional walks collect.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/MatchingBoard.h"
#include "named_case_printer.h"

namespace {

using easel::testing::PrintTo;

constexpr float kPitchX = 40;
constexpr float kPitchY = 34;
// The spacing the game would measure on such a pile: pitch + 2.
constexpr float kH = kPitchX + 2;
constexpr float kV = kPitchY + 2;
// Two less than the pitch on both axes, which leaves the thin gaps the tap test aims at: column 0
// ends at x = 119 and column 1 begins at 121.
const easel::Size kBoxSize{38, 32};

constexpr easel::Color3B kRed{255, 0, 0};
constexpr easel::Color3B kGreen{0, 255, 0};
// Has the same full green channel as kGreen, so a comparison that looked at fewer than all three
// channels could join the two colours.
constexpr easel::Color3B kLightGreen{200, 255, 166};

/// Every box far from every other, so none has a neighbour until a test places it.
MatchingBoard scatteredBoard() {
    MatchingBoard board;
    board.setSpacing(kH, kV);
    board.setGridRatio(1);
    // Boxes stand 1000 apart, far beyond the 42 by 36 spacing. They are all green, so distance
    // alone keeps them from grouping.
    for (int i = 0; i < MatchingBoard::kRows; ++i)
        for (int j = 0; j < MatchingBoard::kColumns; ++j)
            board.box({i, j}) = {{5000.0f + 1000 * j, 5000.0f + 1000 * i}, kGreen};
    return board;
}

/// A board laid out from a map of rows, top row first: 'R' red, 'G' green, 'L' light green,
/// '.' no box there (that cell's box lies far away). Map row r, column c is cell (r, c).
MatchingBoard boardFromMap(const std::vector<std::string>& map) {
    // Starting from the scattered board means that '.' cells, and cells the map does not reach,
    // stay out of range. The map has to fit within kRows by kColumns, because its indices go
    // straight to box().
    MatchingBoard board = scatteredBoard();
    for (size_t r = 0; r < map.size(); ++r) {
        for (size_t c = 0; c < map[r].size(); ++c) {
            const char mark = map[r][c];
            if (mark == '.') continue;
            // A mark other than '.', 'R' or 'L' becomes green.
            const easel::Color3B colour = mark == 'R' ? kRed : mark == 'L' ? kLightGreen : kGreen;
            // y grows upwards while the row index grows downwards, hence the subtraction: cell (1,
            // 1) lands at (140, 366), below and to the right of cell (0, 0) at (100, 400).
            board.box({static_cast<int>(r), static_cast<int>(c)}) = {
                {100 + kPitchX * static_cast<float>(c), 400 - kPitchY * static_cast<float>(r)}, colour};
        }
    }
    return board;
}

// Orders by row and then by column, so two groups compare equal whatever order the walks found
// them in, and a repeated cell ends up beside its twin. It works on a copy and leaves the caller's
// order alone.
std::vector<MatchCell> sorted(std::vector<MatchCell> cells) {
    std::sort(cells.begin(), cells.end(),
              [](MatchCell a, MatchCell b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
    return cells;
}

struct GroupCase {
    const char* name;
    std::vector<std::string> map;
    MatchCell tapped;
    std::vector<MatchCell> group;  // in any order
};

class MatchingGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(MatchingGroupTest, WalksCollectTheReachableSameColouredBoxes) {
    const GroupCase& c = GetParam();
    MatchingBoard board = boardFromMap(c.map);
    const std::vector<MatchCell> group = board.findGroup(c.tapped);
    const std::vector<MatchCell> found = sorted(group);
    EXPECT_EQ(found, sorted(c.group));
    // Relies on the sort above: adjacent_find sees only duplicates that stand next to each other.
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "no cell twice";
}

// In the row with a missing box the reds on either side are 80 apart, about twice the 42 spacing,
// so the walk cannot jump the hole. In the corner case (0, 2) has no direct link to (0, 0): the
// group goes down to (1, 0), along row 1 and back up, so it needs both vertical directions.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MatchingGroupTest,
    ::testing::Values(GroupCase{"LoneBoxIsAGroupOfOne", {"GRG", "GGG"}, {0, 1}, {{0, 1}}},
                      GroupCase{"OneSameColouredNeighbourMakesTwo", {"RRG", "GGG"}, {0, 0}, {{0, 0}, {0, 1}}},
                      GroupCase{"RowStopsAtAMissingBox", {"RRR.RRR"}, {0, 0}, {{0, 0}, {0, 1}, {0, 2}}},
                      GroupCase{"RowStopsAtAnotherColour", {"RRRGRRR"}, {0, 6}, {{0, 4}, {0, 5}, {0, 6}}},
                      GroupCase{"WalksTurnCornersBothWays",
                                {"R.R", "RRR", "G.G"},
                                {0, 0},
                                {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}}},
                      GroupCase{"ColumnFoundFromItsMiddle",
                                {"GRG", "GRG", "GRG", "GRG"},
                                {2, 1},
                                {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
                      GroupCase{
                          "LightGreenIsNotGreen", {"GGLL", "GGLL"}, {0, 0}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                      GroupCase{"WholeBlockOfOneColour",
                                {"RRR", "RRR", "RRR"},
                                {1, 1},
                                {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}}),
    easel::testing::CaseName());

struct NeighbourCase {
    // The cell indices in a case say nothing about where its box is: cell (0, 0) may be placed
    // directly left of (3, 3). This shows that the search goes by position and not by grid index.
    const char* name;
    // Boxes placed relative to cell (3, 3) at (200, 200); every other cell lies far away.
    std::vector<std::pair<MatchCell, easel::Vec2>> placed;
    MatchingBoard::Direction direction;
    MatchCell expected;
};

class MatchingNeighbourTest : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(MatchingNeighbourTest, SearchKeepsTheLastCellInRange) {
    const NeighbourCase& c = GetParam();
    MatchingBoard board = scatteredBoard();
    const easel::Vec2 centre{200, 200};
    board.box({3, 3}).position = centre;
    for (const auto& [cell, offset] : c.placed) board.box(cell).position = centre + offset;
    // The scattered boxes are all green and the cases change positions only, so distance and
    // direction decide the result here.
    EXPECT_EQ(board.neighbour(c.direction, {3, 3}), c.expected);
}

// With a horizontal spacing of 42, a box 40 to the left is found, while 43 is too far and 30 too
// close. Of two boxes in range, (5, 1) beats (1, 2) although the case lists it first, because the
// later row wins. Vertically the spacing is 36: 34 is found even with a sideways shift of 3, 37 is
// too far, and a shift of 11 puts the box outside the column.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MatchingNeighbourTest,
    ::testing::Values(NeighbourCase{"NothingAround", {}, MatchingBoard::kLeft, kNoCell},
                      NeighbourCase{"LeftAtOnePitch", {{{0, 0}, {-40, 0}}}, MatchingBoard::kLeft, {0, 0}},
                      NeighbourCase{"RightIsNotLeft", {{{0, 0}, {40, 0}}}, MatchingBoard::kLeft, kNoCell},
                      NeighbourCase{"TooFarForLeft", {{{0, 0}, {-43, 0}}}, MatchingBoard::kLeft, kNoCell},
                      NeighbourCase{"TooCloseForLeft", {{{0, 0}, {-30, 0}}}, MatchingBoard::kLeft, kNoCell},
                      NeighbourCase{"LaterOfTwoLeftCandidatesWins",
                                    {{{5, 1}, {-40, 0}}, {{1, 2}, {-39, 5}}},
                                    MatchingBoard::kLeft,
                                    {5, 1}},
                      NeighbourCase{"UpInTheSameColumn", {{{6, 6}, {0, 34}}}, MatchingBoard::kUp, {6, 6}},
                      NeighbourCase{
                          "UpBesideTheColumnIsNotUp", {{{6, 6}, {11, 30}}}, MatchingBoard::kUp, kNoCell},
                      NeighbourCase{"DownAtOnePitch", {{{0, 4}, {-3, -34}}}, MatchingBoard::kDown, {0, 4}},
                      NeighbourCase{"TooFarForDown", {{{0, 4}, {0, -37}}}, MatchingBoard::kDown, kNoCell}),
    easel::testing::CaseName());

TEST(MatchingBoardTest, ATapBetweenBoxesFindsNoCell) {
    const MatchingBoard board = boardFromMap({"RRR", "RRR"});
    // A box reaches 19 sideways and 16 up and down from its centre. Cell (0, 0) therefore covers x
    // 81 to 119 and y 384 to 416, which takes in (118, 385). Cell (1, 1), centred on (140, 366),
    // takes in (141, 367). The points 120 and 383.5 fall between neighbouring boxes.
    EXPECT_EQ(board.cellAt({100, 400}, kBoxSize), (MatchCell{0, 0}));
    EXPECT_EQ(board.cellAt({118, 385}, kBoxSize), (MatchCell{0, 0}));
    EXPECT_EQ(board.cellAt({141, 367}, kBoxSize), (MatchCell{1, 1}));
    EXPECT_TRUE(board.cellAt({120, 400}, kBoxSize).isNone()) << "the gap between two columns";
    EXPECT_TRUE(board.cellAt({100, 383.5f}, kBoxSize).isNone()) << "the gap between two rows";
    EXPECT_TRUE(board.cellAt({100, 600}, kBoxSize).isNone()) << "above the pile";
}

TEST(MatchingBoardTest, EachSearchStartsAfresh) {
    MatchingBoard board = boardFromMap({"RRRG"});
    // One board serves three searches. The green box must come back alone after a red search, and
    // the red run must again give three when entered from its other end, so nothing collected by
    // one search may remain for the next.
    EXPECT_EQ(board.findGroup({0, 0}).size(), 3u);
    EXPECT_EQ(board.findGroup({0, 3}), (std::vector<MatchCell>{{0, 3}}));
    EXPECT_EQ(board.findGroup({0, 2}).size(), 3u);
}

}  // namespace
