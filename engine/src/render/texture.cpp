/*
 * Keeps a texture's pixels, size and content version, and owns the backend handle stored for it.
 * Pixels that came from a file can be dropped with releasePixels() and are decoded again by the
 * next getImage(). Replacing the image or taking it for drawing clears the source path, after
 * which the pixels can no longer be dropped.
 */
#include "easel/texture.h"

#include <atomic>
#include <utility>

#include "easel/log.h"
#include "render/image_file.h"

namespace easel {

Texture2D* Texture2D::createWithImage(Image image) {
    auto* texture = new Texture2D();
    texture->takeImage(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImageFromFile(Image image, std::string fullPath) {
    Texture2D* texture = createWithImage(std::move(image));
    texture->sourceFile_ = std::move(fullPath);
    return texture;
}

void Texture2D::takeImage(Image image) {
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    released_ = false;
}

// The flag is cleared before decoding, so a file that fails is tried once, not on every call.
// Width and height keep their first values.
const Image& Texture2D::getImage() const {
    if (!released_) return image_;
    released_ = false;
    image_ = render::decodeImageFile(sourceFile_, sourceFile_);
    if (image_.width() != width_ || image_.height() != height_) {
        log("Texture: \"%s\" no longer decodes to its %d x %d pixels; it shows transparent",
            sourceFile_.c_str(), width_, height_);
        image_ = Image(width_, height_);
    }
    return image_;
}

bool Texture2D::releasePixels() const {
    if (sourceFile_.empty() || released_ || image_.empty()) return false;
    image_ = Image();
    released_ = true;
    return true;
}

// Restoring comes first because it needs the source path, which is then cleared: decoding the file
// again would lose what gets drawn.
Image& Texture2D::pixelsForDrawing() {
    getImage();
    sourceFile_.clear();
    version_ = nextContentVersion();
    return image_;
}

Texture2D::~Texture2D() {
    setBackendHandle(nullptr, nullptr);
}

Size Texture2D::getContentSize() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

void Texture2D::setImage(Image image) {
    setBackendHandle(nullptr, nullptr);
    takeImage(std::move(image));
    sourceFile_.clear();
    version_ = nextContentVersion();
}

uint64_t Texture2D::nextContentVersion() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Passing two nulls just destroys the current handle.
void Texture2D::setBackendHandle(void* handle, void (*destroy)(void*)) const {
    if (backendHandle_ && destroyBackend_) destroyBackend_(backendHandle_);
    backendHandle_ = handle;
    destroyBackend_ = destroy;
}

}  // namespace easel
