#pragma once
// Sprite: draws a texture (or a rectangle of one) positioned by its anchor point.

#include <string>

#include "easel/node.h"
#include "easel/ref.h"
#include "easel/renderer.h"

namespace easel {

class Texture2D;
class SpriteFrame;

class Sprite : public Node {
  public:
    /// A sprite showing the image file; content size is the image's. A missing file logs a line
    /// and yields an empty sprite (never null).
    static Sprite* create(const std::string& filename);
    static Sprite* create();
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    std::string className() const override { return "Sprite"; }
    std::string imageFile() const override { return imageFile_; }

    /// Swaps the texture; content size follows the new texture's full size.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setSpriteFrame(SpriteFrame* frame);
    /// The frame currently shown (for animations that restore the original frame).
    SpriteFrame* getSpriteFrame() const;
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    /// How the bands beyond the design area continue this picture where it reaches across an edge, on a
    /// window of another shape than the design (mirrored unless said otherwise; see BandFill).
    void setBandFill(const BandFills& fills) { bandFill_ = fills; }
    const BandFills& getBandFill() const { return bandFill_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;

  protected:
    ~Sprite() override;
    void setImageFile(const std::string& name) { imageFile_ = name; }

  private:
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    // The frame last set, or one made on first request from the texture and rectangle.
    mutable RefPtr<SpriteFrame> frame_;
    std::string imageFile_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;
    BandFills bandFill_;
};

}  // namespace easel
