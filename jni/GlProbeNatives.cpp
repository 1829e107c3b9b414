// For host tests: a GLES 2 context with a pbuffer surface of the surface's size, made current on the
// rendering thread as a phone's surface view would make its own, and its loss. EGL on Mesa's
// surfaceless platform, so no window system is needed.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <jni.h>

#include "easel/log.h"

namespace {

struct PbufferContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

PbufferContext current;

EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

/// Drops the current context and its surface, as a phone does when the app leaves the screen.
void destroyCurrent() {
    if (current.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(current.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (current.context != EGL_NO_CONTEXT) eglDestroyContext(current.display, current.context);
    if (current.surface != EGL_NO_SURFACE) eglDestroySurface(current.display, current.surface);
    current = PbufferContext{};
}

bool makePbufferCurrent(int width, int height) {
    destroyCurrent();
    current.display = surfacelessDisplay();
    if (current.display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API)) return false;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(current.display, configAttributes, &config, 1, &configs) || configs < 1)
        return false;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    current.surface = eglCreatePbufferSurface(current.display, config, surfaceAttributes);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    current.context = eglCreateContext(current.display, config, EGL_NO_CONTEXT, contextAttributes);
    return current.surface != EGL_NO_SURFACE && current.context != EGL_NO_CONTEXT &&
           eglMakeCurrent(current.display, current.surface, current.surface, current.context);
}

}  // namespace

extern "C" {

/// A new context with a width × height pbuffer, current on this thread; the old one, if any, is lost.
/// False (with a log line) when none can be made.
JNIEXPORT jboolean JNICALL Java_org_curlwick_easel_EaselProbe_makeGlSurfaceCurrent(JNIEnv*, jclass,
                                                                                   jint width, jint height) {
    if (makePbufferCurrent(width, height)) return JNI_TRUE;
    easel::log("makeGlSurfaceCurrent: no GLES 2 pbuffer context (EGL error 0x%04x)", eglGetError());
    destroyCurrent();
    return JNI_FALSE;
}

}  // extern "C"
