// The game's native callbacks, declared by the host's bridge class. They may come from any Java
// thread, so each is only handed to HostCallbacks, which applies it on the next frame.

#include <jni.h>

#include "JavaStrings.h"
#include "shell/HostCallbacks.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_curlwick_game_CurlwickBridge_ScaleMyView(JNIEnv* env, jclass,
                                                                         jstring percent) {
    HostCallbacks::onScaleMyView(curlwick::jni::fromJava(env, percent).c_str());
}

JNIEXPORT void JNICALL Java_org_curlwick_game_CurlwickBridge_isAdColonyAdAvailable(JNIEnv*, jclass) {
    HostCallbacks::onAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_org_curlwick_game_CurlwickBridge_AdColonyVideoShown(JNIEnv*, jclass) {
    HostCallbacks::onAdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_org_curlwick_game_CurlwickBridge_setAnalytics(JNIEnv* env, jclass,
                                                                          jstring collector,
                                                                          jstring trackingId,
                                                                          jstring applicationId) {
    using curlwick::jni::fromJava;
    HostCallbacks::onAnalyticsSettings(fromJava(env, collector), fromJava(env, trackingId),
                                       fromJava(env, applicationId));
}

}  // extern "C"
