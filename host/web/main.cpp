// curlwick in a web page: the game on a WebGL canvas, its frames on the page's animation frames, its
// files kept in the browser. The page parameters arrive as the desktop's flags (web_prelude.js).

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_lifecycle.h"
#include "easel/audio.h"
#include "easel/director.h"
#include "easel/log.h"
#include "engine_setup.h"
#include "game_frame.h"
#include "host_options.h"
#include "shell/AppDelegate.h"
#include "shell/ScreenDirectory.h"
#include "shell/ScreenFit.h"
#include "web_audio.h"
#include "web_canvas.h"
#include "web_files.h"
#include "web_input.h"

// The page's side (web_page.js): what the player reads when the game cannot start, and the signal
// that it runs.
extern "C" void curlwick_page_failed(const char* message);
extern "C" void curlwick_page_started();

namespace {

struct WebHost {
    WebCanvas canvas;
    AppLifecycle lifecycle;
    AppDelegate app;
    double previousFrameMs = -1;  // the last frame's time stamp; below 0 when no frame ran just before
};

WebHost* host = nullptr;

/// One frame per animation frame of the page: measured time, capped like the desktop's. The page's
/// animation frames stop while it is hidden; a lost context waits for its restoration.
EM_BOOL animationFrame(double nowMs, void*) {
    if (host->lifecycle.inBackground() || host->canvas.contextLost()) {
        host->previousFrameMs = -1;
        return EM_TRUE;
    }
    const double elapsed = host->previousFrameMs < 0 ? easel::Director::instance().getAnimationInterval()
                                                     : (nowMs - host->previousFrameMs) / 1000.0;
    host->previousFrameMs = nowMs;
    host->canvas.followPageSize();
    runGameFrame(std::min(static_cast<float>(elapsed), kMaxFrameSeconds));
    // What a stroke painted is kept in memory once it ends, so a lost context cannot take it.
    if (takeFingerLifted()) host->canvas.keepPaintedPictures();
    // The back key on the splash or home closes the app on a phone; a page is left as it is.
    gameLeftTopLevel();
    return EM_TRUE;
}

// Where the build puts the game's assets in the page's file system (--preload-file).
constexpr const char* kWebAssetFolder = "/assets";

/// The page parameters as flags; ones that cannot be used are logged and the game starts without them.
HostOptions pageOptions(int argc, char** argv) {
    ParsedOptions parsed = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        easel::log("curlwick: the page parameters are ignored: %s", parsed.error.c_str());
        parsed.options = HostOptions{};
    }
    parsed.options.dataDir = kWebDataFolder;
    parsed.options.assetsDir = kWebAssetFolder;
    return parsed.options;
}

}  // namespace

/// The page is being left (closed, reloaded, navigated away): what is unsaved goes to the browser.
extern "C" EMSCRIPTEN_KEEPALIVE void curlwick_page_leaving() {
    if (host) host->canvas.keepPaintedPictures();
    saveEverything();
}

int main(int argc, char** argv) {
    setStartSceneNames(ScreenDirectory::names());
    const HostOptions options = pageOptions(argc, argv);
    if (const std::string error = setUpEngine(options); !error.empty()) {
        curlwick_page_failed(error.c_str());
        return 0;
    }
    host = new WebHost;  // lives as long as the page
    if (std::string whyNot; !host->canvas.open(whyNot)) {
        curlwick_page_failed(whyNot.c_str());
        return 0;
    }
    easel::Audio::instance().setBackend(makeWebAudioBackend());
    saveAfterEachStoreFlush();
    host->lifecycle.setObserver([](bool inBackground) {
        host->previousFrameMs = -1;  // the time away is no frame time
        if (!inBackground) return;
        // A hidden page may lose its context: the pictures being painted are kept in memory first.
        host->canvas.keepPaintedPictures();
        saveEverything();
    });
    listenToPageInput(host->canvas, host->lifecycle);

    if (options.crop) ScreenFit::requestCrop();
    host->app.run();
    if (!options.startScene.empty()) ScreenDirectory::replaceWith(options.startScene);
    emscripten_request_animation_frame_loop(animationFrame, nullptr);
    curlwick_page_started();
    return 0;
}
