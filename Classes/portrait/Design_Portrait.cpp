/*
 * Lets the player paint and put stickers on the portrait with a finger. init() stacks the picture,
 * two drawing surfaces, the tool buttons and two panels that wait one window height above. A tool
 * button or a choice in a panel sets the mode flags and dresses the brushes; a touch then places a
 * brush sprite and stamps it with stampFirst() or, along a drag, stampAlong(). The two-colour
 * pen's halo goes into glowLayer, pen and sticker marks into paintLayer. keepForUndo() must see a
 * brush in place before it is drawn, so the order is place, keep, draw.
 */
#include "portrait/Design_Portrait.h"

#include <cstdio>
#include <optional>
#include <string>

#include "easel/actions.h"
#include "easel/audio.h"
#include "easel/director.h"
#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/random.h"
#include "easel/render_texture.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "frontend/LookGallery.h"
#include "frontend/PopupOpeners.h"
#include "frontend/QelMultiLanguageString.h"
#include "frontend/SettingPanel.h"
#include "portrait/PaintColours.h"
#include "portrait/SizeSlider.h"
#include "portrait/StrokeStamps.h"
#include "progress/MiniGameCounter.h"
#include "shell/ButtonSound.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/PopupChrome.h"
#include "shell/SnapshotCapture.h"
#include "shell/SpritePlacement.h"
#include "shell/TextFit.h"
#include "shell/demoClass.h"

namespace {

using Pen = Design_Portrait::Pen;

constexpr const char* kDefaultPicture = "Default.png";
constexpr const char* kPanelBackdrop = "Portrait_background.png";
constexpr const char* kCloseButton = "btn_close.png";
constexpr const char* kPencilBrush = "Pencil_Brush.png";
constexpr const char* kGlowImage = "particleTexture.png";
constexpr const char* kUndoImage = "Paint_Undo.png";
/// The sticker panel's title ribbon (420 x 70 at design (384, 840)) clear of its rounded ends, centred
/// on the title.
constexpr easel::Size kStickerTitleBox{370, 52};

constexpr int kToolsZ = 4;
constexpr int kPanelZ = 5;
constexpr int kBrushZ = -1;
constexpr int kMiniGameMenuZ = 99;
constexpr int kNextMenuZ = 100;
// The corner mini-game button stays where it starts.
constexpr MenuButtons::ButtonPlan kMiniGameButton{
    Asset::kMiniGameButton, {640, 730}, {640, 730}, -1, kMiniGameMenuZ};
constexpr uint8_t kGlowOpacity = 50;
constexpr uint8_t kButtonEnabled = 255, kButtonDisabled = 150;
// Brushes wait here between touches; the touch-ended park differs from the creation park, as it
// always has.
const easel::Vec2 kBrushPark(5454, 456645);
const easel::Vec2 kBrushParkAfterTouch(54544, 456645);

/// The dim a panel lies on, over the whole design area (centred at `centre`). Beyond the design edges only
/// the dim runs on: a mirror would show the panel again in the bands.
void addPanelBackdrop(easel::Node* panel, const DesignGrid& grid, easel::Vec2 centre) {
    constexpr easel::BandFills kDimRunsOn{.above = easel::BandFill::Stretch,
                                          .below = easel::BandFill::Stretch,
                                          .beside = easel::BandFill::Stretch};
    SpritePlacement::add(panel, kPanelBackdrop, centre, {grid.sx, grid.sy})->setBandFill(kDimRunsOn);
}

/// A pen with a colour grid: its button, its grid and the brush image it draws with.
struct GridPenPlan {
    Pen pen;
    const char* button;
    int buttonTag;
    const char* gridImageFormat;
    int gridTagBase;
    const char* brush;
};

// The position in this table is the grid number used all through the paint panel.
// Main_Button_Method() gets it by subtracting the first button's tag, so the button tags must run
// on without a gap in this order. The grid tag bases lie 1000 apart, which keeps the colours of
// different pens from sharing a tag.
constexpr std::array<GridPenPlan, Design_Portrait::kGridPens> kGridPenPlans = {{
    {Pen::Pencil, "Main_Button_pencil1.png", 101, "Pencil_Color_%d.png", 1000, "Pencil_Brush.png"},
    {Pen::Highlighter, "Main_Button_highlighter2.png", 102, "Highlighter_Color_%d.png", 2000,
     "HighLighter_Brush.png"},
    {Pen::Chalk, "Main_Button_CHalk3.png", 103, "Chalk_Color_%d.png", 3000, "Chalk_Brush.png"},
    {Pen::TwoColour, "Main_Button_two_colour_pen4.png", 104, "TwoColor_Color_%d.png", 4000,
     "Pencil_Brush.png"},
}};
constexpr const char* kRainbowButtonImage = "Main_Button_RainbowPen5.png";
constexpr const char* kRainbowPenImage = "RainbowPen_pen.png";

// The order must follow the tool tags: addToolButtons() numbers the buttons from kPaintTool
// upward, and ParentViewMenu_Method() tells them apart by that tag alone.
constexpr std::array<const char*, 3> kToolImages = {"Paint.png", "Sticker.png", "Eraser.png"};

/// The design point of item i (1-24) of a colour grid or the sticker thumbnails: six to a row.
easel::Vec2 gridDesignPoint(int i) {
    // Item 1 lands at (160, 671), item 6 at (610, 671), item 7 starts the second row at (160, 561)
    // and item 24 ends the fourth at (610, 341).
    const int row = (i - 1) / 6, column = (i - 1) % 6;
    return {160.0f + 90.0f * static_cast<float>(column), 671.0f - 110.0f * static_cast<float>(row)};
}

// The format must hold exactly one %d. A name longer than 63 characters would be cut to fit the
// buffer, not overrun it.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

/// Scale to `factor` x `scale` over `seconds` and back.
easel::Sequence* pulse(float scale, float factor, float seconds) {
    // Both scales are absolute, so the node ends at exactly `scale`, even if it started elsewhere.
    // Callers must therefore pass the node's resting scale.
    return easel::Sequence::create(easel::ScaleTo::create(seconds, factor * scale),
                                   easel::ScaleTo::create(seconds, scale));
}

easel::RepeatForever* pulseForever(float scale, float seconds) {
    return easel::RepeatForever::create(pulse(scale, 0.95f, seconds));
}

// Stopping a pulse halfway leaves the node at whatever size it had reached, so the resting scale
// is set afterwards.
void stopAndRest(easel::Node* node, float scale) {
    node->stopAllActions();
    node->setScale(scale);
}

const char* penName(Pen pen) {
    switch (pen) {
        case Pen::Pencil:
            return "pencil";
        case Pen::Highlighter:
            return "highlighter";
        case Pen::Chalk:
            return "chalk";
        case Pen::TwoColour:
            return "twoColour";
        case Pen::Rainbow:
            return "rainbow";
    }
    // Reached only by a value outside the enum, as the five cases above all return.
    return "pencil";
}

}  // namespace

