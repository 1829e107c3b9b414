// The adding game: targets that can always be reached on every seeded board, the tap rules (overshoot,
// exact sum, a box tapped twice, more than three boxes, the last two and the last box), and on the
// screen the 2 s lock after a clear, the pause icon during it, the fresh board that goes on with
// the same clock and score, and the back key that waits while the +30 award is on its way.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "easel/director.h"
#include "easel/random.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "minigames/AddBox.h"
#include "minigames/SumOnBoard.h"
#include "minigames/SumOn_Playarea.h"
#include "named_case_printer.h"
#include "progress/QELRewards.h"
#include "shell/GameGlobals.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;
using Tap = SumOnBoard::Tap;

/// Boxes still on the board whose values make `target` with at most three of them; empty when none do.
std::vector<int> reachingSet(const SumOnBoard& board) {
    // The search goes depth first in board order, so the set found need not be the smallest:
    // values 1, 2, 3, 6 with target 6 give boxes 0, 1, 2 and not the single 6. The indices
    // returned are board indices, not positions in `alive`, so callers can pass them straight to
    // tap().
    std::vector<int> alive;
    for (int i = 0; i < board.count(); ++i)
        if (board.isAlive(i)) alive.push_back(i);
    const int target = board.target();
    const auto n = alive.size();
    for (size_t a = 0; a < n; ++a) {
        if (board.value(alive[a]) == target) return {alive[a]};
        for (size_t b = a + 1; b < n; ++b) {
            if (board.value(alive[a]) + board.value(alive[b]) == target) return {alive[a], alive[b]};
            for (size_t c = b + 1; c < n; ++c)
                if (board.value(alive[a]) + board.value(alive[b]) + board.value(alive[c]) == target)
                    return {alive[a], alive[b], alive[c]};
        }
    }
    return {};
}

// Plays each dealt board to the end, always clearing the first set the search finds. A target that
// four boxes alone could make fails here, since reachingSet stops at three. Each round clears at
// least one box or fails an assertion, so the loop ends.
TEST(SumOnBoardTest, EveryTargetOfASeededBoardCanBeReachedUntilTheBoardIsEmpty) {
    for (int boxes : {9, 12, 16}) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            easel::Random::instance().seed(seed);
            SumOnBoard board;
            board.deal(boxes, easel::Random::instance());
            while (board.aliveCount() > 0) {
                const std::vector<int> set = reachingSet(board);
                ASSERT_FALSE(set.empty())
                    << boxes << " boxes, seed " << seed << ", target " << board.target();
                // Dealt values are 1 or more, so every sum before the last box stays below the
                // target and must answer Added. Writing `i + 1 < size` keeps the last box out of
                // the loop; a set of one box skips the loop and clears at once.
                for (size_t i = 0; i + 1 < set.size(); ++i) ASSERT_EQ(board.tap(set[i]), Tap::Added);
                ASSERT_EQ(board.tap(set.back()), Tap::Cleared);
                // The clear leaves the old target behind, so a new one has to be drawn before the
                // next search. After the last box this call runs on an empty board, and that is
                // what gives the 0 checked below.
                board.drawNextTarget(easel::Random::instance());
            }
            EXPECT_EQ(board.target(), 0) << "an empty board has no target";
        }
    }
}

TEST(SumOnBoardTest, TheFirstTargetComesFromTheFirstEightBoxesDealt) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        easel::Random::instance().seed(seed);
        SumOnBoard board;
        board.deal(16, easel::Random::instance());
        // Only the first eight are candidates: a board of those eight alone must reach the target.
        std::vector<int> firstEight;
        // Relies on the boxes keeping the order they were dealt in, so indices 0 up to the pool
        // size are the candidates. The second board holds just these values with the same target,
        // which keeps the other boxes out of the search.
        for (int i = 0; i < SumOnBoard::kFirstTargetPool; ++i) firstEight.push_back(board.value(i));
        SumOnBoard pool;
        pool.setUp(firstEight, board.target());
        EXPECT_FALSE(reachingSet(pool).empty()) << "seed " << seed;
        for (int i = 0; i < board.count(); ++i) {
            EXPECT_GE(board.value(i), 1);
            EXPECT_LE(board.value(i), 9);
        }
    }
}

// One row of the tap table. `outcomes` holds one answer for each entry of `taps`, in the same
// order, and `alive` needs an entry for every box in `values` because the test indexes it by box.
struct TapCase {
    const char* name;
    std::vector<int> values;
    int target;
    std::vector<int> taps;
    std::vector<Tap> outcomes;
    /// After the taps: the running sum, the selection and which boxes are left.
    int sum;
    std::vector<int> selection;
    std::vector<bool> alive;
};

