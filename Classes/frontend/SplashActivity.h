#pragma once
// SplashActivity: the first scene. The maker's splash art with a play image on it; a tap that ends
// on the play image starts the background music and opens the home screen. No timer: it waits.

#include "shell/Screen.h"
#include "shell/ScreenDirectory.h"

namespace easel {
class Sprite;
}

class SplashActivity : public Screen<SplashActivity> {
  public:
    static constexpr const char* kClassName = ScreenName::kSplash;
    static constexpr const char* kBackgroundImage = "splash_plumvex_portarit.png";
    static constexpr const char* kPlayImage = "play_portrait.png";
    bool init() override;

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    /// Only where the touch ends counts: on the play image it leaves for the home screen.
    void onTouchesEnded(const easel::TouchSet& touches) override;
    /// Hands the back key to the host; the splash stays.
    void onBackKey() override;

    easel::Sprite* getPlayImage() const { return playImage_; }

  private:
    easel::Sprite* background_ = nullptr;
    easel::Sprite* playImage_ = nullptr;
};
