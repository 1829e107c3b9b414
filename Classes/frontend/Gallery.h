#pragma once
// Gallery: the finished looks, newest first, as a grid of thumbnails nine to a page; a swipe turns the
// page, a tap shows the look full size (a tap or the back key closes it). Deleting asks first, since
// children tap everything: holding a thumbnail brings up a delete button over it, and only that
// button deletes; any other touch puts it away. The back key leaves for the screen it was opened from
// (the game complete screen or home). The page number shows only when there is more than one page; an
// empty gallery shows an empty frame waiting for a picture.

#include <string>
#include <vector>

#include "shell/Screen.h"
#include "shell/ScreenDirectory.h"

namespace easel {
class LabelTTF;
class Layer;
class Menu;
class MenuItemImage;
class Sprite;
class Texture2D;
}  // namespace easel

class Gallery : public Screen<Gallery> {
  public:
    static constexpr const char* kClassName = ScreenName::kGallery;
    static constexpr int kColumns = 3, kRows = 3;
    static constexpr int kPerPage = kColumns * kRows;
    /// How long a finger rests on a thumbnail before the delete button comes up.
    static constexpr float kHoldSeconds = 0.8f;
    /// A horizontal move this long (points) is a swipe, not a tap.
    static constexpr float kSwipePoints = 40;

    bool init() override;
    void onBackKey() override;
    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;
    void describeState(StateJson& state) const override;

    /// The delete button: deletes the look it stands over.
    void Delete_Method(easel::Ref* sender);

    const std::vector<std::string>& looks() const { return looks_; }
    int page() const { return page_; }
    int pageCount() const;
    /// The thumbnail sprites of the page shown, in look order (a damaged look has none).
    const std::vector<easel::Sprite*>& thumbnails() const { return thumbnails_; }
    easel::Menu* getDeleteMenu() const { return deleteMenu_; }

  private:
    void addBackground();
    void addBackButton();
    /// Reads the gallery folder again, keeping the looks whose picture can be read.
    void loadLooks();
    /// The look's thumbnail at the screen's pixel density (made once), or null for a damaged file.
    static easel::Texture2D* thumbnailOf(const std::string& look);
    void showPage(int page);
    /// A white mount around a picture of the thumbnail's size at `centre`, `times` as large, on the page.
    void addMount(easel::Vec2 centre, float times);
    /// With no look yet: one large empty frame with the paint brush in it, where the first picture will
    /// hang.
    void showEmptyFrame();
    /// The window point of cell `index` (0 to kPerPage - 1) of a page.
    easel::Vec2 cellCentre(int index) const;
    /// The look of the page shown under `point`, or -1.
    int lookAt(easel::Vec2 point) const;
    void showFullSize(int look);
    void closeFullSize();
    void holdReached(float dt);
    void offerDelete(int look);
    void withdrawDelete();
    void leave();

    std::vector<std::string> looks_;
    std::vector<easel::Sprite*> thumbnails_;
    int page_ = 0;
    int pressedLook_ = -1;
    int deleteOffered_ = -1;
    int fullSizeLook_ = -1;
    bool holdFired_ = false;
    easel::Vec2 touchStart_;
    const char* returnScreen_ = ScreenName::kHome;
    easel::Layer* pageLayer_ = nullptr;
    easel::Layer* fullSizeLayer_ = nullptr;
    easel::LabelTTF* pageLabel_ = nullptr;
    easel::Menu* deleteMenu_ = nullptr;
    easel::MenuItemImage* deleteItem_ = nullptr;
};
