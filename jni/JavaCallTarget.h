#pragma once
// The engine's host bridge on a Java VM: the game's calls go to static Java methods.

#include <jni.h>

#include "easel/host_bridge.h"

namespace curlwick::jni {

/// Calls static Java methods that take nothing or one String, from any thread (threads that are not
/// Java threads are attached on first use and detached when they end). A missing class or method, and
/// a throw in the host, are skipped with the pending Java error cleared.
class JavaCallTarget final : public easel::host::CallTarget {
  public:
    explicit JavaCallTarget(JavaVM* vm) : vm_(vm) {}
    void callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::string* argument) override;

  private:
    JavaVM* vm_;
};

}  // namespace curlwick::jni
