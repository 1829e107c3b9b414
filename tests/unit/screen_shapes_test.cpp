// Every screen and popup on the window shapes of today's phones and tablets, from 3:4 to 9:21: what
// the 2:3 window shows whole is whole in the window's view, and the bands around the design area show
// the screen's scenery, never black. And a window resized every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "easel/automation.h"
#include "easel/clock.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/random.h"
#include "easel/renderer.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "shell/ScreenDirectory.h"

namespace curlwick::testing {
namespace {

/// A screen or popup to look at: the screen to start from and the script lines that bring it up.
struct ShownState {
    const char* name;
    const char* screen;
    const char* steps;
    /// Lines run before `steps`.
    const char* before = "";
};

void PrintTo(const ShownState& state, std::ostream* out) {
    *out << state.name;
}

// The daily reward opens over a first run's home; the back key closes it.
constexpr const char* kCloseReward = "frames 2\nback\nwait 2\n";

const ShownState kStates[] = {
    {"Home", "HelloWorld", "", kCloseReward},
    {"RewardPopup", "HelloWorld", "wait 2\n"},
    {"LanguagePopup", "HelloWorld", "tapnode mainscreen_multi-language.png\nwait 1\n", kCloseReward},
    {"Shop", "LevelScreen", "wait 3\ntapnode level_hair2.png\nwait 1\n"},
    {"Chooser", "HelloWorld", "tapnode mainscreen_mini-games.png\nwait 1\n", kCloseReward},
    {"Selection", "LevelScreen", "wait 1.5\n"},
    {"Spa", "Spaview", "wait 1.5\n"},
    {"Settings", "Spaview", "wait 1.5\ntapnode Setting_Main.png\nwait 1.5\n"},
    {"Styling1", "HairDesign1", "wait 1.5\n"},
    {"Styling2", "HairDesign2", "wait 1.5\n"},
    {"Styling3", "HairDesign3", "wait 1.5\n"},
    {"Styling4", "HairDesign4", "wait 1.5\n"},
    {"Styling5", "HairDesign5", "wait 1.5\n"},
    {"Portrait", "Design_Portrait", "wait 1.5\n"},
    {"PortraitPaintPanel", "Design_Portrait", "wait 1\ntapnode Paint.png\nwait 1.5\n"},
    {"PortraitStickerPanel", "Design_Portrait", "wait 1\ntapnode Sticker.png\nwait 1.5\n"},
    {"GameComplete", "GameCompliteScreen", "wait 1\n"},
    {"Matching", "Matching", "wait 1.5\n"},
    {"SumOn", "SumOn_Playarea", "wait 1.5\n"},
    {"Bicycle", "Bicycle_Playarea", "wait 1.5\n"},
    {"BicycleRide", "Bicycle_Playarea", "wait 9\n"},  // the scenery has scrolled along
    {"BooSlide", "Boo_Slide", "wait 1.5\n"},
    {"BalloonShooter", "Bubblel_Shooter", "wait 1.5\n"},
    {"ShootTheJelly", "ShootTheJelly_Playarea", "wait 1.5\n"},
};

/// The 2:3 window, then 9:16, 9:19.5, 9:21, 3:4 and 10:16 phones and tablets (small, to draw fast).
const easel::Size kReferenceWindow{320, 480};
const easel::Size kShapes[] = {{288, 512}, {360, 780}, {360, 840}, {384, 512}, {300, 480}};

struct SeenNode {
    std::string what;  // class and image, to tell that both runs walk the same tree
    easel::Rect box;
    bool visible;
};

/// What a window of one size showed: every node in tree order, the view and the picture.
struct Seen {
    std::vector<SeenNode> nodes;
    easel::Rect view;
    easel::Image frame;
};

void collectNodes(const easel::Node& node, bool parentVisible, std::vector<SeenNode>& out) {
    const bool visible = parentVisible && node.isVisible();
    const easel::Rect box =
        node.getNodeToWorldTransform().applyToRect(easel::Rect(easel::Vec2(), node.getContentSize()));
    out.push_back({node.className() + " " + node.imageFile(), box, visible});
    for (const easel::Node* child : node.getChildren()) collectNodes(*child, visible, out);
}

bool isWholeInside(const easel::Rect& box, const easel::Rect& area) {
    constexpr float kSlack = 0.01f;
    return box.minX() >= area.minX() - kSlack && box.maxX() <= area.maxX() + kSlack &&
           box.minY() >= area.minY() - kSlack && box.maxY() <= area.maxY() + kSlack;
}

/// Share of near-black pixels in the frame rectangle [x0, x1) × [y0, y1).
double blackShare(const easel::Image& frame, int x0, int y0, int x1, int y1) {
    int black = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            uint8_t rgba[4];
            frame.rgbaAt(x, y, rgba);
            black += rgba[0] <= 16 && rgba[1] <= 16 && rgba[2] <= 16 ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? static_cast<double>(black) / all : 0;
}

class ScreenShapesTest : public GameTest, public ::testing::WithParamInterface<ShownState> {
  protected:
    /// A first run of the state's screen on a window of `size`, from a fresh store and a fixed seed.
    Seen showOn(easel::Size size) {
        easel::Director& director = easel::Director::instance();
        director.reset();
        director.setRenderer(easel::createPixmanRenderer());
        director.setFrameSize(size.width, size.height);
        director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::ShowAllFilled);
        GameGlobals::resetAll();
        store().setFilePath(storePath() + "." + std::to_string(++runs_));
        easel::Random::instance().seed(7);
        easel::Clock::instance().setDateOverride("2024-05-10", easel::Clock::TimeOfDay::Noon);
        director.runWithScene(ScreenDirectory::sceneFor(GetParam().screen));

