#pragma once
// SplashActivity: the first scene. The maker's splash art with a play image on it; a tap that ends
// on the play image starts the background music and opens the home screen. No timer: it waits.

#include "easel/scene.h"

namespace easel {
class Sprite;
}

class SplashActivity : public easel::Layer {
  public:
    /// A new scene holding one SplashActivity (null if the screen cannot be made).
    static easel::Scene* scene();
    static SplashActivity* create();
    bool init() override;
    std::string className() const override { return "SplashActivity"; }

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    /// Only where the touch ends counts: on the play image it leaves for the home screen.
    void onTouchesEnded(const easel::TouchSet& touches) override;
    /// Hands the back key to the host; the splash stays.
    void onBackKey() override;

    void ScaleMyView_Init();
    void ScaleMyView(float dt);

    easel::Sprite* getPlayImage() const { return playImage_; }

  private:
    easel::Size winSize_;
    float scaleX_ = 0;
    float scaleY_ = 0;
    easel::Sprite* background_ = nullptr;
    easel::Sprite* playImage_ = nullptr;
    easel::Vec2 touchPoint_;
};
