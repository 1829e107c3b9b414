/*
 * Shows the saved looks as pages of thumbnails and turns touches into page turns, full-size
 * viewing and deletion. loadLooks() fills looks_ and showPage() rebuilds the page from it; the
 * indices kept for the pressed, offered and full-size look count into looks_, not into the page. A
 * touch is judged when it ends, by the distance travelled and whether the hold timer fired.
 * fullSizeLook_ and deleteOffered_ are -1 when off; touches and the back key check full size
 * first, then the delete offer.
 */
#include "frontend/Gallery.h"

#include <cmath>
#include <string>

#include "easel/director.h"
#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "frontend/LookGallery.h"
#include "shell/ButtonSound.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/MenuButtons.h"
#include "shell/SnapshotCapture.h"

namespace {

constexpr const char* kBackground = "Playare_BG.png";
constexpr const char* kBackImage = "btn_close.png";
constexpr const char* kDeleteImage = "Gallery_Delete.png";
// Cells on the design grid: three columns, three rows, each holding a thumbnail of 76 x 114 points.
constexpr float kColumnX[Gallery::kColumns] = {154, 384, 614};
constexpr float kRowY[Gallery::kRows] = {790, 520, 250};
constexpr float kThumbnailPointsWide = 76, kThumbnailPointsHigh = 114;
// A finger may drift this many points and still count as a tap or a hold. Between this and
// kSwipePoints a release does nothing: 25 points across is too far for a tap and too short for a
// swipe.
constexpr float kTapSlop = 10;
constexpr float kFramePoints = 3;
constexpr int kPageZ = 1, kDeleteZ = 10, kFullSizeZ = 50;
// The empty gallery: a frame twice a thumbnail's size in the middle of the wall, pale paper inside and
// the portrait's paint brush on it, half seen, where the first picture will hang.
constexpr float kEmptyFrameX = 384, kEmptyFrameY = 560, kEmptyFrameTimes = 2;
constexpr easel::Color4B kEmptyPaper{236, 228, 246, 255};
constexpr const char* kEmptyFrameBrush = "Paint.png";
constexpr uint8_t kEmptyBrushOpacity = 150;

}  // namespace

bool Gallery::init() {
    if (!Layer::init()) return false;
    enableTouchAndBackKey();
    // The screen that opened the gallery is where the back key returns.
    returnScreen_ = Which_Phase == Phase::kGameComplete ? ScreenName::kGameComplete : ScreenName::kHome;
    addBackground();
    addBackButton();
    // pageLayer_, pageLabel_ and deleteMenu_ must all exist before showPage() runs below, since it
    // uses them without null checks.
    pageLayer_ = easel::Layer::create();
    addChild(pageLayer_, kPageZ);
    const DesignGrid grid = DesignGrid::current();
    pageLabel_ = easel::LabelTTF::create("", Asset::kLabelFont, 30);
    pageLabel_->setColor({255, 255, 255});
    pageLabel_->setPosition(grid.point(384, 80));
    addChild(pageLabel_, kPageZ);

    deleteItem_ = easel::MenuItemImage::create(kDeleteImage, kDeleteImage, this, &Gallery::Delete_Method);
    deleteItem_->setScale(grid.uniform());
    deleteMenu_ = MenuButtons::addInOwnMenu(this, deleteItem_, {0, 0}, kDeleteZ);
    deleteMenu_->setVisible(false);
    deleteMenu_->setEnabled(false);

    loadLooks();
    showPage(0);
    ScaleMyView_Init();
    return true;
}

void Gallery::addBackground() {
    easel::Sprite* background = easel::Sprite::create(kBackground);
    const easel::Size win = easel::Director::instance().getWinSize();
    background->setPosition(win.width / 2, win.height / 2);
    DesignGrid::current().applyFullScale(background);
    background->setBandFill(Asset::kRoomBandFill);
    addChild(background, 0);
}

void Gallery::addBackButton() {
    const DesignGrid grid = DesignGrid::current();
    easel::MenuItemImage* back = easel::MenuItemImage::create(kBackImage, kBackImage, [this](easel::Ref*) {
        ButtonSound::play();
        leave();
    });
    back->setScale(grid.uniform());
    MenuButtons::addInOwnMenu(this, back, grid.point(690, 950), kPageZ);
}

void Gallery::loadLooks() {
    looks_.clear();
    // Leaves out looks without a readable thumbnail, so looks_ has no gaps and showPage() can fill
    // the cells in sequence.
    for (const std::string& name : LookGallery::list())
        if (thumbnailOf(name)) looks_.push_back(name);
}