bool Design_Portrait::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    Which_Phase = Phase::kPortrait;
    demoClass::ShowFullScreenAd();
    sendAnalyticsHit("Design");
    setTouchEnabled(true);

    // The grid and the window size come first: the add and create methods below place things by
    // grid_, W and H, and isClosed() compares with H.
    grid_ = DesignGrid::current();
    const easel::Size win = easel::Director::instance().getWinSize();
    W = win.width;
    H = win.height;

    addPortraitImage();
    addMiniGameButton();
    settingPanel = SettingPanel::create();
    if (settingPanel) addChild(settingPanel, ZOrder::kSettingsAndSparkles);
    addNextButton();
    miniGameItem->runAction(easel::RepeatForever::create(pulse(grid_.uniform(), 0.9f, 1)));
    MiniGameCounter::addBadge(miniGameItem, counterBadge, counterLabel);
    schedule(&Design_Portrait::GetCoins);

    addToolButtons();
    addUndoButton();
    // Without surfaces there is nothing to paint on, so the screen gives up here, before the
    // panels are built.
    if (!addDrawingSurfaces()) return false;
    paintView = addPanel();
    Create_PaintView();
    stickerView = addPanel();
    Create_StickerView();

    // Marks colour 2 in the four grids. This has to wait until Create_PaintView() has filled
    // gridItems_, because the method walks through all its items.
    Button_Animation(2);
    // Replaces the x that Create_PaintView() gave the knob. Knob place and brush scale are set
    // side by side here, as dragSizeKnob() later changes them together.
    sizeKnob->setPositionX(SizeSlider::kStartX * grid_.sx);
    mainBrush->setScale(0.45f * grid_.uniform());
    ScaleMyView_Init();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Creation

void Design_Portrait::addPortraitImage() {
    const std::string path = SnapshotCapture::path();
    // Above and below, a tall window continues the picture's wall and floor rather than showing its
    // frame again upside down.
    if (SnapshotCapture::exists()) {
        // The file may have been rewritten since its texture was cached.
        easel::TextureCache::instance().removeTextureForKey(path);
        portraitImage = easel::Sprite::create(path);
        // A snapshot can exist and still fail to load. Its sprite is then never added to the
        // scene, and the code falls through to the default picture, so portraitImage is set on
        // both paths.
        if (portraitImage->getTexture() && !portraitImage->getTexture()->empty()) {
            portraitImage->setPosition(W / 2, H / 2);
            SnapshotCapture::fitToDesignArea(portraitImage);
            portraitImage->setBandFill(
                {.above = easel::BandFill::Stretch, .below = easel::BandFill::Stretch});
            addChild(portraitImage, 0);
            return;
        }
        easel::log("portrait: the snapshot %s could not be read, showing %s", Asset::kSnapshot,
                   kDefaultPicture);
    }
    portraitImage = easel::Sprite::create(kDefaultPicture);
    portraitImage->setPosition(W / 2, H / 2);
    grid_.applyFullScale(portraitImage);
    portraitImage->setBandFill({.above = easel::BandFill::Stretch, .below = easel::BandFill::Stretch});
    addChild(portraitImage, 0);
}

