/*
 * Creates a sprite, sets its position and scale, adds it to the parent and returns it for further
 * changes.
 */
#include "shell/SpritePlacement.h"

#include "easel/sprite.h"

namespace SpritePlacement {

easel::Sprite* add(easel::Node* parent, const std::string& image, easel::Vec2 at, easel::Vec2 scale, int z) {
    easel::Sprite* sprite = easel::Sprite::create(image);
    sprite->setPosition(at);
    sprite->setScale(scale.x, scale.y);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace SpritePlacement
