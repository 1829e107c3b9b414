// The gallery of finished looks: every play-through's picture is kept, newest first, sixty at most;
// files that are not readable looks are skipped with a log line; a tap shows a look full size, a swipe
// turns the page, and deleting takes a hold and then the delete button.

#include "frontend/Gallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "easel/director.h"
#include "easel/image.h"
#include "easel/menu.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "easel/touch.h"
#include "frontend/LookGallery.h"
#include "game_test_support.h"
#include "portrait/Design_Portrait.h"
#include "shell/SnapshotCapture.h"

namespace {

namespace fs = std::filesystem;
using easel::Vec2;

// Opens a screen and touches it with one finger. The touch helpers go through the dispatcher and
// run frames themselves, so an expectation after them sees the screen's answer.
class GalleryTest : public curlwick::testing::GameTest {
  protected:
    template <class Screen>
    Screen* open() {
        // The screen is the first child of the scene it makes, which the cast below relies on. A
        // null scene is passed back so that the test's ASSERT_NE can stop it.
        easel::Scene* scene = Screen::scene();
        if (!scene) return nullptr;
        easel::Director::instance().runWithScene(scene);
        runFrames(1);
        return static_cast<Screen*>(scene->getChildren().front());
    }
    static void touch(easel::TouchPhase phase, Vec2 point) {
        easel::Director::instance().getTouchDispatcher().dispatch(phase, {{0, point}});
        runFrames(1);
    }
    static void tap(Vec2 point) {
        touch(easel::TouchPhase::Began, point);
        touch(easel::TouchPhase::Ended, point);
    }
    static void hold(Vec2 point) {
        touch(easel::TouchPhase::Began, point);
        // Sixty frames are one second of game time, enough for the screen to take the touch as a
        // hold and not a tap.
        runFrames(60);
        touch(easel::TouchPhase::Ended, point);
    }
    static Vec2 centreOf(const easel::Node* node) {
        const easel::Rect box = node->getBoundingBox();
        // The box is in the parent's space, so the parent and not the node does the conversion.
        return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
    }
    /// `count` looks, each a small picture of the design area's shape.
    static void keepLooks(int count) {
        // 32 by 48 has the 2:3 shape of the 320 by 480 design area.
        easel::Image picture(32, 48);
        std::fill(picture.pixels(), picture.pixels() + 32 * 48, 0xff3366ccu);
        const std::string path = SnapshotCapture::path() + ".look";
        ASSERT_TRUE(picture.savePngFile(path));
        // The same source file is added again and again; each add makes a new look with the next
        // number, look-000001.png first.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(LookGallery::add(path));
    }
    /// The straight RGB of `file` at window point (x, y) of a picture of the design area.
    static std::array<int, 3> colourAt(const std::string& file, int x, int y) {
        easel::Image picture;
        EXPECT_TRUE(picture.loadPngFile(file));
        uint8_t rgba[4];
        // Window y counts up from the bottom and picture rows count down from the top, hence the
        // flip. In a 320 by 480 picture the point (130, 240) reads column 130, row 239; in a 640
        // by 960 one, column 260, row 479.
        picture.rgbaAt(x * picture.width() / 320, picture.height() - 1 - y * picture.height() / 480, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
};

TEST_F(GalleryTest, TwoPlayThroughsLeaveTwoLooksNewestFirst) {
    // One colour for each play-through, so the pixels checked below tell which picture is in which
    // file.
    for (const easel::Color3B colour : {easel::Color3B{255, 0, 0}, easel::Color3B{0, 0, 255}}) {
        Design_Portrait* portrait = open<Design_Portrait>();
        ASSERT_NE(portrait, nullptr);
        portrait->getMainBrush()->setColor(colour);
        // The stroke runs from x 60 to x 200 at y 240, so the point (130, 240) read below lies in
        // its middle.
        touch(easel::TouchPhase::Began, {60, 240});
        touch(easel::TouchPhase::Moved, {200, 240});
        touch(easel::TouchPhase::Ended, {200, 240});
        portrait->NextAction(nullptr);
        runFrames(1);
    }
    const std::vector<std::string> looks = LookGallery::list();
    ASSERT_EQ(looks, (std::vector<std::string>{"look-000002.png", "look-000001.png"}));
    EXPECT_EQ(colourAt(LookGallery::pathOf(looks[0]), 130, 240), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(colourAt(LookGallery::pathOf(looks[1]), 130, 240), (std::array<int, 3>{255, 0, 0}));
    EXPECT_FALSE(fs::exists(LookGallery::pathOf(looks[0]) + ".tmp"));
}

TEST_F(GalleryTest, TheNewestSixtyAreKept) {
    // One more than the limit: number 1 is dropped, and 61 down to 2 makes sixty.
    keepLooks(61);
    const std::vector<std::string> looks = LookGallery::list();
    ASSERT_EQ(looks.size(), LookGallery::kMaxLooks);
    EXPECT_EQ(looks.front(), "look-000061.png");
    EXPECT_EQ(looks.back(), "look-000002.png");
}

TEST_F(GalleryTest, DamagedAndForeignFilesAreSkippedWithALogLine) {
    keepLooks(1);
    // The first file has a look's name but no picture in it, the second a foreign name; the log
    // tells the two apart.
    std::ofstream(LookGallery::pathOf("look-000002.png")) << "not a picture";
    std::ofstream(LookGallery::pathOf("notes.txt")) << "a parent's notes";
    Gallery* gallery = open<Gallery>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->looks(), (std::vector<std::string>{"look-000001.png"}));
    EXPECT_EQ(gallery->thumbnails().size(), 1u);
    // Reading the log empties it, so the lines are kept for both checks.
    const std::vector<std::string> lines = newLogLines();
    EXPECT_TRUE(contains(lines, "gallery: look-000002.png is damaged, skipped"));
    EXPECT_TRUE(contains(lines, "gallery: notes.txt is not a look, skipped"));
    EXPECT_TRUE(fs::exists(LookGallery::pathOf("notes.txt"))) << "nothing of the parent's is deleted";
}

// The page number shows only when there are pages to turn; an empty gallery shows an empty frame with the
// paint brush instead of a blank wall under "1 / 1".
TEST_F(GalleryTest, PageNumberOnlyWithPagesToTurnAndAnEmptyFrameWithoutLooks) {
    struct Case {
        int looks;
        const char* pageNumber;  // null: none shows
        bool emptyFrame;
    };
    for (const Case& c :
         {Case{0, nullptr, true}, Case{3, nullptr, false}, Case{Gallery::kPerPage + 1, "1 / 2", false}}) {
        SCOPED_TRACE(c.looks);
        // The three cases share this test's folder, so the looks of the case before are removed
        // first.
        for (const std::string& look : LookGallery::list()) LookGallery::remove(look);
        keepLooks(c.looks);
        Gallery* gallery = open<Gallery>();
        ASSERT_NE(gallery, nullptr);
        std::string shownNumber;
        bool brush = false;
        std::function<void(const easel::Node*)> walk = [&](const easel::Node* node) {
            // A hidden node ends the walk for its children too, so the walk finds what a player
            // could see.
            if (!node->isVisible()) return;
            if (node->className() == "LabelTTF") shownNumber += node->displayedText();
            brush = brush || node->imageFile() == "Paint.png";
            for (const easel::Node* child : node->getChildren()) walk(child);
        };
        walk(gallery);
        EXPECT_EQ(shownNumber, c.pageNumber ? c.pageNumber : "");
        EXPECT_EQ(brush, c.emptyFrame);
    }
}

TEST_F(GalleryTest, ATapShowsALookFullSizeAndASwipeTurnsThePage) {
    keepLooks(Gallery::kPerPage + 1);
    Gallery* gallery = open<Gallery>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->pageCount(), 2);
    // Ten looks are kept and the newest comes first, so the first thumbnail is look-000010.png.
    tap(centreOf(gallery->thumbnails()[0]));
    StateJson state;
    gallery->describeState(state);
    EXPECT_NE(state.members().find("\"fullSize\": \"look-000010.png\""), std::string::npos)
        << state.members();
    tap({160, 240});  // anywhere closes it
    // A swipe to the left goes to the next page, where the tenth look stands alone after the nine
    // of page 0.
    touch(easel::TouchPhase::Began, {250, 240});
    touch(easel::TouchPhase::Moved, {150, 240});
    touch(easel::TouchPhase::Ended, {100, 240});
    EXPECT_EQ(gallery->page(), 1);
    EXPECT_EQ(gallery->thumbnails().size(), 1u);
    touch(easel::TouchPhase::Began, {100, 240});
    touch(easel::TouchPhase::Ended, {250, 240});
    EXPECT_EQ(gallery->page(), 0);
}

TEST_F(GalleryTest, DeletingTakesAHoldAndThenTheDeleteButton) {
    keepLooks(2);
    Gallery* gallery = open<Gallery>();
    ASSERT_NE(gallery, nullptr);
    const Vec2 newest = centreOf(gallery->thumbnails()[0]);
    tap(newest);
    tap(newest);  // a tap shows it full size and the next closes it: nothing deleted
    EXPECT_FALSE(gallery->getDeleteMenu()->isVisible());

    hold(newest);
    ASSERT_TRUE(gallery->getDeleteMenu()->isVisible());
    tap({300, 20});  // a touch elsewhere puts the delete button away
    EXPECT_FALSE(gallery->getDeleteMenu()->isVisible());
    EXPECT_EQ(LookGallery::list().size(), 2u);

    // The touch elsewhere put the button away, so it takes a new hold; the button's place is read
    // after that.
    hold(newest);
    tap(centreOf(gallery->getDeleteMenu()->getChildren().front()));
    EXPECT_EQ(LookGallery::list(), (std::vector<std::string>{"look-000001.png"}));
    // The open screen has to drop the look as well as the folder.
    EXPECT_EQ(gallery->looks(), (std::vector<std::string>{"look-000001.png"}));
}

}  // namespace
