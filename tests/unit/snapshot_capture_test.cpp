/*
 * Captures a small scene of flat colours to a PNG and reads the file back, so the checks rest on
 * picture sizes and single pixels rather than a stored reference image. The fixture builds the
 * scene anew for each test, and the tests hand its layer to the capture, with or without the
 * control to leave out. Scene points count y from the bottom while picture rows count from the
 * top, so the blue upper half is looked for at small row numbers.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "easel/image.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "game_test_support.h"
#include "progress/LabelCoins.h"
#include "shell/SnapshotCapture.h"

namespace {

class SnapshotCaptureTest : public curlwick::testing::GameTest {
  protected:
    // A scene whose lower half is red and upper half blue, with a green control over the middle.
    void SetUp() override {
        GameTest::SetUp();
        scene_ = easel::Scene::create();
        layer_ = easel::Layer::create();
        scene_->addChild(layer_);
        // Red covers y 0 to 240, blue 240 to 480 and green 190 to 290. The control is added last
        // so that it lies over the seam of the other two.
        easel::LayerColor* lower = easel::LayerColor::create({255, 0, 0, 255}, 320, 240);
        easel::LayerColor* upper = easel::LayerColor::create({0, 0, 255, 255}, 320, 240);
        upper->setPosition(0, 240);
        control_ = easel::LayerColor::create({0, 255, 0, 255}, 320, 100);
        control_->setPosition(0, 190);
        layer_->addChild(lower);
        layer_->addChild(upper);
        layer_->addChild(control_);
        easel::Director::instance().runWithScene(scene_);
        runFrames(1);
    }

    // Binary mode keeps the bytes as written. A file that can't be opened gives an empty string,
    // so the caller first asserts that a capture succeeded.
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    easel::Scene* scene_ = nullptr;
    easel::Layer* layer_ = nullptr;
    easel::Node* control_ = nullptr;
};

TEST_F(SnapshotCaptureTest, WritesTheSceneUprightWithoutTheControlsAndShowsThemAgain) {
    // Left in place, the squeeze would shrink the 480 points to 432 and uncover at least 24 rows
    // at one edge, where a probe five rows in would miss its colour.
    layer_->setScaleY(0.9f);  // the host's squeeze is undone for the picture
    ASSERT_TRUE(SnapshotCapture::capture(layer_, {control_}));
    EXPECT_TRUE(control_->isVisible());
    EXPECT_TRUE(contains(newLogLines(), "Image Captured Successfully"));

    easel::Image picture;
    ASSERT_TRUE(picture.loadPngFile(SnapshotCapture::path()));
    ASSERT_EQ(picture.width(), 320);
    ASSERT_EQ(picture.height(), 480);
    uint8_t top[4], middle[4], bottom[4];
    picture.rgbaAt(160, 5, top);
    // Row 240 is scene y 479 - 240 = 239, inside the control. Red and blue both have 0 in the
    // green channel, so that channel alone tells whether the control was drawn.
    picture.rgbaAt(160, 240, middle);
    picture.rgbaAt(160, 474, bottom);
    EXPECT_EQ((std::array<int, 4>{top[0], top[1], top[2], top[3]}), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(middle[1], 0) << "the hidden control is not in the picture";
    EXPECT_EQ((std::array<int, 4>{bottom[0], bottom[1], bottom[2], bottom[3]}),
              (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_FALSE(std::filesystem::exists(SnapshotCapture::path() + ".tmp"));
}

struct DensityCase {
    const char* name;
    int frameWidth, frameHeight;
    // A size of 0 means it is worked out from the director's view scale: a scale of 3.375 would
    // give 1080 by 1620.
    int pictureWidth, pictureHeight;
};

// The picture holds the 320 x 480 point design area with as many pixels as the framebuffer shows it.
TEST_F(SnapshotCaptureTest, ThePictureHasTheFramebuffersPixelsOfTheDesignArea) {
    const DensityCase cases[] = {
        {"a 640 x 960 window", 640, 960, 640, 960},
        {"one pixel per point", 320, 480, 320, 480},
        // Whatever scale the screen fit gives the design area on a window of another shape.
        {"a tall phone", 1080, 2340, 0, 0},
    };
    for (const DensityCase& c : cases) {
        SCOPED_TRACE(c.name);
        easel::Director& director = easel::Director::instance();
        director.setFrameSize(static_cast<float>(c.frameWidth), static_cast<float>(c.frameHeight));
        // The cases all write to one path, so this assertion keeps the picture of the case before
        // from being measured instead.
        ASSERT_TRUE(SnapshotCapture::capture(layer_, {}));
        easel::Image picture;
        ASSERT_TRUE(picture.loadPngFile(SnapshotCapture::path()));
        const float scale = director.getViewScale().x;
        EXPECT_EQ(picture.width(),
                  c.pictureWidth ? c.pictureWidth : static_cast<int>(std::lround(320 * scale)));
        EXPECT_EQ(picture.height(),
                  c.pictureHeight ? c.pictureHeight : static_cast<int>(std::lround(480 * scale)));
        uint8_t top[4];
        picture.rgbaAt(picture.width() / 2, 2, top);
        EXPECT_EQ((std::array<int, 4>{top[0], top[1], top[2], top[3]}), (std::array<int, 4>{0, 0, 255, 255}));
    }
}

// The coin counter of the screen being captured is not part of the look: where it stands the picture
// shows what lies behind it.
TEST_F(SnapshotCaptureTest, TheCoinCounterIsHiddenForThePicture) {
    LabelCoins* counter = LabelCoins::create();
    ASSERT_NE(counter, nullptr);
    layer_->addChild(counter, 10);
    runFrames(1);
    const easel::Rect board = counter->getBoard()->getBoundingBox();
    const easel::Vec2 middle = counter->convertToWorldSpace({board.midX(), board.midY()});
    ASSERT_GT(middle.y, 240) << "the counter stands over the blue half";
    // The counter is not in the list, so the capture has to find and hide it by itself.
    ASSERT_TRUE(SnapshotCapture::capture(layer_, {}));
    EXPECT_TRUE(counter->isVisible());
    easel::Image picture;
    ASSERT_TRUE(picture.loadPngFile(SnapshotCapture::path()));
    uint8_t behind[4];
    // Flips y into a picture row at one pixel per point: y 400 would be row 79.
    picture.rgbaAt(static_cast<int>(middle.x), 479 - static_cast<int>(middle.y), behind);
    EXPECT_EQ((std::array<int, 4>{behind[0], behind[1], behind[2], behind[3]}),
              (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(SnapshotCaptureTest, AFailedWriteLeavesThePreviousSnapshotWhole) {
    ASSERT_TRUE(SnapshotCapture::capture(layer_, {}));
    const std::string before = fileText(SnapshotCapture::path());
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(SnapshotCapture::path() + ".tmp");
    // Reads away the first capture's success line, which would otherwise fail the check below that
    // none was logged.
    newLogLines();

    // Leaving the control out this time would change the picture, so equal bytes prove that the
    // old file was not replaced.
    EXPECT_FALSE(SnapshotCapture::capture(layer_, {control_}));
    EXPECT_EQ(fileText(SnapshotCapture::path()), before);
    EXPECT_TRUE(control_->isVisible());
    const auto lines = newLogLines();
    EXPECT_FALSE(contains(lines, "Image Captured Successfully"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("the previous snapshot stays") != std::string::npos;
    }));
}

}  // namespace
