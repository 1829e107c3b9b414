#pragma once
// SpriteFrame: a rectangle of a texture that a sprite can show; SpriteFrameCache: frames by name.

#include <string>
#include <unordered_map>

#include "easel/geometry.h"
#include "easel/ref.h"

namespace easel {

class Texture2D;

/// A rectangle of a texture in pixels, plus the image file it came from.
class SpriteFrame : public Ref {
  public:
    /// A frame showing `rect` of `texture`; `imageFile` is what Sprite::imageFile() reports for it.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, const std::string& imageFile = {});
    /// A frame covering the whole texture.
    static SpriteFrame* create(Texture2D* texture, const std::string& imageFile = {});
    bool init(Texture2D* texture, const Rect& rect, const std::string& imageFile);

    /// The texture (never null for a frame made by create(); it may be an empty texture).
    Texture2D* getTexture() const { return texture_.get(); }
    /// The rectangle of the texture, in pixels.
    const Rect& getRect() const { return rect_; }
    /// The size a sprite showing this frame takes (the rectangle's size).
    Size getOriginalSize() const { return rect_.size; }
    /// The image file name the frame was made from ("" when unknown).
    const std::string& getImageFile() const { return imageFile_; }

  protected:
    ~SpriteFrame() override;

  private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    std::string imageFile_;
};

/// Sprite frames registered by name, shared by the whole game.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();
    /// Registers `frame` under `name` (retained), replacing any frame of that name. A null frame logs
    /// a line and is ignored.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame registered under `name`, or null (with a log line) when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// The frame registered under `name`, or a new one (registered under `name`) for the whole image
    /// file loaded through TextureCache. A missing image yields a frame with an empty texture.
    SpriteFrame* frameFromFile(const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    /// Drops the frames frameFromFile() made that nobody else holds (made again from the file when next
    /// asked for), so their images can leave the texture cache; frames added by name stay.
    void removeUnusedFileFrames();
    size_t size() const { return frames_.size(); }

  private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        bool fromFile;  // made by frameFromFile(), not added by name
    };
    std::unordered_map<std::string, Entry> frames_;
};

}  // namespace easel
