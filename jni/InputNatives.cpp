// Touches and the back key from the host's view. Touch positions arrive in view pixels (origin top
// left) and are handed to the dispatcher in window points. Called on the rendering thread.

#include <jni.h>

#include "easel/director.h"
#include "easel/touch.h"

namespace {

void dispatchTouch(easel::TouchPhase phase, jint id, jfloat x, jfloat y) {
    easel::Director& director = easel::Director::instance();
    director.getTouchDispatcher().dispatch(phase,
                                           {{static_cast<int>(id), director.convertToGL(easel::Vec2(x, y))}});
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                              jfloat x, jfloat y) {
    dispatchTouch(easel::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                             jfloat x, jfloat y) {
    dispatchTouch(easel::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                            jfloat x, jfloat y) {
    dispatchTouch(easel::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                               jfloat x, jfloat y) {
    dispatchTouch(easel::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_org_curlwick_easel_EaselNative_nativeKeyBack(JNIEnv*, jclass) {
    easel::Director::instance().getTouchDispatcher().dispatchBackKey();
}

}  // extern "C"
