#pragma once
// The drawing interface nodes use. Coordinates handed in are world points; the renderer maps them to
// target pixels with its view transform (set by the director or a render texture).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "easel/geometry.h"
#include "easel/image.h"

namespace easel {

class Texture2D;

/// A whole-pixel rectangle of a frame or target (top-left origin).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

/// OpenGL-style blend factors, as particle files and game code name them.
namespace blend {
inline constexpr uint32_t kZero = 0, kOne = 1, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;
}

struct BlendFunc {
    uint32_t src = blend::kOne;
    uint32_t dst = blend::kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    /// Normal over-compositing of premultiplied pixels.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    /// Zero, one minus source alpha: clears what it covers (the eraser).
    static const BlendFunc ERASE;
};

/// A quad of a texture: `source` is in texture pixels (top-left origin); `toWorld` maps the quad's
/// local coordinates (0..source.width, 0..source.height, y up) to world points.
/// How the border fill continues a picture that reaches across a design edge into the band beyond it.
enum class BandFill : uint8_t {
    /// Mirrored about its edge, so patterns and scenery run on (the default).
    Mirror,
    /// Its outermost rows (or columns) of pixels drawn out across the band: for pictures whose edge
    /// holds a plain strip (a sky, a wall's stripes, a floor's boards) while what lies further in (a
    /// frame, a board, a piece of furniture) would show again upside down in a mirror.
    Stretch,
};

/// How each band continues a picture: the one above the design area, the one below and those beside it.
struct BandFills {
    BandFill above = BandFill::Mirror, below = BandFill::Mirror, beside = BandFill::Mirror;
    /// One of a row of pictures that reach across an edge together (scenery tiles scrolling past):
    /// continued beyond every design edge it reaches, though it alone does not span the side along it.
    bool rowPiece = false;
    /// Scenery the screen places in a band on purpose (a lamp's cord running up to the ceiling): drawn
    /// there although it lies wholly outside the design area, where pieces waiting to come in stay unseen.
    bool shownBeyondDesign = false;
    constexpr bool operator==(const BandFills&) const = default;
};

struct TexturedQuad {
    const Texture2D* texture = nullptr;
    Rect source;
    AffineTransform toWorld;
    bool flipX = false, flipY = false;
    Color3B tint;
    uint8_t opacity = 255;
    BlendFunc blend;
    /// How the bands beyond the design area continue the picture where it reaches across an edge.
    BandFills bandFill;
    /// When not empty, the only part of the quad's local space that is drawn; the samples there are
    /// those of the whole quad. The border fill draws a picture's edge rows across a band with it, so a
    /// see-through picture is not drawn twice where the stretched rows' fade would reach back over it.
    Rect localClip;
};

/// Draws into a target: the window's frame or a texture (a render texture's). Backends keep what they
/// need per texture on the texture itself and make it once; the frame's pixels and a target texture's
/// image are brought up to date on request, so a GPU backend reads back only what is looked at.
class Renderer {
  public:
    virtual ~Renderer() = default;
    /// Draws into the window's frame, `width` × `height` pixels, from now on; `worldToFrame` maps world
    /// points to frame pixels (y down). Ended by endTarget().
    virtual void beginFrame(int width, int height, const AffineTransform& worldToFrame) = 0;
    /// Draws into the pixels of `target` from now on; `worldToTarget` maps world points to its pixels
    /// (y down). Targets nest: endTarget() returns to the previous one.
    virtual void beginTarget(Texture2D& target, const AffineTransform& worldToTarget) = 0;
    virtual void endTarget() = 0;
    /// The pixels of the last frame begun with beginFrame(), top row first; empty before the first.
    virtual const Image& framePixels() = 0;
    /// Makes the image of `target` hold what was drawn into it (a GPU backend copies it back).
    virtual void readBack(Texture2D& target) { (void)target; }
    virtual void clear(const Color4F& color) = 0;
    virtual void drawQuad(const TexturedQuad& quad) = 0;
    /// Draws `quads` in order as one batch (a particle system's): the same pixels as drawQuad() on each,
    /// while a backend may keep the batch together (the CPU renderer tracks its changes as one).
    virtual void drawQuads(std::span<const TexturedQuad> quads) {
        for (const TexturedQuad& quad : quads) drawQuad(quad);
    }
    /// A filled rectangle in local coordinates mapped by `toWorld`.
    virtual void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4F& color,
                               BlendFunc blend) = 0;
    /// Polygon in world points, filled with `fill` (alpha 0 for none) and outlined with `outline`.
    virtual void drawPolygon(const Vec2* points, int count, const Color4F& fill, float outlineWidth,
                             const Color4F& outline) = 0;
    virtual void drawSegment(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color) = 0;
    virtual void drawCircle(const Vec2& centre, float radius, bool filled, const Color4F& color) = 0;
    /// The parts of the frame the last beginFrame() … endTarget() changed, for a host that shows only
    /// those: true with the rectangles (none when nothing changed) where the backend knows them, false
    /// where it does not (then all of it may have changed).
    virtual bool lastFrameChanges(std::vector<PixelRect>& out) const {
        (void)out;
        return false;
    }
    /// Whether a frame redraws only what changed since the last one, where the backend can (on by
    /// default); off, every frame is drawn whole. The pictures are the same either way.
    virtual void setRedrawsOnlyChanges(bool on) { (void)on; }
    /// Draw calls made so far: composites on the CPU, batches handed to the GPU.
    uint64_t drawCalls() const { return drawCalls_; }

  protected:
    uint64_t drawCalls_ = 0;
};

/// The CPU renderer on pixman.
std::unique_ptr<Renderer> createPixmanRenderer();

}  // namespace easel
