// curlwick: the game on the desktop, in an SDL2 window or headless under an automation script.

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app_lifecycle.h"
#include "easel/audio.h"
#include "easel/automation.h"
#include "easel/director.h"
#include "easel/http_client.h"
#include "easel/ref.h"
#include "easel/scene.h"
#include "easel/store.h"
#include "engine_setup.h"
#include "frame_loop.h"
#include "frame_sequence.h"
#include "host_options.h"
#include "platform.h"
#include "sdl_mixer_audio.h"
#include "session_recorder.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFit.h"
#include "stop_signals.h"

namespace {

constexpr int kExitNoWindow = 1;
constexpr int kMallocMmapThreshold = 128 * 1024;

int complain(const std::string& message, int status) {
    std::cerr << "curlwick: " << message << '\n';
    return status;
}

/// Opens the script file (not for "-", standard input); the reason when it cannot be read.
std::string openScript(const std::string& path, std::ifstream& file) {
    if (path.empty() || path == "-") return {};
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "the script '" + path + "' is a folder";
    file.open(path);
    return file ? std::string() : "cannot read the script '" + path + "'";
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures of megabytes come and go with every screen. Left to itself glibc raises its mmap
    // threshold after the first such free and keeps later pictures in a heap it cannot give back,
    // so a session's memory would only grow; a fixed threshold returns them when they are freed.
    mallopt(M_MMAP_THRESHOLD, kMallocMmapThreshold);
    setStartSceneNames(ScreenDirectory::names());
    const ParsedOptions parsed = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return complain(parsed.error + " (see curlwick --help)", kExitUsage);
    HostOptions options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }

    std::ifstream scriptFile;
    if (const std::string error = openScript(options.scriptPath, scriptFile); !error.empty())
        return complain(error, kExitUsage);
    if (!options.recordPath.empty()) SessionRecorder::pinLaunch(options);
    if (const std::string error = setUpEngine(options); !error.empty()) return complain(error, kExitUsage);
    std::unique_ptr<SessionRecorder> recorder;
    if (!options.recordPath.empty()) {
        std::string whyNot;
        recorder = SessionRecorder::open(options, whyNot);
        if (!recorder) return complain(whyNot, kExitUsage);
    }
    if (!options.framesDir.empty()) {
        if (const std::string why = FrameSequence::prepare(options.framesDir); !why.empty())
            return complain(
                "cannot write frames into '" + options.framesDir + "' (" + why + ") (--frames-to)",
                kExitUsage);
    }

    std::unique_ptr<Platform> platform;
    if (options.headless) {
        platform = makeHeadlessPlatform(options.renderer);  // the audio stays on the engine's silent backend
    } else {
        std::string whyNot;
        platform = makeSdlWindowPlatform(options.width, options.height, options.renderer, whyNot);
        if (!platform) return complain(whyNot + " (--headless runs without a window)", kExitNoWindow);
        easel::Audio::instance().setBackend(makeSdlMixerAudioBackend());
    }

    if (options.crop) ScreenFit::requestCrop();
    installStopSignalHandlers();
    AppDelegate app;
    const auto launch = [&] {
        app.run();
        if (!options.startScene.empty()) ScreenDirectory::replaceWith(options.startScene);
    };
    AppLifecycle lifecycle;
    int status = 0;
    if (options.scriptPath.empty()) {
        if (recorder) {
            platform->setOneInputPerFrame();
            lifecycle.setObserver([&](bool inBackground) { recorder->lifecycleChanged(inBackground); });
            recorder->observeInput();
        }
        launch();
        status = runInteractive(*platform, lifecycle, recorder.get());
        if (recorder) recorder->finish();
    } else {
        std::optional<FrameSequence> frames;
        if (!options.framesDir.empty()) frames.emplace(options.framesDir, options.framesEvery);
        ScriptRun run{launch, frames ? std::function<void()>([&] { frames->frameRan(); }) : nullptr};
        status = runScript(*platform, lifecycle, options.scriptPath == "-" ? std::cin : scriptFile, run);
    }

    if (status == easel::automation::AutomationDriver::kExitReadError)
        complain("reading the script '" + options.scriptPath + "' failed part-way", status);

    // On every way out (the script's end or error, the window closed, a termination signal) keys the
    // host wrote (store set) persist like the phone's own settings, and the store's writer has
    // written everything before the process ends; the HTTP worker is joined before the process's
    // statics go away. Objects released since the last frame (all of the time in the background,
    // where no frame drains the pool) are let go now.
    easel::Store::instance().flushNow();
    easel::HttpClient::instance().shutdown();
    easel::AutoreleasePool::current().drain();
    endByStopSignal();
    return status;
}
