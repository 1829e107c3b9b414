#pragma once
// MiniGameLayer: the chrome every mini-game carries around its play: the top bar (clock, score and,
// when entered from the shop, the target), the pause icon and pause panel (resume, restart, quit), the
// help card, the countdown, the one-second timer, the game-over panel with the high score or the
// target result, the 30-coin award, and leaving by quit or back key. A game derives from it through
// `Screen<Game, MiniGameLayer>`, hands over its row of MiniGameRules, builds its own play in init()
// and ends init() with Create_Gameover_PauseScreen(). The members carry the names the games use.
//
//     class Matching : public Screen<Matching, MiniGameLayer> {
//         const MiniGameRules& rules() const override { return MiniGameRulesTable::kMatching; }
//         bool init() override;         // own set-up, then Create_Gameover_PauseScreen()
//         void startPlay() override;    // what startGame starts besides the timer
//     };

#include <string>

#include "minigames/MiniGameRules.h"
#include "shell/Screen.h"

namespace easel {
class LabelBMFont;
class LabelTTF;
class Menu;
class MenuItemImage;
class Sprite;
class Store;
}  // namespace easel
class StartMini;

class MiniGameLayer : public GameScreen {
  public:
    /// Where a visit is: help card, countdown, play, pause panel, game-over panel, left.
    enum class Stage { Help, Countdown, Playing, Paused, Over, Left };

    static constexpr int kStartSeconds = 60;
    static constexpr int kAwardCoins = 30;
    static constexpr int kResumeTag = 2222;
    static constexpr int kRestartTag = 2223;
    static constexpr int kQuitTag = 2224;

    /// The game's row of the per-game values.
    virtual const MiniGameRules& rules() const = 0;

    /// Builds the top bar, the hidden pause layer and the help card; starts the countdown at once
    /// when the game's help key reads false.
    void Create_Gameover_PauseScreen();
    /// The help card's press: the countdown, then startGame 4 s later.
    void Hint_Method(easel::Ref* item = nullptr);
    /// The countdown is over: the overlay goes, the timer and the game's own play start.
    void startGame(float dt);
    /// Every second while playing; at zero the game is over.
    void TimerMethod(float dt);
    void Open_Pause_Screen();
    void Close_Pause_Screen();
    /// Every pause-panel button, by tag: resume, restart, quit; others do nothing.
    void PauseGameMethods(easel::Ref* item);
    void Open_Game_Complete();
    /// The flying +30; the coins follow in addCoin() 1.1 s later.
    void showGetCoinLable(float dt);
    /// Credits a pending award (once; nothing when it was already credited).
    void addCoin(float dt);
    void onBackKey() override;

    /// Adds `points` to the score and shows it.
    void addToScore(int points);

    int getScore() const { return score_; }
    int getTimer() const { return timer_; }
    bool isCoinPending() const { return coinPending_; }
    Stage getStage() const { return stage_; }
    easel::Sprite* getPauseIcon() const { return pauseIcon_; }
    easel::Node* getPauseLayer() const { return pauseLayer_; }

    void describeState(StateJson& state) const override;

    /// The stored high score under `key`; a value that is not a score (text, or below zero) reads as 0
    /// with a log line.
    static int readHighScore(const easel::Store& store, const char* key);

  protected:
    /// What startGame starts besides the timer (the game's schedules); nothing by default.
    virtual void startPlay() {}
    /// Called as the timer reaches zero, before the game-over panel (a game hides its pieces).
    virtual void beforeGameOver() {}
    /// The game's own state for `dump game`.
    virtual void describePlay(StateJson& state) const {}
    /// Whether the help card's press starts play at once, without the countdown (a game that goes on
    /// from an earlier board).
    virtual bool startsWithoutCountdown() const { return false; }
    /// Called as the player restarts or leaves, before the scene goes.
    virtual void beforeLeaving() {}

    /// Play goes on from an earlier board: the clock and the score start at these values.
    void continueFrom(int seconds, int score);
    /// Collected time: the clock gains `seconds` and shows it.
    void addToTimer(int seconds);

    /// A touch at `layerPoint` (this layer's node space) on the pause icon pauses the game; returns
    /// whether it did.
    bool pauseIfPauseIconTouched(easel::Vec2 layerPoint);
    /// Pause icon pressed: sound, everything under the panel stops, the panel shows.
    void pauseGame();
    bool isPlaying() const { return stage_ == Stage::Playing; }
    /// A shooting game's piece that is used up: hidden, stopped and parked; it stays a child.
    static void retirePiece(easel::Node* piece);
    /// The pop of a hit piece: "Explosion.plist" at `place` (this layer's space), gone when it ends.
    void addExplosion(easel::Vec2 place, int zOrder);

  private:
    void addTopBar();
    void addPauseLayer();
    void addPauseButtons();
    void addResultBoxes();
    void addHelpCard();
    /// Credits an award still in flight before the player leaves.
    void creditPendingCoins();
    /// Quit and back key: a pending award is credited, the help card shows next time, the lock is
    /// released, the scene is popped. Only the first of several presses leaves.
    void leave(bool byBackKey);
    void restart();
    void showResult(const char* captionKey, easel::Sprite* box, easel::LabelBMFont* label,
                    const std::string& value, float captionY);

    int timer_ = kStartSeconds;
    int score_ = 0;
    bool coinPending_ = false;
    Stage stage_ = Stage::Help;

    easel::Sprite* pauseIcon_ = nullptr;
    easel::LabelBMFont* timerLabel_ = nullptr;
    easel::LabelBMFont* scoreLabel_ = nullptr;
    easel::LabelBMFont* targetLabel_ = nullptr;
    easel::Layer* pauseLayer_ = nullptr;
    easel::Sprite* panelBox_ = nullptr;
    easel::Sprite* coinBoard_ = nullptr;
    easel::LabelTTF* coinLabel_ = nullptr;
    easel::Menu* resumeMenu_ = nullptr;
    easel::Menu* restartMenu_ = nullptr;
    easel::Menu* quitMenu_ = nullptr;
    easel::MenuItemImage* resumeItem_ = nullptr;
    easel::MenuItemImage* restartItem_ = nullptr;
    easel::MenuItemImage* quitItem_ = nullptr;
    easel::Sprite* bestBox_ = nullptr;
    easel::Sprite* yourScoreBox_ = nullptr;
    easel::LabelBMFont* bestLabel_ = nullptr;
    easel::LabelBMFont* yourScoreLabel_ = nullptr;
    easel::Node* helpCard_ = nullptr;
    StartMini* countdown_ = nullptr;
    easel::LabelTTF* coinAward_ = nullptr;
};
