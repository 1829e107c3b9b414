#include "base/border_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "easel/renderer.h"
#include "easel/scene.h"
#include "easel/texture.h"
#include "render/quad_geometry.h"
#include "render/texel_coverage.h"

namespace easel::border_fill {

namespace {

/// How far short of a design edge a picture may stop and still count as reaching across it, in points
/// (backgrounds are placed on the 768 × 1024 grid and may miss an edge by a rounding).
constexpr float kEdgeSlack = 2;

/// The design edge a band lies beyond.
enum class Edge { Top, Bottom, Left, Right };

/// The mirror about the edge of `box` that faces `edge`, moved `overlap` points inwards so that the
/// mirrored picture reaches under the original's edge and no seam pixel is left half covered (the
/// original, drawn right after it, covers what reaches under it).
AffineTransform mirrorBeyond(const Rect& box, Edge edge, float overlap) {
    switch (edge) {
        case Edge::Top:
            return {1, 0, 0, -1, 0, 2 * (box.maxY() - overlap)};
        case Edge::Bottom:
            return {1, 0, 0, -1, 0, 2 * (box.minY() + overlap)};
        case Edge::Left:
            return {-1, 0, 0, 1, 2 * (box.minX() + overlap), 0};
        case Edge::Right:
            return {-1, 0, 0, 1, 2 * (box.maxX() - overlap), 0};
    }
    return {};
}

bool isAboveOrBelow(Edge edge) {
    return edge == Edge::Top || edge == Edge::Bottom;
}

/// How far inside its edge a quad's picture is mirrored: half a pixel plus half a texel. Bilinear
/// sampling fades a picture over the half texel past its outermost texel centres; a mirror reaching
/// less far under the original would leave the edge's pixel row half covered twice, a darker seam where
/// the window's black shows through (seen with large texels, as on a 1080 x 2400 phone).
float mirrorOverlap(const TexturedQuad& quad, Edge edge, float halfPixel) {
    const AffineTransform& t = quad.toWorld;
    const float texel = isAboveOrBelow(edge) ? std::hypot(t.c, t.d) : std::hypot(t.a, t.b);
    return halfPixel + texel / 2;
}

/// The quad that draws the two outermost rows (or columns, beside) of an axis-aligned `quad`'s picture,
/// whose world box is `box`, out across the band beyond `edge` to `view`'s edge. The band gets the pixels
/// between the two rows' centres: the inner row's at the centre of the picture's outermost texels, the
/// outer row's at the window's edge, so the fade of the samples at a texture's border lies off the
/// window. Both are clipped where they meet, there: `pictureClip` (the picture's local clip) is cut at
/// that centre, and the strip starts from it, so even a see-through picture is drawn once everywhere.
/// Nothing for a picture less than two texels deep.
std::optional<TexturedQuad> stretchedBeyond(const TexturedQuad& quad, const Rect& box, Edge edge,
                                            const Rect& view, Rect& pictureClip) {
    const bool vertical = isAboveOrBelow(edge);
    const AffineTransform& t = quad.toWorld;
    const float scale = vertical ? t.d : t.a;
    const float depth = vertical ? quad.source.size.height : quad.source.size.width;
    if (depth < 2 || scale == 0) return std::nullopt;
    // Which end of the local axis lies at the edge, and so which texels (counted as the source counts
    // them: y down, x right) are the outermost.
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const bool localEndAtEdge = (scale > 0) == farEdge;  // true: local coordinate = depth
    const bool flipped = vertical ? quad.flipY : quad.flipX;
    // Texel rows count down while local y counts up; texel columns count along local x.
    const bool texelEndAtEdge = vertical ? (localEndAtEdge == flipped) : (localEndAtEdge != flipped);
    const float sourceStart = vertical ? quad.source.minY() : quad.source.minX();
    const float stripStart = texelEndAtEdge ? sourceStart + depth - 2 : sourceStart;

    TexturedQuad strip = quad;
    if (vertical) {
        strip.source = Rect(quad.source.minX(), stripStart, quad.source.size.width, 2);
        strip.flipY = false;
    } else {
        strip.source = Rect(stripStart, quad.source.minY(), 2, quad.source.size.height);
        strip.flipX = false;
    }
    // In the strip's local coordinates the outer texel's centre is at 1.5 or 0.5: rows count down
    // against local y, columns along local x.
    const bool outerIsFirstTexel = !texelEndAtEdge;
    const float outerCentre =
        vertical ? (outerIsFirstTexel ? 1.5f : 0.5f) : (outerIsFirstTexel ? 0.5f : 1.5f);
    const float innerCentre = 2 - outerCentre;
    const float halfTexel = std::abs(scale) / 2;
    const float pictureEdge = edge == Edge::Top      ? box.maxY() - halfTexel
                              : edge == Edge::Bottom ? box.minY() + halfTexel
                              : edge == Edge::Left   ? box.minX() + halfTexel
                                                     : box.maxX() - halfTexel;
    const float windowEdge = edge == Edge::Top      ? view.maxY()
                             : edge == Edge::Bottom ? view.minY()
                             : edge == Edge::Left   ? view.minX()
                                                    : view.maxX();
    const float perTexel = (windowEdge - pictureEdge) / (outerCentre - innerCentre);
    const float offset = pictureEdge - perTexel * innerCentre;
    // Unclipped, the inner row's fade (a whole stretched texel deep) would reach back over the picture.
    const float bandFrom = outerCentre > innerCentre ? innerCentre : -0.5f;
    const float bandTo = outerCentre > innerCentre ? 2.5f : innerCentre;
    const float outermostCentre = localEndAtEdge ? depth - 0.5f : 0.5f;
    float& clipFrom = vertical ? pictureClip.origin.y : pictureClip.origin.x;
    float& clipSize = vertical ? pictureClip.size.height : pictureClip.size.width;
    const float clipEnd = clipFrom + clipSize;
    if (localEndAtEdge) {
        clipSize = std::min(clipEnd, outermostCentre) - clipFrom;
    } else {
        clipFrom = std::max(clipFrom, outermostCentre);
        clipSize = clipEnd - clipFrom;
    }
    if (vertical) {
        strip.toWorld = {t.a, 0, 0, perTexel, t.tx, offset};
        strip.localClip = Rect(-0.5f, bandFrom, quad.source.size.width + 1, bandTo - bandFrom);
    } else {
        strip.toWorld = {perTexel, 0, 0, t.d, offset, t.ty};
        strip.localClip = Rect(bandFrom, -0.5f, bandTo - bandFrom, quad.source.size.height + 1);
    }
    return strip;
}

/// Whether a picture covering `box` reaches right across the design edge of `edge`: it touches that
/// edge and spans the whole side along it, or, for one piece of a row, lies along that side somewhere.
bool reachesAcross(const Rect& box, Edge edge, Size design, bool rowPiece) {
    const bool alongWidth = rowPiece ? box.maxX() > 0 && box.minX() < design.width
                                     : box.minX() <= kEdgeSlack && box.maxX() >= design.width - kEdgeSlack;
    const bool alongHeight = rowPiece ? box.maxY() > 0 && box.minY() < design.height
                                      : box.minY() <= kEdgeSlack && box.maxY() >= design.height - kEdgeSlack;
    switch (edge) {
        case Edge::Top:
            return alongWidth && box.maxY() >= design.height - kEdgeSlack;
        case Edge::Bottom:
            return alongWidth && box.minY() <= kEdgeSlack;
        case Edge::Left:
            return alongHeight && box.minX() <= kEdgeSlack;
        case Edge::Right:
            return alongHeight && box.maxX() >= design.width - kEdgeSlack;
    }
    return false;
}

/// The texels of each texture's pixels that are not transparent, measured once per content (the content
/// version is never reused, so a texture freed and another made at its address cannot match). Only
/// pictures whose quads reach across an edge are measured; the cache forgets everything now and then,
/// so render textures painted frame after frame do not fill it.
class VisibleTexels {
  public:
    render::PixelBox of(const Texture2D& texture) {
        const uint64_t version = texture.contentVersion();
        if (const auto found = boxes_.find(version); found != boxes_.end()) return found->second;
        if (boxes_.size() >= kMostRemembered) boxes_.clear();
        return boxes_[version] = render::measureCoverage(texture.getImage()).visible;
    }

