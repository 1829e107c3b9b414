/*
 * Checks how a host's request to free part of the window becomes a vertical scale on layers and
 * scenes. Host callbacks queue their work, and a drain on the frame thread sets the shared
 * ScalePixels and IsScaleWithAnimation, which a layer reads when it is made and while it is
 * stepped. Scenes take another path: a hook on scene changes reads the ad flag and the ratio from
 * the store. Order matters with the shared state: making a layer after a host call takes the new
 * scale at once and cancels the animation still pending for a layer on screen.
 */
#include <cmath>
#include <optional>
#include <thread>

#include "easel/director.h"
#include "easel/message_box.h"
#include "easel/scene.h"
#include "game_test_support.h"
#include "named_case_printer.h"
#include "shell/HostCallbacks.h"
#include "shell/ScreenFit.h"
#include "shell/StoreKeys.h"

namespace {

using curlwick::testing::GameTest;

TEST(HostScaleText, IsReadLikeTheCLibrarysDecimalConversion) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading blanks and a sign are accepted and parsing stops at the first non-digit. Text
    // without a number and a null pointer both give 0, and a number too large for an int is held
    // at its maximum.
    const Case cases[] = {
        {"85", 85},  {"-80", -80}, {"abc", 0}, {"", 0}, {" 42px", 42}, {"+7", 7}, {"99999999999", 2147483647},
        {nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ScreenFit::parseScaleText(c.text), c.value) << (c.text ? c.text : "null");
}

TEST_F(GameTest, HostScaleWaitsForTheFrameThreadAndKeepsArrivalOrder) {
    HostCallbacks::onScaleMyView("85");
    HostCallbacks::onScaleMyView("abc");
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_FALSE(IsScaleWithAnimation);

    HostCallbacks::drainOnFrameThread();
    // Both queued texts are applied in turn, so the last one wins: "abc" parses to 0 and replaces
    // the 85. The two log lines show that the earlier call was not dropped.
    EXPECT_EQ(ScalePixels, 0.0f);
    EXPECT_TRUE(IsScaleWithAnimation);
    const auto lines = newLogLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"85 View Scale", "0 View Scale"}));
}

TEST_F(GameTest, HostCallbacksFromAnotherThreadAreAppliedAtTheNextFrame) {
    HostCallbacks::scheduleDrainEveryFrame();
    std::thread host([] {
        HostCallbacks::onAdColonyAdAvailable();
        HostCallbacks::onScaleMyView("70");
    });
    // Joining first means both callbacks have returned, so the missing key shows that they left
    // the store alone on the host's thread.
    host.join();
    EXPECT_FALSE(store().hasKey(StoreKeys::kIsAdColonyAdAvailable));

    runFrames(1);
    EXPECT_EQ(ScalePixels, 70.0f);
    // Reading the flag back from the file shows that it was written out, not just set in memory.
    reloadStoreFromFile();
    EXPECT_TRUE(store().getBoolForKey(StoreKeys::kIsAdColonyAdAvailable));
}

TEST_F(GameTest, RewardedVideoCallbacksShowTheirBoxAndStoreTheFlag) {
    // Empties the record, so that the comparison below sees just the boxes of these two callbacks.
    easel::MessageBox::instance().takeRecorded();
    HostCallbacks::onAdColonyAdAvailable();
    HostCallbacks::onAdColonyVideoShown();
    HostCallbacks::drainOnFrameThread();
    EXPECT_EQ(easel::MessageBox::instance().takeRecorded(),
              (std::vector<easel::MessageBoxRecord>{{"AdColony ad Available", "AdColony ad Available"},
                                                    {"AdColony Video Compelte", "AdColony Video Compelte"}}));
    reloadStoreFromFile();
    EXPECT_TRUE(store().hasKey(StoreKeys::kIsAdColonyAdAvailable));
    // The default passed is true, so a false result can only come from the stored value: the
    // second callback has overwritten the first one's flag.
    EXPECT_FALSE(store().getBoolForKey(StoreKeys::kIsAdColonyAdAvailable, true));
}

class FittedLayer : public easel::Layer {
  public:
    static FittedLayer* create() { return easel::createAutoreleased<FittedLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        ScaleMyView_Init();
        return true;
    }
    // Initialises before scheduling, so the first step already finds the layer with its starting
    // scale and anchor.
    void ScaleMyView_Init() {
        ScreenFit::initLayer(this);
        schedule(&FittedLayer::ScaleMyView);
    }
    void ScaleMyView(float) { ScreenFit::stepLayer(this); }
};

