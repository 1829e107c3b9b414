#pragma once
// Going to the background and coming back, as a phone host reports it: touches that are down are
// cancelled, then the application's own handler stops or restarts the frame loop and the audio.

#include <functional>

class AppLifecycle {
  public:
    /// Called after each real change, with whether the app is now in the background (a recorder
    /// writes the trip down); an empty function removes it.
    void setObserver(std::function<void(bool inBackground)> observer) { observer_ = std::move(observer); }
    /// Does nothing when already in the background.
    void enterBackground();
    /// Does nothing when already in the foreground.
    void enterForeground();
    bool inBackground() const { return inBackground_; }

  private:
    bool inBackground_ = false;
    std::function<void(bool)> observer_;
};
