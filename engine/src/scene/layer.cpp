/*
 * Connects layers to the touch dispatcher and provides a layer filled with one colour. The enabled
 * flags hold what a layer wants, while its registrations follow its running state: onEnter() and
 * onExit() add and remove them, and a setter called while the layer runs does so at once. The
 * colour layer keeps its fill in the node's own colour and opacity and draws a rectangle of its
 * content size.
 */
#include "easel/director.h"
#include "easel/renderer.h"
#include "easel/scene.h"
#include "scene/window_sized.h"

namespace easel {

namespace {

TouchDispatcher& touchDispatcher() {
    return Director::instance().getTouchDispatcher();
}

using Registration = void (TouchDispatcher::*)(Layer*);

/// Registers or unregisters a running layer's handler at once (touches and the back key alike).
void registerIfRunning(Layer& layer, bool enabled, Registration add, Registration remove) {
    // A layer that is not running only keeps its flag, which onEnter() reads later.
    if (layer.isRunning()) (touchDispatcher().*(enabled ? add : remove))(&layer);
}

}  // namespace

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    makeWindowSized(*this);
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // Stopping on an unchanged value keeps a running layer from being registered twice.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    registerIfRunning(*this, enabled, &TouchDispatcher::addLayer, &TouchDispatcher::removeLayer);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    registerIfRunning(*this, enabled, &TouchDispatcher::addBackKeyLayer,
                      &TouchDispatcher::removeBackKeyLayer);
}

void Layer::onEnter() {
    // Registering before the children enter puts a layer ahead of the layers it holds (popups).
    if (touchEnabled_) touchDispatcher().addLayer(this);
    if (keypadEnabled_) touchDispatcher().addBackKeyLayer(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flags stay set, so a layer that enters again is registered again.
    if (touchEnabled_) touchDispatcher().removeLayer(this);
    if (keypadEnabled_) touchDispatcher().removeBackKeyLayer(this);
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size window = Director::instance().getWinSize();
    return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    // The colour is split: alpha becomes the node's opacity, so later setColor() and setOpacity()
    // calls change the fill.
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

// Opacity and colour arrive already combined with the parent's by Node::visit(), so the node's own
// values must not be multiplied in again. An opacity of 51 becomes 0.2.
void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                      const Color3B& color) {
    if (opacity == 0) return;
    const Color4F fill{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, opacity / 255.0f};
    renderer.drawSolidRect(Rect(Vec2(), getContentSize()), nodeToWorld, fill, BlendFunc{});
}

}  // namespace easel
