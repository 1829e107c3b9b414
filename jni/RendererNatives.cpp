// The framework side of the host: where files live, the device language, renderer init, the frame
// loop and the app lifecycle. All of these run on the host's rendering thread.

#include <EGL/egl.h>
#include <jni.h>

#include "JavaStrings.h"
#include "Notifications.h"
#include "easel/application.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/gles_renderer.h"
#include "easel/language.h"
#include "easel/log.h"
#include "easel/store.h"
#include "easel/touch.h"
#include "shell/AppDelegate.h"
#include "shell/HostCallbacks.h"

namespace {

constexpr const char* kComeToForeground = "event_come_to_foreground";

/// The GLES renderer drawing into the host's surface; null while the CPU renderer draws.
easel::GlesRenderer* glesRenderer = nullptr;

/// Draws with GLES into the host's context when one is current on this thread (a phone's surface view
/// makes it current before renderer init); else the CPU renderer stays, with a log line.
void drawIntoCurrentContext() {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        easel::log("renderer init: no GL context is current; drawing with the CPU renderer");
        return;
    }
    std::string whyNot;
    std::unique_ptr<easel::GlesRenderer> renderer =
        easel::GlesRenderer::create(easel::GlesFrame::Current, whyNot);
    if (!renderer) {
        easel::log("renderer init: cannot draw with GLES (%s); drawing with the CPU renderer",
                   whyNot.c_str());
        return;
    }
    glesRenderer = renderer.get();
    easel::Director::instance().setRenderer(std::move(renderer));
}

/// First renderer init: the view gets the surface size, then the game's delegate launches.
/// Audio stays on the engine's default silent backend: the host plays no sound device of its own.
void launch(float width, float height) {
    drawIntoCurrentContext();
    easel::Director::instance().setFrameSize(width, height);
    static AppDelegate* delegate = new AppDelegate;  // lives as long as the process, like the library
    delegate->run();
}

/// A later renderer init: the surface, and on a phone the GL context with it, was made anew after the
/// app came back. Textures and render textures are made again in the new context from their images.
void restoreAfterNewSurface(float width, float height) {
    if (glesRenderer)
        glesRenderer->contextLost();
    else
        drawIntoCurrentContext();
    easel::Director::instance().setFrameSize(width, height);
    curlwick::jni::postNotification(kComeToForeground);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_setPaths(JNIEnv* env, jclass, jstring assets,
                                                                    jstring data) {
    const std::string assetRoot = curlwick::jni::fromJava(env, assets);
    const std::string writable = curlwick::jni::fromJava(env, data);
    if (assetRoot.empty() || writable.empty()) {
        easel::log("setPaths: asset folder \"%s\" or data folder \"%s\" is empty; keeping the current paths",
                   assetRoot.c_str(), writable.c_str());
        return;
    }
    easel::FileUtils::instance().setAssetRoot(assetRoot);
    if (!easel::FileUtils::instance().setWritablePath(writable)) return;
    // The store follows the writable folder; this is called before renderer init, so nothing is lost.
    easel::Store::instance().setFilePath("");
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_setDeviceLanguage(JNIEnv* env, jclass,
                                                                             jstring code) {
    // A code that is not two letters is logged by the engine and the locale's language stays.
    easel::Language::instance().setOverride(curlwick::jni::fromJava(env, code));
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeInit(JNIEnv*, jclass, jint width,
                                                                      jint height) {
    const bool launched = easel::Application::getInstance() != nullptr;
    if (launched)
        restoreAfterNewSurface(static_cast<float>(width), static_cast<float>(height));
    else
        launch(static_cast<float>(width), static_cast<float>(height));
}

/// The surface kept its context but changed size (the phone turned, a foldable opened): the view fits
/// the game to the new size from the next frame on. A size that is no window is logged and ignored.
JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeOnSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                                  jint height) {
    easel::Director::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeRender(JNIEnv*, jclass, jfloat seconds) {
    // Host callbacks queued since the last frame apply first, even while the game's time is paused.
    HostCallbacks::drainOnFrameThread();
    easel::Director::instance().drawFrame(seconds);
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeOnPause(JNIEnv*, jclass) {
    easel::Application* application = easel::Application::getInstance();
    if (!application) return;
    // A finger that was down when the app left will never be lifted for us.
    easel::Director::instance().getTouchDispatcher().cancelAll();
    // The context may be gone when the app comes back: the pictures being painted are kept in memory.
    if (glesRenderer) glesRenderer->readBackTargets();
    application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeOnResume(JNIEnv*, jclass) {
    if (easel::Application* application = easel::Application::getInstance())
        application->applicationWillEnterForeground();
}

}  // extern "C"
