#include <limits>

#include "easel/log.h"
#include "easel/menu.h"
#include "easel/sprite.h"

namespace easel {

namespace {
// The images take the lowest z-order, so a label or icon the game adds to the item draws over them
// even when an image is swapped in after it.
constexpr int kImageZOrder = std::numeric_limits<int>::min();
}  // namespace

MenuItem* MenuItem::create(MenuCallback callback) {
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init(MenuCallback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or its menu) from the tree; keep it alive until it returns.
    RefPtr<MenuItem> keepAlive(this);
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // An item collapsed to nothing (a zero scale anywhere up the tree) covers no point; its inverse
    // transform would map every point onto the origin, which lies on the content rectangle.
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (static_cast<double>(toWorld.a) * toWorld.d - static_cast<double>(toWorld.b) * toWorld.c == 0)
        return false;
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     MenuCallback callback) {
    return create(normalImage, selectedImage, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, MenuCallback callback) {
    return createAutoreleased<MenuItemImage>(normalImage, selectedImage, disabledImage, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, MenuCallback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    // The item's opacity and colour reach its images (a button at opacity 150 looks disabled).
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    if (normalImage.empty()) log("MenuItemImage: no normal image given; the item is empty");
    setNormalImage(Sprite::create(normalImage));
    if (!selectedImage.empty()) setSelectedImage(Sprite::create(selectedImage));
    if (!disabledImage.empty()) setDisabledImage(Sprite::create(disabledImage));
    return true;
}

std::string MenuItemImage::imageFile() const {
    return normal_ ? normal_->imageFile() : std::string();
}

void MenuItemImage::setNormalImage(Sprite* image) {
    if (!image) {
        log("MenuItemImage: null normal image ignored");
        return;
    }
    replaceImage(normal_, image);
    setContentSize(image->getContentSize());
}

void MenuItemImage::setSelectedImage(Sprite* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemImage::setDisabledImage(Sprite* image) {
    replaceImage(disabled_, image);
}

void MenuItemImage::replaceImage(Sprite*& slot, Sprite* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // Images sit with their lower-left corner on the item's origin, covering its content rectangle.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image, kImageZOrder);
    }
    updateImagesVisibility();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemImage::updateImagesVisibility() {
    Sprite* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selectedImage_)
        shown = selectedImage_;
    for (Sprite* image : {normal_, selectedImage_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace easel
