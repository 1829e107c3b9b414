/*
 * Checks a fade between two scenes at two levels: run by the director frame by frame, and driven
 * by hand with update and visit so the picture at a chosen moment can be measured. The fixture
 * starts the outgoing scene and gives each scene one child that counts its draws, which tells the
 * tests which scene was shown. A last case covers creation without a scene.
 */
#include <gtest/gtest.h>

#include "easel/director.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/scene.h"
#include "easel/transition.h"
#include "node_test_support.h"

namespace easel {
namespace {

/// A node that counts how often it is drawn.
class DrawCounter : public Node {
  public:
    static DrawCounter* create() { return createAutoreleased<DrawCounter>(); }
    void draw(Renderer&, const AffineTransform&, uint8_t, const Color3B&) override { ++draws; }
    int draws = 0;
};

class TransitionFadeTest : public testing::DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        outgoing = sceneWith(outgoingContent);
        incoming = sceneWith(incomingContent);
        Director::instance().runWithScene(outgoing.get());
        runFrames(1);
    }

    static RefPtr<Scene> sceneWith(DrawCounter*& content) {
        RefPtr<Scene> scene(Scene::create());
        content = DrawCounter::create();
        scene->addChild(content);
        return scene;
    }

    // The fixture's references keep both scenes, and so their counters, within reach after the
    // director has moved on; the raw pointers below rely on that.
    RefPtr<Scene> outgoing, incoming;
    DrawCounter* outgoingContent = nullptr;
    DrawCounter* incomingContent = nullptr;
};

TEST_F(TransitionFadeTest, HandsOverToTheIncomingSceneAfterItsDuration) {
    TransitionFade* fade = TransitionFade::create(0.5f, incoming.get());
    ASSERT_NE(fade, nullptr);
    Director::instance().replaceScene(fade);
    runFrames(15);
    EXPECT_EQ(Director::instance().getRunningScene(), fade);
    EXPECT_EQ(Director::instance().getRunningScene()->targetScene(), incoming.get());
    EXPECT_FALSE(incoming->isRunning());

    // The first 15 frames had to end inside the half second; these 20 more have to carry the run
    // past it.
    runFrames(20);
    EXPECT_EQ(Director::instance().getRunningScene(), incoming.get());
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_FALSE(outgoing->isRunning());
    EXPECT_EQ(Director::instance().getSceneStack().size(), 1u);
}

TEST_F(TransitionFadeTest, FadesTheOutgoingSceneOutThenTheIncomingSceneIn) {
    RefPtr<TransitionFade> fade(TransitionFade::create(1, incoming.get(), Color3B::WHITE));
    struct Case {
        float elapsed;
        bool showsIncoming;
        float coverage;
    };
    // Coverage peaks halfway: 0.25 s of the first 0.5 s gives 0.5, and with 0.05 s left, 0.05 /
    // 0.5 gives 0.1.
    const Case cases[] = {{0.25f, false, 0.5f}, {0.75f, true, 0.5f}, {0.95f, true, 0.1f}};
    float elapsed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // update takes a step, not a time, so the calls pass 0.25, 0.5 and 0.2.
        fade->update(c.elapsed - elapsed);
        elapsed = c.elapsed;
        const int outgoingBefore = outgoingContent->draws, incomingBefore = incomingContent->draws;
        testing::RecordingRenderer renderer;
        fade->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        EXPECT_EQ(outgoingContent->draws - outgoingBefore, c.showsIncoming ? 0 : 1);
        EXPECT_EQ(incomingContent->draws - incomingBefore, c.showsIncoming ? 1 : 0);
        ASSERT_EQ(renderer.rects.size(), 1u);
        EXPECT_NEAR(renderer.rects[0].color.a, c.coverage, 1e-4);
        EXPECT_EQ(renderer.rects[0].color.r, 1);
        EXPECT_EQ(renderer.rects[0].rect.size, Size(320, 480));
    }
}

TEST_F(TransitionFadeTest, NullSceneGivesNoTransition) {
    // Empties the log first, so the count below covers only what create reports.
    LogBuffer::instance().takeNew();
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u);
}

}  // namespace
}  // namespace easel
