#pragma once
// Application: the game's delegate that hosts start and notify of lifecycle changes.

namespace easel {

class Application {
  public:
    /// The one application instance (the game's delegate registers itself on construction).
    static Application* getInstance();
    /// Runs the launch handler once; returns its result.
    int run();

    /// The launch handler: configure the director, seed state, run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background: stop the frame loop, pause audio.
    virtual void applicationDidEnterBackground() = 0;
    /// The app came back: restart the frame loop, resume audio.
    virtual void applicationWillEnterForeground() = 0;

  protected:
    Application();
    virtual ~Application();
};

}  // namespace easel
