#include "web_canvas.h"

#include <GLES2/gl2.h>
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "easel/director.h"
#include "easel/gles_renderer.h"
#include "easel/log.h"

namespace {

// The canvas's top left corner in the viewport, in CSS pixels.
EM_JS(void, canvasOrigin, (double* left, double* top), {
    var rect = document.querySelector('#canvas').getBoundingClientRect();
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
});

}  // namespace

bool WebCanvas::open(std::string& whyNot) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;  // WebGL 1 is GLES 2, what the renderer draws with
    context_ = emscripten_webgl_create_context(kCanvasSelector, &attributes);
    if (context_ <= 0) {
        whyNot = "this browser offers no WebGL";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    largestSide_ = largest;
    // Every frame is drawn whole straight into the canvas's buffer, which the page shows after the
    // animation frame (a copy through a frame of our own halves the frame rate on a software GPU).
    std::unique_ptr<easel::GlesRenderer> renderer =
        easel::GlesRenderer::create(easel::GlesFrame::Current, whyNot);
    if (!renderer) return false;
    gles_ = renderer.get();
    easel::Director::instance().setRenderer(std::move(renderer));
    emscripten_set_webglcontextlost_callback(kCanvasSelector, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvasSelector, this, EM_FALSE, onContextRestored);
    followPageSize();
    return true;
}

void WebCanvas::followPageSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvasSelector, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    double width = std::max(1.0, std::round(cssWidth * ratio));
    double height = std::max(1.0, std::round(cssHeight * ratio));
    // A frame larger than the GPU can draw into is made smaller as a whole; the page stretches it.
    const double shrink = largestSide_ > 0 ? std::min(1.0, largestSide_ / std::max(width, height)) : 1.0;
    width = std::max(1.0, std::floor(width * shrink));
    height = std::max(1.0, std::floor(height * shrink));
    if (static_cast<int>(width) == width_ && static_cast<int>(height) == height_) return;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    emscripten_set_canvas_element_size(kCanvasSelector, width_, height_);
    easel::Director::instance().setFrameSize(static_cast<float>(width_), static_cast<float>(height_));
}

void WebCanvas::keepPaintedPictures() {
    if (gles_ && !lost_) gles_->readBackTargets();
}

void WebCanvas::toCanvasPixels(double clientX, double clientY, float& x, float& y) const {
    double left = 0, top = 0, cssWidth = 0, cssHeight = 0;
    canvasOrigin(&left, &top);
    emscripten_get_element_css_size(kCanvasSelector, &cssWidth, &cssHeight);
    x = static_cast<float>((clientX - left) * (cssWidth > 0 ? width_ / cssWidth : 1.0));
    y = static_cast<float>((clientY - top) * (cssHeight > 0 ? height_ / cssHeight : 1.0));
}

EM_BOOL WebCanvas::onContextLost(int, const void*, void* self) {
    static_cast<WebCanvas*>(self)->lost_ = true;
    easel::log("curlwick: the WebGL context was lost; drawing waits for the browser to restore it");
    return EM_TRUE;  // tells the browser the page will restore it
}

EM_BOOL WebCanvas::onContextRestored(int, const void*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    emscripten_webgl_make_context_current(canvas->context_);
    // Textures and render textures are made again from the pictures the engine keeps.
    if (canvas->gles_) canvas->gles_->contextLost();
    canvas->lost_ = false;
    easel::log("curlwick: the WebGL context is back");
    return EM_TRUE;
}
