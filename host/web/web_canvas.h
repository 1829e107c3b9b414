#pragma once
// The page's canvas: a WebGL context the GLES renderer draws in, sized to the canvas's place in the
// page times the device pixel ratio (followed as either changes), and a lost context restored.

#include <emscripten/html5_webgl.h>

#include <string>

namespace easel {
class GlesRenderer;
}

class WebCanvas {
  public:
    /// Makes the WebGL context on the page's canvas and the renderer drawing in it; false with the
    /// reason when the browser offers no WebGL or the renderer cannot draw in it.
    bool open(std::string& whyNot);

    /// Gives the canvas (and the director's frame) the size it takes in the page in device pixels,
    /// when that changed since the last call: a resized window, a turned phone, a zoom.
    void followPageSize();
    /// Keeps the pictures being painted in memory, where a context lost later cannot take them.
    void keepPaintedPictures();
    /// Whether the context is lost (and not yet restored): nothing can be drawn meanwhile.
    bool contextLost() const { return lost_; }

    /// Turns a position in the page (CSS pixels from the viewport's top left) into the canvas's
    /// device pixels, the director's view coordinates.
    void toCanvasPixels(double clientX, double clientY, float& x, float& y) const;

  private:
    static EM_BOOL onContextLost(int, const void*, void* self);
    static EM_BOOL onContextRestored(int, const void*, void* self);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    easel::GlesRenderer* gles_ = nullptr;  // owned by the director
    int width_ = 0, height_ = 0;           // device pixels
    int largestSide_ = 0;                  // what the GPU can draw a frame into
    bool lost_ = false;
};

/// The page's canvas element, as the html5 functions name it.
inline constexpr const char* kCanvasSelector = "#canvas";
