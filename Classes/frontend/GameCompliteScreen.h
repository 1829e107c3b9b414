#pragma once
// GameCompliteScreen: the end of a play-through. Shows the picture the portrait screen saved as
// "Image_Save.png" in the writable directory, full size, with a replay button back to character
// selection.

#include <string>

#include "easel/scene.h"

namespace easel {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace easel

class GameCompliteScreen : public easel::Layer {
  public:
    /// A new scene holding one GameCompliteScreen (null if the screen cannot be made).
    static easel::Scene* scene();
    static GameCompliteScreen* create();
    bool init() override;
    std::string className() const override { return "GameCompliteScreen"; }

    /// The replay item: back to character selection.
    void replayGame(easel::Ref* sender);

    void onBackKey() override;
    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;

    void ScaleMyView_Init();
    void ScaleMyView(float dt);

    /// The snapshot's file name in the writable directory.
    static constexpr const char* kSnapshotFile = "Image_Save.png";
    /// Tag of the replay item's menu.
    static constexpr int kReplayMenuTag = 300;

    easel::Sprite* getPicture() const { return picture_; }

  private:
    /// The snapshot as a sprite, or an empty sprite (with a log line) when there is none.
    static easel::Sprite* createPicture(const std::string& path);
    void addPicture();
    void addReplayButton();

    easel::Sprite* picture_ = nullptr;
    easel::MenuItemImage* replayItem_ = nullptr;
    easel::Menu* replayMenu_ = nullptr;
    easel::Vec2 touchPoint_;
};