easel::Texture2D* Gallery::thumbnailOf(const std::string& look) {
    // As many pixels as the screen shows the thumbnail with.
    const float density = easel::Director::instance().getViewScale().x;
    // With a view scale of 2 this asks for 152 x 228 pixels; showPage() then scales the sprite by
    // 1/2 to come back to 76 x 114 points.
    return LookGallery::thumbnail(look, static_cast<int>(std::lround(kThumbnailPointsWide * density)),
                                  static_cast<int>(std::lround(kThumbnailPointsHigh * density)));
}

int Gallery::pageCount() const {
    // Rounds up: 9 looks give (9 + 8) / 9 = 1 page and 10 give 2. An empty gallery gives 8 / 9 =
    // 0, raised to 1 so that the clamp in showPage() has a valid range.
    return std::max<int>(1, (static_cast<int>(looks_.size()) + kPerPage - 1) / kPerPage);
}

easel::Vec2 Gallery::cellCentre(int index) const {
    // Cells run row by row: index 5 is column 5 % 3 = 2 and row 5 / 3 = 1, the grid point (614,
    // 520).
    return DesignGrid::current().point(kColumnX[index % kColumns], kRowY[index / kColumns]);
}

void Gallery::showPage(int page) {
    // Must come before page_ changes and the sprites go, because it uses the old page to find the
    // dimmed thumbnail.
    withdrawDelete();
    // A swipe past either end shows the same page again. After a deletion the last page may be
    // gone: with 10 looks and page_ at 1, deleting one leaves a single page and page_ falls to 0.
    page_ = std::clamp(page, 0, pageCount() - 1);
    pageLayer_->removeAllChildren();
    thumbnails_.clear();
    for (int cell = 0; cell < kPerPage; ++cell) {
        const size_t look = static_cast<size_t>(page_ * kPerPage + cell);
        if (look >= looks_.size()) break;
        easel::Sprite* thumbnail = easel::Sprite::createWithTexture(thumbnailOf(looks_[look]));
        thumbnail->setScale(1 / easel::Director::instance().getViewScale().x);
        thumbnail->setPosition(cellCentre(cell));
        // A white mount around each picture, as on a wall of photos.
        addMount(cellCentre(cell), 1);
        pageLayer_->addChild(thumbnail);
        // thumbnails_[i] stands for looks_[page_ * kPerPage + i]; lookAt() and the delete code
        // rely on this match.
        thumbnails_.push_back(thumbnail);
    }
    if (looks_.empty()) showEmptyFrame();
    pageLabel_->setString(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
    pageLabel_->setVisible(pageCount() > 1);
}

void Gallery::addMount(easel::Vec2 centre, float times) {
    // The border stays 3 points wide at any size: a single thumbnail gives 82 x 120, and twice the
    // size gives 158 x 234.
    const easel::Size frame{times * kThumbnailPointsWide + 2 * kFramePoints,
                            times * kThumbnailPointsHigh + 2 * kFramePoints};
    easel::LayerColor* mount = easel::LayerColor::create({255, 255, 255, 255}, frame.width, frame.height);
    mount->setPosition(centre - easel::Vec2(frame.width / 2, frame.height / 2));
    pageLayer_->addChild(mount);
}

void Gallery::showEmptyFrame() {
    const easel::Vec2 centre = DesignGrid::current().point(kEmptyFrameX, kEmptyFrameY);
    addMount(centre, kEmptyFrameTimes);
    const easel::Size inside{kEmptyFrameTimes * kThumbnailPointsWide,
                             kEmptyFrameTimes * kThumbnailPointsHigh};
    easel::LayerColor* paper = easel::LayerColor::create(kEmptyPaper, inside.width, inside.height);
    paper->setPosition(centre - easel::Vec2(inside.width / 2, inside.height / 2));
    pageLayer_->addChild(paper);
    easel::Sprite* brush = easel::Sprite::create(kEmptyFrameBrush);
    brush->setPosition(centre);
    brush->setScale(DesignGrid::current().uniform());
    brush->setOpacity(kEmptyBrushOpacity);
    pageLayer_->addChild(brush);
}

int Gallery::lookAt(easel::Vec2 point) const {
    for (size_t i = 0; i < thumbnails_.size(); ++i)
        if (thumbnails_[i]->getBoundingBox().containsPoint(point))
            return page_ * kPerPage + static_cast<int>(i);
    return -1;
}

void Gallery::onTouchesBegan(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    touchStart_ = touchPoint_;
    holdFired_ = false;
    // Cleared before the early returns, so a touch that puts the delete button away does not also
    // open a look when it ends.
    pressedLook_ = -1;
    if (fullSizeLook_ >= 0) return;
    if (deleteOffered_ >= 0) {
        // Anywhere but the delete button puts it away.
        withdrawDelete();
        return;
    }
    pressedLook_ = lookAt(touchPoint_);
    if (pressedLook_ >= 0) scheduleOnce(&Gallery::holdReached, kHoldSeconds);
}

void Gallery::onTouchesMoved(const easel::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouchInNodeSpace(touches);
    // Once cancelled, the hold is not started again within the same touch.
    if (touchPoint_.distance(touchStart_) > kTapSlop) unschedule(&Gallery::holdReached);
}

void Gallery::onTouchesEnded(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    unschedule(&Gallery::holdReached);
    if (fullSizeLook_ >= 0) {
        closeFullSize();
        return;
    }
    const float across = touchPoint_.x - touchStart_.x;
    if (std::abs(across) >= kSwipePoints) {
        // A swipe to the left brings the next page, as a book's page turns.
        showPage(page_ + (across < 0 ? 1 : -1));
    } else if (pressedLook_ >= 0 && !holdFired_ && touchPoint_.distance(touchStart_) <= kTapSlop) {
        showFullSize(pressedLook_);
    }
    pressedLook_ = -1;
}

// Runs kHoldSeconds after a press on a thumbnail unless the finger moved away or lifted first.
// holdFired_ keeps the release from opening the look that the button has just appeared over.
void Gallery::holdReached(float) {
    holdFired_ = true;
    offerDelete(pressedLook_);
}

// The look must lie on the page shown, since its cell is found by subtraction: look 12 on page 1
// is cell 12 - 9 = 3.
void Gallery::offerDelete(int look) {
    if (look < 0) return;
    deleteOffered_ = look;
    deleteMenu_->setPosition(cellCentre(look - page_ * kPerPage));
    deleteMenu_->setVisible(true);
    deleteMenu_->setEnabled(true);
    thumbnails_[static_cast<size_t>(look - page_ * kPerPage)]->setOpacity(150);
}

void Gallery::withdrawDelete() {
    // Opacity is restored only when the offered look's sprite is on the page shown. With nothing
    // offered, only the hiding and disabling below take effect, so callers need not check first.
    if (deleteOffered_ >= 0 && deleteOffered_ / kPerPage == page_) {
        const size_t cell = static_cast<size_t>(deleteOffered_ - page_ * kPerPage);
        if (cell < thumbnails_.size()) thumbnails_[cell]->setOpacity(255);
    }
    deleteOffered_ = -1;
    deleteMenu_->setVisible(false);
    deleteMenu_->setEnabled(false);
}

void Gallery::Delete_Method(easel::Ref*) {
    ButtonSound::play();
    if (deleteOffered_ < 0) return;
    LookGallery::remove(looks_[static_cast<size_t>(deleteOffered_)]);
    // The index is dropped before the reload, because the looks after the deleted one move down by
    // one place. showPage() then finds no offer to withdraw and draws the page afresh.
    deleteOffered_ = -1;
    loadLooks();
    showPage(page_);
}

void Gallery::showFullSize(int look) {
    withdrawDelete();
    easel::Sprite* picture = easel::Sprite::create(LookGallery::pathOf(looks_[static_cast<size_t>(look)]));
    // Checked before anything is added, so an unreadable picture leaves the grid as it was, with
    // fullSizeLook_ still -1.
    if (!picture->getTexture() || picture->getTexture()->empty()) return;
    const easel::Size win = easel::Director::instance().getWinSize();
    fullSizeLayer_ = easel::LayerColor::create({0, 0, 0, 230}, win.width, win.height);
    picture->setPosition(win.width / 2, win.height / 2);
    SnapshotCapture::fitToDesignArea(picture);
    fullSizeLayer_->addChild(picture);
    addChild(fullSizeLayer_, kFullSizeZ);
    fullSizeLook_ = look;
}

void Gallery::closeFullSize() {
    if (fullSizeLayer_) removeChild(fullSizeLayer_);
    fullSizeLayer_ = nullptr;
    fullSizeLook_ = -1;
}

void Gallery::onBackKey() {
    if (fullSizeLook_ >= 0) {
        closeFullSize();
    } else if (deleteOffered_ >= 0) {
        withdrawDelete();
    } else {
        leave();
    }
}

void Gallery::leave() {
    ScreenDirectory::replaceWith(returnScreen_);
}

void Gallery::describeState(StateJson& state) const {
    std::string names = "[";
    for (size_t i = 0; i < looks_.size(); ++i) names += (i ? ", \"" : "\"") + looks_[i] + "\"";
    names += "]";
    const auto nameOf = [this](int look) {
        // -1 means no look and becomes an empty name, as it is no index into looks_.
        return look >= 0 ? looks_[static_cast<size_t>(look)] : std::string();
    };
    state.addRaw("looks", names)
        .add("page", page_ + 1)
        .add("pages", pageCount())
        .add("fullSize", nameOf(fullSizeLook_))
        .add("deleteOffered", nameOf(deleteOffered_));
}
