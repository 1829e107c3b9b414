#pragma once
// Going to the background and coming back, as a phone host reports it: touches that are down are
// cancelled, then the application's own handler stops or restarts the frame loop and the audio.

class AppLifecycle {
  public:
    /// Does nothing when already in the background.
    void enterBackground();
    /// Does nothing when already in the foreground.
    void enterForeground();
    bool inBackground() const { return inBackground_; }

  private:
    bool inBackground_ = false;
};
