#pragma once
// Shoot the Jelly: jellies drop from the top at random x; a girl with a bubble gun at the bottom turns
// toward each touch and fires a ball, at most one ball climbing through the lower screen at a time
// (one that leaves the play area or ends its flight no longer counts).
// A ball that meets a falling jelly destroys it for 2 points; a jelly that gets down to the fail line
// ends the game at once, otherwise the 60 s timer does. Target 60. The chrome (timer, pause, help,
// game over, award) is MiniGameLayer's.

#include <array>
#include <vector>

#include "minigames/MiniGameLayer.h"
#include "shell/ScreenDirectory.h"

class ShootTheJelly_Playarea : public Screen<ShootTheJelly_Playarea, MiniGameLayer> {
  public:
    static constexpr const char* kClassName = ScreenName::kShootTheJelly;
    static constexpr float kJellySeconds = 1.7f;
    static constexpr float kBallFlightSeconds = 2.0f;
    static constexpr int kPointsPerJelly = 2;
    static constexpr int kFirstJellyTag = 10000;
    static constexpr int kFirstBallTag = 1;
    /// Design heights: jellies start at kJellyStartY, can be hit once below it and end the game at
    /// kFailLineY; touches below kLowestTouchY are ignored, those from kHighestShotY up only aim; a
    /// new ball waits until the last one has climbed to kReloadY.
    static constexpr float kJellyStartY = 900;
    static constexpr float kFailLineY = 350;
    static constexpr float kLowestTouchY = 301;
    static constexpr float kHighestShotY = 870;
    static constexpr float kReloadY = 612;

    bool init() override;
    const MiniGameRules& rules() const override { return MiniGameRulesTable::kShootTheJelly; }

    /// Releases one jelly at the top, falling for 7 to 12 s.
    void Create_Jelly(float dt = 0);
    /// Fires one ball along the character's aim, if the last ball has climbed far enough.
    void Shoot();
    /// The character's jolt on a touch, on top of its idle bob and pulse.
    void characterAction();
    /// Turns the character toward `point` (this layer's space).
    void aimAt(easel::Vec2 point);
    /// Destroys every jelly a ball has reached, then ends the game if a jelly is down at the fail line.
    void update(float dt) override;

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;

    const std::vector<easel::Sprite*>& getJellies() const { return jellies_; }
    const std::vector<easel::Sprite*>& getBalls() const { return balls_; }
    easel::Node* getCharacter() const { return character_; }

  protected:
    void startPlay() override;
    void beforeGameOver() override;
    void describePlay(StateJson& state) const override;

  private:
    /// One part of the character and where it rests.
    struct Part {
        easel::Sprite* sprite;
        easel::Vec2 rest;
        /// Hands and gun bob up and down; body and hair pulse.
        bool bobs;
        /// How far the part jolts on a touch (design units; 0 for the pulsing parts).
        float jolt;
    };

    void addCharacter();
    void startIdle(const Part& part);
    void destroy(size_t jelly, size_t ball);
    void hideJellies();
    /// The last ball is still climbing through the lower screen: no new one yet.
    bool isGunHeld() const;
    /// A touch point high enough to aim at.
    bool isAimable(easel::Vec2 point) const;

    easel::Layer* character_ = nullptr;
    easel::Sprite* body_ = nullptr;
    easel::Sprite* muzzle_ = nullptr;
    easel::Sprite* aimMarker_ = nullptr;
    std::array<Part, 5> parts_{};
    /// Jellies still falling; destroyed ones stay children of the layer, parked.
    std::vector<easel::Sprite*> jellies_;
    /// Every ball fired, in order; destroyed ones are parked.
    std::vector<easel::Sprite*> balls_;
    /// The last ball fired has ended its flight without hitting anything.
    bool lastBallLanded_ = false;
    int nextJellyTag_ = kFirstJellyTag;
    float fit_ = 1;
};
