#pragma once
// PhysicsDebugDraw: a node that shows a Box2D world's debug data (shapes, joints, boxes, centres of
// mass) in the node's space, at a given number of points per metre.

#include <box2d/box2d.h>

#include <vector>

#include "easel/geometry.h"
#include "easel/node.h"

namespace easel {

/// Box2D's debug-draw interface on a node. Box2D's callbacks only record what to draw, in points;
/// draw() hands the recorded shapes to the renderer. Buffers are reused, so frames do not allocate
/// once they have grown to the world's size.
class PhysicsDebugDraw : public Node, public b2Draw {
  public:
    /// A debug drawer at `pointsPerMeter` (the physics games use 32). A ratio that is not positive
    /// is replaced by 32 with a log line.
    static PhysicsDebugDraw* create(float pointsPerMeter);
    bool init(float pointsPerMeter);
    bool init() override { return init(kDefaultPointsPerMeter); }
    std::string className() const override { return "PhysicsDebugDraw"; }

    /// Registers this node as the world's debug drawer; every draw() then records the world afresh
    /// and shows it. Not owned: the world must outlive the node's drawing or be reset to null first.
    void setWorld(b2World* world);
    b2World* getWorld() const { return world_; }
    float getPointsPerMeter() const { return pointsPerMeter_; }
    /// Forgets everything recorded so far.
    void clearRecorded();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;

    /// Box2D's callbacks; they record the shape (vertices in metres) for the next draw().
    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    static constexpr float kDefaultPointsPerMeter = 32;

  private:
    enum class Kind { Polygon, SolidPolygon, Circle, SolidCircle, Segment, Dot };
    /// One recorded shape; its points are `points_[first .. first + count)`, in node points.
    struct Shape {
        Kind kind;
        int first;
        int count;
        float radius;  // circles and dots, in node points
        Color4F color;
    };

    Vec2 toPoints(const b2Vec2& metres) const { return Vec2(metres.x, metres.y) * pointsPerMeter_; }
    void record(Kind kind, const b2Vec2* vertices, int count, float radius, const b2Color& color);
    void recordSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color);
    void drawShape(Renderer& renderer, const Shape& shape, const AffineTransform& nodeToWorld, float opacity);

    b2World* world_ = nullptr;
    float pointsPerMeter_ = kDefaultPointsPerMeter;
    std::vector<Shape> shapes_;
    std::vector<Vec2> points_;
    std::vector<Vec2> worldPoints_;
};

}  // namespace easel
