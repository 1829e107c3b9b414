/*
 * Fades from the running scene to another through a solid colour. The transition is itself a scene
 * that draws one of the two below a cover, swapping them at the midpoint when the cover is opaque.
 * Elapsed time drives both the choice of scene and the cover's opacity, and once it reaches the
 * duration the director is given the incoming scene.
 */
#include <algorithm>

#include "easel/director.h"
#include "easel/log.h"
#include "easel/renderer.h"
#include "easel/transition.h"

namespace easel {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        log("TransitionFade: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    // Written as a negation so that NaN is caught along with negative values.
    if (!(duration >= 0)) {
        log("TransitionFade: duration %g is not a time, fading at once", duration);
        duration = 0;
    }
    duration_ = duration;
    color_ = color;
    inScene_ = scene;
    // The outgoing scene is fixed here, so the transition has to be created while that scene is
    // still running. With none running, visit() draws just the cover in the first half.
    outScene_ = Director::instance().getRunningScene();
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
}

void TransitionFade::onExit() {
    unscheduleUpdate();
    Scene::onExit();
}

void TransitionFade::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ < duration_) return;
    // Set before the hand-over so that a further update cannot replace the scene twice.
    finished_ = true;
    Director::instance().replaceScene(inScene_.get());
}

float TransitionFade::progress() const {
    // A zero duration counts as finished, which also avoids dividing by it.
    return duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
}

float TransitionFade::coverage() const {
    const float t = progress();
    return t < 0.5f ? t * 2 : (1 - t) * 2;
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                           const Color3B& parentColor) {
    if (!isVisible()) return;
    // The first half shows the outgoing scene, the second the incoming one; each is a root of its own.
    Scene* shown = progress() < 0.5f ? outScene_.get() : inScene_.get();
    if (shown) shown->visit(renderer, parentToWorld, parentOpacity, parentColor);
    // The cover spans the design area and all the window shows around it.
    const Director& director = Director::instance();
    const Size design = director.getWinSize();
    const Rect view = director.getViewRect();
    // Takes the union of both areas. A design width of 480 with a view from -40 to 520 gives left
    // -40 and width 560.
    const float left = std::min(0.0f, view.minX()), bottom = std::min(0.0f, view.minY());
    const Rect window(left, bottom, std::max(design.width, view.maxX()) - left,
                      std::max(design.height, view.maxY()) - bottom);
    const Color4F cover{color_.r / 255.0f, color_.g / 255.0f, color_.b / 255.0f, coverage()};
    if (cover.a > 0) renderer.drawSolidRect(window, parentToWorld, cover, BlendFunc{});
}

}  // namespace easel
