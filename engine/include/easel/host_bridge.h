#pragma once
// The bridge to the host application's Java side. With a Java VM attached (the phone), calls go to
// static Java methods looked up by class and method name; a missing class or method is skipped
// quietly. Without a VM (desktop, headless) calls are only recorded. Every call is recorded either
// way, as "method" or "method:argument", so tests and automation can see what the game asked for.

#include <string>
#include <vector>

namespace easel::host {

/// Hands the engine the host's Java VM (a JavaVM*); null detaches.
void setJavaVM(void* javaVM);
bool hasJavaVM();

/// Calls `static <anything> method()` with the given JNI signature, ignoring the result.
void callStatic(const std::string& className, const std::string& method, const std::string& signature);
/// Calls `static void method(String)` with `argument`.
void callStaticWithString(const std::string& className, const std::string& method,
                          const std::string& argument);

/// The calls made since the last take, oldest first.
std::vector<std::string> takeRecordedCalls();

}  // namespace easel::host
