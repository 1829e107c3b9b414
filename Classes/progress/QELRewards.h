#pragma once
// QELRewards: the coin purse (static members, usable without an instance) and the daily reward popup
// (an arc of five day buttons worth 10-150 coins, of which only today's can be pressed).

#include <array>
#include <string>

#include "shell/Screen.h"

namespace easel {
class LabelTTF;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Sprite;
}  // namespace easel

class QELRewards : public Popup<QELRewards> {
  public:
    // Purse, on the stored balance "TotalCoinsInGame"; each change is flushed.
    static int getCoins();
    static void EarnCoins(int n);
    /// Takes n coins without a lower bound; the caller checks the balance first.
    static void DeductCoins(int n);

    /// The popup (`create()`); the home screen adds it with tag 123 at z-order 10000.
    static constexpr const char* kClassName = "QELRewards";
    bool init() override;

    /// A day button was pressed: coins, coin burst, rising amount, then ClosePopup after 1 s.
    void ActionOnDays(easel::Ref* sender);
    /// The close item was pressed (acts only for its tag 9999): the popup is parked off-screen.
    void CloseAction(easel::Ref* sender);
    /// Shrinks the popup away after a claim.
    void ClosePopup(float dt);
    /// Keeps the host's promotion button hidden while the popup shows.
    void HideMore(float dt);
    /// Starts the day buttons' rocking.
    void DaysEffect();
    /// Stops the rocking and fans the buttons out.
    void StopDaysEffect();

    static constexpr int kDayCount = 5;
    /// Coins of day button n.
    static constexpr std::array<int, kDayCount> kDayCoins = {10, 25, 50, 100, 150};
    static constexpr int kCloseTag = 9999;

    easel::MenuItemImage* getDayButton(int n) const { return dayButtons_[n]; }
    easel::ParticleSystem* getCoinBurst() const { return coinBurst_; }
    easel::LabelTTF* getFloatingAmount() const { return floatingAmount_; }

  private:
    void addBackdropAndPanel();
    void addCloseItem();
    void addTitle();
    void addDayButtons(int todaysButton);
    void addMessage();
    void addCoinBurst();
    /// The gentle hop of the title and the message.
    void runHop(easel::Node* node);
    void placeCoinBurst(int n);
    void showFloatingAmount(int n);
    /// Promotion button and home popup back, isOpenReward cleared.
    void restoreHostPromotion();

    easel::Menu* backdropMenu_ = nullptr;
    easel::MenuItemImage* backdrop_ = nullptr;
    easel::Sprite* panel_ = nullptr;
    easel::MenuItemImage* close_ = nullptr;
    easel::Menu* mainMenu_ = nullptr;
    easel::Node* title_ = nullptr;
    std::array<easel::MenuItemImage*, kDayCount> dayButtons_{};
    std::array<easel::Node*, kDayCount> dayLabels_{};
    std::array<easel::Sprite*, kDayCount> coins_{};
    std::array<easel::Node*, kDayCount> amounts_{};
    easel::Node* message_ = nullptr;
    easel::LabelTTF* floatingAmount_ = nullptr;
    easel::ParticleSystem* coinBurst_ = nullptr;
};
