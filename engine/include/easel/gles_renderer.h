#pragma once
// The OpenGL ES 2.0 renderer, for the phone's surface, a desktop window's GLES context or an offscreen
// context. It draws what the CPU renderer draws with the same pixels within a small tolerance: the
// same bilinear sampling with transparent edges, the same blend operators, tint on the source only.
// Consecutive quads of one texture and blend go to the GPU in one draw call.
//
// Every GPU object is made again from what the engine keeps: textures from their images, render
// textures from their images as read back by readBackTargets(). So after a context loss the host
// calls contextLost() once the new context is current, and drawing goes on.

#include <memory>
#include <string>

#include "easel/renderer.h"

namespace easel {

/// Where the window's frame goes.
enum class GlesFrame {
    /// Into the framebuffer current when the frame begins (a phone's surface, drawn straight in).
    Current,
    /// Into a framebuffer object of the renderer's own, shown with copyFrameToScreen() (a desktop
    /// window, whose back buffer is gone after a swap) or not at all (headless).
    Offscreen,
};

class GlesRenderer : public Renderer {
  public:
    /// Needs a current GLES 2 context on this thread; null with the reason in `whyNot` when the context
    /// lacks what drawing needs or a shader does not compile. Textures with a side beyond the GPU's
    /// limit, or beyond `textureSideLimit` when that is smaller and not 0, are drawn from a scaled copy.
    static std::unique_ptr<GlesRenderer> create(GlesFrame frame, std::string& whyNot,
                                                int textureSideLimit = 0);

    /// Draws the last offscreen frame over the whole of the current framebuffer of `width` × `height`
    /// pixels (a window's back buffer, ready for the swap).
    virtual void copyFrameToScreen(int width, int height) = 0;
    /// Copies every render texture's pixels into its image, while the context still exists (a phone
    /// app going to the background may lose it).
    virtual void readBackTargets() = 0;
    /// The old context is gone and a new one is current: textures and render textures are made again
    /// from their images when next drawn.
    virtual void contextLost() = 0;
};

/// Whether a GL_RENDERER string names a rasteriser that draws on the CPU (Mesa's llvmpipe and
/// softpipe, SwiftShader): there the CPU renderer draws the same frames for less.
bool isSoftwareGlRenderer(const char* rendererName);

/// A GLES 2 context without a window or surface (EGL on Mesa's surfaceless platform), current on the
/// calling thread while it lives.
class OffscreenGlContext {
  public:
    /// Null with the reason in `whyNot` when no such context can be made.
    static std::unique_ptr<OffscreenGlContext> create(std::string& whyNot);
    virtual ~OffscreenGlContext() = default;
};

}  // namespace easel
