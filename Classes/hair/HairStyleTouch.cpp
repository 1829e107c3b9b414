// The styling scene's touch handlers: a touch taps a tap stage, picks a tool, taps character 2's
// marks or picks a clip; a move draws the comb stroke, carries the tool and drags or pinches the clip;
// a lift completes a stroke, lets go of a tool and drops the clip. The hit tests of the stroke (the
// brush against the corridor and the dots) and the trail the finger leaves are here too. All of them
// work in the layer's space, where the touch point is kept.

#include <algorithm>
#include <cmath>

#include "easel/audio.h"
#include "easel/render_texture.h"
#include "easel/sprite.h"
#include "hair/HairStyleScene.h"
#include "shell/GameVocabulary.h"

namespace Progress = HairStyle::Progress;

namespace {

constexpr float kClipLine = 230;  // design y below which a dragged clip stays put

float clipTurn(easel::Vec2 first, easel::Vec2 second) {
    return -std::atan2(second.y - first.y, second.x - first.x) * Angle::kClipDegreesPerRadian;
}

}  // namespace

void HairStyleScene::onTouchesBegan(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    touchNow_ = touchBefore_ = touchPoint_;
    Call_Ideal_Vocal();
    if (tapStage()) return;
    if (stroke_.hairDesignFlag == Progress::kPanel && pickTool()) return;
    if (style_.bands && bandSequenceTap()) return;
    if (pickClip()) return;
    if (selectedClipTag_ != 0 && touches.size() == 2) twoFingersLanded(touches);
}

void HairStyleScene::onTouchesMoved(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    if (!touches.empty()) {
        touchNow_ = convertToNodeSpace(touches.front()->getLocation());
        touchBefore_ = convertToNodeSpace(touches.front()->getPreviousLocation());
    }
    Call_Ideal_Vocal();
    stroke_.touchMoved(*this);
    carryTool();
    if (selectedClipTag_ != 0) moveSelectedClip(touches);
}

void HairStyleScene::onTouchesEnded(const easel::TouchSet& touches) {
    recordTouchInNodeSpace(touches);
    selectedClipTag_ = 0;
    touchMode_ = 1;
    cancelCarriedTool();
    const int endValue = stroke_.touchEnded(*this);
    advanceAfter(endValue);
}

// ------------------------------------------------------------------------------------------------
// Strokes

bool HairStyleScene::touchOn(const easel::Node* node) const {
    return node->getBoundingBox().containsPoint(touchPoint_);
}

bool HairStyleScene::boxesMeet(const easel::Node* a, const easel::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

void HairStyleScene::play(const char* sound) {
    easel::Audio::instance().playEffect(sound);
}

bool HairStyleScene::touchOnStartDot() {
    return touchOn(dots_[0]);
}

void HairStyleScene::moveBrushToTouch() {
    brush_->setPosition(touchPoint_);
}

bool HairStyleScene::brushInCorridor() {
    return boxesMeet(brush_, corridor_);
}

bool HairStyleScene::brushOnMiddleDot() {
    return boxesMeet(brush_, dots_[1]);
}

bool HairStyleScene::brushOnEndDot() {
    return boxesMeet(brush_, dots_[2]);
}

void HairStyleScene::clearTrail() {
    canvas_->clear(0, 0, 0, 0);
    canvas_->setVisible(false);
}

void HairStyleScene::playStrokeStart() {
    play("hair move sound.ogg");
}

void HairStyleScene::playWrongMove() {
    play("incorrect.ogg");
}

void HairStyleScene::Draw_Line() {
    brush_->setColor({255, 255, 255});
    canvas_->setVisible(true);
    canvas_->begin();
    const easel::Vec2 step = touchBefore_ - touchNow_;
    const float distance = std::hypot(step.x, step.y);
    if (distance > 1) {
        for (int n = static_cast<int>(distance) - 1; n >= 0; --n) {
            brush_->setPosition(touchNow_ + step * (static_cast<float>(n) / distance));
            canvas_->visitAsShown(brush_);
        }
    }
    canvas_->end();
}

bool HairStyleScene::pickClip() {
    for (int tag = kFirstClipTag; tag < kFirstClipTag + clipCount_; ++tag) {
        easel::Sprite* clip = getClip(tag);
        if (!clip || !touchOn(clip)) continue;
        play("Other button.ogg");
        selectedClipTag_ = tag;
        return true;
    }
    return false;
}

void HairStyleScene::twoFingersLanded(const easel::TouchSet& touches) {
    easel::Sprite* clip = getClip(selectedClipTag_);
    if (!clip) return;
    touchMode_ = 2;
    const easel::Vec2 a = convertToNodeSpace(touches[0]->getLocation());
    const easel::Vec2 b = convertToNodeSpace(touches[1]->getLocation());
    clip->setPosition((a + b) * 0.5f);
    clip->setRotation(clipTurn(a, b));
}

void HairStyleScene::moveSelectedClip(const easel::TouchSet& touches) {
    easel::Sprite* clip = getClip(selectedClipTag_);
    if (!clip || touches.size() >= 3) return;
    const bool aboveLine = touchInDesign().y >= kClipLine;
    if (touches.size() == 2) {
        touchMode_ = 2;
        const easel::Vec2 a = convertToNodeSpace(touches[0]->getLocation());
        const easel::Vec2 b = convertToNodeSpace(touches[1]->getLocation());
        const easel::Vec2 a0 = convertToNodeSpace(touches[0]->getPreviousLocation());
        const easel::Vec2 b0 = convertToNodeSpace(touches[1]->getPreviousLocation());
        const float now = (b - a).length();
        const float before = (b0 - a0).length();
        const float factor = now <= 0.2f || before <= 0.2f ? 0 : now / before;
        const float scale = std::clamp(clip->getScaleX() * factor, 0.2f * mean_, 2 * mean_);
        clip->setScale(scale);
        clip->setRotation(clipTurn(a, b));
        if (aboveLine) clip->setPosition((a + b) * 0.5f);
    }
    if (touchMode_ == 1 && aboveLine) {
        reorderChild(clip, 501);
        clip->setPosition(touchPoint_);
    }
}
