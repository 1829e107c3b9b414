#pragma once
// Keeping a text inside the plate drawn for it: a translation can be longer than the English text the
// art was drawn around, so its label gives up font size until it fits.

namespace easel {
class LabelTTF;
}

namespace TextFit {

/// Lowers `label`'s font size, a point at a time and to no less than half of it, until its widest line
/// is at most `width` label points; a label that fits already is left alone.
void shrinkToWidth(easel::LabelTTF* label, float width);

}  // namespace TextFit
