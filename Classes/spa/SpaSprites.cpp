#include "spa/SpaSprites.h"

#include "easel/sprite.h"
#include "shell/CharacterArt.h"
#include "shell/DesignGrid.h"

namespace SpaSprites {

std::string imageOf(const SpaLayout::Placed& placed, int girl) {
    const char* pattern = girl != 1 && placed.otherGirls ? placed.otherGirls : placed.image;
    return CharacterArt::file(pattern, girl);
}

easel::Sprite* add(easel::Node* parent, const std::string& image, easel::Vec2 at, int z) {
    easel::Sprite* sprite = easel::Sprite::create(image);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

easel::Sprite* addPlaced(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                         int girl) {
    easel::Sprite* sprite =
        add(parent, imageOf(placed, girl), grid.point(placed.at.x, placed.at.y), placed.z);
    sprite->setAnchorPoint(placed.anchor);
    return sprite;
}

easel::Sprite* addAtFullScale(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                              int girl) {
    easel::Sprite* sprite = addPlaced(parent, placed, grid, girl);
    grid.applyFullScale(sprite);
    return sprite;
}

easel::Sprite* addAtUniformScale(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                                 int girl) {
    easel::Sprite* sprite = addPlaced(parent, placed, grid, girl);
    sprite->setScale(grid.uniform());
    return sprite;
}

}  // namespace SpaSprites
