#include "easel/gles_renderer.h"

namespace easel {

// A browser has GL only on a page's canvas, and the page makes that context itself.
std::unique_ptr<OffscreenGlContext> OffscreenGlContext::create(std::string& whyNot) {
    whyNot = "the web build has no offscreen GLES context (the page makes the WebGL context)";
    return nullptr;
}

}  // namespace easel
