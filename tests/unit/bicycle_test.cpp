// The bicycle ride: the lanes' collision bands at their edges, presses at the top and bottom lanes,
// watches adding 3 s each, the 5 s boost an arrow gives (a second arrow starts it again, a hurdle ends
// it), a knocked-over hurdle dropping out of its lane over a tenth of a second while it scrolls on and
// still scoring once it has left the left edge, and time over stopping the ride while the wheels spin
// on behind the panel.

#include <gtest/gtest.h>

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/random.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "minigames/Bicycle_Playarea.h"
#include "shell/DesignGrid.h"
#include "shell/QELImage.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;
using Group = Bicycle_Playarea::Group;

// One height tried against one lane, in the design units laneHeight() uses, not in window points.
struct BandCase {
    int lane;
    float y;
    bool inBand;
};

// Heights come in pairs around the edges: in lane 1, 299 is out and 299.5 in, 354.9 is in and 355
// out. A height that fits one lane must fail in another, and lanes 0 and 4 have no band at all.
TEST(BicycleLaneTest, ObstaclesMeetTheRiderOnlyInsideHerLanesBand) {
    const BandCase cases[] = {
        {1, 299, false},
        {1, 299.5f, true},
        {1, 350, true},
        {1, 354.9f, true},
        {1, 355, false},
        {2, 454, false},
        {2, 455, true},
        {2, 505, true},
        {2, 505.5f, false},
        {3, 604, false},
        {3, 655, true},
        {3, 656, false},
        {1, 505, false},
        {2, 350, false},
        {3, 505, false},
        {0, 350, false},
        {4, 655, false},
        // A knocked-over hurdle has dropped 100 below its lane.
        {1, 250, false},
        {2, 405, false},
        {3, 555, false},
    };
    for (const BandCase& c : cases)
        EXPECT_EQ(Bicycle_Playarea::inLaneBand(c.lane, c.y), c.inBand) << "lane " << c.lane << ", y " << c.y;
    // Ties placement to the bands: if a lane height moved out of its band, obstacles there could
    // not be met.
    for (int lane = 1; lane <= 3; ++lane)
        EXPECT_TRUE(Bicycle_Playarea::inLaneBand(lane, Bicycle_Playarea::laneHeight(lane)))
            << "obstacles are placed inside their lane's band";
}

