/*
 * Turns Box2D's debug callbacks into renderer calls in two stages. The Draw callbacks, made by the
 * attached world during draw(), only record: each shape stores its kind, radius, colour and a
 * range in one shared point array, with metres already scaled to points. Then draw() carries the
 * recorded points to world space and drawShape() issues the renderer calls in recording order.
 */
#include "easel/debug_draw.h"

#include <cmath>

#include "easel/log.h"
#include "easel/renderer.h"

namespace easel {

namespace {
// How Box2D's testbed renders its debug data: solid shapes filled at half strength, axes 0.4 m long.
constexpr float kFillFactor = 0.5f;
constexpr float kAxisLength = 0.4f;
constexpr float kOutlineWidth = 1;
constexpr float kSegmentHalfWidth = 0.5f;

Color4F toColor(const b2Color& color) {
    return {color.r, color.g, color.b, color.a};
}

Color4F withAlphaScaled(Color4F color, float factor) {
    color.a *= factor;
    return color;
}

/// Length scale of a transform (for radii): the square root of its area scale.
float uniformScale(const AffineTransform& t) {
    // The determinant is the area scale, and fabs keeps the root valid for mirrored transforms.
    // Scales of 2 and 8 give sqrt(16) = 4, so a circle stays round under uneven scaling.
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}
}  // namespace

PhysicsDebugDraw* PhysicsDebugDraw::create(float pointsPerMeter) {
    return createAutoreleased<PhysicsDebugDraw>(pointsPerMeter);
}

bool PhysicsDebugDraw::init(float pointsPerMeter) {
    if (!Node::init()) return false;
    // Written as a negated comparison so that NaN is replaced too. The ratio has to be positive
    // because DrawPoint divides by it.
    if (!(pointsPerMeter > 0)) {
        log("PhysicsDebugDraw: points per metre %g is not positive, using %g", pointsPerMeter,
            kDefaultPointsPerMeter);
        pointsPerMeter = kDefaultPointsPerMeter;
    }
    pointsPerMeter_ = pointsPerMeter;
    return true;
}

void PhysicsDebugDraw::setWorld(b2World* world) {
    if (world_ == world) return;
    // The old world is told to drop its pointer to this object before the new one is stored, so it
    // must still exist at this point. Recorded shapes are left as they are.
    if (world_) world_->SetDebugDraw(nullptr);
    world_ = world;
    if (world_) world_->SetDebugDraw(this);
}

void PhysicsDebugDraw::clearRecorded() {
    shapes_.clear();
    points_.clear();
}

// The start index is read before the points are appended: with 4 points already stored, a triangle
// gets first = 4 and count = 3 and fills indices 4 to 6. Empty shapes are dropped, so drawShape()
// can read points[0] of whatever was recorded.
void PhysicsDebugDraw::record(Kind kind, const b2Vec2* vertices, int count, float radius,
                              const b2Color& color) {
    if (count <= 0) return;
    shapes_.push_back(
        {kind, static_cast<int>(points_.size()), count, radius * pointsPerMeter_, toColor(color)});
    for (int i = 0; i < count; ++i) points_.push_back(toPoints(vertices[i]));
}

void PhysicsDebugDraw::recordSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color) {
    const b2Vec2 ends[2] = {from, to};
    record(Kind::Segment, ends, 2, 0, color);
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    record(Kind::Polygon, vertices, vertexCount, 0, color);
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    record(Kind::SolidPolygon, vertices, vertexCount, 0, color);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    record(Kind::Circle, &center, 1, radius, color);
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                       const b2Color& color) {
    record(Kind::SolidCircle, &center, 1, radius, color);
    // Recorded after the circle so that the radius line is drawn over the fill. Centre (1, 2),
    // radius 0.5 and axis (1, 0) end it at (1.5, 2).
    recordSegment(center, center + radius * axis, color);
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    recordSegment(p1, p2, color);
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf) {
    recordSegment(xf.p, xf.p + kAxisLength * xf.q.GetXAxis(), b2Color(1, 0, 0));
    recordSegment(xf.p, xf.p + kAxisLength * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

// The division undoes the scaling in record(): size 10 at a ratio of 32 is passed as 5 / 32 and
// stored as radius 5.
void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    // Box2D gives the point's size in pixels; it is drawn that many points across, whatever the ratio.
    record(Kind::Dot, &p, 1, size / 2 / pointsPerMeter_, color);
}

void PhysicsDebugDraw::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                            const Color3B& color) {
    // With a world attached, each draw starts from an empty recording. Without one, shapes
    // recorded earlier stay and are drawn again until clearRecorded() is called.
    if (world_) {
        clearRecorded();
        world_->DebugDraw();
    }
    // Kept parallel to points_, so a shape's first index is valid in both arrays.
    worldPoints_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) worldPoints_[i] = nodeToWorld.apply(points_[i]);
    const float alpha = opacity / 255.0f;
    for (const Shape& shape : shapes_) drawShape(renderer, shape, nodeToWorld, alpha);
}

void PhysicsDebugDraw::drawShape(Renderer& renderer, const Shape& shape, const AffineTransform& nodeToWorld,
                                 float opacity) {
    const Vec2* points = worldPoints_.data() + shape.first;
    const Color4F outline = withAlphaScaled(shape.color, opacity);
    // A shape alpha of 1 at node opacity 0.5 gives an outline alpha of 0.5 and a fill alpha of
    // 0.25.
    const Color4F fill = withAlphaScaled(shape.color, kFillFactor * opacity);
    const float radius = shape.radius * uniformScale(nodeToWorld);
    switch (shape.kind) {
        case Kind::Polygon:
            renderer.drawPolygon(points, shape.count, Color4F{}, kOutlineWidth, outline);
            break;
        case Kind::SolidPolygon:
            renderer.drawPolygon(points, shape.count, fill, kOutlineWidth, outline);
            break;
        case Kind::Circle:
            renderer.drawCircle(points[0], radius, false, outline);
            break;
        case Kind::SolidCircle:
            renderer.drawCircle(points[0], radius, true, fill);
            renderer.drawCircle(points[0], radius, false, outline);
            break;
        case Kind::Segment:
            renderer.drawSegment(points[0], points[1], kSegmentHalfWidth, outline);
            break;
        case Kind::Dot:
            renderer.drawCircle(points[0], radius, true, outline);
            break;
    }
}

}  // namespace easel