class SumOnTapTest : public ::testing::TestWithParam<TapCase> {};

// The outcomes are gathered first and compared as one list, so a failure prints the whole sequence
// of answers, not just the first wrong one. No target is drawn between taps, so a row can go on
// tapping after a clear.
TEST_P(SumOnTapTest, TapsAddClearOrDeselect) {
    const TapCase& c = GetParam();
    SumOnBoard board;
    board.setUp(c.values, c.target);
    std::vector<Tap> outcomes;
    for (int index : c.taps) outcomes.push_back(board.tap(index));
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(board.sum(), c.sum);
    EXPECT_EQ(board.selection(), c.selection);
    for (int i = 0; i < board.count(); ++i) EXPECT_EQ(board.isAlive(i), c.alive[static_cast<size_t>(i)]) << i;
}

// Sums to follow in the rows: 3 + 6 = 9 hits a target of 9 but passes a target of 8, which drops
// both boxes. In the last row 5 + 6 = 11 passes 9, so 3 starts a new sum and 3 + 6 = 9 clears; box
// 1 can be used again because an overshoot leaves it on the board.
INSTANTIATE_TEST_SUITE_P(Rules, SumOnTapTest,
                         ::testing::Values(TapCase{"ExactSumClearsTheSelectedBoxes",
                                                   {3, 4, 5, 6},
                                                   9,
                                                   {0, 3},
                                                   {Tap::Added, Tap::Cleared},
                                                   0,
                                                   {},
                                                   {false, true, true, false}},
                                           TapCase{"OvershootDeselectsEverything",
                                                   {3, 4, 5, 6},
                                                   8,
                                                   {0, 3},
                                                   {Tap::Added, Tap::Overshoot},
                                                   0,
                                                   {},
                                                   {true, true, true, true}},
                                           TapCase{"ASelectedBoxTappedAgainDoesNothing",
                                                   {3, 4, 5, 6},
                                                   9,
                                                   {0, 0},
                                                   {Tap::Added, Tap::Ignored},
                                                   3,
                                                   {0},
                                                   {true, true, true, true}},
                                           TapCase{"MoreThanThreeBoxesMayReachTheTarget",
                                                   {1, 1, 2, 3, 9},
                                                   7,
                                                   {0, 1, 2, 3},
                                                   {Tap::Added, Tap::Added, Tap::Added, Tap::Cleared},
                                                   0,
                                                   {},
                                                   {false, false, false, false, true}},
                                           TapCase{"AClearedBoxCannotBeTapped",
                                                   {2, 1, 7},
                                                   2,
                                                   {0, 0, 1},
                                                   {Tap::Cleared, Tap::Ignored, Tap::Added},
                                                   1,
                                                   {1},
                                                   {false, true, true}},
                                           TapCase{"AfterAnOvershootTheSumStartsAgain",
                                                   {5, 6, 3},
                                                   9,
                                                   {0, 1, 2, 1},
                                                   {Tap::Added, Tap::Overshoot, Tap::Added, Tap::Cleared},
                                                   0,
                                                   {},
                                                   {true, false, false}}),
                         easel::testing::CaseName());

// Clearing 4 + 2 leaves 7 and 9. With two boxes left the target must be 16 whatever the seed, as a
// target of 7 or 9 alone would be a different rule. Drawing ten times without a tap also checks
// that a draw leaves the boxes as they are.
TEST(SumOnBoardTest, TwoBoxesLeftMakeTheirSumAndOneBoxItsValue) {
    SumOnBoard board;
    board.setUp({4, 7, 2, 9}, 6);
    ASSERT_EQ(board.tap(0), Tap::Added);
    ASSERT_EQ(board.tap(2), Tap::Cleared);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        easel::Random::instance().seed(seed);
        EXPECT_EQ(board.drawNextTarget(easel::Random::instance()), 7 + 9);
    }
    ASSERT_EQ(board.tap(1), Tap::Added);
    ASSERT_EQ(board.tap(3), Tap::Cleared);
    // setUp replaces the emptied board, so one object serves both halves. Here 4 + 7 = 11 clears
    // and the lone 2 must become the target.
    board.setUp({4, 7, 2}, 11);
    ASSERT_EQ(board.tap(0), Tap::Added);
    ASSERT_EQ(board.tap(1), Tap::Cleared);
    EXPECT_EQ(board.drawNextTarget(easel::Random::instance()), 2);
}