class LayerFitTest : public GameTest {
  protected:
    // Makes the layer before the test sends a host scale; made afterwards, it would start at the
    // new scale with nothing left to animate. The scene keeps the returned layer alive.
    FittedLayer* showFittedLayer() {
        easel::Scene* scene = easel::Scene::create();
        FittedLayer* layer = FittedLayer::create();
        scene->addChild(layer);
        easel::Director::instance().runWithScene(scene);
        runFrames(1);
        return layer;
    }
};

TEST_F(LayerFitTest, NoHostCallKeepsFullHeight) {
    FittedLayer* layer = showFittedLayer();
    runFrames(40);
    EXPECT_EQ(layer->getScaleY(), 1.0f);
    // The anchor at the middle of the top edge keeps the top in place when the layer shrinks, so
    // the room is freed at the bottom.
    EXPECT_EQ(layer->getAnchorPoint(), easel::Vec2(0.5f, 1.0f));
}

TEST_F(LayerFitTest, NewScaleAnimatesOverHalfASecondAndTheNextLayerStartsThere) {
    FittedLayer* layer = showFittedLayer();
    ScreenFit::applyHostScale("85");
    // At 60 frames a second this is a quarter of a second, halfway through, so the scale must lie
    // strictly between its two ends. The next 16 frames take it past the full 30.
    runFrames(15);
    EXPECT_GT(layer->getScaleY(), 0.85f);
    EXPECT_LT(layer->getScaleY(), 1.0f);
    runFrames(16);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.85f);
    EXPECT_FALSE(IsScaleWithAnimation);

    // No frame runs here: the new layer takes 85 / 100 from ScalePixels during its init.
    EXPECT_FLOAT_EQ(FittedLayer::create()->getScaleY(), 0.85f);
}

TEST_F(LayerFitTest, NegativeScaleAnimatesToItsMagnitudeButACreatedLayerIsMirrored) {
    FittedLayer* layer = showFittedLayer();
    ScreenFit::applyHostScale("-80");
    runFrames(31);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(FittedLayer::create()->getScaleY(), -0.8f);
}

TEST_F(LayerFitTest, CreatingALayerClearsAPendingAnimation) {
    FittedLayer* layer = showFittedLayer();
    ScreenFit::applyHostScale("50");
    // The new layer is thrown away, but its init clears the shared animation flag, so the layer on
    // screen never starts towards 0.5.
    FittedLayer::create();
    runFrames(31);
    EXPECT_EQ(layer->getScaleY(), 1.0f);
}

class SceneFitTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The hook goes in before any scene runs, so every scene change of these tests happens
        // with it in place.
        ScreenFit::installSceneFitHook();
        first = easel::Scene::create();
        easel::Director::instance().runWithScene(first);
        runFrames(1);
    }
    void adLoaded(bool on) { store().setBoolForKey(StoreKeys::kIsAdLoaded, on); }
    easel::Scene* replaceWithNewScene() {
        easel::Scene* scene = easel::Scene::create();
        easel::Director::instance().replaceScene(scene);
        runFrames(1);
        return scene;
    }
    easel::Scene* first = nullptr;
};

TEST_F(SceneFitTest, FirstSceneIsUntouched) {
    adLoaded(true);
    store().setFloatForKey(StoreKeys::kAdScaleRatio, 0.9f);
    EXPECT_EQ(first->getScaleY(), 1.0f);
}

TEST_F(SceneFitTest, WithTheFitOnReplacedAndPushedScenesShrinkAndPopLeavesTheScale) {
    adLoaded(true);
    store().setFloatForKey(StoreKeys::kAdScaleRatio, 0.9f);
    easel::Scene* screen = replaceWithNewScene();
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.9f);

    easel::Scene* miniGame = easel::Scene::create();
    easel::Director::instance().pushScene(miniGame);
    runFrames(1);
    EXPECT_FLOAT_EQ(miniGame->getScaleY(), 0.9f);

    // The scene under the popped one was scaled when it was shown and must stay at 0.9; scaling it
    // a second time by multiplication would give 0.81.
    easel::Director::instance().popScene();
    runFrames(1);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.9f);
}

