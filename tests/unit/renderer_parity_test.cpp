// Every screen the game has, drawn by the CPU renderer and by the GLES renderer at the phone's
// 640 x 960: the two pictures must agree within the renderers' tolerance.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "easel/director.h"
#include "easel/random.h"
#include "easel/renderer.h"
#include "game_test_support.h"
#include "render_parity.h"
#include "shell/ScreenDirectory.h"

namespace curlwick::testing {
namespace {

class ScreenParityTest : public GameTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void TearDown() override {
        easel::Director::instance().setRenderer(easel::createPixmanRenderer());
        GameTest::TearDown();
    }

    /// The screen after a second and a half of play from a fixed seed, drawn by `renderer`.
    static easel::Image screenDrawnBy(std::unique_ptr<easel::Renderer> renderer) {
        easel::Director& director = easel::Director::instance();
        director.reset();
        director.setRenderer(std::move(renderer));
        director.setFrameSize(640, 960);
        easel::Random::instance().seed(7);
        director.runWithScene(ScreenDirectory::sceneFor(GetParam()));
        runFrames(90);
        return director.getFramebuffer();
    }
};

TEST_P(ScreenParityTest, BothRenderersDrawTheSameScreen) {
    std::string whyNot;
    std::unique_ptr<easel::GlesRenderer> gles = easel::testing::offscreenGlesRenderer(whyNot);
    if (!gles) GTEST_SKIP() << "no GLES context: " << whyNot;
    const easel::Image drawnByGles = screenDrawnBy(std::move(gles));
    const easel::Image drawnByCpu = screenDrawnBy(easel::createPixmanRenderer());
    easel::testing::expectBackendsAgree(drawnByGles, drawnByCpu, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenParityTest, ::testing::ValuesIn(ScreenDirectory::names()),
                         [](const ::testing::TestParamInfo<std::string>& screen) { return screen.param; });

}  // namespace
}  // namespace curlwick::testing
