#include "minigames/MiniGameRules.h"

#include "shell/DesignGrid.h"
#include "shell/ScreenDirectory.h"
#include "shell/StoreKeys.h"

namespace {
// The bar, pause icon, clock and timer of the games with the wide bar, and of those with the narrow one.
constexpr float kWideBar = 1.2f;
constexpr float kNarrowBar = 1.0f;
constexpr GridScale kBackdropPlus{1, 0.2f};
constexpr GridScale kBackdropTimes{1.2f, 0};
constexpr GridScale kCardPlusLarge{1, 0.4f};
constexpr GridScale kCardPlusSmall{1, 0.2f};
constexpr GridScale kCardTimes{1.2f, 0};
constexpr float kRaised = 44;
constexpr float kShrunkLayer = 0.85f;
}  // namespace

namespace MiniGameRulesTable {

const MiniGameRules kMatching{ScreenName::kMatching,
                              "MINIGAME_Matching",
                              StoreKeys::kMatchingHelp,
                              "Hint_Matching.png",
                              StoreKeys::kMatchingHighScore,
                              "400",
                              400,
                              "0",
                              "Target",
                              kWideBar,
                              700,
                              50,
                              140,
                              kBackdropPlus,
                              kCardPlusLarge,
                              0,
                              0.7f,
                              kShrunkLayer};

const MiniGameRules kSumOn{ScreenName::kSumOn,
                           "Minigame_Sumon",
                           StoreKeys::kSumOnHelp,
                           "Hint_Sumon.png",
                           StoreKeys::kSumOnHighScore,
                           "60",
                           60,
                           "0",
                           "Target Score",
                           kNarrowBar,
                           650,
                           100,
                           190,
                           kBackdropPlus,
                           kCardPlusSmall,
                           kRaised,
                           0.8f,
                           1};

const MiniGameRules kBicycle{ScreenName::kBicycle,
                             "Minigame_Bicycle",
                             StoreKeys::kBicycleHelp,
                             "Hint_Bycicle.png",
                             StoreKeys::kBicycleHighScore,
                             "60",
                             60,
                             "0",
                             "Target Score",
                             kWideBar,
                             700,
                             50,
                             140,
                             kBackdropTimes,
                             kCardTimes,
                             kRaised,
                             1,
                             1};

const MiniGameRules kBooSlide{ScreenName::kBooSlide,
                              "minigame_booslide",
                              StoreKeys::kSlidingHelp,
                              "Hint_BooSlide.png",
                              StoreKeys::kBooSlideHighScore,
                              "15",
                              15,
                              "0",
                              "Target",
                              kWideBar,
                              700,
                              50,
                              140,
                              kBackdropTimes,
                              kCardPlusLarge,
                              0,
                              0.7f,
                              kShrunkLayer};

const MiniGameRules kBalloonShooter{ScreenName::kBalloonShooter,
                                    "Minigame_BubbleShooter",
                                    StoreKeys::kBubbleHelp,
                                    "Hint_BaloonHit.png",
                                    StoreKeys::kBubbleShooterHighScore,
                                    "45",
                                    45,
                                    "00",
                                    "Target",
                                    kNarrowBar,
                                    650,
                                    100,
                                    190,
                                    kBackdropPlus,
                                    kCardTimes,
                                    kRaised,
                                    0.8f,
                                    1};

const MiniGameRules kShootTheJelly{ScreenName::kShootTheJelly,
                                   "MINIGAME_shootthejelly",
                                   StoreKeys::kShootJellyHelp,
                                   "Hint_ShootTheJellys.png",
                                   StoreKeys::kShootTheJellyHighScore,
                                   "60",
                                   60,
                                   "00",
                                   "Target",
                                   kNarrowBar,
                                   650,
                                   100,
                                   190,
                                   kBackdropPlus,
                                   kCardPlusSmall,
                                   0,
                                   0.7f,
                                   1};

}  // namespace MiniGameRulesTable

easel::Vec2 GridScale::on(const DesignGrid& grid) const {
    return {grid.sx * times + plus, grid.sy * times + plus};
}