class SumOnScreenTest : public GameTest {
  public:
    /// The game pushed over a screen and past its countdown, the boxes settled.
    SumOn_Playarea* enterPlaying() {
        // The store flags and the seed are set before the scene is built, so that it starts from
        // known settings and whatever it draws from the shared generator repeats from run to run.
        store().setBoolForKey(StoreKeys::kSumOnHelp, false);
        store().setBoolForKey(StoreKeys::kIsRestartSumGame, false);
        easel::Random::instance().seed(11);
        easel::Director& director = easel::Director::instance();
        // An empty scene goes underneath first, so the game has something to return to; the back
        // key test counts on this when it expects two scenes and then one.
        director.runWithScene(easel::Scene::create());
        runFrames(1);
        director.pushScene(SumOn_Playarea::scene());
        runFrames(static_cast<int>(5.5f * 60));
        SumOn_Playarea* game = running();
        // EXPECT is needed here, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns a pointer.
        EXPECT_EQ(game->getStage(), MiniGameLayer::Stage::Playing);
        return game;
    }

    // Looks the game up afresh from the running scene, because an emptied board puts a new scene
    // in place of the old one. It gives null when the scene's first child is another kind of node,
    // and needs the scene to have at least one child.
    static SumOn_Playarea* running() {
        easel::Scene* scene = easel::Director::instance().getRunningScene();
        return scene ? dynamic_cast<SumOn_Playarea*>(scene->getChildren().front()) : nullptr;
    }

    // The box's position is passed on unconverted, in the space of its parent. Touches sent
    // through the dispatcher need world points instead, as in the last test.
    static void tapBox(SumOn_Playarea* game, int index) { game->tapAt(game->getBox(index)->getPosition()); }

    /// Taps a set of boxes that reaches the target.
    static std::vector<int> clearOnce(SumOn_Playarea* game) {
        // The set is worked out in full before the first tap, since the taps change the board
        // being searched. It needs an empty selection to start from; boxes already selected would
        // add to the sum and make the taps overshoot.
        const std::vector<int> set = reachingSet(game->getBoard());
        for (int index : set) tapBox(game, index);
        return set;
    }
};

// No frame runs between the clear and the first checks, so the score, the removed boxes and their
// missing bodies must all be in place as soon as the last tap returns.
TEST_F(SumOnScreenTest, TapsDuringTheLockAreIgnoredButThePauseIconWorks) {
    SumOn_Playarea* game = enterPlaying();
    const std::vector<int> cleared = clearOnce(game);
    ASSERT_FALSE(cleared.empty());
    EXPECT_EQ(game->getScore(), 2 * static_cast<int>(cleared.size()));
    for (int index : cleared) {
        EXPECT_FALSE(game->getBox(index)->isExist());
        EXPECT_EQ(game->getBox(index)->getBody(), nullptr);
    }
    EXPECT_FALSE(game->isTouchAllowed());

    runFrames(static_cast<int>(1.5f * 60));  // the next target is out, the lock still on
    // Any box left will do; -1 stays when none is, and the assertion stops the test before the
    // index is used.
    int waiting = -1;
    for (int i = 0; i < game->getBoard().count() && waiting < 0; ++i)
        if (game->getBoard().isAlive(i)) waiting = i;
    ASSERT_GE(waiting, 0);
    tapBox(game, waiting);
    EXPECT_TRUE(game->getBoard().selection().empty()) << "a tap in the lock selects nothing";

    game->tapAt(game->getPauseIcon()->getPosition());
    EXPECT_EQ(game->getStage(), MiniGameLayer::Stage::Paused);
    // The 90 frames before the pause and these 30 make 120, or 2 s at 60 frames a second, so the
    // lock has to keep counting while the panel is open.
    runFrames(30);
    EXPECT_TRUE(game->isTouchAllowed()) << "the lock ran out under the panel";
    EXPECT_TRUE(game->getBox(waiting)->isExist());
    // Two seconds of frames follow, enough for a running clock to show a different number.
    const int seconds = game->getTimer();
    runFrames(120);
    EXPECT_EQ(game->getTimer(), seconds) << "the clock stops under the panel";
    game->Close_Pause_Screen();
    tapBox(game, waiting);
    // An empty selection alone is no failure: if the box's value equals the target, the tap clears
    // it and the selection is empty again. Only an empty selection with the box still there means
    // the tap was lost.
    EXPECT_FALSE(game->getBoard().selection().empty() && game->getBoard().isAlive(waiting))
        << "after the lock a tap selects (or clears) again";
}

