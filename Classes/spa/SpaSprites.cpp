/*
 * Turns an entry of the layout tables into a sprite on a parent node: it picks the image file for
 * the girl, places it by design point, anchor and z, and then sets the scale. Both scaled variants
 * go through addPlaced and replace the 1:1 scale it leaves, so placement is decided in one spot.
 * The blink is separate and runs on a sprite that already exists.
 */
#include "spa/SpaSprites.h"

#include "easel/actions.h"
#include "easel/animation.h"
#include "easel/sprite.h"
#include "shell/CharacterArt.h"
#include "shell/DesignGrid.h"
#include "shell/SpritePlacement.h"

namespace SpaSprites {

namespace {
constexpr float kBlinkFrameSeconds = 0.1f;
constexpr float kBlinkPauseSeconds = 2.0f;
}  // namespace

std::string imageOf(const SpaLayout::Placed& placed, int girl) {
    // The otherGirls pattern counts only for a girl other than 1 and only when it is set: girl 3
    // with a null otherGirls still gets image, resolved for girl 3.
    const char* pattern = girl != 1 && placed.otherGirls ? placed.otherGirls : placed.image;
    return CharacterArt::file(pattern, girl);
}

easel::Sprite* addPlaced(easel::Node* parent, const SpaLayout::Placed& placed, const DesignGrid& grid,
                         int girl) {
    easel::Sprite* sprite = SpritePlacement::add(parent, imageOf(placed, girl),
                                                 grid.point(placed.at.x, placed.at.y), {1, 1}, placed.z);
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

void startBlinking(easel::Sprite* eyelid, const std::array<const char*, 7>& frames, int girl) {
    easel::Animation* blink = easel::Animation::create();
    for (const char* frame : frames) blink->addSpriteFrameWithFile(CharacterArt::file(frame, girl));
    blink->setDelayPerUnit(kBlinkFrameSeconds);
    // Seven frames at 0.1 s plus the 2 s pause make a cycle of 2.7 s.
    eyelid->runAction(easel::RepeatForever::create(easel::Sequence::create(
        easel::Animate::create(blink), easel::DelayTime::create(kBlinkPauseSeconds))));
}

}  // namespace SpaSprites
