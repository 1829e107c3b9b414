#pragma once
// LabelCoins: the coin counter in the top-left corner of the main screens: a board image with the
// stored coin balance on it, refreshed every frame.

#include "easel/scene.h"

namespace easel {
class LabelTTF;
class Sprite;
}  // namespace easel

class LabelCoins : public easel::Layer {
  public:
    static LabelCoins* create();
    bool init() override;
    std::string className() const override { return "LabelCoins"; }

    /// Shows the stored balance ("%d").
    void UpdateCoins(float dt);

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;

    easel::Sprite* getBoard() const { return board_; }
    easel::LabelTTF* getNumber() const { return number_; }

  private:
    easel::Sprite* board_ = nullptr;
    easel::LabelTTF* number_ = nullptr;
    easel::Vec2 touchPoint_;
};
