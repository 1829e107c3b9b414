#pragma once
// Scene: the root of what the director shows. Layer: a window-sized node that takes touches and the
// back key. Both are positioned by their lower-left corner and pivot about their centre.

#include "easel/node.h"
#include "easel/touch.h"

namespace easel {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    std::string className() const override { return "Scene"; }
    /// The scene a transition shows at its end (itself for ordinary scenes).
    virtual Scene* targetScene() { return this; }
};

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
    std::string className() const override { return "Layer"; }

    /// Turns touch delivery on or off; takes effect at once, including for touches already down.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void onTouchesBegan(const TouchSet& touches) {}
    virtual void onTouchesMoved(const TouchSet& touches) {}
    virtual void onTouchesEnded(const TouchSet& touches) {}
    virtual void onTouchesCancelled(const TouchSet& touches) {}
    /// The hardware back key.
    virtual void onBackKey() {}

    void onEnter() override;
    void onExit() override;

  private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

/// A layer filled with one colour.
class LayerColor : public Layer {
  public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color, float width, float height);
    std::string className() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
};

}  // namespace easel
