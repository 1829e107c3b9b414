#pragma once
// Balloon shooter: balloons rise from the bottom at random x; a touch turns the bow toward it and
// shoots an arrow, and another can follow 0.6 s later. An arrow that meets a balloon below the top of
// the window pops it for one point; one arrow pops one balloon. 60 s, target 45. The chrome (timer,
// pause, help, game over, award) is MiniGameLayer's.

#include <vector>

#include "minigames/MiniGameLayer.h"
#include "shell/ScreenDirectory.h"

class Bubblel_Shooter : public Screen<Bubblel_Shooter, MiniGameLayer> {
  public:
    static constexpr const char* kClassName = ScreenName::kBalloonShooter;
    static constexpr float kReloadSeconds = 0.6f;
    static constexpr float kArrowFlightSeconds = 2.0f;
    static constexpr float kReleaseSeconds = 1.0f;
    static constexpr int kFirstHitBoxTag = 10000;
    static constexpr int kBalloonTagOffset = 2000;
    static constexpr int kFirstShotTag = 1;
    static constexpr int kArrowTagOffset = 4999;

    bool init() override;
    const MiniGameRules& rules() const override { return MiniGameRulesTable::kBalloonShooter; }

    /// Releases one balloon with its hidden hit box at the bottom, rising for 7 to 12 s.
    void Create_Baloon(float dt = 0);
    /// Turns the bow toward `point` (this layer's space).
    void aimAt(easel::Vec2 point);
    /// Shoots an arrow along the bow's aim, unless the bow is still reloading.
    void shoot();
    /// The reload is over: the bow can shoot again and shows its arrow.
    void isShootMethod(float dt);
    /// Pops every balloon an arrow has reached.
    void update(float dt) override;

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;

    /// One balloon in the air: the picture and the hidden box the arrows are tested against.
    struct Balloon {
        easel::Sprite* picture;
        easel::Sprite* hitBox;
    };
    /// One shot: the hidden marker that is tested and the arrow that is seen.
    struct Shot {
        easel::Sprite* marker;
        easel::Sprite* arrow;
    };
    const std::vector<Balloon>& getBalloons() const { return balloons_; }
    const std::vector<Shot>& getShots() const { return shots_; }
    bool isShootAllowed() const { return shootAllowed_; }
    easel::Node* getBow() const { return bowLayer_; }

  protected:
    void startPlay() override;
    void describePlay(StateJson& state) const override;

  private:
    void addBow();
    /// Pops balloon `balloon` with shot `shot`: sound, burst, both retired, one point.
    void pop(size_t balloon, size_t shot);

    easel::Layer* bowLayer_ = nullptr;
    easel::Sprite* bow_ = nullptr;
    easel::Sprite* restingArrow_ = nullptr;
    easel::Sprite* startMarker_ = nullptr;
    easel::Sprite* aimMarker_ = nullptr;
    /// Balloons and shots still in play; retired ones stay children of the layer, parked.
    std::vector<Balloon> balloons_;
    std::vector<Shot> shots_;
    int nextHitBoxTag_ = kFirstHitBoxTag;
    int nextShotTag_ = kFirstShotTag;
    bool shootAllowed_ = true;
};
