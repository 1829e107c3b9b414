#pragma once
// Mini-game tests that play: the game pushed over an empty opener the way the chooser pushes it, run
// through its countdown into play, and fingers that touch it at points of the game layer's own space.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "easel/director.h"
#include "easel/scene.h"
#include "easel/touch.h"
#include "game_test_support.h"
#include "minigames/MiniGameLayer.h"
#include "shell/GameGlobals.h"

namespace curlwick::testing {

class MiniGamePlayTest : public GameTest {
  public:
    static constexpr int kFramesPerSecond = 60;
    static void seconds(float s) { runFrames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

  protected:
    /// The game `makeScene` makes, pushed over an opener; its help card is skipped (the help key reads
    /// false) and play has begun.
    MiniGameLayer* enterPlay(easel::Scene* (*makeScene)()) {
        easel::Director& director = easel::Director::instance();
        director.runWithScene(easel::Scene::create());
        runFrames(1);
        easel::Scene* scene = makeScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        Game_Selected = true;
        director.pushScene(scene);
        runFrames(1);
        auto* game = dynamic_cast<MiniGameLayer*>(scene->getChildren().front());
        seconds(4.05f);
        EXPECT_EQ(game->getStage(), MiniGameLayer::Stage::Playing);
        return game;
    }
    template <class Game>
    Game* enterPlay() {
        return dynamic_cast<Game*>(enterPlay(&Game::scene));
    }

    /// One touch event for fingers at points of `layer`'s space.
    static void touch(const easel::Node* layer, easel::TouchPhase phase,
                      const std::vector<std::pair<int, easel::Vec2>>& fingers) {
        std::vector<std::pair<int, easel::Vec2>> inWindow;
        for (const auto& [id, point] : fingers) inWindow.emplace_back(id, layer->convertToWorldSpace(point));
        easel::Director::instance().getTouchDispatcher().dispatch(phase, inWindow);
    }
    static void touch(const easel::Node* layer, easel::TouchPhase phase, easel::Vec2 point) {
        touch(layer, phase, {{0, point}});
    }
};

}  // namespace curlwick::testing
