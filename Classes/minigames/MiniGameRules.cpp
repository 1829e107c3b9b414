/*
 * Holds one constant row of facts per mini-game and an array of pointers to those rows, plus the
 * small formula that turns a row's grid scales into real ones. Code that treats the games alike
 * walks the array, and code that needs one game names its row. Since the array holds addresses and
 * not copies, a row reached either way is the same object and can be recognised by its address.
 * The shared constants at the top keep values that several games have in common in one place.
 */
#include "minigames/MiniGameRules.h"

#include "minigames/Bicycle_Playarea.h"
#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/Matching.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "minigames/SumOn_Playarea.h"
#include "shell/DesignGrid.h"
#include "shell/ScreenDirectory.h"
#include "shell/StoreKeys.h"

namespace {
// The games with the wide bar, and those with the narrow one.
constexpr TopBarPlaces kWideBar{.scale = 1.2f, .pauseIconX = 700, .clockX = 50, .timerLabelX = 140};
// Against the wide bar, the pause icon and the clock each move 50 inwards (700 to 650, 50 to 100).
// The timer label moves with the clock and stays 90 to its right in both bars.
constexpr TopBarPlaces kNarrowBar{.scale = 1.0f, .pauseIconX = 650, .clockX = 100, .timerLabelX = 190};
// The plus and times forms agree where the grid factor is 1 (both give 1.2) and part elsewhere: at
// a factor of 1.5, plus gives 1.7 and times gives 1.8.
constexpr GridScale kBackdropPlus{.times = 1, .plus = 0.2f};
constexpr GridScale kBackdropTimes{.times = 1.2f, .plus = 0};
constexpr GridScale kCardPlusLarge{.times = 1, .plus = 0.4f};
constexpr GridScale kCardPlusSmall{.times = 1, .plus = 0.2f};
constexpr GridScale kCardTimes{.times = 1.2f, .plus = 0};
constexpr float kCentred = 0;
constexpr float kRaised = 44;
// Used by the two rows whose whole layer is drawn smaller; their bar, card and hint shrink with it
// where they are children of that layer.
constexpr float kShrunkLayer = 0.85f;
constexpr float kFullLayer = 1;
constexpr const char* kClick = "Button_Sound_5.ogg";
}  // namespace

