#pragma once
// Menus: image buttons (MenuItemImage) grouped in a window-sized Menu that claims the touches landing
// on its enabled items and fires an item when its touch is released inside it.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "easel/node.h"
#include "easel/ref.h"
#include "easel/touch.h"

namespace easel {

class Sprite;

/// What a menu item calls when it is tapped; `sender` is the item.
using MenuCallback = std::function<void(Ref* sender)>;

/// A tappable node. Positioned by its anchor (default centre); hit-tested on its content rectangle in
/// its own node space, so scaled and rotated items hit where they are drawn.
class MenuItem : public Node {
  public:
    /// An empty item that calls `callback` when activated.
    static MenuItem* create(MenuCallback callback = {});
    /// Sets up an enabled, unpressed item with a centre anchor.
    bool init(MenuCallback callback);
    bool init() override { return init(MenuCallback{}); }
    std::string className() const override { return "MenuItem"; }

    /// Replaces the tap callback (an empty one makes the item do nothing when tapped).
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    /// Runs the callback with this item as sender, when the item is enabled.
    virtual void activate();
    /// Shows the pressed state (the menu calls this while the touch is inside).
    virtual void selected();
    /// Leaves the pressed state.
    virtual void unselected();
    /// Whether the item is showing its pressed state.
    bool isSelected() const { return selected_; }
    /// A disabled item shows its disabled look, is never claimed and never fires.
    virtual void setEnabled(bool enabled);
    /// Whether the item can be tapped.
    bool isEnabled() const { return enabled_; }
    /// Whether the world point lies on the item's content rectangle.
    bool containsWorldPoint(const Vec2& worldPoint) const;

  private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// A menu item drawn by up to three sprites: normal, selected (while pressed) and disabled. The item's
/// content size is the normal image's; opacity and colour cascade from the item to its images. The
/// images always draw beneath the children the game adds to the item, whenever either was added.
class MenuItemImage : public MenuItem {
  public:
    /// An item from image files; an empty selected or disabled name means "show the normal image".
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 MenuCallback callback = {});
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, MenuCallback callback);
    /// Member-function form: calls `(target->*handler)(sender)`; the target must outlive the item.
    template <typename T>
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, T* target,
                                 void (T::*handler)(Ref*)) {
        return create(normalImage, selectedImage,
                      [target, handler](Ref* sender) { (target->*handler)(sender); });
    }
    /// Loads the images (a missing file logs a line and gives an empty image); never fails.
    bool init(const std::string& normalImage, const std::string& selectedImage,
              const std::string& disabledImage, MenuCallback callback);
    std::string className() const override { return "MenuItemImage"; }
    /// The normal image's file, which automation uses to find buttons.
    std::string imageFile() const override;

    /// Swaps the normal image (null is ignored with a log line); the content size follows it.
    void setNormalImage(Sprite* image);
    /// Swaps the selected image (null means "show the normal image while pressed").
    void setSelectedImage(Sprite* image);
    /// Swaps the disabled image (null means "show the normal image while disabled").
    void setDisabledImage(Sprite* image);
    /// The image slots; each is a child of the item, or null when unset.
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    Sprite* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    /// Replaces one of the three image slots, keeping the image a child of the item.
    void replaceImage(Sprite*& slot, Sprite* image);
    /// Makes exactly the image that matches the item's state visible.
    void updateImagesVisibility();

    // Non-owning: the images are children of the item, which owns them.
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
};

/// A window-sized node holding menu items. Like layers it is positioned by its lower-left corner and
/// pivots about its centre; it starts at the window centre, so items placed at (0, 0) show there.
/// While running it offers itself to the director's touch dispatcher as a touch claimer.
class Menu : public Node, public TouchClaimer {
  public:
    /// A menu of the given items (nulls are skipped); `Menu::create()` makes an empty one.
    template <typename... Items>
    static Menu* create(Items*... items) {
        return createWithArray({static_cast<MenuItem*>(items)...});
    }
    /// A menu of the items in the vector (nulls are skipped with a log line).
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    /// Sizes the menu to the window, centres it and adds the items.
    bool init(const std::vector<MenuItem*>& items);
    bool init() override { return init({}); }
    std::string className() const override { return "Menu"; }

    /// Whether the menu takes touches at all (on by default).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Whether the menu may claim touches.
    bool isEnabled() const { return enabled_; }
    /// Turns touch handling on or off; a menu with touches off claims nothing.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    /// Whether touch handling is on.
    bool isTouchEnabled() const { return touchEnabled_; }

    /// Lines the items up in a row centred on the menu's origin, 5 points apart.
    void alignItemsHorizontally();
    /// Lines the items up in a row with `padding` points between neighbours.
    void alignItemsHorizontallyWithPadding(float padding);
    /// Stacks the items top to bottom in a column centred on the menu's origin, 5 points apart.
    void alignItemsVertically();
    /// Stacks the items in a column with `padding` points between neighbours.
    void alignItemsVerticallyWithPadding(float padding);

    void onEnter() override;
    void onExit() override;

    bool claimTouch(Touch* touch) override;
    void claimedTouchMoved(Touch* touch) override;
    void claimedTouchEnded(Touch* touch) override;
    void claimedTouchCancelled(Touch* touch) override;

  private:
    /// The topmost visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;
    /// Moves the pressed state to `item` (null: nothing pressed).
    void pressItem(MenuItem* item);
    /// Ends tracking of the claimed touch without firing.
    void releaseTrackedTouch();
    /// The menu's items, in draw order.
    std::vector<MenuItem*> items() const;
    /// Lines the items up along one axis, `padding` points apart, centred on the origin.
    void alignItems(float padding, bool horizontal);

    bool enabled_ = true;
    bool touchEnabled_ = true;
    int trackedTouchId_ = -1;
    bool tracking_ = false;
    RefPtr<MenuItem> pressed_;
};

}  // namespace easel
