#include "shell/TextFit.h"

#include <algorithm>
#include <cmath>

#include "easel/label_bmfont.h"
#include "easel/label_ttf.h"

namespace TextFit {
namespace {

/// How far in from a button's edges its face begins: the rim and the rounded ends.
constexpr float kButtonRimInset = 12;
constexpr float kButtonEndInset = 30;

/// The rectangle the node's text draws, in its content space.
easel::Rect drawnBox(easel::Node* node) {
    if (auto* ttf = dynamic_cast<easel::LabelTTF*>(node)) return ttf->getInkBox();
    if (auto* bitmap = dynamic_cast<easel::LabelBMFont*>(node)) return bitmap->getInkBox();
    return {easel::Vec2(), node->getContentSize()};
}

/// How far to move a span [`from`, `to`] so that it lies within [-`half`, `half`] (it is no longer).
float nudgeInside(float from, float to, float half) {
    if (from < -half) return -half - from;
    if (to > half) return half - to;
    return 0;
}

}  // namespace

void shrinkToBox(easel::Node* label, easel::Size box) {
    if (!label) return;
    const easel::Rect ink = drawnBox(label);
    if (ink.size.width <= 0 || ink.size.height <= 0) return;
    const float scaleX = std::abs(label->getScaleX()), scaleY = std::abs(label->getScaleY());
    const float fit =
        std::min({1.0f, box.width / (ink.size.width * scaleX), box.height / (ink.size.height * scaleY)});
    if (fit < 1) label->setScale(label->getScaleX() * fit, label->getScaleY() * fit);
    // The box is centred on the label's position (its anchor point). Scripts whose glyphs sit high or
    // low in the line (Devanagari's marks above the headline) can still reach past one edge: the label
    // moves just far enough to bring them in, so a text that fits in place stays where it is.
    const easel::Vec2 anchor = label->getAnchorPointInPoints();
    const float sx = scaleX * fit, sy = scaleY * fit;
    const easel::Vec2 nudge{
        nudgeInside((ink.minX() - anchor.x) * sx, (ink.maxX() - anchor.x) * sx, box.width / 2),
        nudgeInside((ink.minY() - anchor.y) * sy, (ink.maxY() - anchor.y) * sy, box.height / 2)};
    if (nudge.x != 0 || nudge.y != 0) label->setPosition(label->getPosition() + nudge);
}

easel::Size captionBoxOnButton(easel::Size button, float raise) {
    return {std::max(0.0f, button.width - 2 * kButtonEndInset),
            std::max(0.0f, 2 * (button.height / 2 - kButtonRimInset - std::abs(raise)))};
}

}  // namespace TextFit
