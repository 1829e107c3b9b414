/*
 * Checks how file names become paths and what reading them gives, using a temporary folder as the
 * asset root. The file utilities are one shared instance, so the fixture points it at that folder
 * before each test and back at the real assets after. Further tests cover the writable folder, the
 * choice of data folder from environment variables, and roots given as relative paths.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "platform_temp_dir.h"

namespace easel {
namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        LogBuffer::instance().takeNew();
        files().setAssetRoot(assets.path());
        // The length is given because the bytes include a zero, at which a plain C string would
        // end.
        assets.write("Image.png", std::string("\x89PNG\0\x01", 6));
        std::filesystem::create_directories(assets.file("sub"));
        assets.write("sub/a b (1).txt", "text");
    }
    void TearDown() override {
        files().setAssetRoot(CURLWICK_ASSET_DIR);
        LogBuffer::instance().setEchoToStderr(true);
    }
    static FileUtils& files() { return FileUtils::instance(); }

    testing::TempDir assets;
};

TEST_F(FileUtilsTest, ResolvesBareNamesUnderTheAssetRootAndKeepsFullPaths) {
    EXPECT_EQ(files().fullPathForFilename("Image.png"), assets.file("Image.png"));
    // The ".." goes up from sub back to the root and no further, so the name is accepted, and it
    // is joined as written without being shortened.
    EXPECT_EQ(files().fullPathForFilename("sub/../Image.png"), assets.path() + "/sub/../Image.png");
    EXPECT_EQ(files().fullPathForFilename("/tmp/Image_Save.png"), "/tmp/Image_Save.png");
    EXPECT_TRUE(files().isFileExist("sub/a b (1).txt"));
    EXPECT_TRUE(files().isFileExist(assets.file("Image.png")));
    EXPECT_FALSE(files().isFileExist("sub")) << "folders are not files";
    EXPECT_FALSE(files().isFileExist("missing.png"));
}

TEST_F(FileUtilsTest, ReadsBytesAndText) {
    const auto bytes = files().getDataFromFile("Image.png");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
    EXPECT_EQ(files().getStringFromFile("sub/a b (1).txt"), "text");
    assets.write("empty.txt", "");
    EXPECT_EQ(files().getStringFromFile("empty.txt"), "") << "an empty file is not a missing one";
    EXPECT_FALSE(files().getDataFromFile("missing.png"));
    EXPECT_FALSE(files().getStringFromFile("sub"));
}

TEST_F(FileUtilsTest, RejectsNamesThatClimbOutOfTheAssetRoot) {
    // What counts is the net depth: "sub/../../secret.txt" goes down one folder and up two, so it
    // ends above the root. An empty name is refused in the same way.
    for (const char* name : {"../secret.txt", "sub/../../secret.txt", "./../x", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files().fullPathForFilename(name), "");
        EXPECT_FALSE(files().getDataFromFile(name));
        EXPECT_EQ(LogBuffer::instance().takeNew().size(), 2u) << "one line per rejected lookup";
    }
}

TEST_F(FileUtilsTest, CreatesTheWritableDirectory) {
    testing::TempDir base;
    const std::string writable = base.file("data/deeper");
    ASSERT_TRUE(files().setWritablePath(writable));
    EXPECT_TRUE(std::filesystem::is_directory(writable));
    EXPECT_EQ(files().getWritablePath(), writable + "/");

    // No folder can be made below a regular file, so this must fail. The single log line also
    // shows that the successful call before it logged nothing.
    base.write("plain-file", "x");
    EXPECT_FALSE(files().setWritablePath(base.file("plain-file/data")));
    EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u);
}

/// Sets an environment variable for one test and puts the old value back after.
class ScopedEnvironment {
  public:
    // Only the pointer to the name is kept, so the name must outlive this object, as a string
    // literal does.
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may change the text getenv points to. When the variable was
        // not set, old_ stays empty and the destructor removes the variable instead of leaving it
        // blank.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(FileUtilsTest, TheAppsDataFolderIsInXdgDataHomeElseUnderHome) {
    const ScopedEnvironment home("HOME", "/home/player");
    {
        const ScopedEnvironment xdg("XDG_DATA_HOME", "/data/player");
        EXPECT_EQ(FileUtils::dataFolderPath("somegame"), "/data/player/somegame");
    }
    // An empty variable has to count as unset and lead to the folder under HOME.
    const ScopedEnvironment emptyXdg("XDG_DATA_HOME", "");
    EXPECT_EQ(FileUtils::dataFolderPath("somegame"), "/home/player/.local/share/somegame");
}

}  // namespace
TEST_F(FileUtilsTest, RelativeRootsAreKeptAbsoluteSoResolvedNamesResolveToThemselves) {
    const std::filesystem::path previous = std::filesystem::current_path();
    // The relative roots are set while the current folder is the temporary one, and the old folder
    // is restored before any lookup. A root stored as plain "sub" would then resolve against the
    // wrong place.
    std::filesystem::current_path(assets.path());
    files().setAssetRoot("sub");
    ASSERT_TRUE(files().setWritablePath("data"));
    std::filesystem::current_path(previous);

    const std::string resolved = files().fullPathForFilename("a b (1).txt");
    EXPECT_EQ(resolved, assets.file("sub/a b (1).txt"));
    EXPECT_EQ(files().fullPathForFilename(resolved), resolved)
        << "a second lookup must not prefix the root again";
    EXPECT_EQ(files().getStringFromFile(resolved), "text");
    EXPECT_EQ(files().getWritablePath(), assets.file("data") + "/");
}

}  // namespace easel
