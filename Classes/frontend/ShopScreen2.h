#pragma once
// ShopScreen2: the shop popup character selection opens when a locked character cannot be paid for.
// It shows the balance and leads to the mini-game chooser in the mode that shows targets and awards
// coins; its "Store" button opens nothing. The close button removes it, the back key parks it (or
// first closes what is open over it).

#include "shell/Screen.h"

namespace easel {
class LabelTTF;
class Sprite;
}  // namespace easel

class ShopScreen2 : public Popup<ShopScreen2> {
  public:
    static constexpr const char* kClassName = "ShopScreen2";
    bool init() override;

    void miniGame(easel::Ref* sender);
    void store(easel::Ref* sender);
    void close(easel::Ref* sender);
    /// Every frame: the balance label shows the stored balance.
    void UpdateCoin(float dt);
    /// Every frame while the chooser is open over the shop: the promotion button stays hidden.
    void Hide_MoreApp(float dt);

    void onBackKey() override;
    /// Logs where the touch moved.
    void onTouchesMoved(const easel::TouchSet& touches) override;

    easel::LabelTTF* getBalance() const { return balance_; }

  private:
    void addNodes();

    easel::Sprite* coinBoard_ = nullptr;
    easel::LabelTTF* balance_ = nullptr;
};
