#pragma once
// The skeleton every screen, popup and mini-game layer is written on. `Screen<T>` gives T:
//   - the static factories `scene()` (a new scene holding one T, or null) and `create()` (construct,
//     run `init()`, hand out an auto-released T; null when `init()` fails);
//   - `className()` from T's `kClassName`, the name `dump scene` and the screen directory use;
// and from the `GameScreen` below it:
//   - the screen-fit pair `ScaleMyView_Init()` / `ScaleMyView(dt)` on the shared fit helpers;
//   - the creation steps every screen repeats (`enableTouchAndBackKey`, `sendAnalyticsHit`);
//   - touch handlers that record the last touch point in window points (`touchPoint_`); a screen
//     that does more with a touch overrides the handler and records the point itself;
//   - describeState(), which `dump game` adds to the shared globals (tool states, step counters,
//     scores of the running screen).
// `Popup<T>` adds what every popup needs: it clears each shared popup handle that points at it
// when it goes, so no back-key handler ever reads a dead popup.
//
//     class SplashActivity : public Screen<SplashActivity> {
//       public:
//         static constexpr const char* kClassName = "SplashActivity";
//         bool init() override;   // creation steps, ending with ScaleMyView_Init()
//     };

#include <string>

#include "easel/scene.h"
#include "easel/touch.h"
#include "shell/ScreenFit.h"
#include "shell/StateJson.h"
#include "shell/TouchPoint.h"

namespace ScreenSkeleton {
/// Adds an analytics sender to `layer` and sends the screen view `screenName`.
void sendAnalyticsHit(easel::Layer* layer, const char* screenName);
/// Clears every shared popup handle that points at `popup`.
void forgetPopupHandles(const easel::Layer* popup);
}  // namespace ScreenSkeleton

/// The layer every screen class is, below its own skeleton: what a screen does without knowing its
/// own class. A layer class several screens share (the mini-games' chrome, the styling scene) derives
/// from it and may override the touch handlers; `Screen<T, Base>` then leaves them to it.
class GameScreen : public easel::Layer {
  public:
    /// Adds this screen's own state, by member name, to the `dump game` object; nothing by default.
    virtual void describeState(StateJson& state) const {}

    /// Creation step: the initial screen fit, then the per-frame fit step.
    void ScaleMyView_Init() {
        ScreenFit::initLayer(this);
        this->schedule(&GameScreen::ScaleMyView);
    }

    /// Per frame: animates to a new vertical scale the host asked for.
    void ScaleMyView(float) { ScreenFit::stepLayer(this); }

    void onTouchesBegan(const easel::TouchSet& touches) override { recordTouch(touches); }
    void onTouchesMoved(const easel::TouchSet& touches) override { recordTouch(touches); }
    void onTouchesEnded(const easel::TouchSet& touches) override { recordTouch(touches); }

  protected:
    void enableTouchAndBackKey() {
        this->setTouchEnabled(true);
        this->setKeypadEnabled(true);
    }

    void sendAnalyticsHit(const char* screenName) { ScreenSkeleton::sendAnalyticsHit(this, screenName); }

    /// Keeps the first touch's location in window points in touchPoint_.
    void recordTouch(const easel::TouchSet& touches) { TouchPoint::recordInWindow(touches, touchPoint_); }
    /// Keeps the first touch's location in this layer's node space in touchPoint_.
    void recordTouchInNodeSpace(const easel::TouchSet& touches) {
        TouchPoint::recordInNodeSpace(*this, touches, touchPoint_);
    }

    /// The last touch point the handlers recorded.
    easel::Vec2 touchPoint_;
};

/// `Base` is GameScreen or a layer class derived from it that several screens share (the mini-games'
/// chrome, the styling scene); Base's constructors are T's to call.
template <class T, class Base = GameScreen>
class Screen : public Base {
  public:
    using Base::Base;

    /// A new auto-released scene holding one T, or null (no scene made) when T cannot be made.
    static easel::Scene* scene() {
        T* layer = T::create();
        if (!layer) return nullptr;
        easel::Scene* scene = easel::Scene::create();
        scene->addChild(layer);
        return scene;
    }

    static T* create() { return easel::createAutoreleased<T>(); }

    std::string className() const override { return T::kClassName; }
};

template <class T>
class Popup : public Screen<T> {
  protected:
    ~Popup() override { ScreenSkeleton::forgetPopupHandles(this); }
};