  private:
    static constexpr size_t kMostRemembered = 64;
    std::unordered_map<uint64_t, render::PixelBox> boxes_;
};

/// The world box of the part of a quad's picture that is not transparent: a window-sized overlay that
/// only frames something in its middle (a stage rim, a ring) does not reach any edge. Empty when no
/// texel of the quad is visible.
Rect visibleBox(const TexturedQuad& quad, VisibleTexels& texels) {
    const Rect whole = quad.toWorld.applyToRect(Rect(Vec2(), quad.source.size));
    if (!quad.texture || quad.texture->empty()) return whole;
    const render::PixelBox source = render::sourcePixelsOf(*quad.texture, quad.source);
    const render::PixelBox visible = render::intersection(texels.of(*quad.texture), source);
    if (visible.width <= 0 || visible.height <= 0) return {};
    const AffineTransform localToTexel = render::localToTexel(quad, {0, 0, 0, 0});
    if (!render::isInvertible(localToTexel)) return whole;
    const Rect inTexels(static_cast<float>(visible.x), static_cast<float>(visible.y),
                        static_cast<float>(visible.width), static_cast<float>(visible.height));
    return (quad.toWorld * localToTexel.inverted()).applyToRect(inTexels);
}

/// Hands every call on to the frame's renderer; the pass below leaves out or adds what it must.
class ForwardingRenderer : public Renderer {
  public:
    explicit ForwardingRenderer(Renderer& frame) : frame_(frame) {}

