// TextureCache: one load per file, names and full paths sharing a texture, failures cached as
// empty textures logged once, and removal that never frees a texture still in use.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/texture.h"
#include "render_test_support.h"

namespace easel {
namespace {

class TextureCacheTest : public testing::DrainsAutoreleasePool {
  protected:
    void SetUp() override {
        directory = testing::privateTempPath("render_texture_cache");
        std::filesystem::create_directories(directory);
        ASSERT_TRUE(testing::imageFrom(2, 1, {0xffff0000, 0x80000080}).savePngFile(directory + "/red.png"));
        previousRoot = FileUtils::instance().getAssetRoot();
        FileUtils::instance().setAssetRoot(directory);
        cache().removeAllTextures();
        LogBuffer::instance().takeNew();
    }
    void TearDown() override {
        cache().removeAllTextures();
        FileUtils::instance().setAssetRoot(previousRoot);
        std::filesystem::remove_all(directory);
        testing::DrainsAutoreleasePool::TearDown();
    }
    static TextureCache& cache() { return TextureCache::instance(); }

    std::string directory, previousRoot;
};

TEST_F(TextureCacheTest, LoadsAFileOnceWhetherNamedOrGivenByFullPath) {
    Texture2D* byName = cache().addImage("red.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getPixelsWide(), 2);
    EXPECT_EQ(testing::hex(byName->getImage().pixel(1, 0)), "80000080");
    EXPECT_EQ(cache().addImage(directory + "/red.png"), byName);
    EXPECT_EQ(cache().getTextureForKey("red.png"), byName);
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesYieldEmptyTexturesLoggedOncePerName) {
    std::FILE* broken = std::fopen((directory + "/broken.png").c_str(), "wb");
    std::fputs("not a png", broken);
    std::fclose(broken);
    for (const char* name : {"missing.png", "broken.png"}) {
        Texture2D* first = cache().addImage(name);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_TRUE(first->empty());
        EXPECT_EQ(cache().addImage(name), first);
        const auto lines = LogBuffer::instance().takeNew();
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    }
}

TEST_F(TextureCacheTest, RemovingKeepsTexturesInUseAliveAndReloadsLater) {
    RefPtr<Texture2D> held(cache().addImage("red.png"));
    cache().removeTextureForKey("red.png");
    EXPECT_EQ(cache().getTextureForKey("red.png"), nullptr);
    EXPECT_EQ(held->getPixelsWide(), 2);  // the holder's reference keeps it
    // The file changed meanwhile: a fresh load sees the new pixels.
    ASSERT_TRUE(
        testing::imageFrom(3, 1, {0xff00ff00, 0xff00ff00, 0xff00ff00}).savePngFile(directory + "/red.png"));
    Texture2D* reloaded = cache().addImage("red.png");
    EXPECT_NE(reloaded, held.get());
    EXPECT_EQ(reloaded->getPixelsWide(), 3);
}

TEST_F(TextureCacheTest, PurgeDropsOnlyTexturesNobodyElseHolds) {
    ASSERT_TRUE(testing::imageFrom(1, 1, {0xff0000ff}).savePngFile(directory + "/blue.png"));
    RefPtr<Texture2D> held(cache().addImage("red.png"));
    cache().addImage("blue.png");
    AutoreleasePool::current().drain();  // the creators' references go
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureForKey("red.png"), held.get());
    EXPECT_EQ(cache().getTextureForKey("blue.png"), nullptr);
    cache().removeAllTextures();
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(held->getPixelsWide(), 2);
}

// Trimming keeps every texture in use and, of the others, the most recently asked for that fit the
// bound (4 × 4 pixels take 64 bytes).
TEST_F(TextureCacheTest, TrimKeepsTexturesInUseAndTheLatestAskedForWithinTheBound) {
    for (const char* name : {"a.png", "b.png", "c.png", "held.png"})
        ASSERT_TRUE(testing::imageFrom(4, 4, std::vector<uint32_t>(16, 0xff00ff00))
                        .savePngFile(directory + "/" + name));
    cache().addImage("a.png");
    cache().addImage("b.png");
    cache().addImage("c.png");
    RefPtr<Texture2D> held(cache().addImage("held.png"));
    cache().addImage("a.png");  // asked for again: the latest
    AutoreleasePool::current().drain();
    EXPECT_TRUE(cache().loadedSinceTrim());

    cache().trimUnusedTexturesTo(128);
    EXPECT_FALSE(cache().loadedSinceTrim());
    EXPECT_NE(cache().getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache().getTextureForKey("b.png"), nullptr) << "the longest unasked-for goes first";
    EXPECT_NE(cache().getTextureForKey("c.png"), nullptr);
    EXPECT_EQ(cache().getTextureForKey("held.png"), held.get());

    cache().trimUnusedTexturesTo(0);
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_EQ(cache().getTextureForKey("held.png"), held.get());
}

// Only pixels the file still holds are let go: not those of a picture made in memory or drawn into.
// Let go, they are decoded again when asked for; a file that changed its size meanwhile gives a
// transparent picture of the texture's size and a log line.
TEST_F(TextureCacheTest, ReleasedPixelsComeBackFromTheFileAndOnlyUnchangedFilePicturesGo) {
    Texture2D* file = cache().addImage("red.png");
    EXPECT_TRUE(file->releasePixels());
    EXPECT_TRUE(file->pixelsReleased());
    EXPECT_EQ(testing::hex(file->getImage().pixel(1, 0)), "80000080");
    EXPECT_FALSE(file->pixelsReleased());
    EXPECT_FALSE(testing::solidTexture(2, 2, 0xff00ff00)->releasePixels()) << "made in memory";
    file->pixelsForDrawing();
    EXPECT_FALSE(file->releasePixels()) << "drawn into";

    ASSERT_TRUE(testing::imageFrom(1, 1, {0xff0000ff}).savePngFile(directory + "/blue.png"));
    Texture2D* changed = cache().addImage("blue.png");
    ASSERT_TRUE(changed->releasePixels());
    ASSERT_TRUE(
        testing::imageFrom(3, 1, {0xff0000ff, 0xff0000ff, 0xff0000ff}).savePngFile(directory + "/blue.png"));
    LogBuffer::instance().takeNew();
    EXPECT_EQ(testing::hex(changed->getImage().pixel(0, 0)), "00000000");
    EXPECT_EQ(changed->getImage().width(), 1);
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u);
}

}  // namespace
}  // namespace easel
