#include "shell/SnapshotCapture.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "easel/audio.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/render_texture.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "easel/texture.h"
#include "progress/LabelCoins.h"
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
    // stat, not open: opening a FIFO or a device under the snapshot's name for reading could block.
    const std::string file = path();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return false;
    if (error) {
        easel::log("snapshot: %s cannot be looked at (%s); showing no snapshot", file.c_str(),
                   error.message().c_str());
        return false;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        easel::log("snapshot: %s is not a regular file; showing no snapshot", file.c_str());
        return false;
    }
    return access(file.c_str(), R_OK) == 0;
}

bool capture(easel::Layer* layer, std::initializer_list<easel::Node*> controls) {
    easel::TextureCache::instance().removeAllTextures();
    const easel::Director& director = easel::Director::instance();
    const easel::Size win = director.getWinSize();
    // As many pixels as the screen shows the picture with, so it is as sharp as the screen was.
    const float density = director.getViewScale().x;
    easel::RenderTexture* target =
        easel::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height), density);
    if (!target) {
        easel::log("snapshot: no capture target of %.0f x %.0f points; the previous snapshot stays",
                   win.width, win.height);
        return false;
    }
    target->setPosition(win.width / 2, win.height / 2);

    std::vector<easel::Node*> hidden;
    auto hide = [&hidden](easel::Node* node) {
        if (!node || !node->isVisible()) return;
        node->setVisible(false);
        hidden.push_back(node);
    };
    for (easel::Node* control : controls) hide(control);
    // The coin counter belongs to the screen, not to the look.
    for (easel::Node* child : layer->getChildren())
        if (dynamic_cast<LabelCoins*>(child)) hide(child);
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

void fitToDesignArea(easel::Sprite* picture) {
    const easel::Size pixels = picture->getContentSize();
    const easel::Size design = easel::Director::instance().getWinSize();
    // Only a picture of the design area's shape is a capture; anything else shows as it is.
    const bool captureShaped = pixels.width > 0 && std::abs(pixels.width * design.height -
                                                            pixels.height * design.width) <= design.width;
    if (captureShaped) picture->setScale(design.width / pixels.width);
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
