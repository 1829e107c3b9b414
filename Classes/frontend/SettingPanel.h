#pragma once
// SettingPanel: the drop-out menu in the top-right corner of the spa, hair styling and portrait
// screens. The gear slides two buttons out to its left: home (back to character selection) and the
// sound switch. The two buttons can be pressed only from 2 s after the panel opened.

#include "shell/Screen.h"
#include "shell/ScreenDirectory.h"

namespace easel {
class Menu;
class MenuItemImage;
}  // namespace easel

class SettingPanel : public Screen<SettingPanel> {
  public:
    static constexpr const char* kClassName = ScreenName::kSettingPanel;
    bool init() override;

    /// Handler of the three items, told apart by their tag.
    void ActionOnSettingPanel(easel::Ref* sender);
    /// Makes the home and sound buttons pressable (2 s after opening).
    void EnabledPanel(float dt);
    void DisabledPanel();

    /// Logs the point a moving touch passes.
    void onTouchesMoved(const easel::TouchSet& touches) override;

    static constexpr int kMainTag = 1000;
    static constexpr int kHomeTag = 1001;
    static constexpr int kSoundTag = 1002;

    easel::MenuItemImage* getMainItem() const { return mainItem_; }
    easel::MenuItemImage* getHomeItem() const { return homeItem_; }
    easel::MenuItemImage* getSoundItem() const { return soundItem_; }
    bool isOpen() const { return open_ == 1; }

  private:
    easel::MenuItemImage* addItem(const char* image, int tag);
    void openPanel();
    void closePanel();
    void goHome();
    void switchSound();
    /// The sound item's images and the volumes for the current sound_flag.
    void applySoundFlag();
    /// Stops the panel's previous button sound and plays the next one.
    void playButtonSound();

    easel::MenuItemImage* mainItem_ = nullptr;
    easel::MenuItemImage* homeItem_ = nullptr;
    easel::MenuItemImage* soundItem_ = nullptr;
    easel::Menu* menu_ = nullptr;
    int open_ = 0;
    unsigned lastSound_ = 0;
};
