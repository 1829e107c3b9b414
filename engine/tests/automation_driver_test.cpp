// The automation driver against a small engine scene: input commands, lookups, dumps and errors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "easel/automation.h"
#include "easel/automation_hooks.h"
#include "easel/clock.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/host_bridge.h"
#include "easel/image.h"
#include "easel/language.h"
#include "easel/log.h"
#include "easel/random.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "named_case_printer.h"
#include "node_test_support.h"

namespace easel::automation {
namespace {

using easel::testing::PrintTo;

/// A screen layer that records every touch event it receives as "<phase> id@x,y ..." lines.
class RecordingScreen : public Layer {
  public:
    // The layer comes back autoreleased, so the caller has to hand it to a parent before the pool
    // drains; the fixture adds it to its scene right after setting it up.
    static RecordingScreen* create() { return createAutoreleased<RecordingScreen>(); }
    // This is the name the dumps print for the layer: dump nodes as "class", dump scene as the
    // scene's name. Changing it breaks the expected JSON below.
    std::string className() const override { return "RecordingScreen"; }
    void onTouchesBegan(const TouchSet& touches) override { record("began", touches); }
    void onTouchesMoved(const TouchSet& touches) override { record("moved", touches); }
    void onTouchesEnded(const TouchSet& touches) override { record("ended", touches); }
    void onBackKey() override { events.push_back("back"); }

    // Holds one entry per callback in order of arrival. It keeps growing across several runs
    // within a test, so a test that compares the whole list after a later run clears it first.
    std::vector<std::string> events;

  private:
    // Writes one line per callback, not per touch: two fingers going down together give the single
    // entry "began 0@1,2 1@3,4". The tests can thus tell a pair delivered at once from two
    // separate touches.
    void record(const char* phase, const TouchSet& touches) {
        std::string line = phase;
        for (const Touch* touch : touches) {
            char text[64];
            // %g drops trailing zeros and keeps six significant digits, so 10.0f prints as "10"
            // and tiny float errors from the squeezed scenes don't reach the expected strings. The
            // longest id with two coordinates takes under 40 characters, well inside the 64.
            std::snprintf(text, sizeof text, " %d@%g,%g", touch->getId(), touch->getLocation().x,
                          touch->getLocation().y);
            line += text;
        }
        events.push_back(line);
    }
};

// Gives each test a running scene with one recording layer, a private folder and empty logs. Input
// is checked through the layer's events, output through the text of the last run, and side effects
// through the engine's singletons.
class AutomationDriverTest : public testing::DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        tempDir_ = (std::filesystem::temp_directory_path() / "easel-automation-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why it gets the string's own buffer and
        // why the template has to end with those six letters. On failure the assertion leaves
        // SetUp and the test body is skipped.
        ASSERT_NE(mkdtemp(tempDir_.data()), nullptr);
        // Puts the store's file in the private folder, so the keys a test writes stay apart from
        // those of other tests and of the machine's user.
        Store::instance().setFilePath(tempDir_ + "/UserDefault.xml");
        screen_ = RecordingScreen::create();
        // The scripts send both touches and the back key, so both kinds of input are switched on
        // for the layer.
        screen_->setTouchEnabled(true);
        screen_->setKeypadEnabled(true);
        Scene* scene = Scene::create();
        scene->addChild(screen_);
        Director::instance().runWithScene(scene);
        // Draws one frame so the scene is up before a script starts. Tests that count frames
        // therefore read the counter first and compare the difference.
        Director::instance().drawFrame(kStep);
        // Empties the recorded host calls and, next, the log. This comes after the first frame, so
        // whatever starting the scene left there doesn't show up in a test's list dumps.
        host::takeRecordedCalls();
        LogBuffer::instance().takeNew();
    }

    void TearDown() override {
        // Registered commands may hold references to a test's local variables, as the host command
        // test's do, so they must be gone once the test body has ended.
        setHostCommands({});
        Store::instance().setFilePath(tempDir_ + "/UserDefault.xml");  // drops this test's keys
        // The folder goes after the store has been pointed at its path again, and the engine's own
        // teardown comes last because the lines above still use its singletons.
        std::filesystem::remove_all(tempDir_);
        DirectorTest::TearDown();
    }

    /// A sprite said to draw `image`, with a 40 x 20 content box, added to `parent`.
    static Sprite* addImage(Node* parent, const char* image, Vec2 position, int z = 0) {
        Sprite* sprite = Sprite::create(image);  // missing on purpose: only the name and box matter here
        // The size is set by hand, as there is no picture to take it from. The position marks the
        // middle of this box: at (10, 10) it spans x from -10 to 30 and y from 0 to 20.
        sprite->setContentSize(Size(40, 20));
        sprite->setPosition(position);
        parent->addChild(sprite, z);
        return sprite;
    }

