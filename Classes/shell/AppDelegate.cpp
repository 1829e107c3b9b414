/*
 * Brings the game up at launch and quiets or revives it as the app leaves and regains the
 * foreground. Launch works in order: design resolution and hooks first, then the language, the
 * stored first-run state, the globals copied from the store, sound, and finally the splash scene,
 * which therefore starts with these values in place. The background and foreground handlers mirror
 * each other.
 */
#include "shell/AppDelegate.h"

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/language.h"
#include "easel/log.h"
#include "easel/scene.h"
#include "easel/store.h"
#include "frontend/SoundSwitch.h"
#include "progress/GameDate.h"
#include "shell/FirstRunSetup.h"
#include "shell/GameGlobals.h"
#include "shell/GameIdentity.h"
#include "shell/HostCallbacks.h"
#include "shell/LanguageMapping.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFit.h"
#include "shell/SpokenLanguage.h"
#include "shell/StoreKeys.h"

namespace {
constexpr double kFrameInterval = 1.0 / 60;

// Months count from 0 here while getNoofDays is passed month + 1, so January goes in as 1.
CalendarDay today() {
    const GameDate* date = GameDate::createWithCurrentTime();
    return {date->getDay(), date->getMonth(), date->getYear(), date->getNoofDays(date->getMonth() + 1)};
}
}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    easel::Director& director = easel::Director::instance();
    easel::Store& store = easel::Store::instance();

    director.setDesignResolutionSize(GameIdentity::kDesignWidth, GameIdentity::kDesignHeight,
                                     ScreenFit::launchPolicy(store));
    ScreenFit::installSceneFitHook();
    HostCallbacks::scheduleDrainEveryFrame();
    GameGlobals::registerAutomationProvider();
    HostCallbacks::registerHostCommands();

    LanguageID =
        launchLanguageId(store, deviceFrameworkCodeAtLaunch(easel::Language::instance().deviceLanguage()));
    seedFirstRunIfNeeded(store, today());
    // Read after the seeding, so that a fresh store has its balance entry before the global copies
    // it.
    totalGameCoin = store.getIntegerForKey(StoreKeys::kTotalCoinsInGame);
    SpokenLanguage::install();
    sound_flag = SoundSwitch::flagAtLaunch(store);
    // The flag is an int in which anything but 0 means sound on; it has to be loaded before the
    // volumes are set from it.
    SoundSwitch::applyVolumes(sound_flag != 0);
    director.setAnimationInterval(kFrameInterval);

    if (easel::Scene* splash = ScreenDirectory::sceneFor(ScreenName::kSplash))
        director.runWithScene(splash);
    else
        easel::log("launch: the splash scene could not be made; nothing to show");
    return true;
}

// Whatever is stopped or paused here needs its counterpart in applicationWillEnterForeground, or
// it stays silent or frozen after the return.
void AppDelegate::applicationDidEnterBackground() {
    easel::Director::instance().stopAnimation();
    easel::Audio::instance().pauseBackgroundMusic();
    easel::Audio::instance().pauseAllEffects();
    // A phone may end an app in the background without another word: the file holds the store
    // before this returns.
    easel::Store::instance().flushNow();
}

void AppDelegate::applicationWillEnterForeground() {
    easel::Director::instance().startAnimation();
    easel::Audio::instance().resumeBackgroundMusic();
    easel::Audio::instance().resumeAllEffects();
}
