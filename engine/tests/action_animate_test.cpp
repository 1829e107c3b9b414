// Frame animation: which frame shows when, loops, keeping the last frame or restoring the original.
#include <string>

#include "action_test_support.h"
#include "easel/actions.h"
#include "easel/animation.h"
#include "easel/log.h"
#include "easel/sprite.h"
#include "easel/sprite_frame.h"
#include "easel/texture.h"

namespace easel::test {
namespace {

// Runs animations on a sprite that starts on "rest.png", a name no animation frame uses, so a test
// can tell the original frame from an animated one.
class AnimateTest : public ActionTest {
  protected:
    void SetUp() override {
        ActionTest::SetUp();
        sprite_ = Sprite::createWithSpriteFrame(frame("rest.png"));
    }
    void TearDown() override {
        // The sprite goes before the base fixture is torn down, the reverse of the order in SetUp.
        sprite_.reset();
        ActionTest::TearDown();
    }
    static SpriteFrame* frame(const std::string& file) {
        // The images are all alike at 2×2, so the file name is what tells frames apart in shown().
        return SpriteFrame::create(Texture2D::createWithImage(Image(2, 2)), file);
    }
    /// Frames "a.png", "b.png", "c.png" at 0.1 s each.
    static Animation* abc(unsigned loops = 1, bool restore = false) {
        Animation* animation =
            Animation::create({frame("a.png"), frame("b.png"), frame("c.png")}, 0.1f, loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    std::string shown() const { return sprite_->imageFile(); }
    RefPtr<Sprite> sprite_;
};

struct FrameAtCase {
    float time;
    const char* file;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAcrossLoops) {
    // One loop lasts 0.3 s, so 0.3 s is already the first frame of loop two, and 0.59 s is 0.29 s
    // into it. At 0.6 s the animation is over and stays on c instead of wrapping to a.
    const FrameAtCase cases[] = {{0, "a.png"},    {0.1f, "b.png"},  {0.25f, "c.png"},
                                 {0.3f, "a.png"}, {0.59f, "c.png"}, {0.6f, "c.png"}};
    Animate* animate = Animate::create(abc(2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    ActionDriver driver(animate, sprite_.get());
    driver.tick(0);
    float now = 0;
    for (const FrameAtCase& c : cases) {
        // The driver takes time steps, so the absolute times in the table are turned into
        // differences.
        driver.tick(c.time - now);
        now = c.time;
        EXPECT_EQ(shown(), c.file) << "at " << c.time << " s";
    }
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(shown(), "c.png");  // keeps the last frame
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenItStops) {
    ActionDriver driver(Animate::create(abc(1, true)), sprite_.get());
    // The first tick starts the action at time 0, so ten ticks reach 9/60 = 0.15 s, inside b. Ten
    // more reach 19/60 s, just past the 0.3 s end.
    driver.ticks(10, kFrame);
    EXPECT_EQ(shown(), "b.png");
    driver.ticks(10, kFrame);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(shown(), "rest.png");
}

TEST_F(AnimateTest, ForeverBlinkReturnsToRestBetweenBlinks) {
    ActionDriver driver(
        RepeatForever::create(Sequence::create(Animate::create(abc(1, true)), DelayTime::create(2))),
        sprite_.get());
    driver.tick(0);
    EXPECT_EQ(shown(), "a.png");
    // This is 0.05 s into the delay, so the animation has already put the original frame back.
    driver.tick(0.35f);
    EXPECT_EQ(shown(), "rest.png");
    driver.tick(2.1f);  // 2.45 s: the second blink (from 2.3 s) shows its b frame
    EXPECT_EQ(shown(), "b.png");
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    ActionDriver driver(Animate::create(abc())->reverse(), sprite_.get());
    driver.tick(0);
    EXPECT_EQ(shown(), "c.png");
    driver.tick(0.3f);
    EXPECT_EQ(shown(), "a.png");
}

TEST_F(AnimateTest, NonSpriteTargetIsLeftAlone) {
    // Empties the log so that the check below sees just what this test caused.
    LogBuffer::instance().takeNew();
    ActionDriver driver(Animate::create(abc()), node_.get());
    EXPECT_FALSE(LogBuffer::instance().takeNew().empty());
    // 29/60 s is longer than the 0.3 s animation, which runs out its time even without a sprite to
    // change.
    driver.ticks(30, kFrame);
    EXPECT_FALSE(driver.running());
}

}  // namespace
}  // namespace easel::test
