#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/ref.h"
#include "easel/scene.h"
#include "easel/touch.h"
#include "game_test_support.h"
#include "named_case_printer.h"
#include "progress/QELCoinInapp.h"
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/ScreenDirectory.h"
#include "spa/Spaview.h"

namespace {

using curlwick::testing::GameTest;
using easel::testing::PrintTo;

class SpaSceneTest : public GameTest {
  protected:
    Spaview* openSpa() {
        easel::Scene* scene = ScreenDirectory::sceneFor(ScreenName::kSpa);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        easel::Director::instance().runWithScene(scene);
        runFrames(2);
        return dynamic_cast<Spaview*>(scene->getChildren().front());
    }

    static std::string runningScreen() {
        easel::Scene* scene = easel::Director::instance().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->className() : "";
    }

    /// One touch event of finger 0 at a design point.
    static void touch(easel::TouchPhase phase, float x, float y) {
        const easel::Vec2 at = DesignGrid::current().point(x, y);
        easel::Director::instance().getTouchDispatcher().dispatch(phase, {{0, at}});
        runFrames(1);
    }
};

// The back key closes an open chooser and stays; the next one leaves for character selection.
TEST_F(SpaSceneTest, BackKeyClosesTheChooserFirst) {
    Spaview* spa = openSpa();
    ASSERT_NE(spa, nullptr);
    // Held here too, so the test can look at it once the spa has let it go.
    const easel::RefPtr<easel::Layer> chooser(easel::Layer::create());
    spa->addChild(chooser.get(), ZOrder::kChooser);
    miniGame6 = chooser.get();
    isOpenMore = 1;

    easel::Director::instance().getTouchDispatcher().dispatchBackKey();
    runFrames(1);
    EXPECT_EQ(isOpenMore, 0);
    EXPECT_EQ(chooser->getParent(), nullptr);
    EXPECT_EQ(runningScreen(), ScreenName::kSpa);

    easel::Director::instance().getTouchDispatcher().dispatchBackKey();
    runFrames(2);
    EXPECT_EQ(runningScreen(), ScreenName::kCharacterSelection);
}

// Without some of its art, a particle file and a sound the spa still opens, says once what is missing,
// and the dryer and a product can still be taken and used.
TEST_F(SpaSceneTest, MissingArtAndSoundLogAndTheSpaStillPlays) {
    const std::vector<std::string> missing = {"phase7_BUBBLE.png", "char1_eye_ani_L_3.png",
                                              "Dryer_Particle.plist", "hair dryer.ogg", "Shampoo_Move1.png"};
    const std::filesystem::path assets(CURLWICK_ASSET_DIR);
    const std::filesystem::path partial =
        std::filesystem::temp_directory_path() / "curlwick-spa-partial-assets";
    std::filesystem::remove_all(partial);
    std::filesystem::create_directories(partial);
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        const std::string name = entry.path().filename().string();
        if (std::find(missing.begin(), missing.end(), name) == missing.end())
            std::filesystem::create_symlink(entry.path(), partial / name);
    }
    easel::FileUtils::instance().setAssetRoot(partial.string());

    Spaview* spa = openSpa();
    ASSERT_NE(spa, nullptr);
    runFrames(120);
    // The dryer blows on both sides and flies back.
    touch(easel::TouchPhase::Began, 608, 169);
    touch(easel::TouchPhase::Moved, 500, 600);
    touch(easel::TouchPhase::Moved, 200, 600);
    EXPECT_EQ(spa->treatment().dryerState, 1);
    touch(easel::TouchPhase::Ended, 200, 600);
    runFrames(20);
    EXPECT_EQ(spa->treatment().activePanel, 0);
    // The shampoo: panel button, bottle, one drop poured with its squeeze frames partly missing.
    touch(easel::TouchPhase::Began, 120, 212);
    touch(easel::TouchPhase::Ended, 120, 212);
    EXPECT_EQ(spa->treatment().activePanel, 1);
    runFrames(80);
    touch(easel::TouchPhase::Began, 130, 212);
    touch(easel::TouchPhase::Moved, 245, 348);
    EXPECT_EQ(spa->treatment().dropApplied[0], 1);
    runFrames(60);
    touch(easel::TouchPhase::Moved, 543, 370);
    EXPECT_EQ(spa->treatment().dropApplied[2], 1);
    touch(easel::TouchPhase::Ended, 543, 370);

    const std::vector<std::string> lines = newLogLines();
    for (const std::string& name : missing) {
        const auto mentions = std::count_if(lines.begin(), lines.end(), [&name](const std::string& line) {
            return line.find(name) != std::string::npos;
        });
        EXPECT_EQ(mentions, 1) << name;
    }
    std::filesystem::remove_all(partial);
}

// ---- The chosen girl in the spa and in her styling scene -------------------------------------------

struct GirlCase {
    const char* name;
    int girl;
};
constexpr GirlCase kGirls[] = {{"Girl2", 2}, {"Girl3", 3}, {"Girl4", 4}, {"Girl5", 5}};

