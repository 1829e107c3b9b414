#pragma once
// HairStyleScene: the styling scene the five characters share, the salon room with the character, her
// hair and the stroke guide, the tool panel, the clips, the idle voice, the cheers and the paint
// button. It is built from a character's style (hair/StyleSteps.h) and walks its tables step by step;
// the characters' classes (hair/HairDesigns.h) only name themselves and pick their style:
//
//     class HairDesign1 : public Screen<HairDesign1, HairStyleScene> {
//       public:
//         static constexpr const char* kClassName = ScreenName::kHairDesign[0];
//         HairDesign1() : Screen(HairStyle::styleOf(1)) {}
//     };
//
// The comb stroke's rules are StrokeMachine and character 2's bands BandSequence. Creation, the voices,
// the corner buttons and the steps are in HairStyleScene.cpp, the tool panel, the tools, the clips and
// the celebration in HairStyleTools.cpp, the touch handlers with the strokes' hit tests and the clip
// gestures in HairStyleTouch.cpp.

#include <array>
#include <string>

#include "hair/BandSequence.h"
#include "hair/StrokeMachine.h"
#include "hair/StyleActions.h"
#include "hair/StyleSteps.h"
#include "shell/DesignGrid.h"
#include "shell/Screen.h"

namespace easel {
class Action;
class LabelTTF;
class Menu;
class MenuItemImage;
class ParticleSystem;
class RenderTexture;
class Sprite;
}  // namespace easel

class HairStyleScene : public GameScreen, private HairStyle::StrokeProbe, private HairStyle::StyleActions {
  public:
    explicit HairStyleScene(const HairStyle::CharacterStyle& style);

    bool init() override;

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;
    /// A touch the system takes away ends like a lift, so no tool or stroke stays held.
    void onTouchesCancelled(const easel::TouchSet& touches) override { onTouchesEnded(touches); }
    void onBackKey() override;
    void describeState(StateJson& state) const override;

    void Character_Create();
    /// Restarts the 10 s idle countdown.
    void Call_Ideal_Vocal(float dt = 0);
    /// One of five idle voices at random, then the countdown again 1 s later.
    void Ideal_Mode_Vocal(float dt);
    /// The chime after every step and, every second step, the next cheer voice.
    void Appreciation_Sound();
    void minigame();
    void GetCoins(float dt);
    void Paint();
    /// Stamps the brush along the last move of the touch into the trail canvas.
    void Draw_Line();
    /// Parks the corridor and the dots, so no stroke starts until a step places them again.
    void Hide_Intersection();
    void panel_buttons_show() override;
    void brooch_panel_show();
    void Brooch_Thumb_Action(easel::Ref* sender);
    void ClipArt_Delete();
    /// The celebration after the spray: a sparkle loops round the head.
    void HairDesign_Completed(float dt);
    void HairDesign_Completed_Stop();
    /// Runs the step function or advance entry called `name` of this character's table.
    void runStep(const char* name);

    // What tests and the script writer read.
    int hairDesignFlag() const { return stroke_.hairDesignFlag; }
    const HairStyle::StrokeMachine& strokeState() const { return stroke_; }
    const char* currentStep() const { return currentStep_; }
    int getCheerIndex() const { return cheerIndex_; }
    void setCheerIndex(int value) { cheerIndex_ = value; }
    int getToolStage() const { return toolStage_; }
    int getSteamToolCount() const { return steamToolCount_; }
    int getClipCount() const { return clipCount_; }
    int getSelectedClipTag() const { return selectedClipTag_; }
    int getTouchMode() const { return touchMode_; }
    int bandState(int band) const { return bands_.bandState[static_cast<size_t>(band - 1)]; }
    const HairStyle::CharacterStyle& style() const { return style_; }
    easel::Sprite* getHair() const { return hair_; }
    easel::Sprite* getArrow() const { return arrow_; }
    easel::Sprite* getDot(int n) const { return dots_[static_cast<size_t>(n - 1)]; }
    easel::Sprite* getCorridor() const { return corridor_; }
    easel::Sprite* getBandButton() const { return bandButton_; }
    easel::Sprite* getSprayButton() const { return sprayButton_; }
    easel::Sprite* getBowButton() const { return bowButton_; }
    easel::Sprite* getPinButton() const { return pinButton_; }
    easel::Sprite* getBand(int band) const { return bandSprites_[static_cast<size_t>(band - 1)]; }
    easel::Sprite* getMark(int band) const { return marks_[static_cast<size_t>(band - 1)]; }
    easel::RenderTexture* getTrailCanvas() const { return canvas_; }
    easel::MenuItemImage* getThumbnail(int clip) const { return thumbItems_[static_cast<size_t>(clip - 1)]; }
    easel::MenuItemImage* getDeleteItem() const { return deleteItem_; }
    /// The placed clip with this tag, or null.
    easel::Sprite* getClip(int tag) const;
    /// The drop rectangle of the current rubber band or hair pin stage, if it has one.
    const HairStyle::ToolStage* currentToolStage(HairStyle::Tool tool) const;

    static constexpr int kFirstClipTag = 999999;
    static constexpr int kSprayMoves = 60;

  private:
    using Point = HairStyle::Point;

    // Building (HairStyleScene.cpp).
    easel::Sprite* addSprite(const char* image, HairStyle::Place at, int z);
    void addRoom();
    void addToolNodes();
    void addClipThumbnails();
    void addCornerButtons();
    void addFrontView(const HairStyle::FrontView& view);
    std::string hairImage(int number) const;
    /// The character's own file for a pattern such as "char%d_body_back.png".
    std::string girlFile(const char* pattern) const;