void Design_Portrait::addMiniGameButton() {
    // The last argument hands back the menu that holds the button, which the next line and
    // setCornerControlsVisible() need.
    miniGameItem = MenuButtons::addPlanned(
        this, kMiniGameButton, [this](easel::Ref*) { minigame(); }, grid_.uniform(), 1.0f, &miniGameMenu);
    miniGameMenu->setTag(kMiniGameMenuTag);
}

void Design_Portrait::addNextButton() {
    easel::MenuItemImage* item = easel::MenuItemImage::create(Asset::kNextButton, Asset::kNextButton, this,
                                                              &Design_Portrait::NextAction);
    item->setScale(grid_.uniform());
    nextMenu = MenuButtons::addInOwnMenu(this, item, grid_.point(640, 840), kNextMenuZ);
    nextMenu->setTag(kNextMenuTag);
}

void Design_Portrait::addToolButtons() {
    toolsMenu = easel::Menu::create();
    for (size_t i = 0; i < kToolImages.size(); ++i) {
        easel::MenuItemImage* item = easel::MenuItemImage::create(kToolImages[i], kToolImages[i], this,
                                                                  &Design_Portrait::ParentViewMenu_Method);
        item->setTag(kPaintTool + static_cast<int>(i));
        item->setScale(grid_.uniform());
        toolsMenu->addChild(item);
    }
    toolsMenu->alignItemsHorizontallyWithPadding(50 * grid_.sx);
    toolsMenu->setPosition(grid_.point(384, 130));
    addChild(toolsMenu, kToolsZ, kToolsMenuTag);
}

void Design_Portrait::addUndoButton() {
    undoItem_ = easel::MenuItemImage::create(kUndoImage, kUndoImage, this, &Design_Portrait::Undo_Method);
    undoItem_->setScale(grid_.uniform());
    // In the top-left corner, on the wall above the picture, where no finger paints.
    undoMenu_ = MenuButtons::addInOwnMenu(this, undoItem_, grid_.point(110, 950), kToolsZ);
    undoMenu_->setTag(kUndoMenuTag);
    refreshUndoButton();
}

void Design_Portrait::refreshUndoButton() {
    // Only the look changes: the button can still be pressed when dimmed, and Undo_Method() checks
    // for itself whether there is a step to take back.
    undoItem_->setOpacity(undo_.canUndo() ? kButtonEnabled : kButtonDisabled);
}

bool Design_Portrait::addDrawingSurfaces() {
    // The surfaces hold as many pixels as the window shows, so strokes stay as sharp as the screen.
    const float pixelsPerPoint = easel::Director::instance().getViewScale().x;
    // The fraction of a window size is dropped: 767.5 points give a surface 767 wide.
    const int width = static_cast<int>(W), height = static_cast<int>(H);
    glowLayer = easel::RenderTexture::create(width, height, pixelsPerPoint);
    paintLayer = easel::RenderTexture::create(width, height, pixelsPerPoint);
    if (!glowLayer || !paintLayer) {
        easel::log("portrait: no drawing surface of %d x %d points", width, height);
        return false;
    }
    glowLayer->setPosition(W / 2, H / 2);
    // Picture, glow surface and paint surface share z 0, so the order in which they are added
    // stacks them. Adding the glow before the paint keeps the two-colour pen's halo beneath its
    // white core.
    addChild(glowLayer, 0);
    glowBrush = addBrush(kGlowImage);
    glowBrush->setScale(grid_.sx + 0.4f, grid_.sy + 0.4f);
    glowBrush->setOpacity(kGlowOpacity);

    paintLayer->setPosition(W / 2, H / 2);
    addChild(paintLayer, 0);
    mainBrush = addBrush(kPencilBrush);
    eraserBrush = addBrush(kPencilBrush);
    // The eraser is the pencil's image with another blend: it takes paint out of a surface where a
    // pen would put it in.
    eraserBrush->setBlendFunc(easel::BlendFunc::ERASE);
    return true;
}

easel::Sprite* Design_Portrait::addBrush(const char* image) {
    easel::Sprite* brush = easel::Sprite::create(image);
    grid_.applyFullScale(brush);
    brush->setColor(easel::Color3B::WHITE);
    brush->setPosition(kBrushPark);
    // Behind the full-window picture: a brush is only ever seen through what it stamps.
    addChild(brush, kBrushZ);
    return brush;
}

easel::Layer* Design_Portrait::addPanel() {
    easel::Layer* panel = easel::Layer::create();
    addChild(panel, kPanelZ);
    return panel;
}

