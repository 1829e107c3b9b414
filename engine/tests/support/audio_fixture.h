#pragma once
// The fixture of the audio tests, the engine's and the desktop backend's: the facade on the silent
// backend at full volumes with nothing recorded and no file chooser, assets from the repository and a quiet
// log whose lines the test can read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "easel/audio.h"
#include "easel/file_utils.h"
#include "easel/log.h"

namespace easel::testing {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        LogBuffer::instance().takeNew();
        FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
        audio().setBackend(nullptr);
        audio().setFileChooser(nullptr);
        audio().setBackgroundMusicVolume(1);
        audio().setEffectsVolume(1);
        audio().takeRecordedStarts();
    }
    void TearDown() override {
        audio().setBackend(nullptr);
        audio().setFileChooser(nullptr);
        LogBuffer::instance().setEchoToStderr(true);
    }
    static Audio& audio() { return Audio::instance(); }
    static std::vector<std::string> logLines() { return LogBuffer::instance().takeNew(); }
};

}  // namespace easel::testing