    // Steps (HairStyleScene.cpp).
    const HairStyle::Step* findStep(const char* name) const;
    void applyStep(const HairStyle::Step& step);
    void applyArrow(const HairStyle::Arrow& arrow);
    void applyGuide(const HairStyle::Step& step);
    /// The advance rule after a lift whose stroke reached its end dot.
    void advanceAfter(int endValue);

    // Tools (HairStyleTools.cpp).
    bool usable(easel::Sprite* button) const;
    bool pickTool();
    void showCarryHints(HairStyle::Tool tool);
    bool tapStage();
    bool bandSequenceTap();
    void carryTool();
    void dropTool(const HairStyle::ToolStage& stage);
    void carryBand();
    void placeFirstBand();
    void placeBand(size_t band);
    void spray();
    void cancelCarriedTool();
    void stopHand();
    void parkHand();
    /// Parks the hand turned back to 0°.
    void parkStraightHand();
    /// The target hint's pulse: 0.9 and back to 0.8 of the mean scale, a second each, forever.
    easel::Action* hintPulse() const;
    easel::Action* handBob() const;
    easel::Action* handWiggle() const;
    /// The hand stopped, turned `degrees` at `at`, wiggling.
    void wiggleHandAt(Point at, float degrees);
    void placeBandsOnHair();
    void markBands();

    // Clips (HairStyleTouch.cpp).
    bool pickClip();
    void twoFingersLanded(const easel::TouchSet& touches);
    void moveSelectedClip(const easel::TouchSet& touches);

    // StrokeProbe (HairStyleTouch.cpp).
    bool touchOnStartDot() override;
    void moveBrushToTouch() override;
    bool brushInCorridor() override;
    bool brushOnMiddleDot() override;
    bool brushOnEndDot() override;
    void drawTrail() override { Draw_Line(); }
    void clearTrail() override;
    void playStrokeStart() override;
    void playWrongMove() override;

    // StyleActions (HairStyleScene.cpp).
    void moveCombTo(Point p) override;
    void parkComb() override;
    void setToolStage(int stage) override { toolStage_ = stage; }
    void inviteTool(HairStyle::Tool tool, int stage, Point hand, const char* sound) override;
    void bobHandAt(Point hand) override;
    void parkPlacedBand() override;
    void turnBandMover(float degrees) override;
    void replaceBandMover(const char* image, float degrees) override;
    void readyPinMover(HairStyle::Turn degrees) override;
    void sprayInvitation() override;
    void showFrontView(bool front) override;
    void runStepLater(const char* name, float seconds) override;

    easel::Vec2 design(Point p) const { return grid_.point(p.x, p.y); }
    /// The touch point in design units.
    Point touchInDesign() const { return {touchPoint_.x / grid_.sx, touchPoint_.y / grid_.sy}; }
    bool touchOn(const easel::Node* node) const;
    static bool boxesMeet(const easel::Node* a, const easel::Node* b);
    static void play(const char* sound);
    easel::Sprite* button(HairStyle::Tool tool) const;
    easel::Sprite* mover(HairStyle::Tool tool) const;
    Point panelPlace(HairStyle::Tool tool) const;
    easel::Layer** chooserGlobal() const;

    const HairStyle::CharacterStyle& style_;
    HairStyle::StrokeMachine stroke_;
    HairStyle::BandSequence bands_;
    DesignGrid grid_{1, 1};
    float mean_ = 1;
    const char* currentStep_ = "Character_Create";
    easel::Vec2 touchNow_, touchBefore_;

    int cheerIndex_ = 0;
    int toolStage_ = 0;
    int steamToolCount_ = 0;
    unsigned spraySound_ = 0;
    int clipCount_ = 0;
    int selectedClipTag_ = 0;
    int touchMode_ = 1;

    easel::Sprite* brush_ = nullptr;
    easel::RenderTexture* canvas_ = nullptr;
    easel::ParticleSystem* stepBurst_ = nullptr;
    easel::ParticleSystem* completionSparkle_ = nullptr;
    easel::ParticleSystem* mist_ = nullptr;
    easel::Sprite* bandButton_ = nullptr;
    easel::Sprite* sprayButton_ = nullptr;
    easel::Sprite* bowButton_ = nullptr;
    easel::Sprite* pinButton_ = nullptr;
    easel::Sprite* bandMover_ = nullptr;
    easel::Sprite* sprayCan_ = nullptr;
    easel::Sprite* pinMover_ = nullptr;
    std::array<easel::Sprite*, HairStyle::BandSequence::kBands> bandSprites_{};
    std::array<easel::Sprite*, HairStyle::BandSequence::kBands> bandHints_{};
    std::array<easel::Sprite*, HairStyle::BandSequence::kBands> marks_{};
    std::array<easel::Menu*, 6> thumbMenus_{};
    std::array<easel::MenuItemImage*, 6> thumbItems_{};
    easel::Menu* deleteMenu_ = nullptr;
    easel::MenuItemImage* deleteItem_ = nullptr;
    easel::Menu* paintMenu_ = nullptr;
    easel::Menu* miniGameMenu_ = nullptr;
    easel::MenuItemImage* miniGameItem_ = nullptr;
    easel::Sprite* badge_ = nullptr;
    easel::LabelTTF* badgeLabel_ = nullptr;
    easel::Sprite* hand_ = nullptr;
    easel::Sprite* hint_ = nullptr;
    easel::Layer* settings_ = nullptr;

    easel::Sprite* body_ = nullptr;
    easel::Sprite* hair_ = nullptr;
    easel::Sprite* arrow_ = nullptr;
    std::array<easel::Sprite*, 3> dots_{};
    easel::Sprite* corridor_ = nullptr;
    easel::Sprite* comb_ = nullptr;
    // The front view, when the style has one: back hair and the two face layers.
    easel::Sprite* backHair_ = nullptr;
    std::array<easel::Layer*, 2> faceLayers_{};
};