void Design_Portrait::Create_PaintView() {
    addPanelBackdrop(paintView, grid_, {W / 2, H / 2});
    PopupChrome::addCloseButton(paintView, kCloseButton, {690, 825},
                                [this](easel::Ref* sender) { Paint_Close_Method(sender); });
    SpritePlacement::add(paintView, "opacity-panel.png", grid_.point(381, 199), {grid_.sx, grid_.sy});
    sizeKnob = easel::Sprite::create("opacity_button.png");
    sizeKnob->setPosition(grid_.point(533, 207));
    sizeKnob->setScale(grid_.uniform());
    paintView->addChild(sizeKnob);
    addPenButtons();
    addColourGrids();
    addRainbowPen();

    // Walks over the pen buttons, the grids and the rainbow menu, so it must come after the three
    // add calls above. The next two lines then bring back the pencil's button and grid as the
    // opening choice.
    PaintView_HideAll();
    penButtons_[0]->runAction(pulseForever(grid_.uniform(), 0.1f));
    showGrid(0, true);
    // One window height up is what isClosed() recognises as closed. A panel left at another height
    // would block the tool buttons, which react only while both panels are closed.
    paintView->setPosition(0, H);
    paintView->setVisible(false);
    paintView->setTouchEnabled(false);
}

void Design_Portrait::addPenButtons() {
    easel::Menu* menu = easel::Menu::create();
    for (size_t p = 0; p < penButtons_.size(); ++p) {
        // The last button has no entry in kGridPenPlans, so this test must come before the table
        // is read at p.
        const bool rainbow = p == kGridPens;
        const char* image = rainbow ? kRainbowButtonImage : kGridPenPlans[p].button;
        easel::MenuItemImage* item =
            easel::MenuItemImage::create(image, image, this, &Design_Portrait::Main_Button_Method);
        item->setTag(rainbow ? kRainbowButton : kGridPenPlans[p].buttonTag);
        item->setScale(grid_.uniform());
        menu->addChild(item);
        penButtons_[p] = item;
    }
    menu->alignItemsHorizontallyWithPadding(10 * grid_.sx);
    menu->setPosition(grid_.point(375, 840));
    paintView->addChild(menu);
}

void Design_Portrait::addColourGrids() {
    const easel::Vec2 centre(W / 2, H / 2);
    for (int g = 0; g < kGridPens; ++g) {
        const GridPenPlan& plan = kGridPenPlans[static_cast<size_t>(g)];
        easel::Menu* menu = easel::Menu::create();
        for (int i = 1; i <= PaintColours::kCount; ++i) {
            const std::string image = numbered(plan.gridImageFormat, i);
            easel::MenuItemImage* item = easel::MenuItemImage::create(
                image, image, [this, g](easel::Ref* sender) { chooseColour(g, sender); });
            // Colours count from 1 in tags and file names but from 0 in gridItems_: highlighter
            // colour 24 has tag 2024 and sits at index 23. chooseColour() gets the number back by
            // subtracting the base.
            item->setTag(plan.gridTagBase + i);
            item->setScale(grid_.uniform());
            const easel::Vec2 design = gridDesignPoint(i);
            // An item's position is relative to its menu, and the menu rests at the window's
            // centre. Taking the centre away puts the item at its design point: with the centre at
            // (384, 512), a point at (160, 671) becomes (-224, 159).
            item->setPosition(grid_.point(design.x, design.y) - centre);
            menu->addChild(item);
            gridItems_[static_cast<size_t>(g)][static_cast<size_t>(i - 1)] = item;
        }
        // The four grids lie on the same spots, so a hidden one is disabled as well; otherwise a
        // touch could reach a colour of a pen that is not shown.
        menu->setVisible(false);
        menu->setEnabled(false);
        paintView->addChild(menu);
        gridMenus_[static_cast<size_t>(g)] = menu;
    }
}

void Design_Portrait::addRainbowPen() {
    easel::MenuItemImage* item = easel::MenuItemImage::create(kRainbowPenImage, kRainbowPenImage, this,
                                                              &Design_Portrait::Rainbow_Color_Menu_Method);
    item->setTag(kRainbowPenTag);
    item->setScale(grid_.sx, grid_.sy);
    rainbowMenu_ = easel::Menu::create(item);
    paintView->addChild(rainbowMenu_);
}

