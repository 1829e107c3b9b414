#include "app_lifecycle.h"

#include "easel/application.h"
#include "easel/director.h"
#include "easel/touch.h"

void AppLifecycle::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    // A finger lifted while the app was away never reports its end; the game sees it cancelled instead.
    easel::Director::instance().getTouchDispatcher().cancelAll();
    if (easel::Application* app = easel::Application::getInstance()) app->applicationDidEnterBackground();
    if (observer_) observer_(true);
}

void AppLifecycle::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (easel::Application* app = easel::Application::getInstance()) app->applicationWillEnterForeground();
    if (observer_) observer_(false);
}
