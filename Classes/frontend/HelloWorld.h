#pragma once
// HelloWorld: the home screen. Title art in the player's language, an animated girl and lamp, the big
// play button (on to character selection) and four side buttons: mini-games, language, shop and sound
// on/off. It shows the coin counter and the mini-game first-try badge, and opens the daily reward
// popup on a calendar day that has not had it yet.

#include <array>

#include "shell/Screen.h"
#include "shell/ScreenDirectory.h"

namespace easel {
class LabelTTF;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Sprite;
}  // namespace easel

class HelloWorld : public Screen<HelloWorld> {
  public:
    static constexpr const char* kClassName = ScreenName::kHome;
    bool init() override;

    /// The play item: on to character selection.
    void Play_Action(easel::Ref* sender);
    /// The four side items, told apart by their tag (SideButton).
    void Menu_Action(easel::Ref* sender);
    /// Every 2 s: pops the next button of the cycle mini-games, language, shop, sound, play.
    void Button_Animation(float dt);
    /// Once, 0.3 s after creation: the spoken title.
    void Title_Vocal(float dt);
    /// Every frame: counts first tries of the mini-games into the badge.
    void GetCoins(float dt);

    /// Closes the topmost popup, or hands the key to the host when none is open.
    void onBackKey() override;
    /// A touch on the resting title wobbles it and speaks the title.
    void onTouchesBegan(const easel::TouchSet& touches) override;

    /// Tags of the side items, which are also their indices.
    enum SideButton { kMiniGames = 0, kLanguage = 1, kShop = 2, kSound = 3, kSideButtonCount = 4 };
    /// Tag of the daily reward popup.
    static constexpr int kRewardPopupTag = 123;

    easel::Sprite* getTitle() const { return title_; }
    easel::MenuItemImage* getPlayItem() const { return playItem_; }
    easel::MenuItemImage* getSideItem(SideButton tag) const { return sideItems_[tag]; }
    easel::Sprite* getBadge() const { return badge_; }

  private:
    void addBackgroundAndPlate();
    void addTitle();
    void addPlayButton();
    void addSideButtons();
    /// The button to the gallery of finished looks.
    void addGalleryButton();
    void addBadge();
    /// Sound switch: volumes and the sound item's images from sound_flag.
    void applySoundFlag();
    void addLamp();
    /// The cord the lamp hangs from, from its top at `start` (then `rest`) up past the window's top.
    void addCordAboveLamp(easel::Vec2 start, easel::Vec2 rest);
    void addGirl();
    void addSparkles();
    void openDailyRewardIfDue();
    void openLanguagePopup();
    void openMiniGameChooser();
    /// The host's home popup and promotion button back, after a popup over home was closed.
    void restoreHostPromotion();

    easel::Sprite* background_ = nullptr;
    easel::Sprite* playPlate_ = nullptr;
    easel::Sprite* title_ = nullptr;
    easel::Vec2 titleRestingPoint_;
    easel::Sprite* lamp_ = nullptr;
    easel::Sprite* girl_ = nullptr;
    easel::MenuItemImage* playItem_ = nullptr;
    easel::Menu* playMenu_ = nullptr;
    std::array<easel::MenuItemImage*, kSideButtonCount> sideItems_{};
    std::array<easel::Menu*, kSideButtonCount> sideMenus_{};
    easel::Menu* galleryMenu_ = nullptr;
    easel::Sprite* badge_ = nullptr;
    easel::LabelTTF* badgeLabel_ = nullptr;
    easel::ParticleSystem* sparkles_ = nullptr;
    /// Which button Button_Animation pops next: 1 mini-games, 2 language, 3 shop, 4 sound, 5 play.
    int buttonCycle_ = 0;
};
