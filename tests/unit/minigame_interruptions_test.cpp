// Boo Slide, the balloon shooter and Shoot the Jelly under whatever a player does: many fingers all
// over the screen, a trip to the background with fingers down, the pause panel, and the back key at
// every stage. Each game still ends, and leaving it always brings back the screen underneath.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "easel/director.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "minigame_play_support.h"
#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "named_case_printer.h"

namespace {

using curlwick::testing::MiniGamePlayTest;
using easel::testing::PrintTo;
using Stage = MiniGameLayer::Stage;

// Two parameterized suites run three mini-game scenes, one crossing them with interruptions in
// play, the other with the stages at which the back key may come. The interruption suite starts
// from a game already in play, disturbs it, lets its clock run out and then leaves with the back
// key. The back key suite pushes the scene itself and drives it to the wanted stage first. Both
// end on the same proof: one scene left on the director's stack and `Game_Selected` false again.
// Touches go through the director's dispatcher, so they take window points.
struct GameCase {
    const char* name;
    easel::Scene* (*makeScene)();
};
const GameCase kGames[] = {{"BooSlide", &Boo_Slide::scene},
                           {"BalloonShooter", &Bubblel_Shooter::scene},
                           {"ShootTheJelly", &ShootTheJelly_Playarea::scene}};

// Searches exactly two levels below the pause layer, menus and then their items, and goes by tag,
// so moving the resume item deeper would hide it. Gives null when no item has the tag.
easel::Node* resumeItem(MiniGameLayer* game) {
    for (easel::Node* menu : game->getPauseLayer()->getChildren())
        for (easel::Node* item : menu->getChildren())
            if (item->getTag() == MiniGameLayer::kResumeTag) return item;
    return nullptr;
}

/// A finger down and up on the pause icon.
void pressPauseIcon(MiniGameLayer* game) {
    // The box is read as being in the game layer's space, while the dispatcher wants window
    // points, hence the conversion of its centre.
    const easel::Rect icon = game->getPauseIcon()->getBoundingBox();
    const easel::Vec2 at = game->convertToWorldSpace({icon.midX(), icon.midY()});
    easel::TouchDispatcher& touches = easel::Director::instance().getTouchDispatcher();
    touches.dispatch(easel::TouchPhase::Began, {{0, at}});
    touches.dispatch(easel::TouchPhase::Ended, {{0, at}});
}

/// Five fingers go down, wander and lift all over the window for `frames` frames.
void manyFingers(MiniGameLayer* game, int frames) {
    easel::TouchDispatcher& touches = easel::Director::instance().getTouchDispatcher();
    for (int f = 0; f < frames; ++f) {
        std::vector<std::pair<int, easel::Vec2>> fingers;
        // The remainders keep x within -10 to 329 and y within -10 to 489, so some points have
        // negative coordinates. At frame 0 finger 1 is at (61, 87); at frame 1 it has jumped to
        // (98, 140).
        for (int id = 0; id < 5; ++id)
            fingers.emplace_back(id, easel::Vec2(static_cast<float>((f * 37 + id * 71) % 340) - 10,
                                                 static_cast<float>((f * 53 + id * 97) % 500) - 10));
        // Down, move and lift take one frame each, so every finger lifts at another point than it
        // went down, and a new touch begins every third frame.
        const int phase = f % 3;
        touches.dispatch(phase == 0   ? easel::TouchPhase::Began
                         : phase == 1 ? easel::TouchPhase::Moved
                                      : easel::TouchPhase::Ended,
                         fingers);
        // A finger on the pause icon pauses the game; the panel's resume lets it go on.
        if (game->getStage() == Stage::Paused) game->PauseGameMethods(resumeItem(game));
        easel::Director::instance().drawFrame(1.0f / 60);
    }
}

// `during` gets a game that is in play and must hand it back unpaused, or the clock could not run
// on to the end afterwards.
struct Interruption {
    const char* name;
    std::function<void(MiniGameLayer*)> during;
};
const Interruption kInterruptions[] = {
    {"ManyFingers", [](MiniGameLayer* game) { manyFingers(game, 10 * 60); }},
    {"BackgroundWithFingersDown",
     [](MiniGameLayer* game) {
         easel::Director& director = easel::Director::instance();
         director.getTouchDispatcher().dispatch(easel::TouchPhase::Began, {{0, {100, 200}}, {1, {200, 300}}});
         // Both fingers have moved by the time the animation stops, so the trip interrupts drags
         // and not just resting touches.
         director.getTouchDispatcher().dispatch(easel::TouchPhase::Moved, {{0, {160, 200}}, {1, {200, 200}}});
         director.stopAnimation();
         // Neither finger ever gets an Ended event; the cancel is what finishes both touches
         // before the game comes back.
         director.getTouchDispatcher().cancelAll();
         MiniGamePlayTest::seconds(5);
         director.startAnimation();
         MiniGamePlayTest::seconds(1);
     }},
    {"PauseAndResume",
     [](MiniGameLayer* game) {
         pressPauseIcon(game);
         EXPECT_EQ(game->getStage(), Stage::Paused);
         // Read only once the game is paused, then compared after 180 more frames: a clock still
         // running behind the panel would show here.
         const int timer = game->getTimer();
         MiniGamePlayTest::seconds(3);
         EXPECT_EQ(game->getTimer(), timer);
         game->PauseGameMethods(resumeItem(game));
     }},
};

struct InterruptionCase {
    std::string name;
    GameCase game;
    Interruption interruption;
};

// Three games times three interruptions give nine cases, with joined names such as
// `BooSlideManyFingers` that stay distinct.
std::vector<InterruptionCase> allInterruptions() {
    std::vector<InterruptionCase> cases;
    for (const GameCase& game : kGames)
        for (const Interruption& interruption : kInterruptions)
            cases.push_back({std::string(game.name) + interruption.name, game, interruption});
    return cases;
}

class MiniGameInterruptionTest : public MiniGamePlayTest,
                                 public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(MiniGameInterruptionTest, TheGameStillEndsAndLeavingShowsTheScreenBelow) {
    MiniGameLayer* game = enterPlay(GetParam().game.makeScene);
    ASSERT_NE(game, nullptr);
    GetParam().interruption.during(game);
    // Stops as soon as the game is over, and after 65 steps of 60 frames at the latest, so a game
    // that never ends fails the assertion below and does not hang the run.
    for (int s = 0; s < 65 && game->getStage() != Stage::Over; ++s) seconds(1);
    ASSERT_EQ(game->getStage(), Stage::Over);
    easel::Director::instance().getTouchDispatcher().dispatchBackKey();
    runFrames(2);
    EXPECT_EQ(easel::Director::instance().getSceneStack().size(), 1u);
    EXPECT_FALSE(Game_Selected);
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameInterruptionTest, ::testing::ValuesIn(allInterruptions()),
                         easel::testing::CaseName());

struct BackKeyCase {
    std::string name;
    GameCase game;
    Stage stage;
};

// Twelve cases, four stages for each game, named like `BooSlideDuringPaused`.
std::vector<BackKeyCase> allBackKeys() {
    std::vector<BackKeyCase> cases;
    for (const GameCase& game : kGames)
        for (auto [stage, stageName] :
             {std::pair{Stage::Countdown, "Countdown"}, std::pair{Stage::Playing, "Playing"},
              std::pair{Stage::Paused, "Paused"}, std::pair{Stage::Over, "Over"}})
            cases.push_back({std::string(game.name) + "During" + stageName, game, stage});
    return cases;
}

class MiniGameBackKeyTest : public MiniGamePlayTest, public ::testing::WithParamInterface<BackKeyCase> {};

// Does not use `enterPlay`, which runs 4.05 seconds into play and so would already be past the
// countdown stage.
TEST_P(MiniGameBackKeyTest, BackLeavesAtAnyStage) {
    easel::Director& director = easel::Director::instance();
    director.runWithScene(easel::Scene::create());
    runFrames(1);
    // Set by hand before the push, so that finding it false at the end shows that leaving cleared
    // it.
    Game_Selected = true;
    easel::Scene* scene = GetParam().game.makeScene();
    director.pushScene(scene);
    runFrames(2);
    auto* game = dynamic_cast<MiniGameLayer*>(scene->getChildren().front());
    ASSERT_NE(game, nullptr);
    // Frames carry the game through its countdown. Once it plays, a Paused case touches the icon,
    // and an Over case calls the timer method directly, which spares drawing a whole game's worth
    // of frames.
    while (game->getStage() != GetParam().stage) {
        if (game->getStage() == Stage::Playing && GetParam().stage == Stage::Paused)
            pressPauseIcon(game);
        else if (game->getStage() == Stage::Playing && GetParam().stage == Stage::Over)
            game->TimerMethod(1);
        else
            runFrames(1);
    }
    // Fetched while the game is certainly there; the layer is not touched again once the back key
    // may have taken its scene away.
    const char* helpKey = game->rules().helpKey;
    // Fingers still down as the back key comes, twice.
    director.getTouchDispatcher().dispatch(easel::TouchPhase::Began, {{0, {100, 200}}, {1, {200, 300}}});
    director.getTouchDispatcher().dispatchBackKey();
    // The second press must not take the opener away too: the stack still has to hold one scene.
    director.getTouchDispatcher().dispatchBackKey();
    runFrames(2);
    EXPECT_EQ(director.getSceneStack().size(), 1u);
    EXPECT_FALSE(Game_Selected);
    // Expected at each of the four stages, so even a player who leaves in the countdown has the
    // help key stored as true.
    EXPECT_TRUE(store().getBoolForKey(helpKey));
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameBackKeyTest, ::testing::ValuesIn(allBackKeys()),
                         easel::testing::CaseName());

}  // namespace
