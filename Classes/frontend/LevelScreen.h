#pragma once
// LevelScreen: character selection. Five girls fly in; character 1 is always open, characters 2-5
// carry a lock until bought for 200 coins each. Choosing an open one sparkles, chimes and after one
// second leads to the spa. Home, language and mini-game buttons, the first-try badge and the coin
// counter sit at the top.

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

class LevelScreen : public Screen<LevelScreen> {
  public:
    static constexpr const char* kClassName = ScreenName::kCharacterSelection;
    bool init() override;

    /// A character item was pressed: unlock it, open the shop popup, or choose it.
    void Spaview_Action(easel::Ref* sender);
    /// One second after a choice: on to the spa.
    void MoveTo_SpaView(float dt);
    /// Every frame: parks the lock of every character whose unlock flag is set.
    void InApp_Check(float dt);
    /// Every 2 s: pops the home, mini-game and language buttons in turn.
    void Button_Animation(float dt);
    /// Every frame: counts first tries of the mini-games into the badge.
    void GetCoins(float dt);
    void home();
    void multilang();
    void minigame();

    void onBackKey() override;
    /// Logs where the touch ended.
    void onTouchesEnded(const easel::TouchSet& touches) override;

    static constexpr int kCharacterCount = 5;
    /// Coins an unlock costs; more than kUnlockPrice - 1 coins are needed.
    static constexpr int kUnlockPrice = 200;

    easel::MenuItemImage* getCharacter(int n) const { return characters_[static_cast<size_t>(n - 1)]; }
    /// The lock of character n (2-5).
    easel::Sprite* getLock(int n) const { return locks_[static_cast<size_t>(n - 2)]; }
    easel::ParticleSystem* getSelectionSparkle() const { return selectionSparkle_; }
    easel::MenuItemImage* getHomeItem() const { return homeItem_; }
    easel::MenuItemImage* getMiniGameItem() const { return miniGameItem_; }
    easel::MenuItemImage* getLanguageItem() const { return languageItem_; }

  private:
    void addBackgroundAndSparkles();
    void addCharacters();
    void addLocks();
    void addTopButtons();
    void addBadge();
    /// Character n (2-5) still carries its lock.
    static bool isLocked(int n);
    /// Pays for character n, takes its lock off and leaves the screen waiting for the next press.
    void unlockCharacter(int n);
    /// Not enough coins for character n: the shop popup.
    void openShopPopup();
    /// Sparkle and chime on character n, then the spa after 1 s.
    void chooseCharacter(int n);

    easel::Sprite* background_ = nullptr;
    easel::ParticleSystem* ambientSparkles_ = nullptr;
    easel::ParticleSystem* selectionSparkle_ = nullptr;
    std::array<easel::MenuItemImage*, kCharacterCount> characters_{};
    std::array<easel::Menu*, kCharacterCount> characterMenus_{};
    std::array<easel::Sprite*, kCharacterCount - 1> locks_{};
    easel::MenuItemImage* miniGameItem_ = nullptr;
    easel::Menu* miniGameMenu_ = nullptr;
    easel::MenuItemImage* languageItem_ = nullptr;
    easel::Menu* languageMenu_ = nullptr;
    easel::MenuItemImage* homeItem_ = nullptr;
    easel::Menu* homeMenu_ = nullptr;
    easel::Sprite* badge_ = nullptr;
    easel::LabelTTF* badgeLabel_ = nullptr;
    int buttonCycle_ = 0;
};