    void beginFrame(int width, int height, const AffineTransform& worldToFrame) override {
        frame_.beginFrame(width, height, worldToFrame);
    }
    void beginTarget(Texture2D& target, const AffineTransform& worldToTarget) override {
        frame_.beginTarget(target, worldToTarget);
    }
    void endTarget() override { frame_.endTarget(); }
    const Image& framePixels() override { return frame_.framePixels(); }
    void readBack(Texture2D& target) override { frame_.readBack(target); }
    void clear(const Color4F& color) override { frame_.clear(color); }
    void drawQuad(const TexturedQuad& quad) override { frame_.drawQuad(quad); }
    void drawQuads(std::span<const TexturedQuad> quads) override { frame_.drawQuads(quads); }
    void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4F& color,
                       BlendFunc blend) override {
        frame_.drawSolidRect(rect, toWorld, color, blend);
    }
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float outlineWidth,
                     const Color4F& outline) override {
        frame_.drawPolygon(points, count, fill, outlineWidth, outline);
    }
    void drawSegment(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color) override {
        frame_.drawSegment(from, to, halfWidth, color);
    }
    void drawCircle(const Vec2& centre, float radius, bool filled, const Color4F& color) override {
        frame_.drawCircle(centre, radius, filled, color);
    }

  protected:
    Renderer& frame_;
};

/// The cache the frame thread's band passes share.
VisibleTexels& sharedVisibleTexels() {
    static VisibleTexels texels;
    return texels;
}

/// The quads of a batch as the frame thread's band passes draw it (kept for its capacity, so a frame
/// does not allocate).
std::vector<TexturedQuad>& sharedBatch() {
    static std::vector<TexturedQuad> batch;
    return batch;
}

/// Draws the scene over the whole window in one pass. A picture whose visible part reaches right across
/// a design edge is first continued beyond it, into the band (mirrored about its own edge, or its edge
/// drawn out), then drawn itself, so the bands keep the scene's order: what covers a picture in the
/// design area covers its continuation too (a board's physics drawn under the wall, a girl under a
/// popup's dim). Of everything else only what overlaps the design area is drawn: pieces waiting beside
/// the screen to fly or slide in, or parked there, stay out of sight as under a crop, while a picture
/// that crosses an edge (a girl standing on the floor, a curtain) shows whole. Shapes are game pieces and
/// debug drawing, never continued.
class BandedSceneRenderer : public ForwardingRenderer {
  public:
    BandedSceneRenderer(Renderer& frame, Size design, const Rect& view, float overlap)
        : ForwardingRenderer(frame), design_(design), view_(view), overlap_(overlap) {}

    void addBand(Edge edge) { bands_[bandCount_++] = edge; }