void Design_Portrait::Create_StickerView() {
    addPanelBackdrop(stickerView, grid_, {W / 2, H / 2});
    easel::LabelTTF* title =
        easel::LabelTTF::create(QelMultiLanguageString("Choose Your Stickers"), "Carter One",
                                LanguageID == LanguageId::kJapanese ? 25 : 30);
    title->setPosition(grid_.point(375, 840));
    grid_.applyFullScale(title);
    TextFit::shrinkToBox(title, grid_.size(kStickerTitleBox));
    stickerView->addChild(title);
    easel::MenuItemImage* close = easel::MenuItemImage::create(
        kCloseButton, kCloseButton, [this](easel::Ref* sender) { Sticker_Close_Method(sender); });
    grid_.applyFullScale(close);
    MenuButtons::addInOwnMenu(stickerView, close, grid_.point(690, 825));

    easel::Menu* menu = easel::Menu::create();
    const easel::Vec2 centre(W / 2, H / 2);
    for (int n = 1; n <= kStickerCount; ++n) {
        const std::string image = numbered("Stickers_Thumbs (%d).png", n);
        easel::MenuItemImage* item =
            easel::MenuItemImage::create(image, image, this, &Design_Portrait::Sticker_Method);
        item->setTag(kStickerTagBase + n);
        grid_.applyFullScale(item);
        const easel::Vec2 design = gridDesignPoint(n);
        // Relative to the menu at the window's centre, as in the colour grids.
        item->setPosition(grid_.point(design.x, design.y) - centre);
        menu->addChild(item);
        thumbnails_[static_cast<size_t>(n - 1)] = item;
    }
    stickerView->addChild(menu);

    thumbnails_[0]->runAction(pulseForever(grid_.uniform(), 0.15f));
    stickerView->setPosition(0, H);
    stickerView->setVisible(false);
    stickerView->setTouchEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// The scene's own buttons

void Design_Portrait::NextAction(easel::Ref*) {
    // Every finished look is kept in the gallery too; the snapshot is only the latest.
    if (SnapshotCapture::captureAndLeave(this, {toolsMenu, undoMenu_, settingPanel, miniGameMenu, nextMenu},
                                         ScreenName::kGameComplete))
        LookGallery::add(SnapshotCapture::path());
}

void Design_Portrait::minigame() {
    ButtonSound::playAlone();
    miniGame_paint = PopupOpeners::openMiniGameChooser(this, ZOrder::kChooser);
    // The value 1 makes the back key close the chooser instead of leaving the screen. If no
    // chooser could be made, it stays as it was and the back key keeps its usual job.
    if (miniGame_paint) isOpenMore = 1;
    stopAllActions();
}

void Design_Portrait::GetCoins(float) {
    MiniGameCounter::countFirstTries(counterBadge, counterLabel);
}

void Design_Portrait::onBackKey() {
    easel::Audio::instance().stopAllEffects();
    // The back key has two meanings. With no chooser open it goes to the character selection; with
    // one open it takes the chooser away, resets the flag and stays here, so a second press
    // leaves.
    if (isOpenMore != 1) {
        ScreenDirectory::replaceWith(ScreenName::kCharacterSelection);
        return;
    }
    Game_Selected = false;
    demoClass::ShowFullScreenAd();
    isOpenMore = 0;
    // Null when the chooser could not be made; removeChild ignores it.
    removeChild(miniGame_paint);
}

void Design_Portrait::Undo_Method(easel::Ref*) {
    ButtonSound::play();
    // With nothing to take back the button already looks dimmed, so it is refreshed only after a
    // step was undone.
    if (!undo_.undoLast()) return;
    refreshUndoButton();
}

void Design_Portrait::ParentViewMenu_Method(easel::Ref* item) {
    ButtonSound::play();
    // Both panels must be fully up. closePanel() enables the tool buttons again as soon as a panel
    // starts to leave, so for that second this test is what keeps a tap from opening a panel that
    // is still sliding.
    if (!isClosed(paintView) || !isClosed(stickerView)) return;
    auto* button = static_cast<easel::Node*>(item);
    const float u = grid_.uniform();
    switch (button->getTag()) {
        case kPaintTool:
            button->runAction(pulse(u, 0.95f, 0.15f));
            openPanel(paintView);
            eraserMode = false;
            stickerMode = false;
            break;
        case kStickerTool:
            button->runAction(pulse(u, 0.95f, 0.15f));
            openPanel(stickerView);
            eraserMode = false;
            stickerMode = true;
            break;
        case kEraserTool:
            button->runAction(pulse(u, 0.95f, 0.15f));
            // stampFirst() looks at stickerMode before eraserMode, so it has to be off for the
            // eraser to work. The pen flags are left alone, and the chosen pen is still known when
            // erasing ends.
            stickerMode = false;
            eraserMode = true;
            break;
        default:
            easel::log("portrait: tool button with unknown tag %d ignored", button->getTag());
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Panels

bool Design_Portrait::isOpen(const easel::Node* panel) const {
    // An exact comparison, which works because openPanel() ends its move at y 0. While a panel
    // slides it is normally neither open nor closed.
    return panel->getPositionY() == 0;
}

bool Design_Portrait::isClosed(const easel::Node* panel) const {
    // H is both the height given at creation and the end of closePanel()'s move, so the two must
    // stay the same value.
    return panel->getPositionY() == H;
}

void Design_Portrait::setCornerControlsVisible(bool visible) {
    // Null when the panel could not be created in init(); the screen then works without it.
    if (settingPanel) settingPanel->setVisible(visible);
    nextMenu->setVisible(visible);
    miniGameMenu->setVisible(visible);
    undoMenu_->setVisible(visible);
    // The tool buttons lie under an open panel; they must not take the touches meant for its slider.
    toolsMenu->setEnabled(visible);
}

// The panel becomes visible at once, which stops painting from the first frame, although the slide
// takes a second. The size knob reacts only when y has reached 0.
void Design_Portrait::openPanel(easel::Layer* panel) {
    setCornerControlsVisible(false);
    panel->runAction(easel::EaseElasticOut::create(easel::MoveTo::create(1, {0, 0}), 0.5f));
    panel->setVisible(true);
    panel->setTouchEnabled(true);
}

void Design_Portrait::closePanel(easel::Layer* panel, bool withSound) {
    // A panel already on its way ignores a second request, so a double tap cannot start two moves.
    // Callers do not learn of it: chooseColour() still changes the brush when the panel does not
    // close.
    if (panel->getNumberOfRunningActions() > 0) return;
    setCornerControlsVisible(true);
    if (withSound) ButtonSound::play();
    // Hiding comes last in the sequence, so the panel counts as visible, and onTouchesBegan()
    // draws nothing, until it has left the window.
    panel->runAction(easel::Sequence::create(
        easel::EaseElasticIn::create(easel::MoveTo::create(1, {0, H}), 0.8f), easel::Hide::create()));
}

// ---------------------------------------------------------------------------------------------
// The paint panel

void Design_Portrait::PaintView_HideAll() {
    for (easel::MenuItemImage* button : penButtons_) stopAndRest(button, grid_.uniform());
    for (int g = 0; g < kGridPens; ++g) showGrid(g, false);
    rainbowMenu_->setVisible(false);
    rainbowMenu_->setEnabled(false);
}

void Design_Portrait::showGrid(int grid, bool shown) {
    easel::Menu* menu = gridMenus_[static_cast<size_t>(grid)];
    menu->setVisible(shown);
    menu->setEnabled(shown);
}

// The colour number is shared by the four grids: the same place pulses in each, so a player who
// changes pens finds the colour still marked. A number outside 1 to kCount leaves all items at
// rest.
void Design_Portrait::Button_Animation(int index) {
    for (auto& items : gridItems_)
        for (easel::MenuItemImage* item : items) stopAndRest(item, grid_.uniform());
    if (index >= 1 && index <= PaintColours::kCount)
        for (auto& items : gridItems_)
            items[static_cast<size_t>(index - 1)]->runAction(pulseForever(grid_.uniform(), 0.15f));
    selectedColour = index;
}

void Design_Portrait::Main_Button_Method(easel::Ref* item) {
    // Puts all five buttons to rest first, so that just the tapped one pulses afterwards.
    PaintView_HideAll();
    ButtonSound::play();
    auto* button = static_cast<easel::Node*>(item);
    const int tag = button->getTag();
    if (tag == kRainbowButton) {
        rainbowMenu_->setVisible(true);
        rainbowMenu_->setEnabled(true);
        button->runAction(pulseForever(grid_.uniform(), 0.1f));
        // The brush keeps the image of the pen used before; what makes the rainbow is the colour
        // change between dabs in stampPass().
        setPen(Pen::Rainbow);
        stickerMode = false;
    } else if (tag >= kPencilButton && tag < kPencilButton + kGridPens) {
        // The buttons stand in table order, so the distance from the pencil's tag is the grid
        // number: 0 for the pencil, 2 for the chalk.
        const int grid = tag - kPencilButton;
        showGrid(grid, true);
        button->runAction(pulseForever(grid_.uniform(), 0.1f));
        // The new pen takes over the colour last chosen, whichever grid it was chosen in.
        dressBrushes(grid, selectedColour);
        setPen(kGridPenPlans[static_cast<size_t>(grid)].pen);
        stickerMode = false;
    } else {
        easel::log("portrait: pen button with unknown tag %d ignored", tag);
    }
    Button_Animation(selectedColour);
}

void Design_Portrait::Pencil_Color_Menu_Method(easel::Ref* item) {
    chooseColour(0, item);
}

void Design_Portrait::Highlighter_Color_Menu_Method(easel::Ref* item) {
    chooseColour(1, item);
}

void Design_Portrait::Chalk_Color_Menu_Method(easel::Ref* item) {
    chooseColour(2, item);
}

void Design_Portrait::TwoColor_Color_Menu_Method(easel::Ref* item) {
    chooseColour(3, item);
}

void Design_Portrait::chooseColour(int grid, easel::Ref* item) {
    const GridPenPlan& plan = kGridPenPlans[static_cast<size_t>(grid)];
    // Tag 3005 in the chalk grid, whose base is 3000, is colour 5.
    const int colour = static_cast<easel::Node*>(item)->getTag() - plan.gridTagBase;
    ButtonSound::play();
    dressBrushes(grid, colour);
    // Closes without a sound because the button sound was already played above. eraserMode needs
    // no reset here: opening the paint panel has switched it off.
    closePanel(paintView, false);
    setPen(plan.pen);
    stickerMode = false;
    Button_Animation(colour);
}

void Design_Portrait::dressBrushes(int grid, int colour) {
    const GridPenPlan& plan = kGridPenPlans[static_cast<size_t>(grid)];
    mainBrush->setTexture(plan.brush);
    // Set again for each choice along with image and colour, so nothing of the previous pen's look
    // is left on the main brush. The glow brush is dressed for the two-colour pen alone, the one
    // pen that stamps with it.
    mainBrush->setBlendFunc(easel::BlendFunc::ALPHA_PREMULTIPLIED);
    if (plan.pen == Pen::TwoColour) {
        // A white core over a halo of the colour in the glow surface.
        mainBrush->setColor(easel::Color3B::WHITE);
        glowBrush->setColor(PaintColours::at(colour));
        glowBrush->setBlendFunc(easel::BlendFunc::ALPHA_PREMULTIPLIED);
    } else {
        mainBrush->setColor(PaintColours::at(colour));
    }
}

void Design_Portrait::Rainbow_Color_Menu_Method(easel::Ref* item) {
    ButtonSound::play();
    auto* pen = static_cast<easel::Node*>(item);
    if (pen->getTag() == kRainbowPenTag) pen->runAction(pulse(grid_.uniform(), 0.9f, 0.15f));
    closePanel(paintView, false);
    mainBrush->setBlendFunc(easel::BlendFunc::ALPHA_PREMULTIPLIED);
    setPen(Pen::Rainbow);
    stickerMode = false;
}

void Design_Portrait::Paint_Close_Method(easel::Ref*) {
    closePanel(paintView, true);
}

void Design_Portrait::Change_Color_Scheduler() {
    // Steps first and colours second, so the brush leaves here with the colour of its next dab.
    rainbowColour.step();
    mainBrush->setColor(rainbowColour.colour());
}

// Exactly one of the five flags is true afterwards. Setting them together here keeps two pens from
// being active at once, which the tests in the stamping methods rely on.
void Design_Portrait::setPen(Pen pen) {
    pencilMode = pen == Pen::Pencil;
    highlighterMode = pen == Pen::Highlighter;
    chalkMode = pen == Pen::Chalk;
    twoColourMode = pen == Pen::TwoColour;
    rainbowMode = pen == Pen::Rainbow;
}

Design_Portrait::Pen Design_Portrait::currentPen() const {
    if (highlighterMode) return Pen::Highlighter;
    if (chalkMode) return Pen::Chalk;
    if (twoColourMode) return Pen::TwoColour;
    if (rainbowMode) return Pen::Rainbow;
    // Also the answer when no flag is set.
    return Pen::Pencil;
}

// ---------------------------------------------------------------------------------------------
// The sticker panel

void Design_Portrait::Sticker_Method(easel::Ref* item) {
    auto* chosen = static_cast<easel::Node*>(item);
    // The number goes straight into the file name in stampSticker(): 7 stamps "Stickers (7).png".
    // Thumbnail and sticker must therefore share their number.
    stickerNumber = chosen->getTag() - kStickerTagBase;
    for (easel::MenuItemImage* thumbnail : thumbnails_) stopAndRest(thumbnail, grid_.uniform());
    chosen->runAction(pulseForever(grid_.uniform(), 0.15f));
    closePanel(stickerView, true);
}

void Design_Portrait::Sticker_Close_Method(easel::Ref*) {
    closePanel(stickerView, true);
}

// ---------------------------------------------------------------------------------------------
// Touches and drawing

void Design_Portrait::onTouchesBegan(const easel::TouchSet& touches) {
    // front() below needs at least one touch.
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    // Opened before the first stamp, so the dabs of the drag that follows come under the same
    // step.
    undo_.startStep();
    if (sizeKnob->getBoundingBox().containsPoint(touchPoint_) && isOpen(paintView)) sizeDragging = true;
    // Tests visibility, not position, so a touch during a panel's slide does not paint either. The
    // knob test above has to come first, as the knob is used while the panel is showing.
    if (paintView->isVisible() || stickerView->isVisible()) return;
    // Stamps on touch-down already, so a tap without any movement leaves a dot.
    stampFirst(brushPointFor(touches.front()->getLocation()));
    refreshUndoButton();
}

void Design_Portrait::onTouchesMoved(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    dragSizeKnob(touchPoint_.x);
    // A sticker is placed once, on touch-down, and must not smear along the drag. The test also
    // covers the open sticker panel, since opening it turns stickerMode on.
    if (isClosed(paintView) && !stickerMode) {
        stampAlong(brushPointFor(touches.front()->getPreviousLocation()),
                   brushPointFor(touches.front()->getLocation()));
        refreshUndoButton();
    }
    // Keeps the halo wider than the core by a fixed amount: with a grid scale of 1, a main brush
    // at 0.45 gives a halo at 0.85. This runs while the knob is dragged too, so a new size reaches
    // the halo before painting goes on.
    glowBrush->setScale(mainBrush->getScale() + 0.4f * grid_.uniform());
}

void Design_Portrait::onTouchesEnded(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    // Away from the window, so no brush is left standing where the finger was lifted.
    mainBrush->setPosition(kBrushParkAfterTouch);
    eraserBrush->setPosition(kBrushParkAfterTouch);
    sizeDragging = false;
}

easel::Vec2 Design_Portrait::brushPointFor(easel::Vec2 windowPoint) const {
    // A brush at the touch in this layer's space shows under the finger whatever the screen fit, and
    // the surfaces draw it as shown, so its stamp shows there too.
    return convertToNodeSpace(windowPoint);
}

void Design_Portrait::dragSizeKnob(float x) {
    if (!sizeDragging || !isOpen(paintView)) return;
    const std::optional<float> factor = SizeSlider::brushFactorAt(x, grid_.sx);
    // Where the slider gives no factor, the knob stops at its last accepted place and the brush
    // keeps its size.
    if (!factor) return;
    sizeKnob->setPositionX(x);
    // The eraser has its own sprite and is not resized by the knob.
    mainBrush->setScale(grid_.uniform() * *factor);
}

// The node must already have its final place, scale and image, because the area to keep is worked
// out from how it would show. It must run before the drawing, while the old pixels are still
// there.
void Design_Portrait::keepForUndo(const easel::Node* node, easel::RenderTexture* target) {
    undo_.willDraw(target, target->pixelBoundsAsShown(node));
}

// One dab on one surface, for a touch-down. Drags go through stampPass(), which needs a single
// begin() and end() for the whole row of dabs.
void Design_Portrait::stamp(easel::Sprite* brush, easel::Vec2 point, easel::RenderTexture* target) {
    brush->setPosition(point);
    keepForUndo(brush, target);
    target->begin();
    target->visitAsShown(brush);
    target->end();
}

// The modes are tried in a fixed order, sticker, eraser, then pen, and the first that is on
// decides. The pen flags stay set under the other two modes, so they must come last.
void Design_Portrait::stampFirst(easel::Vec2 point) {
    if (stickerMode) {
        stampSticker(point);
        return;
    }
    if (eraserMode) {
        // Both surfaces are rubbed out, because a two-colour stroke has its halo in one and its
        // core in the other.
        stamp(eraserBrush, point, glowLayer);
        stamp(eraserBrush, point, paintLayer);
        return;
    }
    if (twoColourMode) stamp(glowBrush, point, glowLayer);
    stamp(mainBrush, point, paintLayer);
}

void Design_Portrait::stampAlong(easel::Vec2 previous, easel::Vec2 current) {
    StrokeStamps::along(previous, current, strokePositions_);
    // A move for which StrokeStamps gives no positions draws nothing and keeps nothing for undo.
    if (strokePositions_.empty()) return;
    if (twoColourMode || eraserMode) stampPass(eraserMode ? eraserBrush : glowBrush, glowLayer);
    stampPass(eraserMode ? eraserBrush : mainBrush, paintLayer);
}

void Design_Portrait::stampPass(easel::Sprite* brush, easel::RenderTexture* target) {
    // Undo keeps what the whole pass covers before any of it is drawn.
    for (const easel::Vec2& point : strokePositions_) {
        brush->setPosition(point);
        keepForUndo(brush, target);
    }
    // True for the main brush alone, so the chalk's gaps and the rainbow's colour steps never
    // touch the halo or the eraser, which come through the same loop.
    const bool pen = brush == mainBrush;
    target->begin();
    for (const easel::Vec2& point : strokePositions_) {
        brush->setPosition(point);
        // Chalk leaves out about half of the dabs, which makes its grainy, broken line.
        const bool drawn = !pen || !chalkMode || (easel::Random::instance().next() & 1u) != 0;
        if (drawn) target->visitAsShown(brush);
        // Steps once per dab, so the colour runs on with the length of the stroke. The first dab
        // of a touch comes from stampFirst() and uses the colour the brush already has.
        if (pen && rainbowMode) Change_Color_Scheduler();
    }
    target->end();
}

// Draws a sprite made for this one stamp and then drops it, so the sticker lives on as pixels in
// paintLayer. The eraser and undo therefore treat it just like paint.
void Design_Portrait::stampSticker(easel::Vec2 point) {
    easel::Sprite* sticker = easel::Sprite::create(numbered("Stickers (%d).png", stickerNumber));
    sticker->setPosition(point);
    sticker->setScale(grid_.uniform());
    // Joins this layer first, because the bounds and the drawing are taken from how the node is
    // shown on screen, which depends on its parent.
    addChild(sticker);
    keepForUndo(sticker, paintLayer);
    paintLayer->begin();
    paintLayer->visitAsShown(sticker);
    sticker->setVisible(false);
    paintLayer->end();
    sticker->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------------------------
// dump game

void Design_Portrait::describeState(StateJson& state) const {
    auto panelState = [this](const easel::Node* panel) {
        return isOpen(panel) ? "open" : isClosed(panel) ? "closed" : "moving";
    };
    const easel::Color3B brushColour = mainBrush->getColor();
    // Names the pen whose flag is set, even while the eraser or a sticker is in use; eraserMode
    // and stickerMode tell that apart.
    state.add("pen", penName(currentPen()))
        .add("selectedColour", selectedColour)
        .add("brushScale", mainBrush->getScale())
        .add("brushImage", mainBrush->imageFile())
        .add("eraserMode", eraserMode)
        .add("stickerMode", stickerMode)
        .add("stickerNumber", stickerNumber)
        .addRaw("brushColour", "[" + std::to_string(brushColour.r) + ", " + std::to_string(brushColour.g) +
                                   ", " + std::to_string(brushColour.b) + "]")
        .add("rainbowPhase", rainbowColour.phase)
        .add("sizeDragging", sizeDragging)
        .add("paintView", panelState(paintView))
        .add("stickerView", panelState(stickerView))
        .add("undoSteps", static_cast<int>(undo_.stepCount()));
}
