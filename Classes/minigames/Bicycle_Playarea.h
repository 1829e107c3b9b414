#pragma once
// Bicycle_Playarea: the side-scrolling ride. The girl on her bicycle keeps her x while the park and
// the obstacles scroll left; the up and down buttons switch between three lanes. Every hurdle that
// has scrolled past the left edge scores a point; a watch adds 3 s to the clock, an arrow gives a
// 5 s boost (a second arrow starts the 5 s again), and riding into a hurdle knocks it over and ends
// the boost. The chrome (timer, pause, help, game over, award) is MiniGameLayer's.

#include <array>
#include <vector>

#include "minigames/MiniGameLayer.h"
#include "shell/ScreenDirectory.h"

class QELImage;
namespace easel {
class LabelTTF;
class MenuItemImage;
}  // namespace easel

class Bicycle_Playarea : public Screen<Bicycle_Playarea, MiniGameLayer> {
  public:
    static constexpr const char* kClassName = ScreenName::kBicycle;
    static constexpr int kBottomLane = 1;
    static constexpr int kTopLane = 3;
    static constexpr int kFirstHurdleTag = 10000;
    static constexpr int kFirstWatchTag = 20000;
    static constexpr int kFirstArrowTag = 30000;
    static constexpr int kWatchSeconds = 3;
    static constexpr float kBoostSeconds = 5.0f;
    static constexpr float kScrollInterval = 0.19f;

    enum class Group { Hurdles, Watches, Arrows };

    /// Design y of obstacles in `lane` (1 bottom to 3 top).
    static float laneHeight(int lane);
    /// Whether an obstacle at design y `designY` is in `lane`'s collision band.
    static bool inLaneBand(int lane, float designY);
    /// The lane after a press up (+1) or down (-1); the top and bottom lanes go no further.
    static int laneAfterPress(int lane, int step);

    bool init() override;
    const MiniGameRules& rules() const override { return MiniGameRulesTable::kBicycle; }

    /// Starts the ride's schedules and the wheels; runs once, after the countdown or at the first press.
    void fun_Start_game();
    /// One scroll step at normal speed, and the boosted one.
    void fun_backGround_Move(float dt);
    void fun_SpeedAction(float dt);
    /// A hurdle ahead of the newest one, sometimes a watch and an arrow beside it.
    void fun_Generate_Pattern(float dt);
    /// Hurdles, watches and arrows the rider meets in her lane.
    void fun_Check_InterSect(float dt);
    /// The score: the hurdles that have scrolled past the left edge.
    void fun_ProgressFill(float dt);
    void fun_Reset_Speed(float dt);
    void laneUp(easel::Ref* sender = nullptr);
    void laneDown(easel::Ref* sender = nullptr);
    /// Moves the scrolling pieces on by this frame's share of the running scroll steps.
    void update(float dt) override;
    void onTouchesBegan(const easel::TouchSet& touches) override;

    int getLane() const { return lane_; }
    bool isStarted() const { return started_; }
    bool isBoosted() const { return boosted_; }
    const std::vector<QELImage*>& obstacles(Group group) const { return groups_[static_cast<size_t>(group)]; }
    QELImage* getRider() const { return rider_; }
    /// Puts a new obstacle of `group` at design x beside the rider's lane `lane` (set-ups for tests).
    QELImage* addObstacle(Group group, float x, int lane);

  protected:
    void startPlay() override;
    void beforeLeaving() override;
    void beforeGameOver() override;
    void describePlay(StateJson& state) const override;

  private:
    /// One scroll step still moving the pieces: points left to go and its speed.
    struct ScrollStep {
        float distance;
        float speed;
    };

    /// A knocked-over hurdle on its way down: points still to drop.
    struct Drop {
        QELImage* hurdle;
        float distance;
    };

    void addBackground();
    void addRider();
    void addLaneButtons();
    void addBonusLabel();
    void scroll(float distance);
    void recycleTiles();
    void dropHurdles(float dt);
    void changeLane(easel::MenuItemImage* button, int step);
    void placeWheels();
    void spinWheels();
    void knockOver(QELImage* hurdle);
    void collectWatch(QELImage* watch);
    void collectArrow(QELImage* arrow);
    QELImage* firstHit(Group group) const;
    static void takeAway(QELImage* obstacle);

    easel::Layer* backgroundLayer_ = nullptr;
    std::array<QELImage*, 4> tiles_{};
    std::array<std::vector<QELImage*>, 3> groups_;
    std::vector<ScrollStep> scrolling_;
    std::vector<Drop> dropping_;
    QELImage* rider_ = nullptr;
    std::array<QELImage*, 2> wheels_{};
    easel::MenuItemImage* upButton_ = nullptr;
    easel::MenuItemImage* downButton_ = nullptr;
    easel::LabelTTF* bonusLabel_ = nullptr;
    int lane_ = kBottomLane;
    bool started_ = false;
    bool boosted_ = false;
};
