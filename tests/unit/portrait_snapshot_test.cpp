// The portrait screen and the snapshot on bad ground: a write that fails or a data folder that cannot
// be written never costs the previous snapshot, the screen still opens and still moves on, and a log
// line says what happened.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/image.h"
#include "easel/render_texture.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "easel/touch.h"
#include "frontend/GameCompliteScreen.h"
#include "game_test_support.h"
#include "named_case_printer.h"
#include "portrait/Design_Portrait.h"
#include "shell/SnapshotCapture.h"

namespace {

class PortraitSnapshotTest : public curlwick::testing::GameTest {
  protected:
    Design_Portrait* openPortrait() {
        easel::Scene* scene = Design_Portrait::scene();
        if (!scene) return nullptr;
        easel::Director::instance().runWithScene(scene);
        runFrames(1);
        return static_cast<Design_Portrait*>(scene->getChildren().front());
    }

    static std::string runningScreen() {
        easel::Scene* scene = easel::Director::instance().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->className() : "";
    }

    static std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    /// A small valid snapshot picture, as a styling visit would leave it.
    static void writeOldSnapshot() {
        easel::Image picture(4, 4);
        std::fill(picture.pixels(), picture.pixels() + 16, 0xff00ff00);
        ASSERT_TRUE(picture.savePngFile(SnapshotCapture::path()));
    }
};

TEST_F(PortraitSnapshotTest, AFailedWriteKeepsTheOldSnapshotAndStillLeadsToTheGameCompleteScreen) {
    writeOldSnapshot();
    const std::string before = fileBytes(SnapshotCapture::path());
    // A folder where the temporary picture would go makes every write fail, as a full disk would.
    std::filesystem::create_directory(SnapshotCapture::path() + ".tmp");
    Design_Portrait* portrait = openPortrait();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getPortraitImage()->getContentSize().width, 4) << "the old snapshot is the picture";
    newLogLines();

    portrait->NextAction(nullptr);
    runFrames(1);
    EXPECT_EQ(runningScreen(), "GameCompliteScreen");
    EXPECT_EQ(fileBytes(SnapshotCapture::path()), before);
    const auto lines = newLogLines();
    EXPECT_TRUE(anyLineHas(lines, "the previous snapshot stays"));
    EXPECT_FALSE(contains(lines, "Image Captured Successfully"));
}

TEST_F(PortraitSnapshotTest, AnUnwritableDataFolderStillOpensTheScreenAndMovesOn) {
    // A data folder under a plain file can neither be made nor written to (not even by root).
    const std::filesystem::path blocker =
        std::filesystem::path(SnapshotCapture::path()).parent_path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    easel::FileUtils::instance().setWritablePath((blocker / "data").string());
    Design_Portrait* portrait = openPortrait();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getPortraitImage()->imageFile(), "Default.png");

    portrait->NextAction(nullptr);
    runFrames(1);
    EXPECT_EQ(runningScreen(), "GameCompliteScreen");
    EXPECT_FALSE(std::filesystem::exists(SnapshotCapture::path()));
    EXPECT_TRUE(anyLineHas(newLogLines(), "the previous snapshot stays"));
}

// Whatever stands under the snapshot's name, the portrait opens without blocking: only a regular file
// is shown; anything else is no snapshot, with a log line naming what it is.
struct SnapshotPlaceCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* logPart;  // "" for no log line
};

class SnapshotPlace : public PortraitSnapshotTest, public ::testing::WithParamInterface<SnapshotPlaceCase> {};

TEST_P(SnapshotPlace, OnlyARegularFileIsTheSnapshot) {
    const SnapshotPlaceCase& c = GetParam();
    c.make(SnapshotCapture::path());
    newLogLines();
    Design_Portrait* portrait = openPortrait();  // a FIFO opened for reading would hang here
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getPortraitImage()->imageFile(), "Default.png");
    const auto lines = newLogLines();
    if (*c.logPart)
        EXPECT_TRUE(anyLineHas(lines, c.logPart)) << testing::PrintToString(lines);
    else
        EXPECT_FALSE(anyLineHas(lines, "snapshot:"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, SnapshotPlace,
    ::testing::Values(
        SnapshotPlaceCase{"Missing", [](const std::string&) {}, ""},
        SnapshotPlaceCase{"Fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
                          "is not a regular file"},
        SnapshotPlaceCase{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); },
                          "is not a regular file"},
        SnapshotPlaceCase{"SymlinkLoop",
                          [](const std::string& path) { std::filesystem::create_symlink(path, path); },
                          "cannot be looked at"},
        SnapshotPlaceCase{
            "DanglingSymlink",
            [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); }, ""}),
    easel::testing::CaseName());

