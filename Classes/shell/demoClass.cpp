/*
 * Turns the game's requests to the host into static Java calls by class, method name and JNI
 * signature. Two class names are kept, one for the game's activity and one for the framework's;
 * each starts from the environment or a default and can be replaced by its setter, which affects
 * later calls.
 */
#include "shell/demoClass.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "easel/host_bridge.h"

namespace {

constexpr const char* kReturnsActivityPrefix = "()L";
constexpr const char* kVoidSignature = "()V";

std::string fromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

std::string& activity() {
    // The environment is read once, on first use; after that only setActivityClass() changes the
    // name.
    static std::string name =
        fromEnvironment("CURLWICK_ACTIVITY_CLASS", "org/curlwick/game/CurlwickActivity");
    return name;
}

std::string& frameworkActivity() {
    static std::string name =
        fromEnvironment("CURLWICK_FRAMEWORK_ACTIVITY_CLASS", "org/curlwick/easel/EaselActivity");
    return name;
}

}  // namespace

const std::string& demoClass::activityClass() {
    return activity();
}
void demoClass::setActivityClass(std::string className) {
    activity() = std::move(className);
}
const std::string& demoClass::frameworkActivityClass() {
    return frameworkActivity();
}
void demoClass::setFrameworkActivityClass(std::string className) {
    frameworkActivity() = std::move(className);
}

void demoClass::callActivity(const char* method) {
    // The return type is the activity class itself, so the signature follows the current name, for
    // example ()Lorg/curlwick/game/CurlwickActivity; by default.
    easel::host::callStatic(activity(), method, kReturnsActivityPrefix + activity() + ";");
}

void demoClass::QELPromotion_ShowMoreButton() {
    callActivity("showMore");
}
void demoClass::QELPromotion_HideMoreButton() {
    callActivity("hideMore");
}
void demoClass::QELPromotion_ShowHomeScreenPopup(bool show) {
    callActivity(show ? "mainScreenTrue" : "mainScreenFalse");
}
void demoClass::getInstance() {
    callActivity(kTopLevelBackMethod);
}

void demoClass::ShowFullScreenAd() {
    easel::host::callStatic(frameworkActivity(), "showInterstitialAd", kVoidSignature);
}

void demoClass::My_LanguageCodeIs(int id) {
    easel::host::callStaticWithString(activity(), "call_multilang", std::to_string(id));
}
