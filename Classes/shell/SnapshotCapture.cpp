#include "shell/SnapshotCapture.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/render_texture.h"
#include "easel/scene.h"
#include "easel/texture.h"
#include "shell/ButtonSound.h"
#include "shell/GameVocabulary.h"
#include "shell/ScreenDirectory.h"

namespace SnapshotCapture {

namespace {

/// Writes `target` to `finalPath` through a temporary file in the same folder, so the rename is
/// atomic and a half-written picture never takes the snapshot's name.
bool saveReplacing(const easel::RenderTexture& target, const std::string& finalPath) {
    const std::string temporary = finalPath + ".tmp";
    if (!target.saveToFile(temporary)) {
        easel::log("snapshot: the picture could not be written to %s; the previous snapshot stays",
                   temporary.c_str());
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, finalPath, error);
    if (error) {
        easel::log("snapshot: %s could not replace %s (%s); the previous snapshot stays", temporary.c_str(),
                   finalPath.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

std::string path() {
    return easel::FileUtils::instance().getWritablePath() + Asset::kSnapshot;
}

bool exists() {
    std::FILE* file = std::fopen(path().c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool capture(easel::Layer* layer, std::initializer_list<easel::Node*> controls) {
    easel::TextureCache::instance().removeAllTextures();
    const easel::Size win = easel::Director::instance().getWinSize();
    easel::RenderTexture* target =
        easel::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target) {
        easel::log("snapshot: no capture target of %.0f x %.0f points; the previous snapshot stays",
                   win.width, win.height);
        return false;
    }
    target->setPosition(win.width / 2, win.height / 2);

    std::vector<easel::Node*> hidden;
    for (easel::Node* control : controls) {
        if (!control || !control->isVisible()) continue;
        control->setVisible(false);
        hidden.push_back(control);
    }
    // The capture shows the scene as designed, without the host's vertical squeeze; the scene is left
    // at once, so the fit is not restored.
    layer->setScaleY(1);
    layer->setPositionY(0);
    easel::Node* scene = layer->getParent() ? layer->getParent() : layer;
    target->begin();
    target->visit(scene);
    target->end();
    for (easel::Node* control : hidden) control->setVisible(true);

    if (!saveReplacing(*target, path())) return false;
    easel::log("Image Captured Successfully");
    return true;
}

bool captureAndLeave(easel::Layer* layer, std::initializer_list<easel::Node*> controls,
                     const char* nextScreen) {
    easel::Audio::instance().stopAllEffects();
    ButtonSound::play();
    const bool written = capture(layer, controls);
    ScreenDirectory::replaceWith(nextScreen);
    return written;
}

}  // namespace SnapshotCapture