TEST_F(PortraitSnapshotTest, TheDrawingSurfacesCoverTheWindowAtThePixelsItShows) {
    easel::Director::instance().setFrameSize(640, 960);
    Design_Portrait* portrait = openPortrait();
    ASSERT_NE(portrait, nullptr);
    for (easel::RenderTexture* surface : {portrait->getGlowLayer(), portrait->getPaintLayer()}) {
        EXPECT_EQ(surface->getTexture()->getPixelsWide(), 640);
        EXPECT_EQ(surface->getTexture()->getPixelsHigh(), 960);
        EXPECT_EQ(surface->getSprite()->getBoundingBox().size.width, 320);
    }
}

/// The straight RGBA of a sprite's texture at (x, y) from its top-left.
std::array<int, 4> texturePixel(const easel::Sprite* sprite, int x, int y) {
    uint8_t rgba[4];
    sprite->getTexture()->getImage().rgbaAt(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Two visits in one run: each shows the latest capture although the file keeps its name, and the
// game complete screen shows the decorated picture the next button saved.
TEST_F(PortraitSnapshotTest, EachVisitShowsTheLatestCaptureAndTheGameCompleteScreenTheDecoratedOne) {
    writeOldSnapshot();
    Design_Portrait* first = openPortrait();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPortraitImage()->getContentSize().width, 4);
    // A stroke of the starting white pencil, then the capture.
    easel::TouchDispatcher& touches = easel::Director::instance().getTouchDispatcher();
    touches.dispatch(easel::TouchPhase::Began, {{0, {100, 240}}});
    touches.dispatch(easel::TouchPhase::Moved, {{0, {200, 240}}});
    touches.dispatch(easel::TouchPhase::Ended, {{0, {200, 240}}});
    first->NextAction(nullptr);
    runFrames(1);
    ASSERT_EQ(runningScreen(), "GameCompliteScreen");
    easel::Scene* complete = easel::Director::instance().getRunningScene();
    const easel::Sprite* shown = nullptr;
    for (const easel::Node* child : complete->getChildren().front()->getChildren())
        if (!shown) shown = dynamic_cast<const easel::Sprite*>(child);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getContentSize().width, 320);
    EXPECT_EQ(texturePixel(shown, 150, 239), (std::array<int, 4>{255, 255, 255, 255})) << "the stroke";
    EXPECT_EQ(texturePixel(shown, 150, 200)[3], 0) << "nothing where the finger never went";

    Design_Portrait* second = openPortrait();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->getPortraitImage()->getContentSize().width, 320)
        << "the new capture, not the cached one";
    EXPECT_EQ(texturePixel(second->getPortraitImage(), 150, 239), (std::array<int, 4>{255, 255, 255, 255}));
}

// A snapshot shows over the design area on a 640 x 960 window whether it was captured at that
// window's density or is an older 320 x 480 one, on the portrait and on the game complete screen.
TEST_F(PortraitSnapshotTest, SnapshotsOfAnyDensityShowOverTheDesignArea) {
    easel::Director::instance().setFrameSize(640, 960);
    for (const int width : {320, 640}) {
        SCOPED_TRACE(width);
        easel::Image picture(width, width * 3 / 2);
        std::fill(picture.pixels(), picture.pixels() + picture.width() * picture.height(), 0xff00ff00);
        ASSERT_TRUE(picture.savePngFile(SnapshotCapture::path()));
        Design_Portrait* portrait = openPortrait();
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->getPortraitImage()->getBoundingBox(), easel::Rect(0, 0, 320, 480));
        portrait->NextAction(nullptr);
        runFrames(1);
        // The next button saved a new 640 x 960 picture, which the game complete screen shows.
        easel::Scene* complete = easel::Director::instance().getRunningScene();
        auto* screen = dynamic_cast<GameCompliteScreen*>(complete->getChildren().front());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getPicture()->getContentSize().width, 640);
        EXPECT_EQ(screen->getPicture()->getBoundingBox(), easel::Rect(0, 0, 320, 480));
    }
}