    /// Runs the script; returns its exit status and keeps what it printed.
    int run(const std::string& script, HostHooks hooks = {}) {
        // Wraps the text in a stream and goes through the overload below, so string scripts and
        // device files take the same path through the driver.
        std::istringstream in(script);
        return run(in, std::move(hooks));
    }
    int run(std::istream& in, HostHooks hooks = {}) {
        // Drops the output of the run before, so printedLines() shows the latest run alone. The
        // driver is new each time too, but the scene, the store, the log and the recorded events
        // carry over from run to run.
        output_.str("");
        // The hooks are this call's own copy, so a test can pass the same HostHooks to several
        // runs even though they are moved from here.
        AutomationDriver driver(std::move(hooks), output_);
        return driver.runScript(in);
    }

    std::vector<std::string> printedLines() const {
        std::vector<std::string> lines;
        std::istringstream in(output_.str());
        // The driver prints one JSON object per line. Comparing the whole vector therefore also
        // proves that nothing else was printed.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Holds the template until SetUp turns it into the real path. Some tests also make it the
    // writable folder or the working folder.
    std::string tempDir_;
    // A plain pointer to the layer inside the running scene; the fixture holds no reference of its
    // own.
    RecordingScreen* screen_ = nullptr;
    std::ostringstream output_;
};

TEST_F(AutomationDriverTest, InputCommandsDeliverTouchesWithOneFrameAfterEach) {
    // SetUp has already drawn a frame, so the total is compared as a difference.
    const uint64_t before = Director::instance().getTotalFrames();
    ASSERT_EQ(run("tap 10 20\n"
                  "down 5 6 2\nmove 7 8 2\nup 7 8 2\n"
                  "down2 1 2 3 4\nmove2 5 6 7 8\nup2 5 6 7 8\n"
                  "drag 0 0 30 -60 3\n"
                  "back\n"),
              AutomationDriver::kExitOk);
    // The drag splits its way into three equal parts: from (0, 0) to (30, -60) the moves land on
    // (10, -20), (20, -40) and (30, -60). The last move is already at the end point, and the
    // release repeats it. A tap or drag without an id uses touch 0, and the paired commands use 0
    // and 1.
    EXPECT_EQ(screen_->events, (std::vector<std::string>{
                                   "began 0@10,20",
                                   "ended 0@10,20",
                                   "began 2@5,6",
                                   "moved 2@7,8",
                                   "ended 2@7,8",
                                   "began 0@1,2 1@3,4",
                                   "moved 0@5,6 1@7,8",
                                   "ended 0@5,6 1@7,8",
                                   "began 0@0,0",
                                   "moved 0@10,-20",
                                   "moved 0@20,-40",
                                   "moved 0@30,-60",
                                   "ended 0@30,-60",
                                   "back",
                               }));
    // One frame per event: two for the tap, three for the single touch, three for the pair, five
    // for the drag (down, three moves, up) and one for back, 14 in total.
    EXPECT_EQ(Director::instance().getTotalFrames() - before, 2u + 3 + 3 + 5 + 1);
}

TEST_F(AutomationDriverTest, TimeCommandsRunFramesOfTheFixedStep) {
    const uint64_t before = Director::instance().getTotalFrames();
    // Half a second is 30 frames at 60 per second, and 7 more make 37. A wait of 0 is accepted and
    // adds no frame.
    ASSERT_EQ(run("wait 0.5\nframes 7\nwait 0\n"), AutomationDriver::kExitOk);
    EXPECT_EQ(Director::instance().getTotalFrames() - before, 37u);
}

// Sets one right target among three decoys with the same image name, each failing a different
// condition: covered, off-screen or hidden. A lookup that skips one of the checks taps elsewhere
// and changes the recorded coordinates.
TEST_F(AutomationDriverTest, TapNodeTapsTheTopmostVisibleOnScreenNodeDrawingTheImage) {
    Node* box = Node::create();
    box->setPosition(100, 100);
    // The scale makes the lookup go through the parent's transform: 100 + 2 * 20 = 140 and 100 + 2
    // * 30 = 160. Using the sprite's own position would tap (20, 30).
    box->setScale(2);
    screen_->addChild(box);
    addImage(box, "play.png", Vec2(20, 30));                 // centre (140, 160): the one to tap
    addImage(screen_, "play.png", Vec2(50, 50), -1);         // drawn earlier: below
    addImage(screen_, "play.png", Vec2(100000, 100000), 5);  // parked off-screen
    Node* hidden = Node::create();
    // The sprite added below stays visible itself and its parent has the highest z, so it would
    // win if the lookup didn't take the parent's visibility into account.
    hidden->setVisible(false);
    screen_->addChild(hidden, 9);
    addImage(hidden, "play.png", Vec2(300, 300));  // under a hidden parent
    Director::instance().drawFrame(kStep);

    ASSERT_EQ(run("tapnode play.png\n"), AutomationDriver::kExitOk);
    EXPECT_EQ(screen_->events, (std::vector<std::string>{"began 0@140,160", "ended 0@140,160"}));

    // The failing command is the second line, so the error has to count lines and not just report
    // the first. The last line is not reached.
    EXPECT_EQ(run("frames 1\ntapnode nothing.png\nframes 1\n"), AutomationDriver::kExitScriptError);
    EXPECT_EQ(printedLines(),
              (std::vector<std::string>{
                  R"({"error": "line 2: tapnode: no visible node on screen draws 'nothing.png'"})"}));
}

// Checks the order of the entries and then the exact fields of two of them, one nested in a
// scaled, hidden parent and one directly on the screen.
TEST_F(AutomationDriverTest, DumpNodesListsDrawOrderInWindowPoints) {
    Node* box = Node::create();
    box->setPosition(100, 100);
    box->setScale(2);
    screen_->addChild(box);
    Sprite* sprite = addImage(box, "play.png", Vec2(20, 30));
    sprite->setTag(7);
    sprite->setRotation(90);
    sprite->setOpacity(150);
    // Hides the parent and leaves the sprite's own flag alone. The sprite is still listed, with
    // "visible": false taken from above it.
    box->setVisible(false);
    addImage(screen_, "under.png", Vec2(10, 10), -1);
    Director::instance().drawFrame(kStep);

    ASSERT_EQ(run("dump nodes\n"), AutomationDriver::kExitOk);
    const std::string json = output_.str();
    // Gives the offset of a piece of text in the dump. Text that isn't found gives npos, the
    // largest value, which fails on the left of a less-than; the last name in the chain is covered
    // by the exact match further down.
    const auto at = [&](const char* needle) { return json.find(needle); };
    // Scene and screen first, the negative-z child before its parent's own entry, then the box and its
    // sprite.
    EXPECT_LT(at(R"("class": "Scene")"), at(R"("image": "under.png")"));
    EXPECT_LT(at(R"("image": "under.png")"), at(R"("class": "RecordingScreen")"));
    EXPECT_LT(at(R"("class": "RecordingScreen")"), at(R"("image": "play.png")"));
    // Position and box are in window points, while scale, rotation and opacity are the sprite's
    // own: the parent's scale of 2 isn't in "scaleX". The 40 x 20 box turned by 90 degrees is 20 x
    // 40, doubled 40 x 80, and centred on (140, 160) it starts at (120, 120).
    EXPECT_NE(at(R"({"class": "Sprite", "image": "play.png", "text": "", "tag": 7, "x": 140.0, "y": 160.0, )"
                 R"("scaleX": 1.0, "scaleY": 1.0, "rotation": 90.0, "opacity": 150, "visible": false, )"
                 R"("box": [120.0, 120.0, 40.0, 80.0], "z": 0, "actions": 0})"),
              std::string::npos)
        << json;
    // The sprite was given no tag, which shows as -1.
    EXPECT_NE(at(R"("image": "under.png", "text": "", "tag": -1, "x": 10.0, "y": 10.0)"), std::string::npos)
        << json;
}

TEST_F(AutomationDriverTest, SqueezedScreensReportAndTapInWindowPoints) {
    // The scene fit (the scene squeezed about its centre) times the layer fit (the screen layer, placed
    // by its lower-left corner, squeezed towards its top edge).
    screen_->getParent()->setScaleY(0.9f);
    // The anchor at the top edge makes the layer shrink upwards: its 480 points end up between y
    // 240 and 480 inside the scene.
    screen_->setAnchorPoint(Vec2(0.5f, 1));
    screen_->setScaleY(0.5f);
    // The sprite's centre sits on the layer's top edge, the line the layer's own squeeze leaves in
    // place. Only the scene's squeeze moves it, from 480 to 240 + 0.9 * 240 = 456.
    addImage(screen_, "top.png", Vec2(160, 480));
    Director::instance().drawFrame(kStep);

    ASSERT_EQ(run("dump nodes\ntapnode top.png\n"), AutomationDriver::kExitOk);
    const std::string json = output_.str();
    // The scene's box is 480 * 0.9 = 432 high, which leaves 24 points below and above it. Its "y"
    // stays 0, as the position doesn't include the node's own scale.
    EXPECT_NE(json.find(R"("class": "Scene", "image": "", "text": "", "tag": -1, "x": 0.0, "y": 0.0, )"
                        R"("scaleX": 1.0, "scaleY": 0.9, "rotation": 0.0, "opacity": 255, "visible": true, )"
                        R"("box": [0.0, 24.0, 320.0, 432.0])"),
              std::string::npos)
        << json;
    // The layer's "y" is its lower-left corner through the scene's squeeze alone: 240 - 0.9 * 240
    // = 24. The box includes the layer's own scale too: y 240 to 480 becomes 240 to 456, hence a
    // height of 216.
    EXPECT_NE(
        json.find(R"("class": "RecordingScreen", "image": "", "text": "", "tag": -1, "x": 0.0, "y": 24.0, )"
                  R"("scaleX": 1.0, "scaleY": 0.5, "rotation": 0.0, "opacity": 255, "visible": true, )"
                  R"("box": [0.0, 240.0, 320.0, 216.0])"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("image": "top.png", "text": "", "tag": -1, "x": 160.0, "y": 456.0, )"),
              std::string::npos)
        << json;
    // Both squeezes apply to the sprite's height: 20 * 0.5 * 0.9 = 9. Centred on 456, the box
    // starts at 456 - 4.5 = 451.5.
    EXPECT_NE(json.find(R"("box": [140.0, 451.5, 40.0, 9.0])"), std::string::npos) << json;
    // The tap lands on the same window point the dump reports, and the layer gets it in window
    // coordinates, not in its own squeezed ones.
    EXPECT_EQ(screen_->events, (std::vector<std::string>{"began 0@160,456", "ended 0@160,456"}));
}

TEST_F(AutomationDriverTest, DumpSceneNamesTheScreenLayersOfTheStack) {
    auto* covering = RecordingScreen::create();
    // A local layer type with a name of its own, so the pushed scene can be told from the
    // fixture's in the dump.
    struct Named : Layer {
        std::string className() const override { return "Overlay"; }
    };
    Scene* pushed = Scene::create();
    pushed->addChild(createAutoreleased<Named>());
    // Added second, this layer doesn't give the scene its name: the dump calls the scene "Overlay"
    // after the layer added first.
    pushed->addChild(covering);
    Director::instance().pushScene(pushed);
    // Dumps before and after one frame, because the two fields change at different moments.
    ASSERT_EQ(run("dump scene\nframes 1\ndump scene\n"), AutomationDriver::kExitOk);
    // The push shows from the next frame on; the stack changes at once.
    EXPECT_EQ(
        printedLines(),
        (std::vector<std::string>{
            R"({"scene": "RecordingScreen", "stack": ["RecordingScreen", "Overlay"], "view": [0.0, 0.0, 320.0, 480.0]})",
            R"({"scene": "Overlay", "stack": ["RecordingScreen", "Overlay"], "view": [0.0, 0.0, 320.0, 480.0]})",
        }));
}

TEST_F(AutomationDriverTest, StoreSetWritesTypedValuesThatDumpStoreShows) {
    // Sets the keys out of order on purpose. The dump lists them sorted by byte value, so capitals
    // come before lower case and isAdLoaded moves from first to last.
    ASSERT_EQ(run("store set isAdLoaded bool true\nstore set AdScaleRatio float 0.9\n"
                  "store set TotalCoinsInGame int 200\ndump store\n"),
              AutomationDriver::kExitOk);
    // The float prints in its short form, 0.9, not as the longer decimal value it has in memory.
    // The exact match also needs a store with no other keys, which the private file provides.
    EXPECT_EQ(printedLines(), (std::vector<std::string>{
                                  R"({"store": {"AdScaleRatio": {"type": "float", "value": 0.9}, )"
                                  R"("TotalCoinsInGame": {"type": "int", "value": 200}, )"
                                  R"("isAdLoaded": {"type": "bool", "value": true}}})",
                              }));
}

TEST_F(AutomationDriverTest, ListDumpsShowOnlyWhatIsNewSinceTheLastDump) {
    // Uses up what the log holds so far, so the next run starts from the line logged below. That
    // run has a new driver, so what counts as already dumped outlives a driver.
    ASSERT_EQ(run("dump log\n"), AutomationDriver::kExitOk);
    log("first \"quoted\" line");
    // Of a host call the dump shows the method name and, where there is one, the string argument
    // after a colon. The class path and the signature are left out.
    host::callStatic("org/example/Activity", "hideMore", "()V");
    host::callStaticWithString("org/example/Activity", "call_multilang", "7");
    // Dumps both lists twice in a row: the first takes the entries, the second has to come back
    // empty.
    ASSERT_EQ(run("dump log\ndump log\ndump host\ndump host\n"), AutomationDriver::kExitOk);
    EXPECT_EQ(printedLines(), (std::vector<std::string>{
                                  R"({"log": ["first \"quoted\" line"]})",
                                  R"({"log": []})",
                                  R"({"host": ["hideMore", "call_multilang:7"]})",
                                  R"({"host": []})",
                              }));
}

