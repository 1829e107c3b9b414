// The interactive frame loop: it plays until the user quits, and the game's top-level back call (the
// back key on the splash) ends it too, as the phone's host closes the app. In the background it waits
// for events and neither runs, draws nor shows frames until the app comes back.

#include "frame_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_lifecycle.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/store.h"
#include "easel/touch.h"
#include "platform.h"
#include "shell/AppDelegate.h"

namespace {

// Long enough for the launch and a back key; a loop still running then has not quit by itself.
constexpr int kUserQuitsAtPoll = 120;

// No window: it presses the back key at one poll and closes the window (the user quits) at another.
class ScriptedPlatform final : public Platform {
  public:
    explicit ScriptedPlatform(int backKeyAtPoll) : backKeyAtPoll_(backKeyAtPoll) {}
    bool pollEvents(AppLifecycle*) override {
        ++polls_;
        if (polls_ == backKeyAtPoll_) easel::Director::instance().getTouchDispatcher().dispatchBackKey();
        return polls_ < kUserQuitsAtPoll;
    }
    void waitForEvents() override {}
    void present() override {}
    bool pacedToRealTime() const override { return false; }
    int polls() const { return polls_; }

  private:
    int backKeyAtPoll_;
    int polls_ = 0;
};

class FrameLoopTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (std::filesystem::temp_directory_path() / "curlwick-loop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir() = pattern;
        easel::LogBuffer::instance().setEchoToStderr(false);
        easel::FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
        easel::FileUtils::instance().setWritablePath(dataDir());
        easel::Store::instance().setFilePath(dataDir() + "/UserDefault.xml");
        easel::Director::instance().setFrameSize(320, 480);
        static AppDelegate app;  // one launch for the suite, as in the program
        app.run();
    }
    static void TearDownTestSuite() {
        easel::Store::instance().waitForWrites();  // no write lands in the folder as it goes
        std::error_code ignored;
        std::filesystem::remove_all(dataDir(), ignored);
    }
    static std::string& dataDir() {
        static std::string dir;
        return dir;
    }
};

TEST_F(FrameLoopTest, RunsUntilTheUserQuitsWhileNothingLeavesTheTopLevel) {
    ScriptedPlatform platform(/*backKeyAtPoll=*/0);
    AppLifecycle lifecycle;
    EXPECT_EQ(runInteractive(platform, lifecycle), 0);
    EXPECT_EQ(platform.polls(), kUserQuitsAtPoll);
}

TEST_F(FrameLoopTest, BackKeyOnTheSplashEndsTheLoop) {
    ScriptedPlatform platform(/*backKeyAtPoll=*/3);
    AppLifecycle lifecycle;
    EXPECT_EQ(runInteractive(platform, lifecycle), 0);
    EXPECT_LT(platform.polls(), 10) << "the loop went on after the top-level back call";
}

/// Plays a list of window events, one per poll, and records what the loop asks of it.
class ScriptedWindow final : public Platform {
  public:
    enum class Event { None, FocusLost, FocusGained };
    explicit ScriptedWindow(std::vector<Event> events) : events_(std::move(events)) {}

    bool pollEvents(AppLifecycle* lifecycle) override {
        if (next_ == events_.size()) return false;  // the user quits
        const Event event = events_[next_++];
        if (event == Event::FocusLost) lifecycle->enterBackground();
        if (event == Event::FocusGained) lifecycle->enterForeground();
        return true;
    }
    void waitForEvents() override { ++waits; }
    void present() override { ++presents; }
    bool pacedToRealTime() const override { return false; }

    int waits = 0, presents = 0;

  private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

TEST_F(FrameLoopTest, ABackgroundWindowWaitsForEventsAndDrawsNothing) {
    using Event = ScriptedWindow::Event;
    ScriptedWindow window(
        {Event::None, Event::FocusLost, Event::None, Event::None, Event::FocusGained, Event::None});
    AppLifecycle lifecycle;
    const uint64_t framesBefore = easel::Director::instance().getTotalFrames();
    EXPECT_EQ(runInteractive(window, lifecycle), 0);
    EXPECT_EQ(window.waits, 3) << "one wait per poll in the background";
    EXPECT_EQ(window.presents, 3);
    EXPECT_EQ(easel::Director::instance().getTotalFrames() - framesBefore, 3u);
}

}  // namespace
