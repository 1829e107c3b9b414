/*
 * Drives the application's launch, background and foreground handlers directly and looks at what
 * they leave behind: the store, the globals, the running scene, the frame loop and the audio
 * calls. Launch tests must set the store, date and language beforehand, because the handler reads
 * them to tell a first run from a later one. The audio test swaps in a recording backend, which
 * the fixture removes again.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "easel/audio.h"
#include "easel/language.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "shell/AppDelegate.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;

// An audio backend that only writes down the pause and resume calls it receives.
class PauseRecordingBackend : public easel::AudioBackend {
  public:
    // The list belongs to the test and is held by reference, so no pause or resume call may reach
    // this backend once the test body has ended.
    explicit PauseRecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    const char* name() const override { return "pause-recording"; }
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override { calls_.push_back("pauseMusic"); }
    void resumeMusic() override { calls_.push_back("resumeMusic"); }
    // Claims that music is playing, so a caller that asks first still goes on to pause it.
    bool isMusicPlaying() const override { return true; }
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::string&, bool) override { return 1; }
    bool isEffectPlaying(unsigned) const override { return false; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override { calls_.push_back("pauseAllEffects"); }
    void resumeAllEffects() override { calls_.push_back("resumeAllEffects"); }
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}

  private:
    std::vector<std::string>& calls_;
};

class AppLifecycleTest : public GameTest {
  protected:
    // The language override and the audio backend sit in singletons that outlive the test, so they
    // are reset here or the next test would inherit them.
    void TearDown() override {
        easel::Language::instance().clearOverride();
        easel::Audio::instance().setBackend(nullptr);
        GameTest::TearDown();
    }

    // The scene's first child, the screen layer the launch handler ran.
    static std::string runningScreen() {
        // Without a scene or a child the result is an empty string, so a test fails on a readable
        // comparison instead of a crash.
        const easel::Scene* scene = easel::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren().front()->className();
    }

    AppDelegate app_;
};

TEST_F(AppLifecycleTest, FirstLaunchSeedsTheStoreAndOpensTheSplashAtSixtyFramesASecond) {
    // A date two days before the end of April makes the five-day calendar cross into May, so its
    // last day is 3 and not 33.
    ASSERT_TRUE(easel::Clock::instance().setDateOverride("2024-04-29"));
    ASSERT_TRUE(easel::Language::instance().setOverride("pt"));
    easel::Director::instance().setAnimationInterval(1.0 / 30);  // so that the launch visibly sets it

    EXPECT_TRUE(app_.applicationDidFinishLaunching());
    runFrames(1);

    EXPECT_EQ(LanguageID, 11);
    // The flag is true once the first launch has seeded the store; the next test sets it
    // beforehand to pose as a later launch.
    EXPECT_TRUE(store().getBoolForKey(StoreKeys::kIsGameLaunchFirstTime));
    EXPECT_EQ(store().getIntegerForKey(StoreKeys::kLastDate), 3);  // 29, 30, 1, 2, 3
    EXPECT_EQ(totalGameCoin, 0);
    EXPECT_DOUBLE_EQ(easel::Director::instance().getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(runningScreen(), "SplashActivity");
}

TEST_F(AppLifecycleTest, LaterLaunchKeepsTheStoreLoadsTheBalanceAndThePlayersLanguage) {
    store().setBoolForKey(StoreKeys::kIsGameLaunchFirstTime, true);
    store().setIntegerForKey(StoreKeys::kLastDate, 14);  // the first run's calendar, 10 to 14
    store().setIntegerForKey(StoreKeys::isEnabled(14), 4);
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, 230);
    store().setBoolForKey(StoreKeys::kIsLocalAppLanguage, true);
    store().setIntegerForKey(StoreKeys::kMyLanguageCode, 4);
    // Comparing the whole store, not chosen keys, catches any write that a later launch makes.
    const auto before = store().snapshot();
    ASSERT_TRUE(easel::Language::instance().setOverride("fr"));

    EXPECT_TRUE(app_.applicationDidFinishLaunching());

    EXPECT_EQ(store().snapshot(), before);
    EXPECT_EQ(totalGameCoin, 230);
    EXPECT_EQ(LanguageID, 4);
}

TEST_F(AppLifecycleTest, BackgroundStopsTheFrameLoopAndPausesAudioUntilTheForeground) {
    std::vector<std::string> audioCalls;
    easel::Audio::instance().setBackend(std::make_unique<PauseRecordingBackend>(audioCalls));
    easel::Director& director = easel::Director::instance();
    // The loop must be running first, or the check that the background stopped it would prove
    // nothing.
    director.startAnimation();

    app_.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(audioCalls, (std::vector<std::string>{"pauseMusic", "pauseAllEffects"}));

    // Forgets the pause calls, so the next comparison covers the foreground alone.
    audioCalls.clear();
    app_.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(audioCalls, (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));
}

// A phone may end the app while it is in the background without another word: going there leaves
// the whole store in its file, the change flushed a moment before and the one never flushed.
TEST_F(AppLifecycleTest, GoingToTheBackgroundLeavesTheWholeStoreInItsFile) {
    store().setIntegerForKey(StoreKeys::kTotalCoinsInGame, 230);
    store().flush();
    // This change is left unflushed on purpose: only a write made on going to the background can
    // bring it into the file.
    store().setBoolForKey(StoreKeys::kIsLocalAppLanguage, true);

    app_.applicationDidEnterBackground();
    std::stringstream file;
    file << std::ifstream(storePath()).rdbuf();
    std::vector<easel::StoreEntry> entries;
    // The file is parsed on its own rather than through the live store, which would hold the
    // unflushed value either way. The comparison also requires the entries in the snapshot's
    // order.
    ASSERT_TRUE(easel::parseStoreFile(file.str(), entries)) << file.str();
    EXPECT_EQ(entries, store().snapshot());
}

}  // namespace
