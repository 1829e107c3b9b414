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
};

enum class Projection { TwoD };

/// What the scene-change hook sees. `stack` is the scene stack at the time of the call, bottom first.
struct SceneChange {
    enum class Kind { Replace, Push };
    Kind kind;
    Scene* outgoing;  // the running scene (null for the first scene)
    Scene* incoming;
    const std::vector<Scene*>& stack;
};

class Director {
public:
    static Director& instance();

    // View.
    /// The window's size in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The window size in points: the design size under the no-border policy.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// Pixels per point on each axis after the resolution policy.
    Vec2 getViewScale() const;
    /// Converts a view location (pixels, origin top left) to window points (origin bottom left).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }

    // Frame loop.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    /// Stops and restarts the frame loop (background / foreground).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;
    /// Pauses the game's time (scheduler and actions) while still drawing.
    void pause();
    void resume();
    bool isPaused() const;
    /// Runs one frame of `dt` seconds: pending scene change, input already queued by the host,
    /// scheduler and actions, HTTP completions, drawing, then the autorelease pool drain.
    void drawFrame(float dt);
    /// The last drawn frame, frame-size pixels.
    const Image& getFramebuffer() const;
    /// Frames drawn since start-up.
    uint64_t getTotalFrames() const;

    // Scenes. Changes take effect at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const;
    /// The scene stack, bottom first.
    const std::vector<Scene*>& getSceneStack() const;
    /// Called on every replace and push, at the call, after the incoming scene became the next scene.
    void setSceneChangeHook(std::function<void(const SceneChange&)> hook);

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();
    Renderer& getRenderer();
    void setRenderer(std::unique_ptr<Renderer> renderer);

    /// Tears down every scene and cached object (end of process, or between tests).
    void reset();

private:
    Director();
    ~Director();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Projection projection_ = Projection::TwoD;
};

}  // namespace easel
