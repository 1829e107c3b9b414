#pragma once
// The bridge to the host application's own side. The game asks for static methods of the host by
// class and method name; a host with such a side (the phone's Java layer) installs a call target that
// makes the calls, and without one (desktop, headless) calls are only recorded. Every call is recorded
// either way, as "method" or "method:argument", so tests and automation can see what the game asked for.

#include <string>
#include <vector>

namespace easel::host {

/// Makes the bridge's calls on the host's side. Called on whichever thread the game calls from.
class CallTarget {
  public:
    virtual ~CallTarget() = default;
    /// Calls `static method()` (no `argument`) or `static method(String)` of `className` with the given
    /// signature. A missing class or method is skipped quietly.
    virtual void callStatic(const std::string& className, const std::string& method,
                            const std::string& signature, const std::string* argument) = 0;
};

/// Installs the host's call target; null goes back to recording only. The target must outlive its
/// installation.
void setCallTarget(CallTarget* target);

/// Calls `static <anything> method()` with the given signature, ignoring the result.
void callStatic(const std::string& className, const std::string& method, const std::string& signature);
/// Calls `static void method(String)` with `argument`.
void callStaticWithString(const std::string& className, const std::string& method,
                          const std::string& argument);

/// The calls made since the last take, oldest first.
std::vector<std::string> takeRecordedCalls();

}  // namespace easel::host
