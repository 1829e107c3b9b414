// Sprite frames by name and frames made from whole image files.
#include <gtest/gtest.h>

#include "easel/log.h"
#include "easel/ref.h"
#include "easel/sprite_frame.h"
#include "easel/texture.h"

namespace easel {
namespace {

// Checks the process-wide SpriteFrameCache through lookup, replacement, refused input and purging
// of frames made from files. The tests share that one cache, so teardown empties it and drains the
// autorelease pool; the size checks count on starting from zero entries. Frames enter either under
// a name given by the caller or through frameFromFile, which uses the file name as the key, and
// both kinds are found by the same lookup.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void TearDown() override {
        SpriteFrameCache::instance().removeAllSpriteFrames();
        AutoreleasePool::current().drain();
    }
    SpriteFrameCache& cache_ = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, FrameCoversTheWholeTextureByDefault) {
    SpriteFrame* frame = SpriteFrame::create(Texture2D::createWithImage(Image(6, 4)), "six.png");
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 6, 4));
    EXPECT_EQ(frame->getImageFile(), "six.png");
    EXPECT_EQ(SpriteFrame::create(nullptr, "none.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesAreFoundByNameAndReplaced) {
    Texture2D* texture = Texture2D::createWithImage(Image(8, 8));
    SpriteFrame* first = SpriteFrame::create(texture, Rect(0, 0, 4, 4), "sheet.png");
    SpriteFrame* second = SpriteFrame::create(texture, Rect(4, 4, 4, 4), "sheet.png");
    cache_.addSpriteFrame(first, "tile");
    EXPECT_EQ(cache_.getSpriteFrameByName("tile"), first);
    cache_.addSpriteFrame(second, "tile");
    EXPECT_EQ(cache_.getSpriteFrameByName("tile"), second);
    EXPECT_EQ(cache_.size(), 1u);
}

TEST_F(SpriteFrameCacheTest, UnknownNameAndNullFrameLogAndAreIgnored) {
    // Discards lines logged earlier, so the final count of 2 is one line for the failed lookup and
    // one for the null frame.
    LogBuffer::instance().takeNew();
    EXPECT_EQ(cache_.getSpriteFrameByName("nothing"), nullptr);
    cache_.addSpriteFrame(nullptr, "nothing");
    EXPECT_EQ(cache_.size(), 0u);
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 2u);
}

TEST_F(SpriteFrameCacheTest, FrameFromMissingFileIsEmptyButUsableAndMadeOnce) {
    SpriteFrame* frame = cache_.frameFromFile("no_such_image.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->getTexture()->empty());
    EXPECT_EQ(frame->getImageFile(), "no_such_image.png");
    // A failed load still leaves an entry, so asking again returns the same frame instead of
    // making another.
    EXPECT_EQ(cache_.frameFromFile("no_such_image.png"), frame);
    EXPECT_EQ(cache_.getSpriteFrameByName("no_such_image.png"), frame);
}

// Frames made from files are a cache of the texture cache: unheld, they go (their images may then
// leave it too); frames added by name are the game's and stay.
TEST_F(SpriteFrameCacheTest, UnusedFileFramesGoAndFramesAddedByNameStay) {
    cache_.addSpriteFrame(SpriteFrame::create(Texture2D::createWithImage(Image(2, 2))), "named");
    cache_.frameFromFile("dropped.png");
    RefPtr<SpriteFrame> held(cache_.frameFromFile("held.png"));
    // Until the pool drains, its pending references count as holders and "dropped.png" would still
    // look in use.
    AutoreleasePool::current().drain();
    cache_.removeUnusedFileFrames();
    // Three frames went in and two remain: "held.png" through the RefPtr, and "named" although
    // only the cache still refers to it.
    EXPECT_EQ(cache_.size(), 2u);
    EXPECT_NE(cache_.getSpriteFrameByName("named"), nullptr);
    EXPECT_EQ(cache_.getSpriteFrameByName("held.png"), held.get());
    RefPtr<Texture2D> texture(held->getTexture());
    EXPECT_NE(cache_.frameFromFile("dropped.png"), nullptr) << "made again when asked for";
}

}  // namespace
}  // namespace easel
