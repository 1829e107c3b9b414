#pragma once
// Every key the game keeps in the persistent store, and the formatting of the numbered ones (the
// number in plain decimal, no leading zeros).

#include <string>

namespace StoreKeys {

inline constexpr const char* kIsGameLaunchFirstTime = "isGameLaunchFirstTime";
inline constexpr const char* kTotalCoinsInGame = "TotalCoinsInGame";
inline constexpr const char* kRemainingMinigameToPlay = "RemainingMinigameToPlay";
inline constexpr const char* kIsLocalAppLanguage = "IsLocalAppLanguage";
inline constexpr const char* kMyLanguageCode = "MyLanguageCode";
/// The sound switch of the last launch (absent on a first launch, which starts with sound on).
inline constexpr const char* kSoundEnabled = "SoundEnabled";
inline constexpr const char* kRewardDate = "RewardDate";
inline constexpr const char* kRewardMonth = "RewardMonth";
inline constexpr const char* kRewardYear = "RewardYear";
inline constexpr const char* kNoofDay = "NoofDay";
inline constexpr const char* kLastDate = "LastDate";
inline constexpr const char* kIsRestartSumGame = "isRestartSumGame";
inline constexpr const char* kIsAdColonyAdAvailable = "isAdColonyAdAvailable";
// Written by the host only; read at every scene change.
inline constexpr const char* kIsAdLoaded = "isAdLoaded";
inline constexpr const char* kAdScaleRatio = "AdScaleRatio";
// Written by the host only; read at launch: the design area fills the window and is cropped.
inline constexpr const char* kScreenFitCrop = "ScreenFitCrop";

// Help-card flags of the mini-games.
inline constexpr const char* kSlidingHelp = "SlidingHelp";
inline constexpr const char* kMatchingHelp = "MatchingHelp";
inline constexpr const char* kBicycleHelp = "BicycleHelp";
inline constexpr const char* kBubbleHelp = "BubbleHelp";
inline constexpr const char* kSumOnHelp = "SumOnHelp";
inline constexpr const char* kShootJellyHelp = "ShootJellyHelp";

// High scores of the mini-games.
inline constexpr const char* kBooSlideHighScore = "Boo_SlideHighScore";
inline constexpr const char* kMatchingHighScore = "MatchingHighScore";
inline constexpr const char* kBicycleHighScore = "PlayareaHighScore";
inline constexpr const char* kBubbleShooterHighScore = "BubbleShooterHighScore";
inline constexpr const char* kSumOnHighScore = "SumOn_PlayareaHighScore";
inline constexpr const char* kShootTheJellyHighScore = "ShootTheJellyHighScore";

/// Number of mini-games with a first-try state.
inline constexpr int kMiniGameCount = 6;
/// Mini-game numbers of the first-try keys.
enum MiniGameNumber {
    kBooSlide = 1,
    kMatching = 2,
    kBicycle = 3,
    kBubbleShooter = 4,
    kSumOn = 5,
    kShootTheJelly = 6
};

/// "RemainingMiniGameToPlay_%d": first-try state of mini-game n (1-6): 0 never chosen, 1 chosen, 2 counted.
std::string remainingMiniGameToPlay(int n);
/// "isRewardsOpenToday%d": the daily reward popup was opened on this day of month.
std::string isRewardsOpenToday(int dayOfMonth);
/// "isEnabled%d": which day button (0-4) of the reward popup is active on this day of month.
std::string isEnabled(int dayOfMonth);
/// "Tool%d": coin-unlock flag n.
std::string tool(int n);

}  // namespace StoreKeys
