/*
 * Creates auto-released nodes that take the window's size right after Node::init succeeds.
 */
#include "easel/scene.h"

#include "scene/window_sized.h"

namespace easel {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    makeWindowSized(*this);
    return true;
}

}  // namespace easel
