/*
 * Checks what PhysicsDebugDraw paints for a Box2D world. Each test puts bodies into the fixture's
 * world, gives that world and the shape flag to the drawer, then calls visit() with a recording
 * renderer that collects polygons, circles and segments to compare. Metres become points through
 * the factor of 32 passed to create(). The world is not stepped, so gravity moves nothing and
 * bodies stay where the tests put them.
 */
#include "easel/debug_draw.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "easel/ref.h"
#include "node_test_support.h"

namespace easel {
namespace {

void expectPoint(const Vec2& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3);
    EXPECT_NEAR(actual.y, y, 1e-3);
}

class PhysicsDebugDrawTest : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::current().drain(); }

    // CreateFixture() copies the shape, so a local shape is enough. The world owns the returned
    // body.
    b2Body* addBody(const b2Vec2& position, const b2Shape& shape) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&shape, 1);
        return body;
    }

    b2World world{b2Vec2(0, -10)};
};

TEST_F(PhysicsDebugDrawTest, DrawsABoxAndACircleInPointsAt32PerMetre) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.25f);  // 1 m x 0.5 m
    addBody(b2Vec2(2, 3), box);
    b2CircleShape circle;
    circle.m_radius = 1;
    addBody(b2Vec2(5, 1), circle);

    RefPtr<PhysicsDebugDraw> debugDraw(PhysicsDebugDraw::create(32));
    debugDraw->SetFlags(b2Draw::e_shapeBit);
    debugDraw->setWorld(&world);
    debugDraw->setPosition(10, 0);  // drawn in the node's space

    testing::RecordingRenderer renderer;
    debugDraw->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);

    ASSERT_EQ(renderer.polygons.size(), 1u);
    const std::vector<Vec2>& corners = renderer.polygons[0].points;
    ASSERT_EQ(corners.size(), 4u);
    // Corner 0 is the lowest in x and y: centre (2, 3) less the half sizes gives (1.5, 2.75) m;
    // corner 2 lies opposite at (2.5, 3.25) m. The 10 is the node's position in points, added
    // after scaling.
    expectPoint(corners[0], 10 + 1.5f * 32, 2.75f * 32);
    expectPoint(corners[2], 10 + 2.5f * 32, 3.25f * 32);
    EXPECT_GT(renderer.polygons[0].fill.a, 0);  // solid shapes are filled

    // A circle may be recorded more than once, such as filled and as an outline, so each must
    // match and one filled is enough.
    bool sawFilledCircle = false;
    for (const auto& drawn : renderer.circles) {
        expectPoint(drawn.centre, 10 + 5 * 32, 32);
        EXPECT_NEAR(drawn.radius, 32, 1e-3);
        sawFilledCircle |= drawn.filled;
    }
    EXPECT_TRUE(sawFilledCircle);
    ASSERT_EQ(renderer.segments.size(), 1u);  // the circle's axis: one radius long from the centre
    EXPECT_NEAR(renderer.segments[0].from.distance(renderer.segments[0].to), 32, 1e-3);
}

TEST_F(PhysicsDebugDrawTest, EachDrawShowsTheWorldAsItIsNow) {
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2Body* body = addBody(b2Vec2(0, 0), box);
    RefPtr<PhysicsDebugDraw> debugDraw(PhysicsDebugDraw::create(32));
    debugDraw->SetFlags(b2Draw::e_shapeBit);
    debugDraw->setWorld(&world);

    testing::RecordingRenderer first;
    debugDraw->visit(first, AffineTransform::identity(), 255, Color3B::WHITE);
    body->SetTransform(b2Vec2(1, 0), 0);
    testing::RecordingRenderer second;
    debugDraw->visit(second, AffineTransform::identity(), 255, Color3B::WHITE);

    ASSERT_EQ(second.polygons.size(), 1u);
    // The centre at (1, 0) less a half size of 1 gives (0, -1) m, which is (0, -32) points.
    expectPoint(second.polygons[0].points[0], 0, -32);
    world.DestroyBody(body);
    testing::RecordingRenderer third;
    debugDraw->visit(third, AffineTransform::identity(), 255, Color3B::WHITE);
    EXPECT_TRUE(third.polygons.empty());
}

}  // namespace
}  // namespace easel
