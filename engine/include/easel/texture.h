#pragma once
// Texture2D: an image ready for drawing; TextureCache: textures by path, loaded once.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "easel/geometry.h"
#include "easel/image.h"
#include "easel/ref.h"

namespace easel {

class Texture2D : public Ref {
  public:
    /// A texture owning `image` (may be empty: draws nothing).
    static Texture2D* createWithImage(Image image);
    int getPixelsWide() const { return image_.width(); }
    int getPixelsHigh() const { return image_.height(); }
    /// Size in points (one pixel is one point).
    Size getContentSize() const;
    const Image& getImage() const { return image_; }
    /// The pixels for drawing into in place (a render texture's target); never resize them. Counts as
    /// a change of the pixels (see contentVersion()).
    Image& pixelsForDrawing() {
        version_ = nextContentVersion();
        return image_;
    }
    /// A number no other texture or content has had, renewed whenever the pixels may have changed
    /// (pixelsForDrawing(), setImage()): what a backend caches about the pixels holds while it stays.
    uint64_t contentVersion() const { return version_; }
    /// Replaces the pixels (e.g. after a render-texture readback) and drops the backend data.
    void setImage(Image image);
    bool empty() const { return image_.empty(); }
    /// Backend data stored with `destroy` (the CPU renderer keeps its pixman views here, the GLES one its
    /// texture); null when there is none or another backend's.
    void* backendHandleFor(void (*destroy)(void*)) const {
        return destroyBackend_ == destroy ? backendHandle_ : nullptr;
    }
    /// Stores backend data, destroying what was there; const because it is a cache built while drawing.
    void setBackendHandle(void* handle, void (*destroy)(void*)) const;

  private:
    Texture2D() = default;
    ~Texture2D() override;
    static uint64_t nextContentVersion();
    Image image_;
    uint64_t version_ = nextContentVersion();
    mutable void* backendHandle_ = nullptr;
    mutable void (*destroyBackend_)(void*) = nullptr;
};

class TextureCache {
  public:
    static TextureCache& instance();
    /// The texture for a file name (resolved through FileUtils) or a full path, loaded once. A missing
    /// or unreadable image logs one line and yields an empty texture (never null).
    Texture2D* addImage(const std::string& path);
    /// Cached texture or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    /// Drops textures nobody else holds.
    void removeUnusedTextures();
    /// Drops textures nobody else holds, the longest unasked-for first, until those left take at most
    /// `bytes` of pixels: what a screen stopped showing stays at hand for a while, within a bound.
    void trimUnusedTexturesTo(size_t bytes);
    /// Whether an image was loaded since the last trim or purge (only a load makes the cache grow).
    bool loadedSinceTrim() const { return loadedSinceTrim_; }
    size_t size() const { return textures_.size(); }

  private:
    struct Entry {
        RefPtr<Texture2D> texture;
        uint64_t lastAsked;  // askCount_ when addImage() last returned it
    };
    std::unordered_map<std::string, Entry> textures_;
    uint64_t askCount_ = 0;
    bool loadedSinceTrim_ = false;
};

}  // namespace easel