TEST(BicycleLaneTest, PressesStopAtTheTopAndBottomLanes) {
    struct {
        // A press at the end keeps the lane: 3 with +1 stays 3, and 1 with -1 stays 1.
        int lane, step, after;
    } const cases[] = {{1, +1, 2}, {2, +1, 3}, {3, +1, 3}, {3, -1, 2}, {2, -1, 1}, {1, -1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Bicycle_Playarea::laneAfterPress(c.lane, c.step), c.after) << c.lane << " " << c.step;
}

class BicycleScreenTest : public GameTest {
  public:
    /// The ride on screen with its help card up, so nothing scrolls or spawns unless a test starts it.
    Bicycle_Playarea* enterWaiting() {
        // Set before the scene is created, so the help card is up from the start and the ride
        // waits.
        store().setBoolForKey(StoreKeys::kBicycleHelp, true);
        // Seeded before the scene exists, so random choices made while it is built repeat too.
        easel::Random::instance().seed(5);
        easel::Director& director = easel::Director::instance();
        // An empty scene lies underneath, as the ride is pushed on top of a running one.
        director.runWithScene(easel::Scene::create());
        runFrames(1);
        easel::Scene* scene = Bicycle_Playarea::scene();
        director.pushScene(scene);
        runFrames(1);
        // Drops the sounds of opening the screen, so effects() reports only what the test caused.
        easel::Audio::instance().takeRecordedStarts();
        return dynamic_cast<Bicycle_Playarea*>(scene->getChildren().front());
    }

    /// An obstacle right on the rider, in her lane.
    static QELImage* onRider(Bicycle_Playarea* game, Group group) {
        // The rider's position is in window points while addObstacle() takes design units, hence
        // the division by the grid's scale.
        const float x = game->getRider()->getPositionX() / DesignGrid::current().sx;
        return game->addObstacle(group, x, game->getLane());
    }

    // Reading also empties the record, so each call returns the sounds since the previous one.
    static std::vector<std::string> effects() {
        std::vector<std::string> files;
        for (const easel::SoundStart& start : easel::Audio::instance().takeRecordedStarts())
            files.push_back(start.file);
        return files;
    }

    // Adding a half rounds to the nearest frame, as 0.05 s gives 3; plain truncation could lose a
    // frame when the product falls just below a whole number.
    static void seconds(float s) { runFrames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(BicycleScreenTest, PressingPastTheTopOrBottomLaneOnlyPlaysThePressSound) {
    Bicycle_Playarea* game = enterWaiting();
    const float bottomY = game->getRider()->getPositionY();
    game->laneDown();
    EXPECT_EQ(game->getLane(), 1);
    EXPECT_FLOAT_EQ(game->getRider()->getPositionY(), bottomY);
    EXPECT_EQ(effects(), std::vector<std::string>{"number press.ogg"});
    EXPECT_TRUE(game->isStarted()) << "the first press starts the ride";

    game->laneUp();
    game->laneUp();
    const float topY = game->getRider()->getPositionY();
    EXPECT_EQ(game->getLane(), 3);
    // Two lanes up at 140 design units each, scaled to the window.
    EXPECT_NEAR(topY - bottomY, 2 * 140 * DesignGrid::current().sy, 0.01f);
    // Discards the sounds of the two presses that did change lane, so the check below sees one
    // press only.
    effects();
    game->laneUp();
    EXPECT_EQ(game->getLane(), 3);
    EXPECT_FLOAT_EQ(game->getRider()->getPositionY(), topY);
    EXPECT_EQ(effects(), std::vector<std::string>{"number press.ogg"});
}

TEST_F(BicycleScreenTest, EachWatchAddsThreeSeconds) {
    Bicycle_Playarea* game = enterWaiting();
    const int start = game->getTimer();
    QELImage* first = onRider(game, Group::Watches);
    // The check is called by hand while the ride waits, so the watch stays exactly on the rider.
    game->fun_Check_InterSect(0);
    EXPECT_EQ(game->getTimer(), start + 3);
    EXPECT_FALSE(first->isVisible());
    game->fun_Check_InterSect(0);
    EXPECT_EQ(game->getTimer(), start + 3) << "a collected watch is gone";
    // Two watches on the same spot must both count: 3 from the first one and 6 from these make 9.
    onRider(game, Group::Watches);
    onRider(game, Group::Watches);
    game->fun_Check_InterSect(0);
    game->fun_Check_InterSect(0);
    EXPECT_EQ(game->getTimer(), start + 9);
    // A watch in another lane is not met.
    game->addObstacle(Group::Watches, game->getRider()->getPositionX() / DesignGrid::current().sx, 2);
    game->fun_Check_InterSect(0);
    EXPECT_EQ(game->getTimer(), start + 9);
}

// Timeline: first arrow at 0 s, second at 4 s, still boosted at 8 s, over at 9.2 s. Adding the two
// boosts together would last until 10 s and fail the last check.
TEST_F(BicycleScreenTest, ASecondArrowStartsTheFiveSecondBoostAgainAndAHurdleEndsIt) {
    Bicycle_Playarea* game = enterWaiting();
    onRider(game, Group::Arrows);
    game->fun_Check_InterSect(0);
    EXPECT_TRUE(game->isBoosted());
    seconds(4);
    EXPECT_TRUE(game->isBoosted());
    onRider(game, Group::Arrows);
    game->fun_Check_InterSect(0);
    seconds(4);
    EXPECT_TRUE(game->isBoosted()) << "8 s after the first arrow, 4 s after the second";
    seconds(1.2f);
    EXPECT_FALSE(game->isBoosted()) << "5 s after the second arrow";

    // A fresh boost is needed, since the previous one has run out and the hurdle must be what ends
    // this one.
    onRider(game, Group::Arrows);
    game->fun_Check_InterSect(0);
    ASSERT_TRUE(game->isBoosted());
    QELImage* hurdle = onRider(game, Group::Hurdles);
    game->fun_Check_InterSect(0);
    EXPECT_FALSE(game->isBoosted());
    EXPECT_EQ(effects().back(), "Cycle passing.ogg");
    // Long enough for the knocked hurdle to finish turning over.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(hurdle->getRotation(), 180);
}

TEST_F(BicycleScreenTest, AKnockedOverHurdleStillCountsOnceItLeavesTheLeftEdge) {
    Bicycle_Playarea* game = enterWaiting();
    onRider(game, Group::Hurdles);
    game->fun_Check_InterSect(0);
    // Scoring is also called by hand; the hurdle has been hit but is still on screen, so it must
    // not count yet.
    game->fun_ProgressFill(0);
    EXPECT_EQ(game->getScore(), 0);
    game->laneUp();  // the ride starts: the knocked hurdle scrolls off to the left
    seconds(1.5f);
    game->fun_ProgressFill(0);
    // A lower bound, because the ride is moving by now and other hurdles may count as well.
    EXPECT_GE(game->getScore(), 1);
    // The global score has to follow the one kept by the ride.
    EXPECT_EQ(Current_Level_Score, game->getScore());
}

TEST_F(BicycleScreenTest, AKnockedOverHurdleDropsOverATenthOfASecondAndScrollsOnWithTheRest) {
    Bicycle_Playarea* game = enterWaiting();
    const float sy = DesignGrid::current().sy;
    QELImage* hurdle = onRider(game, Group::Hurdles);
    // Another hurdle serves as the measure for scrolling: if both move alike, the gap between them
    // stays the same.
    const QELImage* ahead = game->obstacles(Group::Hurdles).front();
    const float laneY = hurdle->getPositionY();
    const float gap = ahead->getPositionX() - hurdle->getPositionX();
    game->fun_Check_InterSect(0);
    EXPECT_GT(hurdle->getPositionY(), laneY - 90 * sy) << "it does not drop at once";
    // Half of the tenth of a second, so about 50 of the 100 units; the tolerance of 10 allows for
    // whole frames.
    seconds(0.05f);
    EXPECT_NEAR(hurdle->getPositionY(), laneY - 50 * sy, 10 * sy);
    // Clears the sound of the first hit, or the next check would find it.
    effects();
    game->fun_Check_InterSect(0);
    EXPECT_TRUE(effects().empty()) << "a hurdle on its way down is not met again";
    // Brings the total to 0.15 s, past the end of the drop, so the full 100 units are expected.
    seconds(0.1f);
    EXPECT_NEAR(hurdle->getPositionY(), laneY - 100 * sy, 0.01f);
    EXPECT_NEAR(ahead->getPositionX() - hurdle->getPositionX(), gap, 0.01f) << "it scrolls with the rest";
    EXPECT_LT(ahead->getPositionX(), 2024 * DesignGrid::current().sx);
}

TEST_F(BicycleScreenTest, TimeOverStopsTheRideWhileTheWheelsSpinOnBehindThePanel) {
    Bicycle_Playarea* game = enterWaiting();
    // Starts the ride; the wait that follows has to end in the Playing stage before time can be
    // run down.
    game->Hint_Method();
    seconds(4.5f);
    ASSERT_EQ(game->getStage(), MiniGameLayer::Stage::Playing);
    while (game->getStage() == MiniGameLayer::Stage::Playing) game->TimerMethod(1);
    seconds(0.3f);
    // The newest hurdle and the number of hurdles are noted after time over and compared a second
    // later.
    const QELImage* hurdle = game->obstacles(Group::Hurdles).back();
    const float x = hurdle->getPositionX();
    const size_t spawned = game->obstacles(Group::Hurdles).size();
    // Found by its picture among the children; if several match, the last one is used.
    const easel::Node* wheel = nullptr;
    for (const easel::Node* child : game->getChildren())
        if (child->imageFile() == "tyre.png") wheel = child;
    ASSERT_NE(wheel, nullptr);
    const float turned = wheel->getRotation();
    seconds(1);
    // Compared exactly, since even a tiny scroll would be wrong.
    EXPECT_EQ(hurdle->getPositionX(), x) << "nothing scrolls";
    EXPECT_EQ(game->obstacles(Group::Hurdles).size(), spawned) << "nothing spawns";
    EXPECT_NE(wheel->getRotation(), turned) << "the wheels keep spinning";
}

TEST_F(BicycleScreenTest, ASeededRideRepeatsExactly) {
    auto ride = [this] {
        Bicycle_Playarea* game = enterWaiting();
        game->laneUp();
        for (int i = 0; i < 20; ++i) {
            seconds(0.7f);
            // Presses down when i is 0, 3, 6 and so on and up otherwise, so the ride visits
            // different lanes over its 14 s.
            i % 3 ? game->laneUp() : game->laneDown();
        }
        std::vector<float> xs;
        for (Group group : {Group::Hurdles, Group::Watches, Group::Arrows})
            for (const QELImage* piece : game->obstacles(group)) xs.push_back(piece->getPositionX());
        // Score and time follow the positions in the same list, so one comparison covers them, and
        // a different number of obstacles fails it too.
        xs.push_back(static_cast<float>(game->getScore()));
        xs.push_back(static_cast<float>(game->getTimer()));
        // Clears the first ride's scenes and sets the window size again, so the second ride starts
        // from the same state.
        easel::Director::instance().reset();
        easel::Director::instance().setFrameSize(320, 480);
        easel::Director::instance().setDesignResolutionSize(320, 480, easel::ResolutionPolicy::NoBorder);
        return xs;
    };
    const std::vector<float> first = ride();
    EXPECT_EQ(ride(), first);
}

}  // namespace
