// What a host can read back of the game's state: the calls the game made into Java, store values,
// message boxes, notifications, log lines, the running screen, the frame count and the framebuffer. The Java
// host test checks its round trips with these; they are read on the rendering thread.

#include <jni.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "JavaStrings.h"
#include "Notifications.h"
#include "easel/automation.h"
#include "easel/automation_hooks.h"
#include "easel/director.h"
#include "easel/host_bridge.h"
#include "easel/log.h"
#include "easel/message_box.h"
#include "easel/store.h"
#include "shell/ScreenDirectory.h"

namespace {

/// The stored value of `key` as text, or nothing when the key is absent.
std::optional<std::string> storedText(const std::string& key) {
    const std::vector<easel::StoreEntry> entries = easel::Store::instance().snapshot();
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == key; });
    if (entry == entries.end()) return std::nullopt;
    return entry->valueText();
}

/// A new Java array of `values`, made and filled by the JNI functions of its element type; null (with the
/// exception cleared) when the VM is out of memory.
template <typename Array, typename Element>
Array toJavaArray(JNIEnv* env, const std::vector<Element>& values, Array (JNIEnv::*make)(jsize),
                  void (JNIEnv::*fill)(Array, jsize, jsize, const Element*)) {
    const jsize length = static_cast<jsize>(values.size());
    Array result = (env->*make)(length);
    if (!result) {
        env->ExceptionClear();
        return nullptr;
    }
    (env->*fill)(result, 0, length, values.data());
    return result;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_org_curlwick_easel_EaselProbe_takeHostCalls(JNIEnv* env, jclass) {
    return curlwick::jni::linesToJava(env, easel::host::takeRecordedCalls());
}

/// Null when the key is absent.
JNIEXPORT jstring JNICALL Java_org_curlwick_easel_EaselProbe_storeValue(JNIEnv* env, jclass, jstring key) {
    const std::optional<std::string> text = storedText(curlwick::jni::fromJava(env, key));
    return text ? curlwick::jni::toJava(env, *text) : nullptr;
}

JNIEXPORT jboolean JNICALL Java_org_curlwick_easel_EaselProbe_waitForStoreWrites(JNIEnv*, jclass) {
    return easel::Store::instance().waitForWrites() ? JNI_TRUE : JNI_FALSE;
}

/// One box per line, as "title|text".
JNIEXPORT jstring JNICALL Java_org_curlwick_easel_EaselProbe_takeMessageBoxes(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    for (const easel::MessageBoxRecord& box : easel::MessageBox::instance().takeRecorded())
        lines.push_back(box.title + "|" + box.text);
    return curlwick::jni::linesToJava(env, lines);
}

JNIEXPORT jstring JNICALL Java_org_curlwick_easel_EaselProbe_takeNotifications(JNIEnv* env, jclass) {
    return curlwick::jni::linesToJava(env, curlwick::jni::takePostedNotifications());
}

JNIEXPORT jstring JNICALL Java_org_curlwick_easel_EaselProbe_takeLogLines(JNIEnv* env, jclass) {
    return curlwick::jni::linesToJava(env, easel::LogBuffer::instance().takeNew());
}

/// The game's own state as one JSON object (the shared globals by name).
JNIEXPORT jstring JNICALL Java_org_curlwick_easel_EaselProbe_gameState(JNIEnv* env, jclass) {
    return curlwick::jni::toJava(env, "{" + easel::automation::gameState() + "}");
}

/// The class of the running screen's layer ("" before the first scene).
JNIEXPORT jstring JNICALL Java_org_curlwick_easel_EaselProbe_runningScreenClass(JNIEnv* env, jclass) {
    return curlwick::jni::toJava(
        env, easel::automation::screenClassOf(easel::Director::instance().getRunningScene()));
}

/// {x, y} in window points of the topmost visible node drawing `image`, or an empty array.
JNIEXPORT jfloatArray JNICALL Java_org_curlwick_easel_EaselProbe_imageCentre(JNIEnv* env, jclass,
                                                                             jstring image) {
    easel::Director& director = easel::Director::instance();
    const std::optional<easel::Vec2> centre = easel::automation::findImageCentre(
        director.getRunningScene(), curlwick::jni::fromJava(env, image), director.getViewRect());
    const std::vector<jfloat> xy = centre ? std::vector<jfloat>{centre->x, centre->y} : std::vector<jfloat>{};
    return toJavaArray(env, xy, &JNIEnv::NewFloatArray, &JNIEnv::SetFloatArrayRegion);
}

/// Frames drawn since start-up (they stop while the app is in the background).
JNIEXPORT jlong JNICALL Java_org_curlwick_easel_EaselProbe_framesDrawn(JNIEnv*, jclass) {
    return static_cast<jlong>(easel::Director::instance().getTotalFrames());
}

/// Replaces the running screen with a new one of the class `name`, from the next frame on.
JNIEXPORT jboolean JNICALL Java_org_curlwick_easel_EaselProbe_openScreen(JNIEnv* env, jclass, jstring name) {
    return ScreenDirectory::replaceWith(curlwick::jni::fromJava(env, name)) ? JNI_TRUE : JNI_FALSE;
}

/// The premultiplied ARGB pixel at (x, y) from the top left of the last drawn frame, as read back from
/// wherever it was drawn; 0 outside the frame.
JNIEXPORT jint JNICALL Java_org_curlwick_easel_EaselProbe_framePixel(JNIEnv*, jclass, jint x, jint y) {
    const easel::Image& frame = easel::Director::instance().getFramebuffer();
    if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) return 0;
    return static_cast<jint>(frame.pixel(x, y));
}

/// {width, height} of the last drawn frame in pixels.
JNIEXPORT jintArray JNICALL Java_org_curlwick_easel_EaselProbe_framebufferSize(JNIEnv* env, jclass) {
    const easel::Image& frame = easel::Director::instance().getFramebuffer();
    const std::vector<jint> size{frame.width(), frame.height()};
    return toJavaArray(env, size, &JNIEnv::NewIntArray, &JNIEnv::SetIntArrayRegion);
}

}  // extern "C"
