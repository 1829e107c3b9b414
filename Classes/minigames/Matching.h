#pragma once
// Matching: 56 physics boxes in 8 rows of 7 drop into a walled glass container and settle into a pile.
// Tapping a box removes it with the same-coloured boxes reachable from it; a group of three or more
// scores one point per box, and each removed box falls back in from the top in a new colour. 60 s,
// target 400. The chrome (timer, pause, help, game over, award) is MiniGameLayer's.

#include <array>
#include <memory>

#include "minigames/FixedStep.h"
#include "minigames/MatchingBoard.h"
#include "minigames/MiniGameLayer.h"
#include "shell/ScreenDirectory.h"

class b2Body;
class b2World;

class Matching : public Screen<Matching, MiniGameLayer> {
  public:
    static constexpr const char* kClassName = ScreenName::kMatching;
    Matching();
    ~Matching() override;
    bool init() override;
    const MiniGameRules& rules() const override { return MiniGameRulesTable::kMatching; }

    /// 2 s after creation: the spacing of the settled pile, which the neighbour search measures by.
    void Init_Box_Gap(float dt);
    /// A random refill colour: red, green, light green or mauve.
    void Set_Color(easel::Sprite* sprite);
    /// Steps the physics by the frame time and moves every sprite onto its body.
    void update(float dt) override;

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;

    /// Physics seconds simulated per 1/60 s of game time; the pile's pace was tuned on it.
    static constexpr float kPhysicsStep = 0.01f;
    static constexpr float kPointsPerMetre = 32;

    easel::Sprite* getBoxSprite(MatchCell cell) const {
        return sprites_[static_cast<size_t>(cell.i * MatchingBoard::kColumns + cell.j)];
    }
    const MatchingBoard& getBoard() const { return board_; }

  protected:
    void describePlay(StateJson& state) const override;

  private:
    void createWalls();
    void createBoxes();
    /// Removes the group found from `tapped` when it is large enough: score, label, refill.
    void removeGroup(MatchCell tapped, easel::Vec2 touchPoint);
    void showGroupScore(int points, easel::Vec2 place, const easel::Color3B& colour);
    void refill(MatchCell cell);

    std::unique_ptr<b2World> world_;
    std::array<b2Body*, MatchingBoard::kCellCount> bodies_{};
    std::array<easel::Sprite*, MatchingBoard::kCellCount> sprites_{};
    MatchingBoard board_;
    FixedStep physics_;
    bool spacingMeasured_ = false;
};
