#pragma once
// StartMini: the three-two-one-go overlay every mini-game shows for four seconds before play. It only
// shows the count and speaks it; a full-window shield under it swallows every tap meanwhile. The game
// that adds it moves it out of sight when play starts.

#include "shell/Screen.h"

namespace easel {
class Sprite;
}

class StartMini : public Screen<StartMini> {
  public:
    static constexpr const char* kClassName = "StartMini";
    bool init() override;

    /// The scheduled voice step: three, two, one, go, then silence.
    void SoundAnimation(float dt);
    /// The shield's press handler: nothing.
    void BlankAction(easel::Ref* item) {}

    /// Seconds from creation until the game starts and moves the overlay away.
    static constexpr float kSeconds = 4.0f;

    easel::Sprite* getCount() const { return count_; }
    int getVoiceStep() const { return voiceStep_; }

  private:
    easel::Sprite* count_ = nullptr;
    int voiceStep_ = 0;
};
