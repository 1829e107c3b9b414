#pragma once
// Design_Portrait: the portrait colouring screen. The snapshot of the styled look is the picture; the
// player draws over it with five pens in 24 colours, erases, and stamps stickers. Strokes go into two
// window-sized drawing surfaces over the picture (a faint glow surface below, the paint surface
// above); stickers are stamped into the paint surface, so the eraser takes them off too. The next
// button captures the decorated picture into the snapshot and leads to the game complete screen.

#include <array>
#include <vector>

#include "portrait/PaintUndo.h"
#include "portrait/RainbowColour.h"
#include "shell/DesignGrid.h"
#include "shell/Screen.h"
#include "shell/ScreenDirectory.h"

namespace easel {
class LabelTTF;
class Menu;
class MenuItemImage;
class RenderTexture;
class Sprite;
}  // namespace easel

class SettingPanel;

class Design_Portrait : public Screen<Design_Portrait> {
  public:
    static constexpr const char* kClassName = ScreenName::kPortrait;
    bool init() override;

    /// The next button: captures the picture and leads to the game complete screen.
    void NextAction(easel::Ref* sender);
    /// The mini-game button: opens the chooser over the screen.
    void minigame();
    /// Every frame: counts first tries of the mini-games into the badge.
    void GetCoins(float dt);
    /// Closes the mini-game chooser when it is open, else leaves for character selection.
    void onBackKey() override;

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;

    /// The paint, sticker and eraser buttons (tags kPaintTool, kStickerTool, kEraserTool).
    void ParentViewMenu_Method(easel::Ref* item);
    /// The undo button: takes back the last stroke, erase or sticker; does nothing when there is none.
    void Undo_Method(easel::Ref* sender);

    // The paint panel.
    void Create_PaintView();
    /// The five pen buttons (tags 101-105).
    void Main_Button_Method(easel::Ref* item);
    void Pencil_Color_Menu_Method(easel::Ref* item);
    void Highlighter_Color_Menu_Method(easel::Ref* item);
    void Chalk_Color_Menu_Method(easel::Ref* item);
    void TwoColor_Color_Menu_Method(easel::Ref* item);
    void Rainbow_Color_Menu_Method(easel::Ref* item);
    void Paint_Close_Method(easel::Ref* sender);
    /// Stops the pen buttons' pulses and hides every colour grid and the rainbow pen.
    void PaintView_HideAll();
    /// Makes colour `index` the chosen one: its item pulses in all four grids.
    void Button_Animation(int index);
    /// One step of the rainbow pen's colour, given to the brush.
    void Change_Color_Scheduler();

    // The sticker panel.
    void Create_StickerView();
    /// A thumbnail (tags 6001-6024): chooses its sticker and closes the panel.
    void Sticker_Method(easel::Ref* item);
    void Sticker_Close_Method(easel::Ref* sender);

    void describeState(StateJson& state) const override;

    static constexpr int kMiniGameMenuTag = 300;
    static constexpr int kNextMenuTag = 301;
    static constexpr int kToolsMenuTag = 302;
    static constexpr int kUndoMenuTag = 303;
    static constexpr int kPaintTool = 2500;
    static constexpr int kStickerTool = 2501;
    static constexpr int kEraserTool = 2502;
    static constexpr int kPencilButton = 101;
    static constexpr int kRainbowButton = 105;
    static constexpr int kRainbowPenTag = 5000;
    static constexpr int kStickerTagBase = 6000;
    static constexpr int kStickerCount = 24;

    /// The pens; the first four have a colour grid of their own.
    enum class Pen { Pencil, Highlighter, Chalk, TwoColour, Rainbow };
    static constexpr int kGridPens = 4;
    static constexpr int kPenCount = 5;

    easel::Sprite* getPortraitImage() const { return portraitImage; }
    easel::RenderTexture* getPaintLayer() const { return paintLayer; }
    easel::RenderTexture* getGlowLayer() const { return glowLayer; }
    easel::Sprite* getMainBrush() const { return mainBrush; }
    easel::Layer* getPaintView() const { return paintView; }
    easel::Layer* getStickerView() const { return stickerView; }
    easel::MenuItemImage* getUndoItem() const { return undoItem_; }
    const PaintUndo& getUndo() const { return undo_; }
    /// The pen whose flag is set.
    Pen currentPen() const;

