#pragma once
// A fixture for game unit tests: the shared director fixture, plus the game's store in a fresh folder,
// the shared globals at their load-time values, every sound played as asked for, assets from the
// repository, and a quiet log whose lines the test can inspect.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "director_fixture.h"
#include "easel/audio.h"
#include "easel/clock.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/host_bridge.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/store.h"
#include "shell/GameGlobals.h"

namespace curlwick::testing {

class GameTest : public easel::testing::DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "curlwick-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        easel::FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
        easel::FileUtils::instance().setWritablePath(dir_);
        store().setFilePath(storePath());
        GameGlobals::resetAll();
        easel::Audio::instance().setFileChooser(nullptr);  // a launch in an earlier test installs one
        easel::host::takeRecordedCalls();
        easel::LogBuffer::instance().takeNew();
    }

    void TearDown() override {
        DirectorTest::TearDown();
        easel::Clock::instance().clearDateOverride();
        store().setFilePath(storePath());  // forget this test's unflushed keys
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    static easel::Store& store() { return easel::Store::instance(); }
    std::string storePath() const { return dir_ + "/UserDefault.xml"; }

    /// Drops the in-memory store and reads it back from its file: what a restart would see.
    void reloadStoreFromFile() { store().setFilePath(storePath()); }

    /// Log lines since the last call.
    static std::vector<std::string> newLogLines() { return easel::LogBuffer::instance().takeNew(); }
    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

  private:
    std::string dir_;
};

}  // namespace curlwick::testing
