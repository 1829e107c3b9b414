#include <algorithm>
#include <filesystem>
#include <vector>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/texture.h"
#include "render/image_file.h"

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

size_t pixelBytes(const Texture2D& texture) {
    return static_cast<size_t>(texture.getPixelsWide()) * static_cast<size_t>(texture.getPixelsHigh()) * 4;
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
    if (found != textures_.end()) {
        found->second.lastAsked = ++askCount_;
        return found->second.texture.get();
    }
    // A failed load is cached as an empty texture too, so it is reported once, not on every use.
    Texture2D* texture = fullPath.empty() ? Texture2D::createWithImage(Image())
                                          : Texture2D::createWithImageFromFile(
                                                render::decodeImageFile(path, fullPath), fullPath);
    textures_.emplace(key, Entry{RefPtr<Texture2D>(texture), ++askCount_});
    loadedSinceTrim_ = true;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(keyFor(path));
    return found == textures_.end() ? nullptr : found->second.texture.get();
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(keyFor(path));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    loadedSinceTrim_ = false;
    std::erase_if(textures_, [](const auto& entry) { return entry.second.texture->referenceCount() == 1; });
}

void TextureCache::trimUnusedTexturesTo(size_t bytes) {
    loadedSinceTrim_ = false;
    std::vector<std::pair<uint64_t, std::string>> unused;  // (last asked, key)
    size_t unusedBytes = 0;
    for (const auto& [key, entry] : textures_) {
        if (entry.texture->referenceCount() != 1) continue;
        unused.emplace_back(entry.lastAsked, key);
        unusedBytes += pixelBytes(*entry.texture);
    }
    if (unusedBytes <= bytes) return;
    std::sort(unused.begin(), unused.end());
    for (const auto& [lastAsked, key] : unused) {
        auto found = textures_.find(key);
        unusedBytes -= pixelBytes(*found->second.texture);
        textures_.erase(found);
        if (unusedBytes <= bytes) return;
    }
}

}  // namespace easel
