// Library load and unload: the VM hands itself to the engine's host bridge, so the game's calls
// into Java (promotion, advertisements, language) reach the host.

#include <jni.h>

#include "easel/host_bridge.h"

namespace {

constexpr jint kRequiredJniVersion = JNI_VERSION_1_4;

/// What JNI_OnLoad answered, for the host to confirm the library was loaded through it.
jint reportedVersion = 0;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    easel::host::setJavaVM(vm);
    reportedVersion = kRequiredJniVersion;
    return kRequiredJniVersion;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    easel::host::setJavaVM(nullptr);
}

JNIEXPORT jint JNICALL Java_org_curlwick_easel_EaselNative_libraryJniVersion(JNIEnv*, jclass) {
    return reportedVersion;
}

}  // extern "C"