namespace MiniGameRulesTable {

// A const object at namespace scope is private to its source file unless declared extern first, so
// each row needs its extern line in the header. The tile tag must be unique and must not be 57:
// the chooser looks for a game before it tests for its close button.
const MiniGameRules kBooSlide{
    .className = ScreenName::kBooSlide,
    .makeScene = &Boo_Slide::scene,
    .tile = {.image = "MiniGameLevel_boo_slide.png", .tag = 51, .place = {225, 800}},
    .firstTryNumber = StoreKeys::kBooSlide,
    .analyticsName = "minigame_booslide",
    .helpKey = StoreKeys::kSlidingHelp,
    .hintImage = "Hint_BooSlide.png",
    .highScoreKey = StoreKeys::kBooSlideHighScore,
    .targetScore = 15,
    .scoreAtStart = "0",
    .targetCaptionKey = "Target",
    .bar = kWideBar,
    .pauseBackdrop = kBackdropTimes,
    .helpCard = kCardPlusLarge,
    .hintRaise = kCentred,
    .hintScale = 0.7f,
    .layerScale = kShrunkLayer,
    .helpCardSound = kClick,
    .backKeyOffDuringAward = false,
    .timeOverStopsLayerAlone = false,
};

const MiniGameRules kMatching{
    .className = ScreenName::kMatching,
    .makeScene = &Matching::scene,
    .tile = {.image = "MiniGameLevel_Matching.png", .tag = 52, .place = {525, 800}},
    .firstTryNumber = StoreKeys::kMatching,
    .analyticsName = "MINIGAME_Matching",
    .helpKey = StoreKeys::kMatchingHelp,
    .hintImage = "Hint_Matching.png",
    .highScoreKey = StoreKeys::kMatchingHighScore,
    .targetScore = 400,
    .scoreAtStart = "0",
    .targetCaptionKey = "Target",
    .bar = kWideBar,
    .pauseBackdrop = kBackdropPlus,
    .helpCard = kCardPlusLarge,
    .hintRaise = kCentred,
    .hintScale = 0.7f,
    .layerScale = kShrunkLayer,
    .helpCardSound = kClick,
    .backKeyOffDuringAward = false,
    .timeOverStopsLayerAlone = false,
};

// Tiles stand in two columns, x 225 and 525, and three rows, y 800, 515 and 250; this one is left
// in the middle row.
const MiniGameRules kBicycle{
    .className = ScreenName::kBicycle,
    .makeScene = &Bicycle_Playarea::scene,
    .tile = {.image = "MiniGameLevel_cycle.png", .tag = 53, .place = {225, 515}},
    .firstTryNumber = StoreKeys::kBicycle,
    .analyticsName = "Minigame_Bicycle",
    .helpKey = StoreKeys::kBicycleHelp,
    .hintImage = "Hint_Bycicle.png",
    .highScoreKey = StoreKeys::kBicycleHighScore,
    .targetScore = 60,
    .scoreAtStart = "0",
    .targetCaptionKey = "Target Score",
    .bar = kWideBar,
    .pauseBackdrop = kBackdropTimes,
    .helpCard = kCardTimes,
    .hintRaise = kRaised,
    .hintScale = 1,
    .layerScale = kFullLayer,
    .helpCardSound = kClick,
    .backKeyOffDuringAward = false,
    .timeOverStopsLayerAlone = true,
};

const MiniGameRules kBalloonShooter{
    .className = ScreenName::kBalloonShooter,
    .makeScene = &Bubblel_Shooter::scene,
    .tile = {.image = "MiniGameLevel_shoot-balloon.png", .tag = 54, .place = {525, 515}},
    .firstTryNumber = StoreKeys::kBubbleShooter,
    .analyticsName = "Minigame_BubbleShooter",
    .helpKey = StoreKeys::kBubbleHelp,
    .hintImage = "Hint_BaloonHit.png",
    .highScoreKey = StoreKeys::kBubbleShooterHighScore,
    .targetScore = 45,
    .scoreAtStart = "00",
    .targetCaptionKey = "Target",
    .bar = kNarrowBar,
    .pauseBackdrop = kBackdropPlus,
    .helpCard = kCardTimes,
    .hintRaise = kRaised,
    .hintScale = 0.8f,
    .layerScale = kFullLayer,
    .helpCardSound = kClick,
    .backKeyOffDuringAward = false,
    .timeOverStopsLayerAlone = false,
};

// The chooser compares a row's address with this one to reset the Sum On restart flag, so the row
// must be passed by reference and not copied.
const MiniGameRules kSumOn{
    .className = ScreenName::kSumOn,
    .makeScene = &SumOn_Playarea::scene,
    .tile = {.image = "MiniGameLevel_sumon].png", .tag = 55, .place = {225, 250}},
    .firstTryNumber = StoreKeys::kSumOn,
    .analyticsName = "Minigame_Sumon",
    .helpKey = StoreKeys::kSumOnHelp,
    .hintImage = "Hint_Sumon.png",
    .highScoreKey = StoreKeys::kSumOnHighScore,
    .targetScore = 60,
    .scoreAtStart = "0",
    .targetCaptionKey = "Target Score",
    .bar = kNarrowBar,
    .pauseBackdrop = kBackdropPlus,
    .helpCard = kCardPlusSmall,
    .hintRaise = kRaised,
    .hintScale = 0.8f,
    .layerScale = kFullLayer,
    .helpCardSound = "Button_Sound_5.mp3",
    .backKeyOffDuringAward = true,
    .timeOverStopsLayerAlone = true,
};

// At 2 points a jelly, the target of 60 takes 30 hits.
const MiniGameRules kShootTheJelly{
    .className = ScreenName::kShootTheJelly,
    .makeScene = &ShootTheJelly_Playarea::scene,
    .tile = {.image = "MiniGameLevel_shoot-jelly.png", .tag = 56, .place = {525, 250}},
    .firstTryNumber = StoreKeys::kShootTheJelly,
    .analyticsName = "MINIGAME_shootthejelly",
    .helpKey = StoreKeys::kShootJellyHelp,
    .hintImage = "Hint_ShootTheJellys.png",
    .highScoreKey = StoreKeys::kShootTheJellyHighScore,
    .targetScore = 60,
    .scoreAtStart = "00",
    .targetCaptionKey = "Target",
    .bar = kNarrowBar,
    .pauseBackdrop = kBackdropPlus,
    .helpCard = kCardPlusSmall,
    .hintRaise = kCentred,
    .hintScale = 0.7f,
    .layerScale = kFullLayer,
    .helpCardSound = kClick,
    .backKeyOffDuringAward = false,
    .timeOverStopsLayerAlone = false,
};

// Lookup goes by tag, so the order here decides the order of walking and not which game a press
// opens. The size must match the number of rows: with too few initialisers the rest would be null
// pointers, which the loops over this array dereference.
const std::array<const MiniGameRules*, 6> kAll{&kBooSlide,       &kMatching, &kBicycle,
                                               &kBalloonShooter, &kSumOn,    &kShootTheJelly};

}  // namespace MiniGameRulesTable

// The fixed part is added to both axes after the multiplication, so it does not grow with the
// grid. With sx 1.5 and sy 2, {1, 0.2} gives (1.7, 2.2), while {1.2, 0} gives (1.8, 2.4) and keeps
// the grid's proportions.
easel::Vec2 GridScale::on(const DesignGrid& grid) const {
    return {grid.sx * times + plus, grid.sy * times + plus};
}
