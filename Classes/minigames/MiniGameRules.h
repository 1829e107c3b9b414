#pragma once
// The values in which the six mini-games' chrome differs: names, keys, the target and its award, and
// the few places and scales of the top bar, pause backdrop and help card. Each game class hands its
// row to MiniGameLayer; everything else about the chrome is the same for all six.

#include "easel/geometry.h"

struct DesignGrid;

/// A scale on the design grid per axis: (sx * times + plus, sy * times + plus).
struct GridScale {
    float times = 1;
    float plus = 0;

    easel::Vec2 on(const DesignGrid& grid) const;
};

struct MiniGameRules {
    const char* className;
    const char* analyticsName;
    /// Store key: the help card is to be shown when the game is entered.
    const char* helpKey;
    const char* hintImage;
    const char* highScoreKey;
    /// The target as the top bar and the game-over panel show it, and the score that earns the award.
    const char* targetText;
    int targetScore;
    /// Text of the score label before the first point.
    const char* scoreAtStart;
    /// Localized key of the caption over the target on the game-over panel.
    const char* targetCaptionKey;
    /// Scale of the top bar on both axes (times sx, sy); x of the pause icon, clock and timer label.
    float barScale;
    float pauseIconX;
    float clockX;
    float timerLabelX;
    /// The pause backdrop keeps the width sx and takes this scale in height only.
    GridScale pauseBackdrop;
    GridScale helpCard;
    /// The hint image sits this many points above the card's centre, at this scale.
    float hintRaise;
    float hintScale;
    /// Scale of the whole game layer before the screen fit.
    float layerScale;
};

namespace MiniGameRulesTable {
extern const MiniGameRules kMatching;
extern const MiniGameRules kSumOn;
extern const MiniGameRules kBicycle;
extern const MiniGameRules kBooSlide;
extern const MiniGameRules kBalloonShooter;
extern const MiniGameRules kShootTheJelly;
}  // namespace MiniGameRulesTable
