#pragma once
// Director: owns the scene stack, the frame loop (scheduler, actions, input, drawing), the view's
// design resolution and the framebuffer a host presents.

#include <functional>
#include <memory>
#include <vector>

#include "easel/geometry.h"
#include "easel/image.h"

namespace easel {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
    /// Uniform scale by the larger of the two ratios; the overflow is cropped.
    NoBorder,
    /// Uniform scale by the smaller ratio; the rest is letterboxed.
    ShowAll,
    /// Uniform scale by the smaller ratio, so the whole design area shows; the window around it shows the
    /// scene's own picture continued past the design edges (mirrored and soft), never empty bars.
    ShowAllFilled,
};

/// What the scene-change hook sees. `stack` is the scene stack at the time of the call, bottom first:
/// on a replace it already holds `incoming` in place of `outgoing`; on a push it does not hold
/// `incoming` yet (the hook runs just before the scene goes on the stack).
struct SceneChange {
    enum class Kind { Replace, Push };
    Kind kind;
    Scene* outgoing;  // the scene being replaced or covered: the top of the stack (the running scene,
                      // unless an earlier change of this frame is still pending)
    Scene* incoming;
    const std::vector<Scene*>& stack;
};

/// Hosts drive one frame at a time: they deliver the input queued since the last frame through
/// getTouchDispatcher().dispatch(...) / dispatchBackKey() and then call drawFrame(dt), all on one thread.
class Director {
  public:
    static Director& instance();

    // View.
    /// The window's size in pixels. Until a host sets it there is no window and nothing is drawn.
    void setFrameSize(float width, float height);
    Size getFrameSize() const;
    /// The size in points the game lays its screens out for; until set, it is the frame size (a point
    /// is a pixel).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The window size in points: the design size under every policy.
    Size getWinSize() const;
    /// The part of the design area the window shows (all of it under the show-all policies).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    ResolutionPolicy getResolutionPolicy() const;
    /// The part of the point space the whole window shows, in points (origin bottom left): inside the
    /// design area where the overflow is cropped, around it where the window is of another shape.
    Rect getViewRect() const;
    /// Pixels per point on each axis after the resolution policy.
    Vec2 getViewScale() const;
    /// Converts a view location (pixels, origin top left) to window points (origin bottom left).
    Vec2 convertToGL(const Vec2& viewPoint) const;

    // Frame loop.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    /// Stops and restarts the frame loop (background / foreground). While it is stopped the touch
    /// dispatcher drops every touch and back key.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;
    /// Pauses the game's time (scheduler and actions) while still drawing.
    void pause();
    void resume();
    bool isPaused() const;
    /// Runs one frame of `dt` seconds: pending scene change, scheduler and actions (unless paused), HTTP
    /// completions, drawing into the framebuffer, then the autorelease pool drain. Does nothing while the
    /// animation is stopped. Input for the frame is delivered by the host just before this call.
    void drawFrame(float dt);
    /// Whether drawFrame() draws (the default, for a host that shows every frame). A host that shows
    /// nothing turns it off: frames then only run the game, and the picture of the latest frame is
    /// drawn when getFramebuffer() asks for it.
    void setDrawsEveryFrame(bool drawsEveryFrame);
    bool drawsEveryFrame() const;
    /// Whether frames redraw only what changed since the last one where the renderer can (the default)
    /// or every frame whole; the pictures are the same either way. Applies to renderers set later too.
    void setRedrawsOnlyChanges(bool on);
    /// The picture of the latest frame, frame-size pixels, upright (drawn now if frames skip drawing).
    const Image& getFramebuffer();
    /// How long a host may go without running frames and miss nothing the game does, in seconds: 0
    /// while anything moves every frame (an update, an action, a scene change about to happen), else the
    /// time to the next interval callback; infinity when nothing is scheduled or the game is paused or
    /// stopped. Input and host calls still need a frame of their own when they come.
    double secondsUntilNextWork() const;
    /// Frames run since start-up, drawn or not.
    uint64_t getTotalFrames() const;

    // Scenes. Changes take effect at the start of the next frame: the code after the call still runs on
    // the old scene. The stack itself changes at the call.
    /// Puts the first scene on the stack (a later call replaces the top scene instead).
    void runWithScene(Scene* scene);
    /// Swaps the top scene for `scene`; the old one exits and is cleaned up.
    void replaceScene(Scene* scene);
    /// Covers the running scene with `scene`; the covered one exits until it is popped back.
    void pushScene(Scene* scene);
    /// Drops the top scene (it exits and is cleaned up) and shows the one underneath again; the last
    /// scene is never popped.
    void popScene();
    Scene* getRunningScene() const;
    /// The scene stack, bottom first (the director holds a reference on each).
    std::vector<Scene*> getSceneStack() const;
    /// Called on every replace and push, at the call, after the incoming scene became the next scene.
    void setSceneChangeHook(std::function<void(const SceneChange&)> hook);

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();
    Renderer& getRenderer();
    void setRenderer(std::unique_ptr<Renderer> renderer);

    /// Tears down every scene and cached object (end of process, or between tests): scenes exit and are
    /// cleaned up, everything is unscheduled, actions stopped, touch state and the scene-change hook
    /// cleared, the pool drained, and the texture and sprite-frame caches emptied.
    void reset();

  private:
    Director();
    ~Director();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace easel
