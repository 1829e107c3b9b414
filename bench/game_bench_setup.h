#pragma once
// The set-up every game-screen benchmark shares: a quiet log, the repository's assets, a store in a
// fresh temporary folder, and a 640 x 960 frame on the 320 x 480 design size. Done once per program.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/store.h"

namespace curlwick::bench {

inline constexpr float kStep = 1.0f / 60;

/// Sets the game up on first call (later calls do nothing); returns the data folder ("" when none
/// could be made).
inline const std::string& setUpGameOnce() {
    static const std::string dataFolder = [] {
        easel::LogBuffer::instance().setEchoToStderr(false);
        std::string dir = (std::filesystem::temp_directory_path() / "curlwick-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) return std::string();
        easel::FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
        easel::FileUtils::instance().setWritablePath(dir);
        easel::Store::instance().setFilePath(dir + "/UserDefault.xml");
        easel::Director& director = easel::Director::instance();
        director.setFrameSize(640, 960);
        director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::NoBorder);
        return dir;
    }();
    return dataFolder;
}

/// Runs `count` frames of 1/60 s.
inline void runFrames(int count) {
    for (int i = 0; i < count; ++i) easel::Director::instance().drawFrame(kStep);
}

}  // namespace curlwick::bench