TEST_F(AutomationDriverTest, HostCommandsReachTheHostHooksWithAFrameEach) {
    std::vector<std::string> calls;
    // The flag says whether a command takes text after its name. The callbacks write into this
    // test's local vector, which the fixture's teardown accounts for by clearing the registry.
    setHostCommands({
        {"scale", true, [&](const std::string& text) { calls.push_back("scale:" + text); }},
        {"ad-available", false, [&](const std::string&) { calls.push_back("ad"); }},
        {"video-shown", false, [&](const std::string&) { calls.push_back("video"); }},
    });
    HostHooks hooks;
    // Replaces the real frame with a record, so the test sees where frames fall between the
    // commands.
    hooks.runFrame = [&] { calls.push_back("frame"); };
    hooks.enterBackground = [&] { calls.push_back("background"); };
    hooks.enterForeground = [&] { calls.push_back("foreground"); };
    ASSERT_EQ(
        run("host scale 85 percent\nhost ad-available\nhost video-shown\nbackground\nforeground\n", hooks),
        AutomationDriver::kExitOk);
    // "85 percent" arrives as one text with its space. Commands, background and foreground are
    // each followed by exactly one frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"scale:85 percent", "frame", "ad", "frame", "video", "frame",
                                               "background", "frame", "foreground", "frame"}));
}

