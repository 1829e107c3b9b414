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
#include "shell/DesignGrid.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/ScreenDirectory.h"
#include "spa/Spaview.h"

namespace {

using curlwick::testing::GameTest;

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

}  // namespace
