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
    /// A texture owning `image`, decoded from the image file at `fullPath`, which can decode it again
    /// (see releasePixels()).
    static Texture2D* createWithImageFromFile(Image image, std::string fullPath);
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// Size in points (one pixel is one point).
    Size getContentSize() const;
    /// The pixels; decoded again from the file when releasePixels() let them go.
    const Image& getImage() const;
    /// Lets the pixels go while they can be decoded again from the texture's file and were never
    /// changed (a GPU backend that holds its own copy calls this after the upload); the size stays.
    /// True when they went.
    bool releasePixels() const;
    /// Whether releasePixels() let the pixels go and nothing has asked for them since.
    bool pixelsReleased() const { return released_; }
    /// The pixels for drawing into in place (a render texture's target); never resize them. Counts as
    /// a change of the pixels (see contentVersion()), which the file no longer holds.
    Image& pixelsForDrawing();
    /// A number no other texture or content has had, renewed whenever the pixels may have changed
    /// (pixelsForDrawing(), setImage()): what a backend caches about the pixels holds while it stays.
    uint64_t contentVersion() const { return version_; }
    /// Replaces the pixels (e.g. after a render-texture readback) and drops the backend data.
    void setImage(Image image);
    bool empty() const { return width_ == 0 || height_ == 0; }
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
    void takeImage(Image image);
    mutable Image image_;
    int width_ = 0, height_ = 0;
    std::string sourceFile_;  // the image file that holds the pixels, or empty
    mutable bool released_ = false;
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