TEST_F(AutomationDriverTest, AnErrorStopsTheScriptWithItsLineNumber) {
    EXPECT_EQ(run("# start\n\ntap 1 2\nfly away\ntap 3 4\n"), AutomationDriver::kExitScriptError);
    EXPECT_EQ(printedLines(), (std::vector<std::string>{R"({"error": "line 4: unknown command 'fly'"})"}));
    EXPECT_EQ(screen_->events.size(), 2u);  // the tap after the error never ran

    // 2023 isn't a leap year: the date has the right form but isn't in the calendar.
    EXPECT_EQ(run("date 2023-02-29\n"), AutomationDriver::kExitScriptError);
    // The raw string needs the delimiter x because the message contains a closing bracket followed
    // by a quote, which would end a plain one.
    EXPECT_EQ(printedLines(),
              (std::vector<std::string>{
                  R"x({"error": "line 1: date: '2023-02-29' is not a date (YYYY-MM-DD)"})x"}));
}

// Launch settings at the top of a script reach the game before it starts only when a launch line
// follows them; otherwise the game starts first and they apply to it running, as they always did.
TEST_F(AutomationDriverTest, LaunchSettingsComeBeforeTheLaunchHookOnlyWithALaunchLine) {
    struct Case {
        const char* script;
        std::vector<std::string> seen;  // what the launch hook and the first frame saw
    };
    // In the first script the launch hook already sees the settings. In the second, the same kind
    // of lines show up from the first frame on. The last two have no frames, and still the game is
    // launched once, even for an empty script. Months count from 0 here, so February prints as 1.
    const std::vector<Case> cases = {
        {"seed 5\nlang fr\nsize 64 32\ndate 2024-02-28\nstore set k int 4\nlaunch\nframes 1\n",
         {"launch fr 64x32 4 2024-1", "frame fr 64x32 4 2024-1"}},
        {"store set k int 4\nlang fr\nframes 1\n",
         {"launch en 320x480 0 1970-1", "frame fr 320x480 4 1970-1"}},
        {"store set k int 4\n", {"launch en 320x480 0 1970-1"}},
        {"", {"launch en 320x480 0 1970-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The settings live in singletons that outlast a run, so each case starts from the same
        // known values; otherwise the second would still see the first one's language and size.
        Language::instance().setOverride("en");
        Clock::instance().setDateOverride("1970-02-01", Clock::TimeOfDay::Noon);
        Director::instance().setFrameSize(320, 480);
        Store::instance().setIntegerForKey("k", 0);
        std::vector<std::string> seen;
        // Reads the settings at the moment a hook runs, so the entry shows what the game would
        // have seen then.
        const auto look = [&](const char* what) {
            const Size frame = Director::instance().getFrameSize();
            const DateTime now = Clock::instance().localNow();
            seen.push_back(std::string(what) + " " + Language::instance().deviceLanguage() + " " +
                           std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)) + " " +
                           std::to_string(Store::instance().getIntegerForKey("k")) + " " +
                           std::to_string(now.year) + "-" + std::to_string(now.month));
        };
        HostHooks hooks;
        hooks.launch = [&] { look("launch"); };
        hooks.runFrame = [&] { look("frame"); };
        EXPECT_EQ(run(c.script, hooks), AutomationDriver::kExitOk) << output_.str();
        EXPECT_EQ(seen, c.seen);
    }
    // Takes the language and date overrides back, as they would otherwise stay in force after this
    // test.
    Language::instance().clearOverride();
    Clock::instance().clearDateOverride();

    // The seed: the same numbers follow the same seed line.
    ASSERT_EQ(run("seed 42\n"), AutomationDriver::kExitOk);
    // The script holds nothing but the seed line, so no frame of it can draw a number between the
    // seeding and this call.
    const uint32_t first = Random::instance().next();
    ASSERT_EQ(run("seed 42\n"), AutomationDriver::kExitOk);
    EXPECT_EQ(Random::instance().next(), first);

    // Once the game runs, a launch line is an error, with the line of the launch and of a held setting.
    HostHooks hooks;
    int launches = 0;
    hooks.launch = [&] { ++launches; };
    // The frames line starts the game without a launch line, which counts as the first launch. The
    // launch line after it is then too late.
    EXPECT_EQ(run("frames 1\nlaunch\n", hooks), AutomationDriver::kExitScriptError);
    EXPECT_NE(output_.str().find("line 2: launch: the game is already running"), std::string::npos)
        << output_.str();
    EXPECT_EQ(run("size 10 10\ndate 2023-02-29\nlaunch\n", hooks), AutomationDriver::kExitScriptError);
    EXPECT_EQ(printedLines(),
              (std::vector<std::string>{
                  R"x({"error": "line 2: date: '2023-02-29' is not a date (YYYY-MM-DD)"})x"}));
    EXPECT_EQ(launches, 1);
}