TEST_F(SceneFitTest, TurningTheFitOffResetsTheOutgoingSceneOnly) {
    adLoaded(true);
    store().setFloatForKey(StoreKeys::kAdScaleRatio, 0.9f);
    easel::Scene* fitted = replaceWithNewScene();
    // Replacing a scene drops the director's hold on it, so the test keeps its own reference to
    // read the scale afterwards.
    fitted->retain();
    adLoaded(false);
    easel::Scene* next = replaceWithNewScene();
    EXPECT_EQ(fitted->getScaleY(), 1.0f);
    EXPECT_EQ(next->getScaleY(), 1.0f);
    fitted->release();
}

// On a 9:19.5 window the design area has 106.67 points free below it and above it, and the host's share
// is of the whole 693.33-point window: the game squeezes only by what the bands lack.
TEST_F(SceneFitTest, OnATallWindowTheBandsCountTowardsTheShareTheHostFrees) {
    easel::Director& director = easel::Director::instance();
    director.setFrameSize(360, 780);
    director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::ShowAllFilled);
    adLoaded(true);
    struct Case {
        const char* hostText;
        float layerScale;
        float adScaleRatio;
        float sceneScale;
    };
    // For "70" the host wants 30% of 693.33, which is 208 points; the band below gives 106.67, and
    // the other 101.33 of 480 leave 0.788889. A scene counts both bands: ratio 0.5 asks for
    // 346.67, the bands give 213.33, and the other 133.33 of 480 leave 0.722222.
    const Case cases[] = {
        {"85", 1.0f, 0.9f, 1.0f},            // the banner fits in the band
        {"70", 0.788889f, 0.5f, 0.722222f},  // the layer gives up what the band lacks
        {"100", 1.0f, 1.0f, 1.0f},
        {"-80", -0.8f, -0.5f, 1.0f},  // the layer as the host sent it; the ratio is no scale, ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostText);
        ScreenFit::applyHostScale(c.hostText);
        EXPECT_NEAR(FittedLayer::create()->getScaleY(), c.layerScale, 1e-5);
        store().setFloatForKey(StoreKeys::kAdScaleRatio, c.adScaleRatio);
        EXPECT_NEAR(replaceWithNewScene()->getScaleY(), c.sceneScale, 1e-5);
    }
}

// A ratio the host (or a damaged file) left that is no usable scale would leave every screen blank,
// mirrored or off-screen: it is ignored, for a replace and a push alike, with one log line each.
struct BadRatioCase {
    const char* name;
    std::optional<float> ratio;  // nothing: the key is absent
    const char* logged;          // the value as the log line prints it
};

class SceneFitBadRatio : public SceneFitTest, public ::testing::WithParamInterface<BadRatioCase> {};

TEST_P(SceneFitBadRatio, IsIgnoredWithOneLogLine) {
    const BadRatioCase& c = GetParam();
    adLoaded(true);
    if (c.ratio) store().setFloatForKey(StoreKeys::kAdScaleRatio, *c.ratio);
    // Discards the lines logged so far, so the final comparison holds exactly one line for the
    // replace and one for the push.
    newLogLines();
    easel::Scene* screen = replaceWithNewScene();
    EXPECT_EQ(screen->getScaleY(), 1.0f);
    easel::Scene* miniGame = easel::Scene::create();
    easel::Director::instance().pushScene(miniGame);
    runFrames(1);
    EXPECT_EQ(miniGame->getScaleY(), 1.0f);
    const std::string line = std::string("ScreenFit: the stored \"AdScaleRatio\" ") + c.logged +
                             " is not a scale in (0, 1]; the scene keeps its height";
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{line, line}));
}

// NaN fails every ordered comparison, so a check that only rejects values <= 0 or > 1 would let it
// through; the range has to be tested by what it accepts.
INSTANTIATE_TEST_SUITE_P(Ratios, SceneFitBadRatio,
                         ::testing::Values(BadRatioCase{"Absent", std::nullopt, "0"},
                                           BadRatioCase{"Zero", 0.0f, "0"},
                                           BadRatioCase{"Negative", -0.9f, "-0.9"},
                                           BadRatioCase{"AboveOne", 1.5f, "1.5"},
                                           BadRatioCase{"Huge", 3.4e38f, "3.4e+38"},
                                           BadRatioCase{"NotANumber", std::nanf(""), "nan"},
                                           BadRatioCase{"Infinite", INFINITY, "inf"},
                                           BadRatioCase{"MinusInfinite", -INFINITY, "-inf"}),
                         easel::testing::CaseName());

}  // namespace
