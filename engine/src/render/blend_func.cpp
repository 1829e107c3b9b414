/*
 * Defines the preset blends as constant pairs, source factor first, then destination factor.
 */
#include "easel/renderer.h"

namespace easel {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::kOne, blend::kOneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{blend::kSrcAlpha, blend::kOne};
// Source colour adds nothing: alpha 1 clears the destination, alpha 0 keeps it.
const BlendFunc BlendFunc::ERASE{blend::kZero, blend::kOneMinusSrcAlpha};

}  // namespace easel