// A child on a 9:19.5 phone drags along the top and bottom rows of the picture from one window edge
// to the other (touches in window pixels, as the phone's host sends them): the snapshot is the design
// area, and it holds both strokes from end to end.
TEST_F(PortraitSnapshotTest, OnATallWindowTheSnapshotIsTheWholeDesignAreaTheChildColoured) {
    easel::Director& director = easel::Director::instance();
    director.setFrameSize(360, 780);
    director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::ShowAllFilled);
    Design_Portrait* portrait = openPortrait();
    ASSERT_NE(portrait, nullptr);
    easel::TouchDispatcher& touches = director.getTouchDispatcher();
    for (const float y : {470.0f, 10.0f}) {
        // The window pixel row of design row y: the window's top row shows the top of the view.
        const float row = (director.convertToGL({0, 0}).y - y) * director.getViewScale().y;
        const easel::Vec2 from = director.convertToGL({1, row}), to = director.convertToGL({359, row});
        touches.dispatch(easel::TouchPhase::Began, {{0, from}});
        for (int step = 1; step <= 20; ++step)
            touches.dispatch(easel::TouchPhase::Moved, {{0, from + (to - from) * (step / 20.0f)}});
        touches.dispatch(easel::TouchPhase::Ended, {{0, to}});
        runFrames(1);
    }
    portrait->NextAction(nullptr);
    runFrames(1);
    ASSERT_EQ(runningScreen(), "GameCompliteScreen");
    easel::Image snapshot;
    ASSERT_TRUE(snapshot.loadPngFile(SnapshotCapture::path()));
    const int width = snapshot.width(), height = snapshot.height();
    EXPECT_EQ(width * 3, height * 2) << "the design area's shape";
    const auto pixelAt = [&](float x, float y) {
        uint8_t rgba[4];
        snapshot.rgbaAt(static_cast<int>(x / 320 * width), static_cast<int>((480 - y) / 480 * height), rgba);
        return std::array<int, 4>{rgba[0], rgba[1], rgba[2], rgba[3]};
    };
    const std::array<int, 4> white{255, 255, 255, 255};
    for (const float x : {8.0f, 160.0f, 312.0f}) {
        EXPECT_EQ(pixelAt(x, 470), white) << "the top stroke at x " << x;
        EXPECT_EQ(pixelAt(x, 10), white) << "the bottom stroke at x " << x;
    }
}

/// The screen's pixel at window point (x, y), counted from the bottom left, in a 320 x 480 frame.
std::array<int, 4> screenPixel(int x, int y) {
    uint8_t rgba[4];
    easel::Director::instance().getFramebuffer().rgbaAt(x, 479 - y, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

struct FitCase {
    const char* name;
    float layerSqueeze;  // the host's vertical scale of the screen layer, anchored at its top
    float sceneScale;    // the scene fit's vertical scale about the window centre
};

/// Whether a screen pixel is the red pencil's (full red, over the pale picture a dab's soft edge lets
/// little through).
bool isPencilRed(const std::array<int, 4>& pixel) {
    return pixel[0] > 230 && pixel[1] < 60 && pixel[2] < 60;
}

// Under any screen fit a red pencil's dab and a drag show on screen under the finger, not where the
// fit carries the surface's window point.
TEST_F(PortraitSnapshotTest, PaintShowsUnderTheFingerUnderAnyScreenFit) {
    const FitCase cases[] = {
        {"squeezed to 80 %", 0.8f, 1}, {"scene fit 90 %", 1, 0.9f}, {"both", 0.8f, 0.9f}, {"none", 1, 1}};
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Design_Portrait* portrait = openPortrait();
        ASSERT_NE(portrait, nullptr);
        portrait->setAnchorPoint({0.5f, 1.0f});
        portrait->setScaleY(c.layerSqueeze);
        portrait->getParent()->setScaleY(c.sceneScale);
        portrait->getMainBrush()->setColor({255, 0, 0});
        easel::TouchDispatcher& touches = easel::Director::instance().getTouchDispatcher();
        touches.dispatch(easel::TouchPhase::Began, {{0, {100, 300}}});
        touches.dispatch(easel::TouchPhase::Ended, {{0, {100, 300}}});
        touches.dispatch(easel::TouchPhase::Began, {{0, {120, 200}}});
        touches.dispatch(easel::TouchPhase::Moved, {{0, {180, 200}}});
        touches.dispatch(easel::TouchPhase::Ended, {{0, {180, 200}}});
        runFrames(1);
        EXPECT_TRUE(isPencilRed(screenPixel(100, 300))) << "the dab";
        EXPECT_TRUE(isPencilRed(screenPixel(150, 200))) << "the drag";
    }
}

}  // namespace
