// The styling scene driven by touches through the dispatcher, as a player's fingers would: the cheer
// order, the idle voice, wrong strokes, the spray count, the clips and the paint button.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/image.h"
#include "easel/menu.h"
#include "easel/render_texture.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "easel/touch.h"
#include "game_test_support.h"
#include "hair/HairDesigns.h"
#include "shell/SnapshotCapture.h"

namespace {

using curlwick::testing::GameTest;
using easel::Vec2;

// Opens styling scenes, moves fingers over them and listens to the effects they start. The touch
// helpers run one frame for each event, and the openers empty the sound record, so a test hears
// what its own moves cause.
class HairSceneTest : public GameTest {
  protected:
    template <class Scene>
    Scene* open() {
        Scene* scene = Scene::create();
        easel::Scene* holder = easel::Scene::create();
        holder->addChild(scene);
        easel::Director::instance().runWithScene(holder);
        runFrames(2);
        // Throws away what the opening itself played.
        sounds();
        return scene;
    }

    // A finger's id is its place in `points`, so a finger must keep the same place in the list
    // from Began to Ended.
    static void touch(easel::TouchPhase phase, std::vector<Vec2> points) {
        std::vector<std::pair<int, Vec2>> touches;
        for (size_t i = 0; i < points.size(); ++i) touches.emplace_back(static_cast<int>(i), points[i]);
        easel::Director::instance().getTouchDispatcher().dispatch(phase, touches);
        runFrames(1);
    }
    static void down(Vec2 p) { touch(easel::TouchPhase::Began, {p}); }
    static void move(Vec2 p) { touch(easel::TouchPhase::Moved, {p}); }
    static void up(Vec2 p) { touch(easel::TouchPhase::Ended, {p}); }
    /// Moves the finger in small steps from `from` to `to`.
    static void glide(Vec2 from, Vec2 to) {
        // At least one step, so a glide shorter than two points still sends a Moved at `to`. A
        // distance of 25 points gives 12 steps of just over 2 points.
        const int steps = std::max(1, static_cast<int>(from.distance(to) / 2));
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
    }
    // Gives the place at the moment of the call. Scenes move and park their nodes, so tests read a
    // centre before the touch that may move it.
    static Vec2 centre(const easel::Node* node) {
        const easel::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(Vec2(box.midX(), box.midY()));
    }
    // Turns a point of the 768 by 1024 art into window points: (384, 512) becomes (160, 240). The
    // two axes scale differently, about 0.417 and 0.469.
    static Vec2 design(float x, float y) { return {x * 320 / 768, y * 480 / 1024}; }

    /// Effects started since the last call, by file name.
    static std::vector<std::string> sounds() {
        std::vector<std::string> files;
        // Taking the starts also clears them, so a start is reported once.
        for (const easel::SoundStart& start : easel::Audio::instance().takeRecordedStarts())
            files.push_back(start.file);
        return files;
    }
    static int count(const std::vector<std::string>& files, const std::string& file) {
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }

    /// Draws the offered stroke along its dots.
    template <class Scene>
    static void strokeAlongGuide(Scene* scene) {
        // The three centres are read before the first touch, because the dots can be moved away
        // once the stroke is done.
        const Vec2 a = centre(scene->getDot(1)), b = centre(scene->getDot(2)), c = centre(scene->getDot(3));
        down(a);
        // A Moved on the dot itself, so that the finger is seen on dot 1 before the glide takes it
        // away.
        move(a);
        glide(a, b);
        glide(b, c);
        up(c);
    }

    /// Character 1 straight to the spray: the last stroke's step opens the panel, the rubber band
    /// goes on, the spray is invited.
    HairDesign1* openAtSpray() {
        HairDesign1* scene = open<HairDesign1>();
        scene->runStep("Hair_Comb18");
        // Two seconds for the panel to arrive, so that the button's place is read at rest.
        runFrames(120);
        const Vec2 button = centre(scene->getBandButton());  // the button is parked once picked
        down(button);
        glide(button, design(247, 303));
        up(design(247, 303));
        sounds();
        return scene;
    }

