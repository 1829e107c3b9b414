// Boo Slide: where a slide ends against drums, corner pieces from each side, the edges and the
// pieces the ghost stands on; which way a finger move goes; the star never on the ghost; and in play,
// one swipe per touch, none while sliding, the star's pickup and its jump after 11 s.

#include "minigames/Boo_Slide.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "easel/random.h"
#include "easel/sprite.h"
#include "minigame_play_support.h"
#include "minigames/BooSlideBoard.h"
#include "named_case_printer.h"
#include "shell/DesignGrid.h"

namespace {

using curlwick::testing::MiniGamePlayTest;
using easel::testing::PrintTo;

// The design grid of the 320 x 480 window, on which rows and columns are spaced differently.
const DesignGrid kGrid = DesignGrid::forWindow(320, 480);

// One row of the slide table. Cells are {row, column} counted from 0, so {5, 2} going Right to {5,
// 5} keeps its row and moves three columns.
struct SlideCase {
    const char* name;
    // Counted from 1 as in the test names. The board takes an index from 0, so the test body
    // subtracts 1.
    int layout;  // 1 to 3
    BooCell from;
    SlideDirection direction;
    /// Where the slide ends; none when the ghost cannot move.
    std::optional<BooCell> to;
};

class BooSlideRulesTest : public ::testing::TestWithParam<SlideCase> {};

// The board slides between points, not cells: the start cell becomes its centre, slideTarget gives
// an end point, and cellAt turns that back into a cell to compare.
TEST_P(BooSlideRulesTest, SlideEndsWhereTheBoardSays) {
    const SlideCase& c = GetParam();
    const BooSlideBoard board(c.layout - 1, kGrid.sx, kGrid.sy);
    const std::optional<easel::Vec2> end = board.slideTarget(board.cellCentre(c.from), c.direction);
    // Fatal on purpose: past this line both optionals are filled or both are empty, so the early
    // return also guards the reads of c.to below.
    ASSERT_EQ(end.has_value(), c.to.has_value());
    if (!end) return;
    // A point near no row or column reads as {0, 0}. No case expects that cell, so a target off
    // the grid fails here.
    const BooCell landed = board.cellAt(*end);
    EXPECT_EQ(landed.row, c.to->row);
    EXPECT_EQ(landed.column, c.to->column);
}

using D = SlideDirection;
// A drum stops the ghost in the cell before it. A corner piece lets it in through an open side and
// stops it there, but blocks it from a closed side. In layout 1, going up from (3, 2) enters the
// piece at (1, 2) by its open bottom, and going right from there is refused. An edge, or a closed
// side of the piece underfoot, gives no target at all, whereas a drum in the next cell gives the
// ghost's own cell as target: (3, 5) going Left ends at (3, 5).
INSTANTIATE_TEST_SUITE_P(
    Stops, BooSlideRulesTest,
    ::testing::Values(SlideCase{"NothingAheadRightToTheLastColumn", 1, {5, 2}, D::Right, BooCell{5, 5}},
                      SlideCase{"NothingAheadDownToTheLastRow", 1, {5, 2}, D::Down, BooCell{6, 2}},
                      SlideCase{"NothingAheadUpToTheFirstRow", 1, {4, 1}, D::Up, BooCell{0, 1}},
                      SlideCase{"NothingAheadLeftToTheFirstColumn", 2, {3, 2}, D::Left, BooCell{3, 0}},
                      SlideCase{"AtTheTopEdgeGoingUp", 1, {0, 3}, D::Up, std::nullopt},
                      SlideCase{"AtTheBottomEdgeGoingDown", 1, {6, 4}, D::Down, std::nullopt},
                      SlideCase{"AtTheLeftEdgeGoingLeft", 1, {1, 0}, D::Left, std::nullopt},
                      SlideCase{"AtTheRightEdgeGoingRight", 1, {3, 5}, D::Right, std::nullopt},
                      SlideCase{"DrumAheadRightStopsTheCellBefore", 1, {3, 0}, D::Right, BooCell{3, 2}},
                      SlideCase{"DrumAheadUpStopsTheCellBelow", 1, {6, 3}, D::Up, BooCell{4, 3}},
                      SlideCase{"DrumAheadDownStopsTheCellAbove", 1, {0, 3}, D::Down, BooCell{2, 3}},
                      SlideCase{"DrumAheadLeftStopsTheCellAfter", 1, {2, 4}, D::Left, BooCell{2, 1}},
                      SlideCase{"DrumNextToItHoldsItInPlace", 1, {3, 5}, D::Left, BooCell{3, 5}},
                      SlideCase{"IntoOpenBottomGoingUp", 1, {3, 2}, D::Up, BooCell{1, 2}},
                      SlideCase{"IntoOpenTopGoingDown", 1, {0, 0}, D::Down, BooCell{1, 0}},
                      SlideCase{"IntoOpenRightGoingLeft", 1, {1, 5}, D::Left, BooCell{1, 4}},
                      SlideCase{"IntoOpenLeftGoingRight", 1, {4, 3}, D::Right, BooCell{4, 5}},
                      SlideCase{"ClosedBottomGoingUpStopsBelow", 1, {6, 5}, D::Up, BooCell{5, 5}},
                      SlideCase{"ClosedTopGoingDownStopsAbove", 1, {0, 5}, D::Down, BooCell{1, 5}},
                      SlideCase{"ClosedLeftGoingRightStopsBefore", 1, {5, 0}, D::Right, BooCell{5, 1}},
                      SlideCase{"ClosedRightGoingLeftStopsAfter", 2, {2, 4}, D::Left, BooCell{2, 3}},
                      SlideCase{"OnTypeFourItsClosedTopHolds", 1, {5, 2}, D::Up, std::nullopt},
                      SlideCase{"OnTypeFourItsClosedLeftHolds", 1, {5, 2}, D::Left, std::nullopt},
                      SlideCase{"OnTypeThreeItsClosedBottomHolds", 1, {1, 0}, D::Down, std::nullopt},
                      SlideCase{"OnTypeThreeItsOpenRightLets", 1, {1, 0}, D::Right, BooCell{1, 2}},
                      SlideCase{"OnTypeTwoItsClosedTopHolds", 1, {2, 5}, D::Up, std::nullopt},
                      SlideCase{"OnTypeTwoItsClosedRightHolds", 1, {1, 2}, D::Right, std::nullopt},
                      SlideCase{"OnTypeTwoItsOpenBottomLets", 1, {2, 5}, D::Down, BooCell{4, 5}},
                      SlideCase{"OnTypeOneItsClosedBottomHolds", 1, {4, 5}, D::Down, std::nullopt},
                      SlideCase{"OnTypeOneItsOpenLeftLets", 1, {4, 5}, D::Left, BooCell{4, 3}},
                      SlideCase{"NearestOfTwoStopsAhead", 3, {0, 3}, D::Down, BooCell{3, 3}}),
    easel::testing::CaseName());

TEST(BooSlideBoardTest, OnlyLayoutThreeIsAllDrums) {
    for (int layout = 0; layout < BooSlideBoard::kLayoutCount; ++layout) {
        int drums = 0;
        for (const BooStop& stop : BooSlideBoard::kLayouts[static_cast<size_t>(layout)])
            drums += stop.type == BooSlideBoard::kDrum;
        // Checks both ways: index 2 must hold nothing but drums, and each other layout must have
        // at least one stop that is not a drum.
        EXPECT_EQ(drums == BooSlideBoard::kStopsPerLayout, layout == 2) << "layout " << layout + 1;
    }
}

// Needs a grid whose sx and sy differ, since with equal scales the wrong spacing could give the
// same point.
TEST(BooSlideBoardTest, HeldBeforeAPieceSideWaysIsOneRowHeightShort) {
    // Across rows the ghost stops one row height (not one column width) before the piece.
    const BooSlideBoard board(0, kGrid.sx, kGrid.sy);
    const easel::Vec2 drum = board.cellCentre({3, 3});
    const std::optional<easel::Vec2> end = board.slideTarget(board.cellCentre({3, 0}), SlideDirection::Right);
    ASSERT_TRUE(end);
    // The gap runs along x but is scaled by sy, because it is a row height of 112 design units.
    EXPECT_FLOAT_EQ(end->x, drum.x - 112 * kGrid.sy);
    EXPECT_FLOAT_EQ(end->y, drum.y);
}

// The limit of 15 is inclusive and holds on each axis by itself. A miss gives index 0 for that
// axis, so callers cannot tell a miss on both from the real cell (0, 0).
TEST(BooSlideBoardTest, RowsAndColumnsAreFoundWithinFifteenPoints) {
    const BooSlideBoard board(0, kGrid.sx, kGrid.sy);
    const easel::Vec2 centre = board.cellCentre({4, 3});
    EXPECT_EQ(board.cellAt(centre + easel::Vec2(15, -15)), (BooCell{4, 3}));
    EXPECT_EQ(board.cellAt(centre + easel::Vec2(-16, 16)), (BooCell{0, 0}));
}

struct SwipeCase {
    const char* name;
    // Finger travel in points with y growing upwards, so a positive y means Up.
    easel::Vec2 move;
    std::optional<SlideDirection> direction;
};

class BooSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(BooSwipeTest, FingerMoveGivesTheDirection) {
    EXPECT_EQ(BooSlideBoard::swipeDirection(GetParam().move), GetParam().direction);
}

// The travel across the swipe decides whether it counts: 39 across with 50 along is still a
// direction, while 40 across is refused even with 60 along. A diagonal such as {45, 45} therefore
// gives none.
INSTANTIATE_TEST_SUITE_P(Moves, BooSwipeTest,
                         ::testing::Values(SwipeCase{"Up", {20, 50}, D::Up},
                                           SwipeCase{"Down", {-39, -50}, D::Down},
                                           SwipeCase{"Left", {-50, 39}, D::Left},
                                           SwipeCase{"Right", {50, -10}, D::Right},
                                           SwipeCase{"DiagonalUpRight", {45, 45}, std::nullopt},
                                           SwipeCase{"DiagonalDownLeft", {-40, -60}, std::nullopt}),
                         easel::testing::CaseName());

TEST(BooSlideBoardTest, TheStarIsNeverPlacedOnTheGhost) {
    // (1, 4) is listed twice among the star cells; neither may come up while the ghost stands there.
    const BooSlideBoard board(0, kGrid.sx, kGrid.sy);
    // A fixed seed makes the draws repeat from run to run, so a failing pick number can be found
    // again.
    easel::Random::instance().seed(11);
    for (const BooCell ghost : {BooCell{1, 4}, BooCell{5, 2}, BooCell{0, 1}}) {
        for (int pick = 0; pick < 300; ++pick) {
            const int index = board.pickStarCell(board.cellCentre(ghost), easel::Random::instance());
            // Compares cells, not indexes, so that either of the two entries for (1, 4) is caught.
            ASSERT_FALSE(BooSlideBoard::kStarCells[static_cast<size_t>(index)] == ghost) << "pick " << pick;
        }
    }
}

class BooSlidePlayTest : public MiniGamePlayTest {
  protected:
    // The order matters: the seed has to be set before the game is entered, because the layout is
    // drawn at random on the way in.
    void SetUp() override {
        MiniGamePlayTest::SetUp();
        easel::Random::instance().seed(5);
        game_ = enterPlay<Boo_Slide>();
        ASSERT_NE(game_, nullptr);
    }
    BooCell ghostCell() const { return game_->getBoard().cellAt(game_->getCharacter()->getPosition()); }
    Boo_Slide* game_ = nullptr;
};

TEST_F(BooSlidePlayTest, OneSwipePerTouchAndNoneWhileSliding) {
    // All the cells below belong to layout 1, so any other layout must stop the test here.
    ASSERT_EQ(game_->getBoard().layoutIndex(), 0) << "the seed picks layout 1";
    const BooSlideBoard& board = game_->getBoard();
    const easel::Vec2 finger{150, 150};
    // Right from (5, 2); the same touch then moves left, a second swipe that is not read.
    touch(game_, easel::TouchPhase::Began, finger);
    touch(game_, easel::TouchPhase::Moved, finger + easel::Vec2(60, 0));
    runFrames(1);
    EXPECT_TRUE(game_->isSliding());
    // Sent while the ghost slides and within the same touch. Had it been read, the ghost would not
    // rest at (5, 5).
    touch(game_, easel::TouchPhase::Moved, finger + easel::Vec2(-60, 0));
    seconds(0.5f);
    EXPECT_EQ(ghostCell(), (BooCell{5, 5}));
    // Exact equality, stricter than the cell check, which would accept a ghost up to 15 points
    // off.
    EXPECT_EQ(game_->getCharacter()->getPosition(), board.cellCentre({5, 5}));
    touch(game_, easel::TouchPhase::Ended, finger + easel::Vec2(-60, 0));

    // Left into the corner piece at (5, 2); a touch that goes down during that slide is not read.
    touch(game_, easel::TouchPhase::Began, finger);
    touch(game_, easel::TouchPhase::Moved, finger + easel::Vec2(-60, 0));
    // The finger lifts before any frame has run, and the swipe must still count.
    touch(game_, easel::TouchPhase::Ended, finger + easel::Vec2(-60, 0));
    runFrames(1);
    ASSERT_TRUE(game_->isSliding());
    touch(game_, easel::TouchPhase::Began, finger);
    seconds(0.5f);
    // By now the slide is over, but the touch began during it and stays ignored. Down is the
    // telling direction: from (5, 2) it is free and would end at (6, 2), while Up and Left are
    // blocked by the piece there anyway.
    touch(game_, easel::TouchPhase::Moved, finger + easel::Vec2(0, -60));
    seconds(0.5f);
    EXPECT_EQ(ghostCell(), (BooCell{5, 2}));
    touch(game_, easel::TouchPhase::Ended, finger + easel::Vec2(0, -60));
}

TEST_F(BooSlidePlayTest, ReachingTheStarScoresAndItJumpsElsewhere) {
    // Puts the ghost on the star directly, so the pickup does not depend on layout or slides.
    game_->getCharacter()->setPosition(game_->getStar()->getPosition());
    runFrames(1);
    EXPECT_EQ(game_->getScore(), 1);
    // The star is hidden at pickup and shown again within 0.2 s, so this has to be read right
    // after the single frame.
    EXPECT_FALSE(game_->getStar()->isVisible());
    seconds(0.2f);
    EXPECT_TRUE(game_->getStar()->isVisible());
    EXPECT_NE(game_->getStar()->getPosition(), game_->getCharacter()->getPosition());
    // Standing still, it cannot take the new star.
    seconds(1);
    EXPECT_EQ(game_->getScore(), 1);
}

TEST_F(BooSlidePlayTest, TheStarJumpsByItselfAfterElevenSeconds) {
    game_->getCharacter()->setPosition({-1000, -1000});  // away from every star cell
    seconds(10.5f);
    // The counter holds whole seconds: 10.5 s reads as 10.
    EXPECT_EQ(game_->getStarCounter(), 10);
    seconds(0.6f);
    // At 11.1 s in all the limit of 11 has passed, and the jump has set the counter back to 0.
    EXPECT_EQ(game_->getStarCounter(), 0);
    EXPECT_TRUE(game_->getStar()->isVisible());
}

}  // namespace
