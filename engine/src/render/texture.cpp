#include "easel/texture.h"

#include <atomic>
#include <utility>

namespace easel {

Texture2D* Texture2D::createWithImage(Image image) {
    auto* texture = new Texture2D();
    texture->image_ = std::move(image);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    setBackendHandle(nullptr, nullptr);
}

Size Texture2D::getContentSize() const {
    return {static_cast<float>(image_.width()), static_cast<float>(image_.height())};
}

void Texture2D::setImage(Image image) {
    setBackendHandle(nullptr, nullptr);
    image_ = std::move(image);
    version_ = nextContentVersion();
}

uint64_t Texture2D::nextContentVersion() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture2D::setBackendHandle(void* handle, void (*destroy)(void*)) const {
    if (backendHandle_ && destroyBackend_) destroyBackend_(backendHandle_);
    backendHandle_ = handle;
    destroyBackend_ = destroy;
}

}  // namespace easel
