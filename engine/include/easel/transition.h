#pragma once
// TransitionFade: a scene that fades the outgoing scene to a colour and then the incoming scene in
// from it, and at its end hands over to the incoming scene.

#include "easel/geometry.h"
#include "easel/ref.h"
#include "easel/scene.h"

namespace easel {

/// Use it as `Director::instance().replaceScene(TransitionFade::create(0.5f, next))`. The outgoing
/// scene is the one running when the transition is created. Both scenes are drawn by the transition
/// but neither runs during it (no schedules, actions or touches); when the duration is over the
/// transition calls `replaceScene(incoming)`, so the incoming scene enters and runs from the next frame.
class TransitionFade : public Scene {
  public:
    /// A fade through black lasting `duration` seconds; null (with a log line) when `scene` is null.
    static TransitionFade* create(float duration, Scene* scene);
    /// A fade through `color`.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool init(float duration, Scene* scene, const Color3B& color);
    std::string className() const override { return "TransitionFade"; }
    /// The incoming scene, which the transition leads to.
    Scene* targetScene() override { return inScene_.get(); }
    /// Whether the fade has run its duration and handed over to the incoming scene.
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;

  private:
    /// Progress through the fade, 0 at the start and 1 at the end.
    float progress() const;
    /// How much of the colour covers the screen: rises to 1 at half time, then falls back to 0.
    float coverage() const;

    RefPtr<Scene> outScene_;
    RefPtr<Scene> inScene_;
    float duration_ = 0;
    float elapsed_ = 0;
    Color3B color_ = Color3B::BLACK;
    bool finished_ = false;
};

}  // namespace easel