    void drawQuad(const TexturedQuad& quad) override {
        bandedQuad(quad, [this](const TexturedQuad& drawn) { frame_.drawQuad(drawn); });
    }
    /// The batch stays one, holding each quad's continuations before it as drawQuad() draws them.
    void drawQuads(std::span<const TexturedQuad> quads) override {
        batch_.clear();
        for (const TexturedQuad& quad : quads)
            bandedQuad(quad, [this](const TexturedQuad& drawn) { batch_.push_back(drawn); });
        frame_.drawQuads(batch_);
    }
    void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4F& color,
                       BlendFunc blend) override {
        const Rect box = toWorld.applyToRect(rect);
        for (int i = 0; i < bandCount_; ++i) {
            if (reachesAcross(box, bands_[i], design_, false))
                frame_.drawSolidRect(rect, mirrorBeyond(box, bands_[i], overlap_) * toWorld, color, blend);
        }
        if (overlapsDesign(box)) frame_.drawSolidRect(rect, toWorld, color, blend);
    }
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float outlineWidth,
                     const Color4F& outline) override {
        if (count < 1) return;
        float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
        for (int i = 1; i < count; ++i) {
            minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
            minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
        }
        const float margin = outlineWidth;
        if (overlapsDesign(
                Rect(minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin)))
            frame_.drawPolygon(points, count, fill, outlineWidth, outline);
    }
    void drawSegment(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color) override {
        const float minX = std::min(from.x, to.x) - halfWidth, minY = std::min(from.y, to.y) - halfWidth;
        const float maxX = std::max(from.x, to.x) + halfWidth, maxY = std::max(from.y, to.y) + halfWidth;
        if (overlapsDesign(Rect(minX, minY, maxX - minX, maxY - minY)))
            frame_.drawSegment(from, to, halfWidth, color);
    }
    void drawCircle(const Vec2& centre, float radius, bool filled, const Color4F& color) override {
        if (overlapsDesign(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius)))
            frame_.drawCircle(centre, radius, filled, color);
    }

  private:
    /// Hands `draw` the quad's continuations into the bands, then the quad where it shows.
    template <typename Draw>
    void bandedQuad(const TexturedQuad& quad, Draw&& draw) {
        const Rect box = quad.toWorld.applyToRect(Rect(Vec2(), quad.source.size));
        TexturedQuad picture = quad;
        continueBeyondEdges(quad, box, picture.localClip, draw);
        if (quad.bandFill.shownBeyondDesign || overlapsDesign(box)) draw(picture);
    }

    /// Hands `draw` the quad's continuation into each band whose edge its visible part reaches right
    /// across; `pictureClip` becomes the picture's own local clip (empty: none) where a continuation
    /// needs one.
    template <typename Draw>
    void continueBeyondEdges(const TexturedQuad& quad, const Rect& box, Rect& pictureClip, Draw& draw) {
        const bool rowPiece = quad.bandFill.rowPiece;
        bool measured = false;
        Rect visible;
        for (int i = 0; i < bandCount_; ++i) {
            if (!reachesAcross(box, bands_[i], design_, rowPiece)) continue;
            if (!measured) visible = visibleBox(quad, visibleTexels_), measured = true;
            if (!reachesAcross(visible, bands_[i], design_, rowPiece)) continue;
            const BandFill fill = bands_[i] == Edge::Top      ? quad.bandFill.above
                                  : bands_[i] == Edge::Bottom ? quad.bandFill.below
                                                              : quad.bandFill.beside;
            if (fill == BandFill::Stretch && render::isAxisAligned(quad.toWorld)) {
                Rect clip = pictureClip.size.width > 0 ? pictureClip : render::reachOf(quad);
                if (const auto strip = stretchedBeyond(quad, box, bands_[i], view_, clip)) {
                    draw(*strip);
                    pictureClip = clip;
                    continue;
                }
            }
            TexturedQuad mirrored = quad;
            mirrored.toWorld =
                mirrorBeyond(box, bands_[i], mirrorOverlap(quad, bands_[i], overlap_)) * quad.toWorld;
            draw(mirrored);
        }
    }

    bool overlapsDesign(const Rect& box) const {
        return box.maxX() > 0 && box.minX() < design_.width && box.maxY() > 0 && box.minY() < design_.height;
    }

    Size design_;
    Rect view_;
    float overlap_;
    VisibleTexels& visibleTexels_ = sharedVisibleTexels();
    std::array<Edge, 4> bands_{};
    int bandCount_ = 0;
    std::vector<TexturedQuad>& batch_ = sharedBatch();  // drawQuads(): what the batch draws
};

}  // namespace

bool hasBands(Size design, const Rect& view, float framePixelsPerPoint) {
    const float onePixel = 1 / framePixelsPerPoint;
    return view.minX() <= -onePixel || view.minY() <= -onePixel || view.maxX() >= design.width + onePixel ||
           view.maxY() >= design.height + onePixel;
}

void drawScene(Renderer& renderer, Scene& scene, Size design, const Rect& view, float framePixelsPerPoint) {
    const float onePixel = 1 / framePixelsPerPoint;
    // Continued half a pixel inside its edge, a picture reaches one pixel under the original.
    BandedSceneRenderer banded(renderer, design, view, onePixel / 2);
    if (view.maxY() >= design.height + onePixel) banded.addBand(Edge::Top);
    if (view.minY() <= -onePixel) banded.addBand(Edge::Bottom);
    if (view.minX() <= -onePixel) banded.addBand(Edge::Left);
    if (view.maxX() >= design.width + onePixel) banded.addBand(Edge::Right);
    scene.visit(banded, AffineTransform::identity(), 255, Color3B::WHITE);
}

}  // namespace easel::border_fill