    HairDesign1* openAtClips() {
        HairDesign1* scene = openAtSpray();
        // Opens the clip panel directly, without spraying or placing the bow first.
        scene->brooch_panel_show();
        runFrames(120);
        return scene;
    }
    static void pressThumbnail(HairDesign1* scene, int clip) {
        // Calls the thumbnail's action directly, then gives the clip 40 frames to reach the hair.
        scene->Brooch_Thumb_Action(scene->getThumbnail(clip));
        runFrames(40);
    }
};

TEST_F(HairSceneTest, CheersChimeEveryStepAndSpeakEverySecondInTurn) {
    // Thirteen cheers speak on the 1st, 3rd and so on up to the 13th: seven voices, the six
    // different ones and then the first again.
    HairDesign1* scene = open<HairDesign1>();
    for (int i = 0; i < 13; ++i) scene->Appreciation_Sound();
    const std::vector<std::string> voices = {
        "its beautiful.ogg", "thank you so much.ogg", "be careful it hurts.ogg", "its amazing.ogg",
        "i loved it.ogg",    "good job.ogg",          "its beautiful.ogg"};
    std::vector<std::string> heard;
    int chimes = 0;
    for (const std::string& file : sounds()) {
        if (file == "chimes.ogg")
            ++chimes;
        else
            heard.push_back(file);
    }
    EXPECT_EQ(chimes, 13);
    EXPECT_EQ(heard, voices);
    EXPECT_EQ(scene->getCheerIndex(), 2);

    // At index 11 a cheer chimes without a voice and leaves the index where it is.
    scene->setCheerIndex(11);
    scene->Appreciation_Sound();
    EXPECT_EQ(sounds(), std::vector<std::string>{"chimes.ogg"});
    EXPECT_EQ(scene->getCheerIndex(), 11);
}

TEST_F(HairSceneTest, IdleVoiceAfterTenSecondsThenEveryElevenAndATouchRestartsTheCountdown) {
    const std::vector<std::string> idle = {"aa aaa.ogg", "getting late.ogg", "hey friend waiting for you.ogg",
                                           "hurry up.ogg", "where are you.ogg"};
    // Counts whichever idle voice plays, since the test does not fix which one it is. Each call
    // empties the sound record and so covers just the frames since the call before.
    const auto idleVoices = [&] {
        int n = 0;
        for (const std::string& file : sounds()) n += std::count(idle.begin(), idle.end(), file) ? 1 : 0;
        return n;
    };
    open<HairDesign4>();
    runFrames(9 * 60);
    EXPECT_EQ(idleVoices(), 0);
    // The finger is never lifted: the countdown restarts on the press and runs on while it rests
    // there.
    down(design(700, 500));
    runFrames(9 * 60);
    EXPECT_EQ(idleVoices(), 0);  // 18 s in, but only 9 s since the touch
    // With the press's own frame this makes 1 + 540 + 61 = 602 frames since the touch, just past
    // ten seconds.
    runFrames(61);
    EXPECT_EQ(idleVoices(), 1);
    // Now 1202 frames since the touch; the second voice is due eleven seconds after the first, at
    // about 1260, and the next 61 frames make 1263.
    runFrames(10 * 60);
    EXPECT_EQ(idleVoices(), 0);
    runFrames(61);
    EXPECT_EQ(idleVoices(), 1);
}

TEST_F(HairSceneTest, AStrokeAdvancesTheHairAndTheGuideAndAWrongMoveSoundsOncePerTouch) {
    HairDesign2* scene = open<HairDesign2>();
    const Vec2 start = centre(scene->getDot(1));
    down(start);
    move(start);
    EXPECT_EQ(scene->hairDesignFlag(), 1);
    EXPECT_EQ(count(sounds(), "hair move sound.ogg"), 1);
    // Out, back and out again within one touch. Coming back to the dot does not take the stroke up
    // again, and the second way out adds no sound.
    move(start + Vec2(60, 0));  // out of the corridor
    move(start);
    move(start + Vec2(60, 0));
    EXPECT_EQ(scene->hairDesignFlag(), 0);
    up(start + Vec2(60, 0));
    EXPECT_EQ(count(sounds(), "incorrect.ogg"), 1);

    // Lifting the finger clears the failed try, so the same stroke can be drawn from the start.
    strokeAlongGuide(scene);
    runFrames(2 * 60);  // the comb moves and hair images 2, 3 and 4 play
    EXPECT_EQ(scene->getHair()->imageFile(), "Hair_Design2_4.png");
    EXPECT_STREQ(scene->currentStep(), "Hair_Comb2");
    // The flag is 0 before the first stroke, 1 while it is drawn, 2 when the next one is offered
    // and 3 while that is drawn.
    EXPECT_EQ(scene->hairDesignFlag(), 2);
    EXPECT_NEAR(centre(scene->getDot(1)).x, design(467, 599).x, 0.5);
}

TEST_F(HairSceneTest, WhileTheFirstStrokesAnimateNoStrokeCanStart) {
    HairDesign3* scene = open<HairDesign3>();
    strokeAlongGuide(scene);
    // Written out as a point because dot 1 is not there yet to be asked for its centre.
    const Vec2 whereTheNextStarts = design(467, 599);
    down(whereTheNextStarts);
    move(whereTheNextStarts);
    EXPECT_EQ(scene->hairDesignFlag(), 0);  // the dots are parked until Hair_Comb2
    up(whereTheNextStarts);
}

TEST_F(HairSceneTest, TheTrailShowsWhileDrawingAndGoesOnLift) {
    HairDesign1* scene = open<HairDesign1>();
    const auto inkAt = [&](Vec2 p) {
        const easel::Image image = scene->getTrailCanvas()->newImage();
        // Image rows count down from the top while window y counts up, so the row is flipped.
        const int x = static_cast<int>(p.x), y = image.height() - 1 - static_cast<int>(p.y);
        return image.pixel(x, y) >> 24;  // alpha of premultiplied ARGB
    };
    const Vec2 a = centre(scene->getDot(1)), b = centre(scene->getDot(2));
    down(a);
    move(a);
    glide(a, b);
    EXPECT_GT(inkAt((a + b) * 0.5f), 0);
    // Lifted at dot 2, before the stroke is complete; the frame run by up() is enough for the
    // trail to be gone.
    up(b);
    EXPECT_EQ(inkAt((a + b) * 0.5f), 0);
}

// Squeezed by the host to 80 % (anchored at the top), the trail still shows under the finger: the
// screen there changes when the trail is shown.
TEST_F(HairSceneTest, TheTrailShowsUnderTheFingerWhileTheHostSqueezesTheScreen) {
    HairDesign1* scene = open<HairDesign1>();
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->setScaleY(0.8f);
    // The centres are read after the squeeze, so the finger goes where the dots are now seen.
    const Vec2 a = centre(scene->getDot(1)), b = centre(scene->getDot(2));
    down(a);
    move(a);
    glide(a, b);
    const Vec2 finger = (a + b) * 0.5f;
    const auto screenAtFinger = [&] {
        const easel::Image& frame = easel::Director::instance().getFramebuffer();
        return frame.pixel(static_cast<int>(finger.x), frame.height() - 1 - static_cast<int>(finger.y));
    };
    const uint32_t withTrail = screenAtFinger();
    // The trail is hidden with the finger still down, because a lift would clear it and there
    // would be nothing left to compare.
    scene->getTrailCanvas()->setVisible(false);
    runFrames(1);
    EXPECT_NE(withTrail, screenAtFinger());
    up(b);
}

TEST_F(HairSceneTest, SprayCountsOnlyOverTheHairAcrossTouchesThenLightsTheBow) {
    HairDesign1* scene = openAtSpray();
    // A tool button at opacity 255 is offered, one at 150 is dimmed.
    ASSERT_EQ(scene->getSprayButton()->getOpacity(), 255);
    const Vec2 hair = centre(scene->getHair());
    const Vec2 sprayButton = centre(scene->getSprayButton());
    down(sprayButton);
    move(design(40, 950));  // beside the hair
    EXPECT_EQ(scene->getSteamToolCount(), 0);
    // The finger shifts between two points one apart. Each Moved over the hair counts one, so
    // thirty moves give 30.
    for (int i = 0; i < 30; ++i) move(hair + Vec2(i % 2, 0));
    up(hair);
    EXPECT_EQ(scene->getSteamToolCount(), 30);
    EXPECT_EQ(scene->getBowButton()->getOpacity(), 150);
    down(sprayButton);
    for (int i = 0; i < 30; ++i) move(hair + Vec2(i % 2, 0));
    // The second touch goes on from 30, and its thirty moves make 60. The count then reads 100, so
    // 100 stands for a finished spray and not for a hundred moves.
    EXPECT_EQ(scene->getSteamToolCount(), 100);
    EXPECT_EQ(scene->getSprayButton()->getOpacity(), 150);
    EXPECT_EQ(scene->getBowButton()->getOpacity(), 255);
    up(hair);
    runFrames(40);
    // The record has not been read since the scene was opened, so this one chime covers both
    // touches.
    EXPECT_EQ(count(sounds(), "Chaimes_EF 1.ogg"), 1);
}

TEST_F(HairSceneTest, ADroppedToolOutsideItsTargetGoesBackToItsButtonStillUsable) {
    HairDesign1* scene = open<HairDesign1>();
    scene->runStep("Hair_Comb18");
    runFrames(120);
    const Vec2 button = centre(scene->getBandButton());
    down(button);
    // 101 while the band is carried, 100 while the panel waits for a tool.
    EXPECT_EQ(scene->hairDesignFlag(), 101);
    glide(button, design(700, 160));  // along the panel, never over the band's target
    up(design(700, 160));
    EXPECT_EQ(scene->hairDesignFlag(), 100);
    EXPECT_EQ(scene->getBandButton()->getOpacity(), 255);
    EXPECT_NEAR(centre(scene->getBandButton()).x, button.x, 0.5);
}

TEST_F(HairSceneTest, ClipsLandOnTheHairAndTheFirstPlacedIsPickedWhereTheyOverlap) {
    HairDesign1* scene = openAtClips();
    // Both clips land on the same spot, so the touch below hits the two of them at once.
    pressThumbnail(scene, 3);
    pressThumbnail(scene, 4);
    ASSERT_EQ(scene->getClipCount(), 2);
    const easel::Sprite* first = scene->getClip(HairDesign1::kFirstClipTag);
    EXPECT_NEAR(first->getPositionX(), design(400, 553).x, 0.01);
    EXPECT_NEAR(first->getPositionY(), design(400, 553).y, 0.01);
    EXPECT_TRUE(scene->getDeleteItem()->isEnabled());
    down(design(400, 553));
    EXPECT_EQ(scene->getSelectedClipTag(), HairDesign1::kFirstClipTag);
    up(design(400, 553));
    // Tag 0 means that no clip is held.
    EXPECT_EQ(scene->getSelectedClipTag(), 0);
}

TEST_F(HairSceneTest, ADraggedClipStaysAboveTheLineAndTwoFingersScaleAndTurnIt) {
    HairDesign1* scene = openAtClips();
    pressThumbnail(scene, 1);
    easel::Sprite* clip = scene->getClip(HairDesign1::kFirstClipTag);
    down(design(400, 553));
    glide(design(400, 553), design(400, 300));
    glide(design(400, 300), design(400, 100));  // below the line at y = 230
    EXPECT_GE(clip->getPositionY(), design(400, 230).y);
    // The clip stops at the line though the finger goes on to 100: between design y 230 and 232,
    // which is 107.8 to 108.75 in window points.
    EXPECT_LE(clip->getPositionY(), design(400, 232).y);
    up(design(400, 100));

    const Vec2 at = centre(clip);
    // The mean of the two axis scales, about 0.443, is the unit for clip scales: the floor below
    // is 0.2 of it, about 0.089, and the cap twice it, about 0.885.
    const float mean = (320.0f / 768 + 480.0f / 1024) / 2;
    touch(easel::TouchPhase::Began, {at, at + Vec2(10, 10)});
    touch(easel::TouchPhase::Moved, {at, at + Vec2(20, 20)});
    EXPECT_EQ(scene->getTouchMode(), 2);
    // The second finger stands at 45 degrees from the first. The expected angle has 3.14 in place
    // of pi, giving about -45.023; with a tolerance of 0.01 a plain -45 would fail.
    EXPECT_NEAR(clip->getRotation(), -45 * 3.14159f / 3.14f, 0.01);
    touch(easel::TouchPhase::Moved, {at, at + Vec2(0.1f, 0)});  // fingers closer than 0.2 points
    EXPECT_NEAR(clip->getScaleX(), 0.2f * mean, 1e-4);
    touch(easel::TouchPhase::Moved, {at, at + Vec2(40, 0)});  // far apart: capped at twice the mean scale
    touch(easel::TouchPhase::Moved, {at, at + Vec2(400, 0)});
    EXPECT_NEAR(clip->getScaleX(), 2 * mean, 1e-4);
    touch(easel::TouchPhase::Ended, {at, at + Vec2(400, 0)});
    EXPECT_EQ(scene->getTouchMode(), 1);
}

TEST_F(HairSceneTest, DeleteSweepsEveryClipAwayAndNewOnesCanStillBePicked) {
    HairDesign1* scene = openAtClips();
    pressThumbnail(scene, 2);
    pressThumbnail(scene, 6);
    scene->ClipArt_Delete();
    EXPECT_FALSE(scene->getDeleteItem()->isEnabled());
    for (int tag : {HairDesign1::kFirstClipTag, HairDesign1::kFirstClipTag + 1})
        EXPECT_EQ(scene->getClip(tag)->getPosition(), Vec2(1000000, 1000000));
    pressThumbnail(scene, 5);
    EXPECT_EQ(scene->getClipCount(), 3);
    // The touch at the landing spot finds the new clip, although two clips were placed before it.
    down(design(400, 553));
    EXPECT_EQ(scene->getSelectedClipTag(), HairDesign1::kFirstClipTag + 2);
    up(design(400, 553));
}

TEST_F(HairSceneTest, PaintMidStyleStillWritesTheSnapshot) {
    HairDesign5* scene = open<HairDesign5>();
    strokeAlongGuide(scene);
    // Called right after the lift, while the stroke's animation has had a single frame.
    scene->Paint();
    runFrames(1);
    EXPECT_TRUE(SnapshotCapture::exists());
    EXPECT_TRUE(contains(newLogLines(), "Image Captured Successfully"));
}

// Character 2: the first band, two taps, then the seven bands in any order and the seven marks in any
// order lead on to Hair_Comb8.
TEST_F(HairSceneTest, Character2TakesItsSevenBandsAndMarksInAnyOrder) {
    HairDesign2* scene = open<HairDesign2>();
    scene->runStep("Hair_Comb6");
    runFrames(2 * 60);
    // Read once and used for the first band and the seven after it, as the button is back in place
    // after a drop.
    const Vec2 button = centre(scene->getBandButton());
    const auto carryTo = [&](Vec2 to) {
        down(button);
        glide(button, to);
        up(to);
    };
    carryTo(design(383, 615));
    // 99 waits for the first tap on dot 1, 97 for the second, 100 for a band from the panel, and
    // 96 further down for taps on the marks.
    EXPECT_EQ(scene->hairDesignFlag(), 99);
    down(centre(scene->getDot(1)));
    up(centre(scene->getDot(1)));
    EXPECT_EQ(scene->hairDesignFlag(), 97);
    down(centre(scene->getDot(1)));
    up(centre(scene->getDot(1)));
    EXPECT_EQ(scene->hairDesignFlag(), 100);
    EXPECT_EQ(scene->getHair()->imageFile(), "Hair_Design2_12.png");

    // Aimed at in a scrambled order; where neighbouring bands overlap the lowest-numbered free one
    // takes the drop, so each drop places exactly one more band and none twice.
    const auto placed = [&] {
        int n = 0;
        // A band's state is 0 while free, 1 when placed and 2 once its mark is tapped.
        for (int band = 1; band <= 7; ++band) n += scene->bandState(band) == 1 ? 1 : 0;
        return n;
    };
    const int order[] = {5, 2, 7, 1, 4, 6, 3};
    for (int drop = 1; drop <= 7; ++drop) {
        // Takes the first band in `order` that is still free, as an earlier drop may have gone to
        // an overlapping neighbour. The ASSERT below stops the test if a drop places nothing, so a
        // free band is left at each search and `aim` never points past the end.
        const int* aim = std::find_if(std::begin(order), std::end(order),
                                      [&](int band) { return scene->bandState(band) == 0; });
        const Vec2 spot = centre(scene->getBand(*aim));  // the bands give way to marks after the last
        down(button);
        move(spot);
        up(spot);
        ASSERT_EQ(placed(), drop);
    }
    EXPECT_EQ(scene->hairDesignFlag(), 96);
    EXPECT_EQ(scene->getBandButton()->getOpacity(), 150);
    for (int band : {3, 1, 6, 2, 7, 5, 4}) {
        // Checked before each tap, the seventh included, so the step can change on the last mark
        // and no earlier.
        EXPECT_STRNE(scene->currentStep(), "Hair_Comb8");
        const Vec2 mark = centre(scene->getMark(band));
        down(mark);
        up(mark);
        EXPECT_EQ(scene->bandState(band), 2) << "mark " << band;
    }
    EXPECT_STREQ(scene->currentStep(), "Hair_Comb8");
    EXPECT_EQ(scene->hairDesignFlag(), 14);
}

TEST_F(HairSceneTest, Character4AsksForTheHairPinFirst) {
    HairDesign4* scene = open<HairDesign4>();
    scene->runStep("Hair_Comb4");
    runFrames(2 * 60);
    EXPECT_EQ(scene->hairDesignFlag(), 100);
    // Stage 3 is the hair pin's turn: its button is lit while the other three are dimmed.
    EXPECT_EQ(scene->getToolStage(), 3);
    EXPECT_EQ(scene->getPinButton()->getOpacity(), 255);
    for (const easel::Sprite* off : {scene->getBandButton(), scene->getSprayButton(), scene->getBowButton()})
        EXPECT_EQ(off->getOpacity(), 150);
}

TEST_F(HairSceneTest, Character5TurnsToTheFrontAndBack) {
    HairDesign5* scene = open<HairDesign5>();
    const easel::Node* body = nullptr;
    // The back view is found by its picture. It is visible when the character is seen from behind
    // and hidden when she faces front.
    for (const easel::Node* child : scene->getChildren())
        if (child->imageFile() == "char5_body_back.png") body = child;
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isVisible());
    // No frames are run between the steps, so the view has to switch within runStep itself.
    scene->runStep("Hair_Comb3");
    EXPECT_FALSE(body->isVisible());
    scene->runStep("Hair_Comb13");
    EXPECT_TRUE(body->isVisible());
    scene->runStep("Hair_Comb25");
    EXPECT_FALSE(body->isVisible());
    scene->runStep("Hair_Comb28");
    EXPECT_TRUE(body->isVisible());
}

