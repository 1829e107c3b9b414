#pragma once
// GameCompliteScreen: the end of a play-through. Shows the picture the portrait screen saved as
// "Image_Save.png" in the writable directory, full size, with a replay button back to character
// selection.

#include <string>

#include "shell/GameVocabulary.h"
#include "shell/Screen.h"
#include "shell/ScreenDirectory.h"

namespace easel {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace easel

class GameCompliteScreen : public Screen<GameCompliteScreen> {
  public:
    static constexpr const char* kClassName = ScreenName::kGameComplete;
    bool init() override;

    /// The replay item: back to character selection.
    void replayGame(easel::Ref* sender);

    void onBackKey() override;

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
};
