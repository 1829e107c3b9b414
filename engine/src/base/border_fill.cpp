#include "base/border_fill.h"

#include <array>

#include "easel/renderer.h"
#include "easel/scene.h"

namespace easel::border_fill {

namespace {

/// How far short of a design edge a picture may stop and still count as reaching across it, in points
/// (backgrounds are placed on the 768 × 1024 grid and may miss an edge by a rounding).
constexpr float kEdgeSlack = 2;

/// The design edge a band lies beyond.
enum class Edge { Top, Bottom, Left, Right };

/// The mirror about the edge of `box` that faces `edge`, moved `overlap` points inwards so that the
/// mirrored picture reaches under the original's edge and no seam pixel is left half covered (the
/// scene drawn afterwards covers what reaches under it).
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

/// Whether a picture covering `box` reaches right across the design edge of `edge`: it touches that
/// edge and spans the whole side along it.
bool reachesAcross(const Rect& box, Edge edge, Size design) {
    const bool spansWidth = box.minX() <= kEdgeSlack && box.maxX() >= design.width - kEdgeSlack;
    const bool spansHeight = box.minY() <= kEdgeSlack && box.maxY() >= design.height - kEdgeSlack;
    switch (edge) {
        case Edge::Top:
            return spansWidth && box.maxY() >= design.height - kEdgeSlack;
        case Edge::Bottom:
            return spansWidth && box.minY() <= kEdgeSlack;
        case Edge::Left:
            return spansHeight && box.minX() <= kEdgeSlack;
        case Edge::Right:
            return spansHeight && box.maxX() >= design.width - kEdgeSlack;
    }
    return false;
}

/// Passes on to the frame, once per band, the mirrored pictures that reach across the band's edge, and
/// drops everything else the scene draws.
class BandRenderer : public Renderer {
  public:
    BandRenderer(Renderer& frame, Size design, float overlap)
        : frame_(frame), design_(design), overlap_(overlap) {}

    void addBand(Edge edge) { bands_[bandCount_++] = edge; }
    int bandCount() const { return bandCount_; }

    void drawQuad(const TexturedQuad& quad) override {
        const Rect box = quad.toWorld.applyToRect(Rect(Vec2(), quad.source.size));
        for (int i = 0; i < bandCount_; ++i) {
            if (!reachesAcross(box, bands_[i], design_)) continue;
            TexturedQuad mirrored = quad;
            mirrored.toWorld = mirrorBeyond(box, bands_[i], overlap_) * quad.toWorld;
            frame_.drawQuad(mirrored);
        }
    }
    void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4F& color,
                       BlendFunc blend) override {
        const Rect box = toWorld.applyToRect(rect);
        for (int i = 0; i < bandCount_; ++i) {
            if (reachesAcross(box, bands_[i], design_))
                frame_.drawSolidRect(rect, mirrorBeyond(box, bands_[i], overlap_) * toWorld, color, blend);
        }
    }
    // Shapes are game pieces and debug drawing, never scenery.
    void drawPolygon(const Vec2*, int, const Color4F&, float, const Color4F&) override {}
    void drawSegment(const Vec2&, const Vec2&, float, const Color4F&) override {}
    void drawCircle(const Vec2&, float, bool, const Color4F&) override {}
    // Drawing a scene changes no target; should a node do so, it goes to the real renderer.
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

  private:
    Renderer& frame_;
    Size design_;
    float overlap_;
    std::array<Edge, 4> bands_{};
    int bandCount_ = 0;
};

}  // namespace

bool hasBands(Size design, const Rect& view, float framePixelsPerPoint) {
    const float onePixel = 1 / framePixelsPerPoint;
    return view.minX() <= -onePixel || view.minY() <= -onePixel || view.maxX() >= design.width + onePixel ||
           view.maxY() >= design.height + onePixel;
}

void drawBands(Renderer& renderer, Scene& scene, Size design, const Rect& view, float framePixelsPerPoint) {
    const float onePixel = 1 / framePixelsPerPoint;
    // Mirrored half a pixel inside its edge, a picture reaches one pixel under the original.
    BandRenderer bands(renderer, design, onePixel / 2);
    if (view.maxY() >= design.height + onePixel) bands.addBand(Edge::Top);
    if (view.minY() <= -onePixel) bands.addBand(Edge::Bottom);
    if (view.minX() <= -onePixel) bands.addBand(Edge::Left);
    if (view.maxX() >= design.width + onePixel) bands.addBand(Edge::Right);
    if (bands.bandCount() > 0) scene.visit(bands, AffineTransform::identity(), 255, Color3B::WHITE);
}

}  // namespace easel::border_fill
