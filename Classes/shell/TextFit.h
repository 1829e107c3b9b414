#pragma once
// Keeping a text inside the plate drawn for it: a translation can be longer or taller than the English
// text the art was drawn around, so its label gives up size until it fits.

#include "easel/geometry.h"

namespace easel {
class Node;
}

namespace TextFit {

/// Keeps what `label`'s text draws inside a box of `box` points of its parent's space centred on the
/// label's position: the label shrinks evenly (both scales by one factor, never above what it has) until
/// its text is no wider and no taller than the box, then moves just far enough to bring a text that
/// sits high or low in its line inside. A text that fits in place is left alone. TTF and bitmap-font
/// labels are measured by their glyphs' pixels, not by their line boxes: a fallback face for another
/// script has taller lines than the label's own font, which would shrink Arabic, Devanagari or CJK words
/// below the size their Latin neighbours get. Other nodes are measured by their content box.
void shrinkToBox(easel::Node* label, easel::Size box);

/// The box a caption may fill on one of the game's rounded buttons of `button` points, the caption
/// centred `raise` points above the button's centre: the face inside its rim, clear of its rounded ends.
easel::Size captionBoxOnButton(easel::Size button, float raise);

}  // namespace TextFit
