#pragma once
// Debug shapes broken into triangles in target pixels, as corner points each backend fills its way.

#include <vector>

#include "easel/geometry.h"

namespace easel::render {

/// Collects triangles given in world points, mapped to target pixels; reused between calls.
class TriangleBatch {
  public:
    TriangleBatch() { corners_.reserve(3 * 256); }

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

    bool empty() const { return corners_.empty(); }
    /// False when a vertex lies too far out (beyond ±32000 pixels, the CPU renderer's fixed-point
    /// range): neither renderer draws such a batch, so both draw alike.
    bool drawable() const { return fits_; }
    /// Bounding box of every vertex, in target pixels.
    Rect bounds() const { return {minX_, minY_, maxX_ - minX_, maxY_ - minY_}; }
    /// The triangles' corners in target pixels, three per triangle.
    const std::vector<Vec2>& corners() const { return corners_; }

  private:
    /// Maps a world point to target pixels, widening the bounds.
    Vec2 toTarget(Vec2 world);

    AffineTransform worldToTarget_;
    std::vector<Vec2> corners_;
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    bool fits_ = true;
};

}  // namespace easel::render
