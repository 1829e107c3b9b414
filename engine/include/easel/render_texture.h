#pragma once
// RenderTexture: an off-screen picture that nodes are drawn into. Its sprite shows it on screen, so
// it can be painted into frame after frame while visible; it reads back as an upright image and
// saves as PNG with alpha.

#include <string>

#include "easel/image.h"
#include "easel/node.h"
#include "easel/ref.h"

namespace easel {

class Renderer;
class Sprite;
class Texture2D;

/// The texture covers world points (0, 0)–(width, height), like the window, so a scene visited into a
/// window-sized render texture lands where it is on screen. As a node it shows its sprite centred
/// on its position: place it at the window centre to lay it over the window.
class RenderTexture : public Node {
  public:
    /// A transparent width × height point target with `pixelsPerPoint` pixels per point: 1 by
    /// default (a 320 × 480 point capture is 320 × 480 pixels), 2 for a sharper picture on a 2×
    /// framebuffer. Null with a log line for empty or oversized targets.
    static RenderTexture* create(int width, int height, float pixelsPerPoint = 1);
    bool init(int width, int height, float pixelsPerPoint);
    std::string className() const override { return "RenderTexture"; }

    /// Directs drawing into the texture until end(); use visit(node) in between.
    void begin();
    /// begin(), then fills the texture with a straight colour (components 0..1).
    void beginWithClear(float r, float g, float b, float a);
    /// Draws `node` and its children at their world positions (a hidden node draws nothing).
    void visit(Node* node);
    /// Draws `node` and its children so that, as this texture shows on screen, they land where they
    /// would show themselves: the node's world transform is taken back through this texture node's own
    /// (a stamp under a finger lands under the finger however the texture's parents are scaled).
    void visitAsShown(Node* node);
    /// The texture pixels (x, y from the top-left, width, height) that visitAsShown(node) can touch with
    /// the node itself (not its children), clipped to the texture; empty when it touches none.
    Rect pixelBoundsAsShown(const Node* node) const;
    using Node::visit;
    /// Returns drawing to where it went before begin(); a stray end() is logged and ignored.
    void end();
    /// Fills the whole texture with a straight colour, inside or outside begin()/end().
    void clear(float r, float g, float b, float a);

    /// The sprite that shows the texture (this node's child).
    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    float getPixelsPerPoint() const { return pixelsPerPoint_; }
    /// A copy of the pixels, top row first (upright, as the picture looks on screen).
    Image newImage() const;
    /// The pixels as drawn so far, top row first (a GPU backend copies them back first); valid until the
    /// next drawing or replacePixels().
    const Image& currentPixels() const;
    /// Replaces the whole picture with `image` of the texture's pixel size (an undo putting earlier
    /// pixels back); an image of another size is refused with a log line.
    void replacePixels(Image image);
    /// Writes the picture as an RGBA PNG to `fullPath`; false and a log line on failure.
    bool saveToFile(const std::string& fullPath) const;

  protected:
    ~RenderTexture() override;

  private:
    /// Maps the space of `node`'s parent to the texture's points the way visitAsShown() draws it.
    AffineTransform parentToTextureAsShown(const Node* node) const;
    /// Texture points, y up, to texture pixels, y down.
    AffineTransform pointsToPixels() const;
    /// Drawing depth guards end(): only targets this texture began are ended.
    int beginDepth_ = 0;
    Renderer* renderer_ = nullptr;
    float pixelsPerPoint_ = 1;
    Size pointSize_;
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
};

}  // namespace easel
