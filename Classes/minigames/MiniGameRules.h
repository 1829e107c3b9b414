#pragma once
// The one catalogue of the six mini-games: each game's row holds every fact about it that lives
// outside its own play: its scene, its tile on the chooser, its store keys, its target, and the few
// places and scales in which its chrome differs from the others'. The chooser, the help-card reset,
// the screen directory and the chrome all walk these rows; a game class hands its own row to
// MiniGameLayer.

#include <array>

#include "easel/geometry.h"

struct DesignGrid;
namespace easel {
class Scene;
}

/// A scale on the design grid per axis: (sx * times + plus, sy * times + plus).
struct GridScale {
    float times = 1;
    float plus = 0;

    easel::Vec2 on(const DesignGrid& grid) const;
};

/// The game's tile on the chooser: its image, the tag its press carries and its place on the grid.
struct ChooserTile {
    const char* image;
    int tag;
    easel::Vec2 place;
};

/// The top bar: its scale on both axes (times sx, sy) and the design x of the pause icon, the clock
/// and the timer label.
struct TopBarPlaces {
    float scale;
    float pauseIconX;
    float clockX;
    float timerLabelX;
};

struct MiniGameRules {
    const char* className;
    /// A new scene of the game, as the chooser pushes it and the screen directory opens it.
    easel::Scene* (*makeScene)();
    ChooserTile tile;
    /// The number n of the game's first-try key "RemainingMiniGameToPlay_n".
    int firstTryNumber;
    const char* analyticsName;
    /// Store key: the help card is to be shown when the game is entered.
    const char* helpKey;
    const char* hintImage;
    const char* highScoreKey;
    /// The score that earns the award; the top bar and the game-over panel show it as the target.
    int targetScore;
    /// Text of the score label before the first point.
    const char* scoreAtStart;
    /// Localized key of the caption over the target on the game-over panel.
    const char* targetCaptionKey;
    TopBarPlaces bar;
    /// The pause backdrop keeps the width sx and takes this scale in height only.
    GridScale pauseBackdrop;
    GridScale helpCard;
    /// The hint image sits this many points above the card's centre, at this scale.
    float hintRaise;
    float hintScale;
    /// Scale of the whole game layer before the screen fit.
    float layerScale;
    /// The click of the help card's press.
    const char* helpCardSound;
    /// The back key does nothing from the start of the +30 award until its coins are in the purse.
    bool backKeyOffDuringAward;
    /// At time over only the game layer stops; its children (wheels, flying boxes) run on behind the
    /// panel.
    bool timeOverStopsLayerAlone;
};

namespace MiniGameRulesTable {
extern const MiniGameRules kMatching;
extern const MiniGameRules kSumOn;
extern const MiniGameRules kBicycle;
extern const MiniGameRules kBooSlide;
extern const MiniGameRules kBalloonShooter;
extern const MiniGameRules kShootTheJelly;

/// The six games in the order of their chooser tags (51 to 56).
extern const std::array<const MiniGameRules*, 6> kAll;
}  // namespace MiniGameRulesTable
