#include "render/renderer_base.h"

#include <algorithm>

#include "easel/log.h"

namespace easel::render {

BlendMode blendModeFor(const BlendFunc& blend, std::vector<BlendFunc>& reported) {
    using namespace blend;
    const uint32_t src = blend.src, dst = blend.dst;
    // Textures are premultiplied, so "source alpha, one minus source alpha" is plain over as well.
    if ((src == kOne || src == kSrcAlpha) && dst == kOneMinusSrcAlpha) return BlendMode::Over;
    if ((src == kOne || src == kSrcAlpha) && dst == kOne) return BlendMode::Add;
    if (src == kZero && dst == kOneMinusSrcAlpha) return BlendMode::OutReverse;
    if (std::find(reported.begin(), reported.end(), blend) == reported.end()) {
        reported.push_back(blend);
        log("Renderer: blend function (0x%x, 0x%x) is not supported; drawing it as normal", src, dst);
    }
    return BlendMode::Over;
}

void logOnce(bool& done, const char* line) {
    if (done) return;
    done = true;
    log("%s", line);
}

}  // namespace easel::render
