#pragma once
// Debug shapes broken into triangles in target pixels, as corner points for a GPU and ready for
// pixman_add_triangles.

#include <pixman.h>

#include <vector>

#include "easel/geometry.h"
#include "render/pixman_support.h"

namespace easel::render {

/// Collects triangles given in world points, mapped to target pixels; reused between calls.
class TriangleBatch {
  public:
    TriangleBatch() {
        triangles_.reserve(256);
        corners_.reserve(3 * 256);
    }

    /// Empties the batch and sets the world-to-target mapping for the shapes that follow.
    void start(const AffineTransform& worldToTarget);
    void addTriangle(Vec2 a, Vec2 b, Vec2 c);
    /// A quad given by its corners in order around it.
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
    /// A thick line (square ends); a zero-length one is a square dot.
    void addSegment(Vec2 from, Vec2 to, float halfWidth);
    /// A filled convex polygon, as a fan.
    void addConvexPolygon(const Vec2* points, int count);
    /// The outline of a closed polygon.
    void addOutline(const Vec2* points, int count, float halfWidth);
    /// A disc, or its outline half a pixel thick, with more sides the larger it shows.
    void addCircle(Vec2 centre, float radius, bool filled);

    bool empty() const { return triangles_.empty(); }
    /// False when a vertex is beyond pixman's fixed-point range (such a batch is not drawn).
    bool fitsFixedPoint() const { return fits_; }
    /// Bounding box of every vertex, in target pixels.
    Rect bounds() const { return {minX_, minY_, maxX_ - minX_, maxY_ - minY_}; }
    const pixman_triangle_t* data() const { return triangles_.data(); }
    int size() const { return static_cast<int>(triangles_.size()); }
    /// The triangles' corners in target pixels, three per triangle.
    const std::vector<Vec2>& corners() const { return corners_; }

  private:
    /// Maps a world point to target pixels, widening the bounds.
    Vec2 toTarget(Vec2 world);
    pixman_point_fixed_t toFixed(Vec2 target);

    AffineTransform worldToTarget_;
    std::vector<pixman_triangle_t> triangles_;
    std::vector<Vec2> corners_;
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    bool fits_ = true;
};

/// The debug shapes as triangles, built the same way for every renderer: each part goes into `batch`
/// mapped by `worldToTarget`, then `fill(premultipliedArgb)` composites it.
template <typename Fill>
void polygonParts(TriangleBatch& batch, const AffineTransform& worldToTarget, const Vec2* points, int count,
                  const Color4F& fillColor, float outlineWidth, const Color4F& outline, Fill&& fill) {
    if (!points || count < 2) return;
    if (fillColor.a > 0 && count >= 3) {
        batch.start(worldToTarget);
        batch.addConvexPolygon(points, count);
        fill(premultipliedArgb(fillColor));
    }
    if (outlineWidth > 0 && outline.a > 0) {
        batch.start(worldToTarget);
        batch.addOutline(points, count, outlineWidth / 2);
        fill(premultipliedArgb(outline));
    }
}

template <typename Fill>
void segmentPart(TriangleBatch& batch, const AffineTransform& worldToTarget, Vec2 from, Vec2 to,
                 float halfWidth, const Color4F& color, Fill&& fill) {
    if (!(halfWidth > 0)) return;
    batch.start(worldToTarget);
    batch.addSegment(from, to, halfWidth);
    fill(premultipliedArgb(color));
}

template <typename Fill>
void circlePart(TriangleBatch& batch, const AffineTransform& worldToTarget, Vec2 centre, float radius,
                bool filled, const Color4F& color, Fill&& fill) {
    if (!(radius > 0)) return;
    batch.start(worldToTarget);
    batch.addCircle(centre, radius, filled);
    fill(premultipliedArgb(color));
}

}  // namespace easel::render
