#pragma once
// demoClass: the game's calls into the host application's Java side (promotion button and popup,
// full-screen advertisement, language code, top-level back). Each call looks up a static Java method
// by class and name; a missing class or method skips the call.

#include <string>

class demoClass {
  public:
    /// Shows the host's "more apps" button.
    static void QELPromotion_ShowMoreButton();
    /// Hides the host's "more apps" button.
    static void QELPromotion_HideMoreButton();
    /// Shows (true) or hides (false) the host's popup over the home screen.
    static void QELPromotion_ShowHomeScreenPopup(bool show);
    /// Shows a full-screen advertisement (a method of the framework's activity class).
    static void ShowFullScreenAd();
    /// Tells the host the game's language, `id` sent in decimal.
    static void My_LanguageCodeIs(int id);
    /// The back key at top level (splash and home): the host decides what happens (the phone closes the
    /// app, the desktop window closes).
    static void getInstance();
    /// The host method getInstance() calls, as the host bridge records it.
    static constexpr const char* kTopLevelBackMethod = "getInstance";

    /// The game's Java activity class, JNI form ("org/curlwick/game/CurlwickActivity" unless the
    /// environment variable CURLWICK_ACTIVITY_CLASS or setActivityClass() says otherwise).
    static const std::string& activityClass();
    static void setActivityClass(std::string className);
    /// The framework's Java activity class, which shows full-screen ads ("org/curlwick/easel/EaselActivity"
    /// unless CURLWICK_FRAMEWORK_ACTIVITY_CLASS or setFrameworkActivityClass() says otherwise).
    static const std::string& frameworkActivityClass();
    static void setFrameworkActivityClass(std::string className);

  private:
    /// Calls a static method of the activity class that takes nothing and returns the activity.
    static void callActivity(const char* method);
};