  private:
    // Creation steps.
    void addPortraitImage();
    void addMiniGameButton();
    void addNextButton();
    void addToolButtons();
    void addUndoButton();
    /// Dims the undo button when there is nothing to take back.
    void refreshUndoButton();
    /// The glow and paint surfaces and their brushes; false when a surface cannot be made.
    bool addDrawingSurfaces();
    easel::Sprite* addBrush(const char* image);
    void addPenButtons();
    void addColourGrids();
    void addRainbowPen();
    easel::Layer* addPanel();

    /// Sets the flag of `pen` and clears the other pens' flags.
    void setPen(Pen pen);
    /// A colour grid item was chosen: the pen of grid `grid` with colour item tag - base.
    void chooseColour(int grid, easel::Ref* item);
    /// Brush texture, colours and blend of the pen `grid` draws with in colour `colour`.
    void dressBrushes(int grid, int colour);
    void showGrid(int grid, bool shown);

    // Panels.
    bool isOpen(const easel::Node* panel) const;
    bool isClosed(const easel::Node* panel) const;
    void openPanel(easel::Layer* panel);
    /// Shows the corner controls again and slides `panel` away, unless it is still moving.
    void closePanel(easel::Layer* panel, bool withSound);
    void setCornerControlsVisible(bool visible);

    // Drawing.
    /// The first stamp of a touch: one dab of the pen, the eraser or the chosen sticker.
    void stampFirst(easel::Vec2 point);
    /// Stamps along the move from `previous` to `current`.
    void stampAlong(easel::Vec2 previous, easel::Vec2 current);
    void stampSticker(easel::Vec2 point);
    /// Stamps `brush` into `target` at every position of the current move.
    void stampPass(easel::Sprite* brush, easel::RenderTexture* target);
    /// Moves `brush` to `point` and draws it into `target`, keeping for undo what it covers.
    void stamp(easel::Sprite* brush, easel::Vec2 point, easel::RenderTexture* target);
    /// Keeps for undo what `node` will cover when drawn into `target`.
    void keepForUndo(const easel::Node* node, easel::RenderTexture* target);
    /// Where a brush goes to stamp the surfaces at window point `windowPoint`.
    easel::Vec2 brushPointFor(easel::Vec2 windowPoint) const;
    /// Slider handling of a touch at node-space X `x`.
    void dragSizeKnob(float x);

    DesignGrid grid_{};
    float W = 0, H = 0;

    easel::Sprite* portraitImage = nullptr;
    SettingPanel* settingPanel = nullptr;
    easel::MenuItemImage* miniGameItem = nullptr;
    easel::Menu* miniGameMenu = nullptr;
    easel::Sprite* counterBadge = nullptr;
    easel::LabelTTF* counterLabel = nullptr;
    easel::Menu* nextMenu = nullptr;
    easel::Menu* toolsMenu = nullptr;
    easel::Menu* undoMenu_ = nullptr;
    easel::MenuItemImage* undoItem_ = nullptr;
    easel::RenderTexture* glowLayer = nullptr;
    easel::RenderTexture* paintLayer = nullptr;
    easel::Sprite* glowBrush = nullptr;
    easel::Sprite* mainBrush = nullptr;
    easel::Sprite* eraserBrush = nullptr;
    easel::Layer* paintView = nullptr;
    easel::Layer* stickerView = nullptr;
    easel::Sprite* sizeKnob = nullptr;
    std::array<easel::MenuItemImage*, kPenCount> penButtons_{};
    std::array<easel::Menu*, kGridPens> gridMenus_{};
    std::array<std::array<easel::MenuItemImage*, 24>, kGridPens> gridItems_{};
    easel::Menu* rainbowMenu_ = nullptr;
    std::array<easel::MenuItemImage*, kStickerCount> thumbnails_{};

    int selectedColour = 2;
    bool pencilMode = true;
    bool highlighterMode = false;
    bool chalkMode = false;
    bool twoColourMode = false;
    bool rainbowMode = false;
    bool eraserMode = false;
    bool stickerMode = false;
    bool sizeDragging = false;
    RainbowColour rainbowColour;
    int stickerNumber = 1;

    PaintUndo undo_;
    /// The stamp positions of the current move, kept so a drag does not allocate.
    std::vector<easel::Vec2> strokePositions_;
};
