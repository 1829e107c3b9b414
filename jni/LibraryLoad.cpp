// Library load and unload: the VM becomes the engine's host bridge target, so the game's calls
// into Java (promotion, advertisements, language) reach the host.

#include <jni.h>

#include <memory>

#include "JavaCallTarget.h"
#include "easel/host_bridge.h"

namespace {

constexpr jint kRequiredJniVersion = JNI_VERSION_1_4;

/// What JNI_OnLoad answered, for the host to confirm the library was loaded through it.
jint reportedVersion = 0;

/// The bridge's target for the loaded VM; kept until the library is unloaded.
std::unique_ptr<curlwick::jni::JavaCallTarget> callTarget;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    callTarget = std::make_unique<curlwick::jni::JavaCallTarget>(vm);
    easel::host::setCallTarget(callTarget.get());
    reportedVersion = kRequiredJniVersion;
    return kRequiredJniVersion;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    easel::host::setCallTarget(nullptr);
    callTarget.reset();
}

JNIEXPORT jint JNICALL Java_org_curlwick_easel_EaselNative_libraryJniVersion(JNIEnv*, jclass) {
    return reportedVersion;
}

}  // extern "C"