// A recording killed while it wrote its last line replays up to the line before; other scripts run a
// last line without its newline as they always did.
TEST_F(AutomationDriverTest, ARecordingsCutOffLastLineIsNotRun) {
    // The cut-off line parses as a complete move, so its missing newline is the sole sign that it
    // may have lost its end: "move 5 6" could have been "move 5 60". Dropping it isn't an error.
    EXPECT_EQ(run(std::string(kRecordingMark) + " of a test\ntap 1 2\ndown 3 4\nmove 5 6"),
              AutomationDriver::kExitOk);
    EXPECT_EQ(screen_->events, (std::vector<std::string>{"began 0@1,2", "ended 0@1,2", "began 0@3,4"}));
    // The skipped line is reported in the log as the newest entry, not in the printed output.
    EXPECT_NE(LogBuffer::instance().takeNew().back().find("last line (4) is cut off"), std::string::npos);
    screen_->events.clear();
    // With the mark and a final newline the last line is complete and runs. The next script has
    // neither, and its last line runs as well.
    EXPECT_EQ(run(std::string(kRecordingMark) + "\ntap 1 2\n"), AutomationDriver::kExitOk);
    EXPECT_EQ(run("# a script\ntap 3 4"), AutomationDriver::kExitOk);
    EXPECT_EQ(screen_->events,
              (std::vector<std::string>{"began 0@1,2", "ended 0@1,2", "began 0@3,4", "ended 0@3,4"}));
}