        std::ostringstream printed;
        easel::automation::HostHooks hooks;
        hooks.runFrame = [] { runFrames(1); };
        easel::automation::AutomationDriver driver(hooks, printed);
        std::istringstream steps(std::string(GetParam().before) + GetParam().steps);
        EXPECT_EQ(driver.runScript(steps), easel::automation::AutomationDriver::kExitOk) << printed.str();

        Seen seen;
        collectNodes(*director.getRunningScene(), true, seen.nodes);
        seen.view = director.getViewRect();
        seen.frame = director.getFramebuffer();
        return seen;
    }

    void SetUp() override {
        GameTest::SetUp();
        // The picture the portrait colours and the game complete screen shows.
        std::filesystem::copy_file(std::string(CURLWICK_ASSET_DIR) + "/Portrait_background.png",
                                   easel::FileUtils::instance().getWritablePath() + "Image_Save.png");
    }

  private:
    int runs_ = 0;
};

TEST_P(ScreenShapesTest, EveryShapeShowsWhatTheTwoByThreeWindowShowsAndFillsItsBands) {
    const Seen reference = showOn(kReferenceWindow);
    ASSERT_EQ(reference.view, easel::Rect(0, 0, 320, 480));
    for (const easel::Size shape : kShapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                     std::to_string(static_cast<int>(shape.height)));
        const Seen seen = showOn(shape);
        ASSERT_EQ(seen.nodes.size(), reference.nodes.size()) << "the screen was built differently";
        for (size_t i = 0; i < seen.nodes.size(); ++i) {
            const SeenNode& before = reference.nodes[i];
            ASSERT_EQ(seen.nodes[i].what, before.what) << "node " << i;
            if (!before.visible || !isWholeInside(before.box, reference.view)) continue;
            EXPECT_TRUE(seen.nodes[i].visible && isWholeInside(seen.nodes[i].box, seen.view))
                << before.what << " (node " << i << ") is cut off";
        }

        // The design area's pixel rectangle in the frame, and the bands on each side of it.
        const float pixelsPerPoint = shape.width / seen.view.size.width;
        const int left = static_cast<int>(-seen.view.minX() * pixelsPerPoint);
        const int top = static_cast<int>((seen.view.maxY() - 480) * pixelsPerPoint);
        const int width = seen.frame.width(), height = seen.frame.height();
        EXPECT_LE(blackShare(seen.frame, 0, 0, width, top), 0.02) << "the band above";
        EXPECT_LE(blackShare(seen.frame, 0, height - top, width, height), 0.02) << "the band below";
        EXPECT_LE(blackShare(seen.frame, 0, 0, left, height), 0.02) << "the band on the left";
        EXPECT_LE(blackShare(seen.frame, width - left, 0, width, height), 0.02) << "the band on the right";
    }
}

