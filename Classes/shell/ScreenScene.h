#pragma once
// The body of every screen's static scene factory: a new scene holding one instance of the screen's
// layer, so that each screen's `scene()` is one call and a failed layer is handled the same way.

#include "easel/scene.h"

/// A new auto-released scene with one `Screen::create()` added, or null (no scene made) when the
/// layer cannot be made.
template <class Screen>
easel::Scene* sceneWith() {
    Screen* layer = Screen::create();
    if (!layer) return nullptr;
    easel::Scene* scene = easel::Scene::create();
    scene->addChild(layer);
    return scene;
}