TEST_F(AutomationDriverTest, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
    // A hex escape in a C++ string takes in all hex digits after it. A command starting with a to
    // f, such as back or down, can't follow the mark directly in one literal; t and # can.
    EXPECT_EQ(run("\xEF\xBB\xBFtap 1 2\n"), AutomationDriver::kExitOk);
    EXPECT_EQ(screen_->events, (std::vector<std::string>{"began 0@1,2", "ended 0@1,2"}));
    // With the mark gone the first line has to count as a comment, not as an unknown command.
    EXPECT_EQ(run("\xEF\xBB\xBF# a comment first\nback\n"), AutomationDriver::kExitOk);
    EXPECT_EQ(screen_->events.back(), "back");
}

TEST_F(AutomationDriverTest, ScreenshotWritesTheFrameAsPngMakingItsFolder) {
    const std::string& dir = tempDir_;
    // A frame size other than the fixture's shows that the picture takes its size from the frame.
    Director::instance().setFrameSize(64, 96);
    screen_->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
    // The path has a folder that doesn't exist yet and a file name with a space, so it also checks
    // that the rest of the line is taken as one name.
    const std::string path = dir + "/nested/shot one.png";
    ASSERT_EQ(run("frames 1\nscreenshot " + path + "\n"), AutomationDriver::kExitOk);
    EXPECT_EQ(printedLines(),
              (std::vector<std::string>{R"({"screenshot": ")" + path + R"(", "width": 64, "height": 96})"}));
    Image shot;
    // Stops here if the file can't be read, since the checks below need its pixels.
    ASSERT_TRUE(shot.loadPngFile(path));
    ASSERT_EQ(shot.width(), 64);
    ASSERT_EQ(shot.height(), 96);
    uint8_t rgba[4];
    // Reads the middle of the picture, where the red layer shows whichever end the rows are
    // counted from.
    shot.rgbaAt(32, 48, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);

    // Uses the picture just written as if it were a folder, so the folder for the new file can't
    // be made.
    EXPECT_EQ(run("screenshot " + dir + "/nested/shot one.png/inside.png\n"),
              AutomationDriver::kExitScriptError);
}