// Clears the board through real taps until the scene changes by itself. The box count is taken at
// the start, because the first game is no longer the running one when the score is checked.
TEST_F(SumOnScreenTest, AnEmptyBoardGoesOnInANewSceneWithTheSameClockAndScore) {
    SumOn_Playarea* game = enterPlaying();
    const int boxes = game->getBoard().count();
    while (game->getBoard().aliveCount() > 0) {
        ASSERT_FALSE(clearOnce(game).empty());
        // A little longer than the 2 s lock, or the next round of taps would be ignored.
        runFrames(static_cast<int>(2.1f * 60));
        // Leaves before the loop condition reads `game` again, as the pointer must not be used
        // once another scene has taken over.
        if (running() != game) break;
    }
    runFrames(2);
    SumOn_Playarea* next = running();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getBoard().aliveCount(), next->getBoard().count()) << "a fresh board";
    EXPECT_EQ(next->getStage(), MiniGameLayer::Stage::Playing) << "no help card, no countdown";
    EXPECT_EQ(next->getScore(), 2 * boxes);
    EXPECT_EQ(var_score, 2 * boxes);
    // Below 60 shows that the new scene took over the clock instead of starting a new one.
    EXPECT_LT(next->getTimer(), 60);
    EXPECT_GT(next->getTimer(), 30);
    EXPECT_GT(next->getBoard().target(), 0);

    // Quitting ends the chain: the next visit from the chooser starts at 60 with the countdown.
    next->onBackKey();
    runFrames(2);
    EXPECT_FALSE(store().getBoolForKey(StoreKeys::kIsRestartSumGame));
    EXPECT_EQ(var_score, 0);
    EXPECT_EQ(var_timer, 60);
}

TEST_F(SumOnScreenTest, TheBackKeyDoesNothingUntilTheAwardsCoinsAreIn) {
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, 40);
    isComeFromToolsShopScreen = true;
    SumOn_Playarea* game = enterPlaying();
    // Reaching the target score makes this a won round. The clock is then stepped by hand until
    // the stage changes, which spares running a whole round of frames.
    game->addToScore(game->rules().targetScore);
    while (game->getStage() == MiniGameLayer::Stage::Playing) game->TimerMethod(1);
    easel::TouchDispatcher& keys = easel::Director::instance().getTouchDispatcher();
    runFrames(static_cast<int>((0.5f + 0.7f) * 60));  // the +30 is flying
    ASSERT_TRUE(game->isCoinPending());
    keys.dispatchBackKey();
    runFrames(2);
    // The stack is read anew at each call, since the second back key shortens it.
    auto scenes = [] { return easel::Director::instance().getSceneStack().size(); };
    EXPECT_EQ(scenes(), 2u) << "a back key during the award leaves nothing";
    runFrames(30);
    EXPECT_FALSE(game->isCoinPending());
    EXPECT_EQ(QELRewards::getCoins(), 40 + MiniGameLayer::kAwardCoins);
    keys.dispatchBackKey();
    runFrames(2);
    EXPECT_EQ(scenes(), 1u) << "once the coins are in, the back key leaves";
    // Checked again after leaving, so that an award paid a second time on the way out would show.
    EXPECT_EQ(QELRewards::getCoins(), 40 + MiniGameLayer::kAwardCoins);
}

TEST_F(SumOnScreenTest, ManyFingersAtOnceTapEachBoxOnce) {
    SumOn_Playarea* game = enterPlaying();
    easel::TouchDispatcher& touches = easel::Director::instance().getTouchDispatcher();
    // Each finger carries its box's index as its id, so the ids differ and the dispatcher can tell
    // the touches apart.
    std::vector<std::pair<int, easel::Vec2>> fingers;
    for (int i = 0; i < game->getBoard().count(); ++i)
        fingers.emplace_back(i, game->convertToWorldSpace(game->getBox(i)->getPosition()));
    // All fingers go down and up with no frame in between, so a clear part way through has to lock
    // out the taps still to come in the same batch.
    touches.dispatch(easel::TouchPhase::Began, fingers);
    touches.dispatch(easel::TouchPhase::Ended, fingers);
    runFrames(static_cast<int>(2.5f * 60));
    // Every box was tapped once: whatever cleared is gone, the rest is deselected or still adding up.
    const SumOnBoard& board = game->getBoard();
    EXPECT_LT(board.sum(), board.target() + 1);
    EXPECT_EQ(game->getScore() % SumOnBoard::kPointsPerBox, 0);
    // Ties the score to the boxes gone: three cleared at 2 points each must give 6. A box counted
    // twice, or removed without points, breaks the equality.
    EXPECT_EQ(game->getScore(), SumOnBoard::kPointsPerBox * (board.count() - board.aliveCount()));
}

}  // namespace
