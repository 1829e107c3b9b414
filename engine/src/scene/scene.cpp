#include "easel/scene.h"

#include "easel/director.h"

namespace easel {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    // Positioned by the lower-left corner, pivoting about the window centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace easel