TEST_F(AutomationDriverTest, PixelReadsASavedPictureFromTheWritableFolderCountingRowsFromTheBottom) {
    // The writable folder is a process-wide setting; the last line of the test puts this value
    // back.
    const std::string writable = FileUtils::instance().getWritablePath();
    FileUtils::instance().setWritablePath(tempDir_);
    // Rows are stored from the top and two pixels wide, so index 4 is the start of the third row,
    // the bottom one. The command counts from the bottom, where the same pixel is (0, 0) and the
    // top-left one is (0, 2).
    Image picture(2, 3);
    picture.pixels()[0] = 0xff0000ff;  // top-left: blue
    // The colour is stored already multiplied by its alpha: red 0x80 with alpha 0x80 is full red
    // at half cover. The command divides it out again and prints 255 with alpha 128.
    picture.pixels()[4] = 0x80800000;  // bottom-left: half-covered red
    ASSERT_TRUE(picture.savePngFile(tempDir_ + "/picture.png"));
    // Column 2 is outside a picture two pixels wide, and the last file doesn't exist. Both print a
    // null pixel and the script goes on, so the status is still Ok.
    ASSERT_EQ(
        run("pixel 0 2 picture.png\npixel 0 0 picture.png\npixel 2 0 picture.png\npixel 0 0 none.png\n"),
        AutomationDriver::kExitOk);
    EXPECT_EQ(printedLines(),
              (std::vector<std::string>{
                  R"({"pixel": [0, 0, 255, 255], "file": "picture.png", "width": 2, "height": 3})",
                  R"({"pixel": [255, 0, 0, 128], "file": "picture.png", "width": 2, "height": 3})",
                  R"({"pixel": null, "file": "picture.png", "width": 2, "height": 3})",
                  R"({"pixel": null, "file": "none.png", "width": 0, "height": 0})"}));
    FileUtils::instance().setWritablePath(writable);
}

// Scripts the driver cannot carry out end with a script error naming the line and why, never with a
// crash or a success; long names are quoted by their first 32 bytes. Relative pixel names are looked
// up in the writable folder, the test's own here; screenshots go to the working folder's.
struct BadScriptCase {
    // Becomes part of the test's name, so it has to be letters and digits without spaces.
    const char* name;
    // Makes the files a case needs in the given folder. As a plain function pointer it accepts
    // lambdas without captures only, so anything else they use has to be at namespace scope.
    void (*prepare)(const std::string& dir);
    std::string script;
    std::string error;  // the printed error line
};

// Adds the parameter to the usual fixture, so these cases run against the same scene and private
// folder.
class AutomationDriverBadScript : public AutomationDriverTest,
                                  public ::testing::WithParamInterface<BadScriptCase> {};

