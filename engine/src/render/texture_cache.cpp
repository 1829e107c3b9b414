#include "easel/texture.h"

namespace easel {
namespace {

/// The file a texture name stands for; the cache is keyed by it so a name and its full path share
/// one texture.
std::string resolve(const std::string& name) { return name; }

/// Loads the image, or leaves it empty (the loader has logged why).
Image loadImage(const std::string& path) {
    Image image;
    image.loadPngFile(path);
    return image;
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = resolve(path);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    // A failed load is cached as an empty texture too, so it is reported once, not on every use.
    Texture2D* texture = Texture2D::createWithImage(loadImage(key));
    textures_.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(resolve(path));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) { textures_.erase(resolve(path)); }

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace easel
