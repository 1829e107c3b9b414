#include "spa/SpaSprites.h"

#include "easel/sprite.h"
#include "shell/DesignGrid.h"

namespace SpaSprites {

easel::Sprite* add(easel::Node* parent, const char* image, easel::Vec2 at, int z) {
    easel::Sprite* sprite = easel::Sprite::create(image);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

easel::Sprite* addPlaced(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid) {
    easel::Sprite* sprite = add(parent, placed.image, grid.point(placed.at.x, placed.at.y), placed.z);
    sprite->setAnchorPoint(placed.anchor);
    return sprite;
}

easel::Sprite* addAtFullScale(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid) {
    easel::Sprite* sprite = addPlaced(parent, placed, grid);
    grid.applyFullScale(sprite);
    return sprite;
}

easel::Sprite* addAtUniformScale(easel::Node* parent, const SpaLayout::Placed& placed,
                                 const DesignGrid& grid) {
    easel::Sprite* sprite = addPlaced(parent, placed, grid);
    sprite->setScale(grid.uniform());
    return sprite;
}

}  // namespace SpaSprites
