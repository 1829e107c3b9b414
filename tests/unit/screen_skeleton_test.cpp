/*
 * Checks that screens can be made by name and that a popup's shared handles do not outlive it. The
 * directory's own list of names drives the first check, so a newly listed screen is covered
 * without a change here.
 */
#include <string>

#include "easel/scene.h"
#include "frontend/LanguageSelection.h"
#include "game_test_support.h"
#include "progress/QELRewards.h"
#include "shell/ScreenDirectory.h"

namespace {

using curlwick::testing::GameTest;

class ScreenDirectoryTest : public GameTest, public ::testing::WithParamInterface<std::string> {};

// The table's name and the class's own name are one: `dump scene` and `--start-scene` agree.
TEST_P(ScreenDirectoryTest, EachNameMakesASceneShowingTheClassOfThatName) {
    easel::Scene* scene = ScreenDirectory::sceneFor(GetParam());
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_EQ(scene->getChildren().front()->className(), GetParam());
}

// The names are read while tests are being registered, before any fixture is set up, and become
// test name suffixes, so they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenDirectoryTest, ::testing::ValuesIn(ScreenDirectory::names()),
                         [](const auto& test) { return test.param; });

TEST_F(GameTest, AnUnknownScreenNameMakesNoSceneAndSaysSo) {
    // "Spaview2" extends a real name, so a lookup by prefix would be caught here.
    EXPECT_EQ(ScreenDirectory::sceneFor("Spaview2"), nullptr);
    EXPECT_FALSE(ScreenDirectory::replaceWith(""));
    const auto lines = newLogLines();
    EXPECT_TRUE(contains(lines, "screens: no screen is called \"Spaview2\""));
    EXPECT_TRUE(contains(lines, "screens: no screen is called \"\""));
}

// A popup that goes takes every shared handle to it along, whichever opener kept it; handles to
// other popups stay.
TEST_F(GameTest, APopupClearsTheHandlesThatPointAtItWhenItGoes) {
    easel::Scene* scene = easel::Scene::create();
    LanguageSelection* language = LanguageSelection::create();
    QELRewards* reward = QELRewards::create();
    scene->addChild(language);
    scene->addChild(reward);
    easel::Director::instance().runWithScene(scene);
    runFrames(1);
    // Two handles share one popup, so clearing just the first match would leave level_lang
    // dangling.
    lang = language;
    level_lang = language;
    mini = reward;

    reward->removeFromParent();
    runFrames(1);
    EXPECT_EQ(mini, nullptr);
    EXPECT_EQ(lang, language);
    language->removeFromParent();
    runFrames(1);
    EXPECT_EQ(lang, nullptr);
    EXPECT_EQ(level_lang, nullptr);
}

}  // namespace
