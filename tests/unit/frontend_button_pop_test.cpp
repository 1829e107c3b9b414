// The attention pop of the home screen and character selection: every 2 s Button_Animation pops the
// next button of a fixed cycle, and the pop vanishes the button, brings it back at 1.2 times its resting
// scale, shrinks it to 0.8 times over 0.2 s and settles it back over 0.2 s.

#include <string>
#include <vector>

#include "easel/director.h"
#include "easel/menu.h"
#include "easel/scene.h"
#include "frontend/HelloWorld.h"
#include "frontend/LevelScreen.h"
#include "game_test_support.h"
#include "shell/DesignGrid.h"

namespace {

struct Candidate {
    std::string name;
    easel::Node* node;
};

class ButtonPopTest : public curlwick::testing::GameTest {
  protected:
    template <class Screen>
    Screen* runScreen() {
        easel::Director::instance().runWithScene(Screen::scene());
        runFrames(1);
        const auto& children = easel::Director::instance().getRunningScene()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<Screen*>(children.front());
    }

    /// Calls `animate` `calls` times and reports, call by call, which candidate it started
    /// an action on (the names of all that got one, so a pop on two buttons at once shows too).
    template <class Animate>
    static std::vector<std::string> poppedInTurn(const std::vector<Candidate>& candidates, size_t calls,
                                                 Animate animate) {
        std::vector<std::string> popped;
        for (size_t call = 0; call < calls; ++call) {
            std::vector<size_t> before;
            for (const Candidate& c : candidates) before.push_back(c.node->getNumberOfRunningActions());
            animate();
            std::string names;
            for (size_t i = 0; i < candidates.size(); ++i)
                if (candidates[i].node->getNumberOfRunningActions() > before[i])
                    names += (names.empty() ? "" : "+") + candidates[i].name;
            popped.push_back(names);
        }
        return popped;
    }
};

TEST_F(ButtonPopTest, HomePopsMiniGamesLanguageShopSoundPlayThenStartsAgain) {
    HelloWorld* home = runScreen<HelloWorld>();
    ASSERT_NE(home, nullptr);
    const std::vector<Candidate> candidates = {
        {"mini-games", home->getSideItem(HelloWorld::kMiniGames)},
        {"language", home->getSideItem(HelloWorld::kLanguage)},
        {"shop", home->getSideItem(HelloWorld::kShop)},
        {"sound", home->getSideItem(HelloWorld::kSound)},
        {"play", home->getPlayItem()},
    };
    EXPECT_EQ(poppedInTurn(candidates, 6, [home] { home->Button_Animation(2); }),
              (std::vector<std::string>{"mini-games", "language", "shop", "sound", "play", "mini-games"}));
}

TEST_F(ButtonPopTest, CharacterSelectionPopsHomeMiniGameLanguageThenStartsAgain) {
    LevelScreen* level = runScreen<LevelScreen>();
    ASSERT_NE(level, nullptr);
    const std::vector<Candidate> candidates = {
        {"home", level->getHomeItem()},
        {"mini-game", level->getMiniGameItem()},
        {"language", level->getLanguageItem()},
    };
    EXPECT_EQ(poppedInTurn(candidates, 4, [level] { level->Button_Animation(2); }),
              (std::vector<std::string>{"home", "mini-game", "language", "home"}));
}

TEST_F(ButtonPopTest, APopGrowsShrinksAndSettlesAtTheRestingScale) {
    HelloWorld* home = runScreen<HelloWorld>();
    ASSERT_NE(home, nullptr);
    // The mini-games item rests at the uniform scale from the start and runs nothing else.
    easel::Node* item = home->getSideItem(HelloWorld::kMiniGames);
    const float u = DesignGrid::current().uniform();
    ASSERT_FLOAT_EQ(item->getScaleX(), u);

    home->Button_Animation(2);  // the cycle starts with the mini-games item
    struct Sample {
        int frames;        // frames run since the previous sample
        float scaleOverU;  // expected scale, in units of the resting scale
    };
    // One frame of 1/60 s moves the scale by at most 0.4 u / 12 frames, hence the tolerance.
    const float tolerance = 0.4f / 12 * u + 1e-4f;
    for (const Sample& s : {Sample{1, 1.2f}, Sample{11, 0.8f}, Sample{12, 1.0f}, Sample{30, 1.0f}}) {
        runFrames(s.frames);
        EXPECT_TRUE(item->isVisible());
        EXPECT_NEAR(item->getScaleX(), s.scaleOverU * u, tolerance) << "after " << s.frames << " more frames";
        EXPECT_NEAR(item->getScaleY(), s.scaleOverU * u, tolerance);
    }
}

}  // namespace
