#pragma once
// QELImage: a sprite with one-line factories (make it from an image, place it and add it to a parent
// in one call) and apply... / fetch... members that set and read the sprite's own properties. The
// adding game and the bicycle ride build their pieces with it.

#include "easel/sprite.h"
#include "easel/sprite_frame.h"
#include "easel/texture.h"

namespace easel {
class Action;
}

class QELImage : public easel::Sprite {
  public:
    std::string className() const override { return "QELImage"; }

    /// A sprite of `file` at (x, y) points, already the parent's child at z-order 0.
    static QELImage* imageAdd(easel::Node* parent, const char* file, float x, float y);
    /// A sprite of `file` added to the parent at z-order 0, position untouched.
    static QELImage* imageAdd(easel::Node* parent, const char* file);
    /// A sprite of `file`, not added anywhere.
    static QELImage* imageAdd(const char* file);
    /// Null when the frame is null or the sprite cannot be made.
    static QELImage* imageAddWithSpriteFrame(easel::SpriteFrame* frame);
    /// The frame registered under `name`; a name nobody registered logs "Invalid spriteFrameName: NAME"
    /// and gives null.
    static QELImage* imageAddWithSpriteFrameName(const char* name);

    /// Loads `file` through the texture cache and shows it.
    void imageChange(const char* file);

    void applyPosition(float x, float y) { setPosition(x, y); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyRotation(float degrees) { setRotation(degrees); }
    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyTag(int tag) { setTag(tag); }
    void applyFlipX(bool flip) { setFlipX(flip); }
    void applyFlipY(bool flip) { setFlipY(flip); }
    void applyAnchorPoint(float x, float y) { setAnchorPoint({x, y}); }
    void applyAction(easel::Action* action) { runAction(action); }
    void applyReorder(easel::Node* child, int z) { reorderChild(child, z); }
    void addObject(easel::Node* child) { addChild(child, 0); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    /// Opacity 0-255 from a float, truncated (127.9 gives 127); out-of-range values are clamped.
    void applyAlpha(float alpha);
    /// Each component truncated to a byte.
    void applyColor(int r, int g, int b);

    easel::Vec2 fetchPosition() const { return getPosition(); }
    float fetchPositionX() const { return getPositionX(); }
    float fetchPositionY() const { return getPositionY(); }
    float fetchScale() const { return getScale(); }
    float fetchScaleX() const { return getScaleX(); }
    float fetchScaleY() const { return getScaleY(); }
    float fetchRotation() const { return getRotation(); }
    int fetchTag() const { return getTag(); }
    float fetchAlpha() const { return static_cast<float>(getOpacity()); }
    int fetchRunAction() const { return static_cast<int>(getNumberOfRunningActions()); }
    float fetchWidth() const { return getContentSize().width; }
    float fetchHeight() const { return getContentSize().height; }

  private:
    static QELImage* make(easel::SpriteFrame* frame);
};
