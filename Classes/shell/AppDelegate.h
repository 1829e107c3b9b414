#pragma once
// AppDelegate: the game's application delegate. Its launch handler configures the director, picks the
// language, seeds the store on the very first run and runs the splash screen.

#include "easel/application.h"

class AppDelegate : public easel::Application {
  public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