/// One input of the shampoo cycle a child plays, in window points: down, move, up or a tap (down, a
/// frame, up), then `seconds` more of play.
struct Input {
    char kind;
    float x, y;
    float seconds = 0;
};
// The foam, the rinse and the towel each cross every one of their spots on girl 1's hair; the same
// path must do on every girl's.
constexpr Input kShampooCycle[] = {
    {'t', 50, 99, 1.3f}, {'d', 54, 99},         {'m', 120, 140}, {'m', 226, 173, 1.0f}, {'m', 102, 163, 1.0f},
    {'m', 133, 347},     {'u', 133, 347, 1.3f}, {'d', 90, 148},  {'m', 90, 147},        {'m', 83, 194},
    {'m', 84, 251},      {'m', 94, 321},        {'m', 113, 362}, {'m', 202, 229},       {'m', 206, 177},
    {'m', 202, 308},     {'m', 180, 363},       {'m', 147, 377}, {'u', 147, 377},       {'d', 152, 76},
    {'m', 120, 138},     {'m', 113, 184},       {'m', 114, 241}, {'m', 124, 311},       {'m', 143, 352},
    {'m', 232, 219},     {'m', 236, 167},       {'m', 233, 299}, {'m', 177, 367},       {'u', 177, 367, 0.3f},
    {'d', 250, 74},      {'m', 90, 144},        {'m', 83, 190},  {'m', 84, 247},        {'m', 94, 317},
    {'m', 113, 358},     {'m', 202, 225},       {'m', 206, 173}, {'m', 202, 304},       {'m', 180, 359},
    {'m', 147, 373},     {'u', 147, 373, 0.5f},
};

class ChosenGirlTest : public SpaSceneTest, public ::testing::WithParamInterface<GirlCase> {
  protected:
    static void play(const Input& input) {
        easel::TouchDispatcher& touches = easel::Director::instance().getTouchDispatcher();
        const easel::Vec2 at(input.x, input.y);
        if (input.kind == 'd' || input.kind == 't') touches.dispatch(easel::TouchPhase::Began, {{0, at}});
        if (input.kind == 'm') touches.dispatch(easel::TouchPhase::Moved, {{0, at}});
        if (input.kind == 't') runFrames(1);
        if (input.kind == 'u' || input.kind == 't') touches.dispatch(easel::TouchPhase::Ended, {{0, at}});
        runFrames(1 + static_cast<int>(input.seconds * 60));
    }

    /// The images of every node of the running scene, hidden ones included.
    static std::vector<std::string> sceneImages() {
        std::vector<std::string> images;
        collectImages(easel::Director::instance().getRunningScene(), images);
        return images;
    }
    static void collectImages(const easel::Node* node, std::vector<std::string>& images) {
        if (!node->imageFile().empty()) images.push_back(node->imageFile());
        for (const easel::Node* child : node->getChildren()) collectImages(child, images);
    }
    static bool has(const std::vector<std::string>& images, const std::string& image) {
        return std::find(images.begin(), images.end(), image) != images.end();
    }
    /// The first image of another girl (girl 1's blown hair included), or "" when there is none.
    static std::string otherGirlsImage(const std::vector<std::string>& images, int girl) {
        for (const std::string& image : images)
            if (image.rfind("char", 0) == 0 && image.rfind("char" + std::to_string(girl) + "_", 0) != 0)
                return image;
        for (const std::string& image : images)
            if (image.find("image_") == 0) return image;
        return "";
    }
    static easel::Vec2 centreOfItem(const std::string& image) {
        const easel::Node* found = nullptr;
        findItem(easel::Director::instance().getRunningScene(), image, found);
        EXPECT_NE(found, nullptr) << image;
        if (!found) return {};
        const easel::Rect box = found->getBoundingBox();
        return found->getParent()->convertToWorldSpace(easel::Vec2(box.midX(), box.midY()));
    }
    static void findItem(const easel::Node* node, const std::string& image, const easel::Node*& found) {
        if (found || !node) return;
        if (node->className() == "MenuItemImage" && node->imageFile() == image) found = node;
        for (const easel::Node* child : node->getChildren()) findItem(child, image, found);
    }
};

// Chosen on the selection screen, girl n is the girl of the spa (every part in her own files), the
// whole shampoo cycle plays on her hair, and her styling scene shows her from behind.
TEST_P(ChosenGirlTest, SpaAndStylingShowTheChosenGirl) {
    const int girl = GetParam().girl;
    for (int flag = 1; flag <= QELCoinInapp::kFlagCount; ++flag) QELCoinInapp::purchase(flag);
    easel::Director::instance().runWithScene(ScreenDirectory::sceneFor(ScreenName::kCharacterSelection));
    runFrames(150);
    const easel::Vec2 card = centreOfItem("level_hair" + std::to_string(girl) + ".png");
    play({'t', card.x, card.y, 1.2f});
    ASSERT_EQ(runningScreen(), ScreenName::kSpa);
    runFrames(120);

    const std::string own = "char" + std::to_string(girl) + "_";
    const std::vector<std::string> spaImages = sceneImages();
    for (const char* part :
         {"face.png", "hair.png", "back_hair.png", "body.png", "ear_L.png", "eyebrow_R_5.png",
          "eyeback_L.png", "eyeball_L.png", "eyeball_R.png", "lips_normal.png"})
        EXPECT_TRUE(has(spaImages, own + part)) << own + part;
    EXPECT_EQ(otherGirlsImage(spaImages, girl), "");

    const auto* spa =
        dynamic_cast<const Spaview*>(easel::Director::instance().getRunningScene()->getChildren().front());
    ASSERT_NE(spa, nullptr);
    for (const Input& input : kShampooCycle) play(input);
    EXPECT_TRUE(spa->treatment().towelDone);
    EXPECT_EQ(spa->treatment().towelState, 0);
    EXPECT_FALSE(spa->treatment().shampooApplied);

    const easel::Vec2 next = DesignGrid::current().point(640, 840);
    play({'t', next.x, next.y, 0.5f});
    ASSERT_EQ(runningScreen(), ScreenName::hairDesign(girl));
    const std::vector<std::string> stylingImages = sceneImages();
    EXPECT_TRUE(has(stylingImages, own + "body_back.png"));
    EXPECT_EQ(otherGirlsImage(stylingImages, girl), "");
}

INSTANTIATE_TEST_SUITE_P(EveryGirl, ChosenGirlTest, ::testing::ValuesIn(kGirls), easel::testing::CaseName());

}  // namespace