// A parent drags the window's corner about: a new size every frame for ten seconds, now and then one
// a host should never send. The game goes on, the whole design area stays in a view of the window's
// own shape (a uniform scale, never a stretched picture), and each refused size is one log line.
TEST_F(GameTest, AWindowResizedEveryFrameForTenSecondsKeepsTheWholeGameInView) {
    easel::Director& director = easel::Director::instance();
    director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::ShowAllFilled);
    director.runWithScene(ScreenDirectory::sceneFor("HelloWorld"));
    newLogLines();
    const easel::Size refusedSizes[] = {{0, 0}, {-360, 780}, {360, -1}, {9000, 9000}};
    size_t refused = 0;
    easel::Size window(320, 480);
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 50 == 49) {
            const easel::Size bad = refusedSizes[refused++ % std::size(refusedSizes)];
            director.setFrameSize(bad.width, bad.height);
        } else {
            window = easel::Size(static_cast<float>(40 + frame * 37 % 400),
                                 static_cast<float>(40 + frame * 53 % 700));
            director.setFrameSize(window.width, window.height);
        }
        runFrames(1);
        const easel::Rect view = director.getViewRect();
        ASSERT_TRUE(isWholeInside(easel::Rect(0, 0, 320, 480), view)) << "frame " << frame;
        ASSERT_NEAR(view.size.width / view.size.height, window.width / window.height, 1e-3)
            << "frame " << frame;
    }
    EXPECT_EQ(director.getFramebuffer().width(), static_cast<int>(window.width));
    EXPECT_EQ(director.getFramebuffer().height(), static_cast<int>(window.height));
    const std::vector<std::string> lines = newLogLines();
    EXPECT_EQ(static_cast<size_t>(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("is not a window") != std::string::npos; })),
              refused);
}

// A tall phone shows the ceiling above home's lamp: the cord it hangs from runs on up to the window's
// top, fixed while the lamp swings below it.
TEST_F(GameTest, HomesLampHangsFromACordUpToTheTopOfATallWindow) {
    easel::Director& director = easel::Director::instance();
    director.setFrameSize(360, 780);  // 1.125 pixels a point, a 120-pixel band above the design area
    director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::ShowAllFilled);
    director.runWithScene(ScreenDirectory::sceneFor("HelloWorld"));
    std::ostringstream printed;
    easel::automation::HostHooks hooks;
    hooks.runFrame = [] { runFrames(1); };
    easel::automation::AutomationDriver driver(hooks, printed);
    std::istringstream steps(kCloseReward);  // the lamp has dropped and swings by now
    ASSERT_EQ(driver.runScript(steps), easel::automation::AutomationDriver::kExitOk) << printed.str();

    const easel::Image& frame = director.getFramebuffer();
    const int cordX = static_cast<int>(434.0f / 768 * 320 * 1.125f);
    for (int y : {2, 30, 60, 85}) {  // the lamp hangs from row 90 down
        uint8_t cord[4], wall[4];
        frame.rgbaAt(cordX, y, cord);
        frame.rgbaAt(cordX + 12, y, wall);
        EXPECT_LT(cord[0] + cord[1] + cord[2] + 150, wall[0] + wall[1] + wall[2]) << "no cord in row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(States, ScreenShapesTest, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<ShownState>& state) { return state.param.name; });

}  // namespace
}  // namespace curlwick::testing