TEST_F(HairSceneTest, StrayFingersNeitherCrashNorLockTheScene) {
    HairDesign2* scene = open<HairDesign2>();
    const Vec2 start = centre(scene->getDot(1));
    // Three fingers at once, the first on dot 1 and two away from the guide; the touch is then
    // cancelled and not lifted.
    touch(easel::TouchPhase::Began, {start, design(100, 100), design(700, 900)});
    touch(easel::TouchPhase::Moved, {start, design(110, 100), design(700, 910)});
    touch(easel::TouchPhase::Cancelled, {start, design(110, 100), design(700, 910)});
    EXPECT_EQ(scene->hairDesignFlag(), 0);
    // The latch must be open again, or the wrong move would outlast its touch.
    EXPECT_EQ(scene->strokeState().wrongMoveLatch, 0);
    // A whole stroke shows that the scene still takes input after the cancelled touch.
    strokeAlongGuide(scene);
    runFrames(2 * 60);
    EXPECT_EQ(scene->hairDesignFlag(), 2);

    // The back key with a finger down mid-stroke.
    const Vec2 next = centre(scene->getDot(1));
    down(next);
    move(next);
    EXPECT_EQ(scene->hairDesignFlag(), 3);
    easel::Director::instance().getTouchDispatcher().dispatchBackKey();
    runFrames(2 * 60);
    // Asks the director for the running scene and no longer touches `scene`, which the change of
    // screen may have freed.
    EXPECT_EQ(easel::Director::instance().getRunningScene()->getChildren().front()->className(),
              "LevelScreen");
}

}  // namespace
