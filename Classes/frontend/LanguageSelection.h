#pragma once
// LanguageSelection: the language popup over the home screen or character selection. Eleven
// language buttons; choosing one stores the choice, tells the host and opens a new home screen in that
// language. Close parks the popup off-screen.

#include <array>

#include "shell/GameVocabulary.h"
#include "shell/Screen.h"

namespace easel {
class Menu;
class MenuItemImage;
}  // namespace easel

class LanguageSelection : public Popup<LanguageSelection> {
  public:
    /// The openers add the popup at z-order 200001 and keep it in `lang` or `level_lang`.
    static constexpr const char* kClassName = "LanguageSelection";
    bool init() override;

    /// Handler of every item, by tag: a language 0-10, kCloseTag, or kBackdropTag (nothing).
    void Button_TouchMethod(easel::Ref* sender);

    /// Logs where the touch ended.
    void onTouchesEnded(const easel::TouchSet& touches) override;

    static constexpr int kLanguageCount = LanguageId::kCount;
    static constexpr int kBackdropTag = 1000;
    static constexpr int kCloseTag = 1001;

    easel::MenuItemImage* getCloseItem() const { return close_; }
    easel::MenuItemImage* getLanguageItem(int languageId) const {
        return languageItems_[static_cast<size_t>(languageId)];
    }

  private:
    void addBackdrop();
    void addClose();
    void addLanguageButtons();
    void chooseLanguage(int languageId);
    void close();
    void parkOffScreen();

    easel::MenuItemImage* backdrop_ = nullptr;
    easel::Menu* backdropMenu_ = nullptr;
    easel::MenuItemImage* close_ = nullptr;
    std::array<easel::MenuItemImage*, kLanguageCount> languageItems_{};
    std::array<easel::Menu*, kLanguageCount> languageMenus_{};
};
