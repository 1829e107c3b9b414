#include "JavaCallTarget.h"

#include "easel/log.h"

namespace curlwick::jni {

namespace {

using easel::log;

/// Detaches a thread the bridge attached itself when that thread ends, so the VM can shut down.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

/// The calling thread's JNI environment, attaching the thread to the VM when it is not a Java thread.
JNIEnv* environmentForThisThread(JavaVM* vm) {
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        log("host bridge: the Java VM gave no environment (status %d); call skipped",
            static_cast<int>(status));
        return nullptr;
    }
    void* attached = nullptr;
    if (vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) {
        log("host bridge: this thread could not be attached to the Java VM; call skipped");
        return nullptr;
    }
    thread_local ThreadAttachment attachment;
    attachment.vm = vm;
    return static_cast<JNIEnv*>(attached);
}

/// Clears a pending Java exception (a missing class or method, or a throw in the host); true if there was
/// one.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

/// The return type letter of a JNI method signature ("()V" gives 'V'), or 0 when there is none.
char returnKind(const std::string& signature) {
    const size_t close = signature.find(')');
    return close == std::string::npos || close + 1 >= signature.size() ? 0 : signature[close + 1];
}

}  // namespace

/// Object results are dropped at once; the game never uses them.
void JavaCallTarget::callStatic(const std::string& className, const std::string& method,
                                const std::string& signature, const std::string* argument) {
    const char kind = returnKind(signature);
    if (kind != 'V' && kind != 'L' && kind != '[') {
        log("host bridge: %s.%s%s has a return type the bridge does not call; skipped", className.c_str(),
            method.c_str(), signature.c_str());
        return;
    }
    JNIEnv* env = environmentForThisThread(vm_);
    if (!env) return;

    jclass type = env->FindClass(className.c_str());
    if (clearedException(env) || !type) return;
    jmethodID id = env->GetStaticMethodID(type, method.c_str(), signature.c_str());
    if (clearedException(env) || !id) {
        env->DeleteLocalRef(type);
        return;
    }

    jstring text = argument ? env->NewStringUTF(argument->c_str()) : nullptr;
    if (argument && (clearedException(env) || !text)) {
        env->DeleteLocalRef(type);
        return;
    }
    if (kind == 'V') {
        text ? env->CallStaticVoidMethod(type, id, text) : env->CallStaticVoidMethod(type, id);
    } else {
        jobject result =
            text ? env->CallStaticObjectMethod(type, id, text) : env->CallStaticObjectMethod(type, id);
        if (result) env->DeleteLocalRef(result);
    }
    clearedException(env);
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(type);
}

}  // namespace curlwick::jni
