#include <filesystem>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/texture.h"

namespace easel {
namespace {

/// The cache key: the full path in normal form, so a name and any spelling of its full path share
/// one texture. A name FileUtils refuses (it logs why) has no full path and keys by itself.
std::string keyFor(const std::string& name, const std::string& fullPath) {
    return fullPath.empty() ? name : std::filesystem::path(fullPath).lexically_normal().string();
}

std::string keyFor(const std::string& name) {
    return keyFor(name, FileUtils::instance().fullPathForFilename(name));
}

/// Loads the image, or leaves it empty with one log line saying why.
Image loadImage(const std::string& name, const std::string& fullPath) {
    Image image;
    if (fullPath.empty()) return image;
    auto bytes = FileUtils::instance().getDataFromFile(fullPath);
    if (!bytes) {
        log("TextureCache: cannot open image \"%s\"", name.c_str());
        return image;
    }
    image.loadPng(*bytes, name);
    return image;
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::instance().fullPathForFilename(path);
    const std::string key = keyFor(path, fullPath);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    // A failed load is cached as an empty texture too, so it is reported once, not on every use.
    Texture2D* texture = Texture2D::createWithImage(loadImage(path, fullPath));
    textures_.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(keyFor(path));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(keyFor(path));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace easel
