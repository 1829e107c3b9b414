// An EGL context on Mesa's surfaceless platform: no window system, no surface; the GLES renderer
// draws into framebuffer objects of its own.

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

#include "easel/gles_renderer.h"

namespace easel {
namespace {

class EglOffscreenContext final : public OffscreenGlContext {
  public:
    // The display stays initialised: it is shared by every context of the process, and terminating it
    // would end the others too.
    ~EglOffscreenContext() override {
        if (display_ == EGL_NO_DISPLAY) return;
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    }

    bool open(std::string& whyNot) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return failed("EGL has no platform displays", whyNot);
        display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            display_ = EGL_NO_DISPLAY;
            return failed("no surfaceless EGL display", whyNot);
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) return failed("EGL cannot bind OpenGL ES", whyNot);
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        // No config: the context never draws into a surface.
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context_ == EGL_NO_CONTEXT) return failed("no GLES 2 context", whyNot);
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
            return failed("the GLES 2 context cannot be made current without a surface", whyNot);
        return true;
    }

  private:
    static bool failed(const char* what, std::string& whyNot) {
        char code[16];
        snprintf(code, sizeof code, "0x%04x", eglGetError());
        whyNot = std::string(what) + " (EGL error " + code + ")";
        return false;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::create(std::string& whyNot) {
    auto context = std::make_unique<EglOffscreenContext>();
    if (!context->open(whyNot)) return nullptr;
    return context;
}

}  // namespace easel
