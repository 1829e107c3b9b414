#pragma once
// MiniGame_LevelScreen: the chooser popup of the six mini-games, added on top of whichever screen
// opened it. A game button marks the game's first try and pushes its scene, so leaving the game shows
// the chooser again; the close button parks the chooser and gives the opener its promotion back.
// Which full-screen advertisements are asked for depends on the opener.

#include "shell/Screen.h"
#include "shell/ScreenDirectory.h"

struct MiniGameRules;

class MiniGame_LevelScreen : public Popup<MiniGame_LevelScreen> {
  public:
    static constexpr const char* kClassName = ScreenName::kMiniGameChooser;
    bool init() override;

    /// The one press handler of all nine buttons, by tag.
    void Menu(easel::Ref* item);
    /// Only releases the one-press lock; the opener's back key closes the chooser.
    void onBackKey() override;

    static constexpr int kCloseTag = 57;
    static constexpr float kScale = 0.85f;

  private:
    void addButtons();
    /// Marks the game's first try and pushes its scene.
    void startGame(const MiniGameRules& game);
    void close();
};
