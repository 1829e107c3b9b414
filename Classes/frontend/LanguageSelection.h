#pragma once
// LanguageSelection: the language popup over the home screen or character selection. Eleven
// language buttons; choosing one stores the choice, tells the host and opens a new home screen in that
// language. Close parks the popup off-screen.

#include <array>

#include "easel/scene.h"

namespace easel {
class Menu;
class MenuItemImage;
}  // namespace easel

class LanguageSelection : public easel::Layer {
  public:
    /// The popup; the openers add it at z-order 200001 and keep it in `lang` or `level_lang`.
    static LanguageSelection* create();
    bool init() override;
    std::string className() const override { return "LanguageSelection"; }

    /// Handler of every item, by tag: a language 0-10, kCloseTag, or kBackdropTag (nothing).
    void Button_TouchMethod(easel::Ref* sender);

    void onTouchesBegan(const easel::TouchSet& touches) override;
    void onTouchesMoved(const easel::TouchSet& touches) override;
    void onTouchesEnded(const easel::TouchSet& touches) override;

    static constexpr int kLanguageCount = 11;
    static constexpr int kBackdropTag = 1000;
    static constexpr int kCloseTag = 1001;

    easel::MenuItemImage* getCloseItem() const { return close_; }
    easel::MenuItemImage* getLanguageItem(int languageId) const {
        return languageItems_[static_cast<size_t>(languageId)];
    }

  protected:
    /// Clears the openers' handles that point at this popup, so that none outlives it.
    ~LanguageSelection() override;

  private:
    void addBackdrop();
    void addClose();
    void addLanguageButtons();
    void chooseLanguage(int languageId);
    void close();
    void parkOffScreen();

    easel::Size winSize_;
    float scaleX_ = 0;
    float scaleY_ = 0;
    easel::MenuItemImage* backdrop_ = nullptr;
    easel::Menu* backdropMenu_ = nullptr;
    easel::MenuItemImage* close_ = nullptr;
    easel::Menu* closeMenu_ = nullptr;
    std::array<easel::MenuItemImage*, kLanguageCount> languageItems_{};
    std::array<easel::Menu*, kLanguageCount> languageMenus_{};
    easel::Vec2 touchPoint_;
};