TEST_P(AutomationDriverBadScript, EndsWithAScriptErrorSayingWhy) {
    const BadScriptCase& c = GetParam();
    const std::string writable = FileUtils::instance().getWritablePath();
    FileUtils::instance().setWritablePath(tempDir_);
    // Screenshots with relative names go to the working folder and pixel reads from the writable
    // one, so both point to the private folder while the script runs.
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(tempDir_);
    c.prepare(tempDir_);
    Director::instance().drawFrame(kStep);
    EXPECT_EQ(run(c.script), AutomationDriver::kExitScriptError);
    // The whole output is the one error line: the commands before the failing one print nothing.
    EXPECT_EQ(printedLines(), (std::vector<std::string>{c.error}));
    // Has to happen before teardown removes the private folder, or the process would be left in a
    // folder that no longer exists.
    std::filesystem::current_path(workingFolder);
    FileUtils::instance().setWritablePath(writable);
}

const std::string kLongName(300, 'n');  // over the 255 bytes a file name may have
// The expected quoting of a name over 32 bytes: its first 32 and three dots, all inside the
// quotes.
const std::string kLongNameQuoted = "'" + std::string(32, 'n') + "...'";
// Short enough to be a real file name but over the 32 bytes an error quotes. It is at namespace
// scope, so the capture-free lambdas below can use it.
const std::string kFortyBytes(40, 'f');
const std::string kFortyBytesQuoted = "'" + std::string(32, 'f') + "...'";

// The cases fail at different steps: looking at a file, writing one, making its folder and reading
// the line. The parts after the last colon, such as "Not a directory", are the system's own error
// texts. In the last case the line is a comment of 2 + 1048576 bytes, which shows that the limit
// holds for lines that would do nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AutomationDriverBadScript,
    ::testing::Values(
        BadScriptCase{
            "PixelOnANameTooLong", [](const std::string&) {}, "pixel 0 0 " + kLongName + "\n",
            R"({"error": "line 1: pixel: cannot look at )" + kLongNameQuoted + R"(: File name too long"})"},
        BadScriptCase{
            "PixelOnASymlinkLoop",
            [](const std::string& dir) {
                // A link to itself can be created, but following it fails, which is a different
                // error from a missing file.
                std::filesystem::create_symlink(dir + "/loop.png", dir + "/loop.png");
            },
            "frames 1\npixel 0 0 loop.png\n",
            R"({"error": "line 2: pixel: cannot look at 'loop.png': Too many levels of symbolic links"})"},
        BadScriptCase{
            "ScreenshotOntoAFolderWithALongName",
            [](const std::string& dir) { std::filesystem::create_directory(dir + "/" + kFortyBytes); },
            "screenshot " + kFortyBytes + "\n",
            R"({"error": "line 1: screenshot: cannot write )" + kFortyBytesQuoted + R"("})"},
        BadScriptCase{"ScreenshotUnderAFile",
                      [](const std::string& dir) { std::ofstream(dir + "/" + kFortyBytes) << "x"; },
                      "screenshot " + kFortyBytes + "/shot.png\n",
                      R"({"error": "line 1: screenshot: cannot make the folder )" + kFortyBytesQuoted +
                          R"(: Not a directory"})"},
        BadScriptCase{"ALineOverOneMegabyte", [](const std::string&) {},
                      "tap 1 2\n# " + std::string(1 << 20, 'x') + "\ntap 3 4\n",
                      R"({"error": "line 2: the line is longer than 1048576 bytes"})"}),
    testing::CaseName());

// A script file the system stops reading part-way is a read error (status 2), not a finished script;
// a device that streams without line ends stops at the line limit.
TEST_F(AutomationDriverTest, AnUnreadableOrEndlessScriptDoesNotEndAsSuccess) {
    // This file opens normally, but reading from its start fails because no memory is mapped at
    // address 0. The failure thus comes in the middle of reading, not on opening.
    std::ifstream memory("/proc/self/mem");
    ASSERT_TRUE(memory.is_open());
    // To the stream such a failure can look like the end of the text, and an empty script is a
    // success, so the status has to tell the two apart.
    EXPECT_EQ(run(memory), AutomationDriver::kExitReadError);
    EXPECT_EQ(printedLines(),
              (std::vector<std::string>{
                  R"x({"error": "line 1: the script cannot be read (Input/output error)"})x"}));

    // Delivers zero bytes without end and without a newline. Without a length limit, reading the
    // first line would go on until memory ran out.
    std::ifstream zeros("/dev/zero");
    ASSERT_TRUE(zeros.is_open());
    EXPECT_EQ(run(zeros), AutomationDriver::kExitScriptError);
    EXPECT_EQ(printedLines(),
              (std::vector<std::string>{R"({"error": "line 1: the line is longer than 1048576 bytes"})"}));
}

}  // namespace
}  // namespace easel::automation
