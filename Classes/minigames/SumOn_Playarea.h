#pragma once
// SumOn_Playarea: the adding game. 9, 12 or 16 number boxes (1 to 9) rest in a physics container
// under a target number. Tapping boxes adds their values; reaching the target exactly clears them
// (they fly away, 2 points each, touches locked for 2 s), overshooting deselects everything. An empty
// board deals a fresh one in a new scene that goes on with the same clock and score. The chrome
// (timer, pause, help, game over, award) is MiniGameLayer's; the pause stops only the clock.

#include <memory>
#include <vector>

#include "minigames/FixedStep.h"
#include "minigames/MiniGameLayer.h"
#include "minigames/SumOnBoard.h"
#include "shell/ScreenDirectory.h"

class AddBox;
class b2Body;
class b2World;
namespace easel {
class LabelBMFont;
class PhysicsDebugDraw;
}  // namespace easel

class SumOn_Playarea : public Screen<SumOn_Playarea, MiniGameLayer> {
  public:
    static constexpr const char* kClassName = ScreenName::kSumOn;
    static constexpr int kFirstBoxTag = 10001;
    /// A box's fly-away copy is tagged box tag minus this.
    static constexpr int kCopyTagOffset = 9800;
    static constexpr float kLockSeconds = 2.0f;
    static constexpr float kNextTargetSeconds = 1.0f;
    /// Box opacity while selected.
    static constexpr uint8_t kSelectedOpacity = 100;

    /// One board shape: columns x rows, the template's place and the container's floor and walls, all
    /// on the design grid.
    struct Layout {
        int columns;
        int rows;
        float templateX, templateY;
        float floorY, leftWallX, rightWallX;
    };

    SumOn_Playarea();
    ~SumOn_Playarea() override;
    bool init() override;
    const MiniGameRules& rules() const override { return MiniGameRulesTable::kSumOn; }

    /// Deals a board: layout, boxes with their values and bodies, the first target.
    void createNoofBox();
    /// The next target from the boxes left; an empty board goes on in a new scene.
    void createNextTarget(float dt = 0);
    /// Steps the physics by the frame time and moves every box onto its body.
    void update(float dt) override;
    void onTouchesBegan(const easel::TouchSet& touches) override;
    /// A tap at `point` in this layer's space.
    void tapAt(easel::Vec2 point);

    const SumOnBoard& getBoard() const { return board_; }
    AddBox* getBox(int index) const { return boxes_[static_cast<size_t>(index)].box; }
    bool isTouchAllowed() const { return touchAllowed_; }
    const Layout& getLayout() const { return layout_; }
    b2World* getWorld() const { return world_.get(); }

    static constexpr float kPhysicsStep = 1.0f / 60;

  protected:
    void startPlay() override;
    bool startsWithoutCountdown() const override;
    void beforeLeaving() override;
    void beforeGameOver() override;
    void describePlay(StateJson& state) const override;

  private:
    struct BoxPieces {
        AddBox* box = nullptr;
        easel::LabelBMFont* label = nullptr;
        easel::Sprite* flyAway = nullptr;
    };

    void createWorld();
    void createEdge(float x1, float y1, float x2, float y2, int group);
    void addBox(int index, easel::Vec2 place, int value);
    int boxAt(easel::Vec2 point) const;
    void select(int index);
    void showSelected(int index, bool selected);
    void clearBoxes();
    void flyAway(int index);
    void showTarget(bool pulse);
    void allowTouches(float dt);
    void restartTimer();

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    easel::PhysicsDebugDraw* debugDraw_ = nullptr;
    easel::Sprite* boardTemplate_ = nullptr;
    easel::Sprite* targetPlate_ = nullptr;
    easel::LabelBMFont* targetLabel_ = nullptr;
    std::vector<BoxPieces> boxes_;
    SumOnBoard board_;
    Layout layout_{};
    bool touchAllowed_ = true;
    bool boardDone_ = false;
    FixedStep physics_;
};
