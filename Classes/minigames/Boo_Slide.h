#pragma once
// Boo Slide: a ghost on a 6 x 7 board slides in the direction of a swipe until a drum or the closed
// side of a corner piece holds it, or the board's edge; it passes into corner pieces through their
// open sides and is trapped there against the closed ones. Reaching the star scores one point and the
// star jumps to another of its cells (it also jumps by itself after about 11 s). 60 s, target 15.
// The chrome (timer, pause, help, game over, award) is MiniGameLayer's.

#include <optional>

#include "minigames/BooSlideBoard.h"
#include "minigames/MiniGameLayer.h"
#include "shell/ScreenDirectory.h"

class Boo_Slide : public Screen<Boo_Slide, MiniGameLayer> {
  public:
    static constexpr const char* kClassName = ScreenName::kBooSlide;
    /// How long a slide takes, whatever its length.
    static constexpr float kSlideSeconds = 0.15f;
    /// The star jumps by itself once it has stood longer than this many seconds.
    static constexpr int kStarStandSeconds = 10;

    bool init() override;
    const MiniGameRules& rules() const override { return MiniGameRulesTable::kBooSlide; }

    /// Moves the star to one of its cells, never the character's.
    void Generate_Star();
    /// Every second: the star jumps once it has stood long enough.
    void Schedule_Star(float dt);
    /// The slide is over: the character lands exactly on its target.
    void Reset_Boo_Postion();
    /// 0.15 s after a pickup the star can be collected again, somewhere new.
    void Reset_Intersect(float dt);
    /// The star pickup.
    void update(float dt) override;

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;

    const BooSlideBoard& getBoard() const { return *board_; }
    easel::Sprite* getCharacter() const { return character_; }
    easel::Sprite* getStar() const { return star_; }
    bool isSliding() const;
    int getStarCounter() const { return starCounter_; }

  protected:
    void startPlay() override;
    void describePlay(StateJson& state) const override;

  private:
    void addBoard();
    void addStops();
    void addStar();
    /// One swipe of the finger that went down at touchBegin_ and is now at `point`.
    void swipe(easel::Vec2 point);
    void slideTo(easel::Vec2 target);
    void collectStar();

    std::optional<BooSlideBoard> board_;
    easel::Sprite* character_ = nullptr;
    easel::Sprite* star_ = nullptr;
    easel::Vec2 target_;
    easel::Vec2 touchBegin_;
    int starCounter_ = 0;
    int starIndex_ = -1;
    bool ready_ = false;
    bool starTouchable_ = true;
};
