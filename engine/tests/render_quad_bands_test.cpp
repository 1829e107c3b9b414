// The rows of a convex polygon that the CPU renderer draws, against the polygon clipped to each row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "render/quad_bands.h"

namespace easel {
namespace {

using render::PixelBox;

/// The least and greatest x of `polygon` between heights `top` and `bottom`: the polygon clipped to
/// that strip, in double precision; least > greatest when it misses the strip.
void stripExtent(const std::vector<Vec2>& polygon, double top, double bottom, double& least,
                 double& greatest) {
    struct Point {
        double x, y;
    };
    std::vector<Point> points;
    for (const Vec2& corner : polygon) points.push_back({corner.x, corner.y});
    // Clips points against one half-plane: corners inside are kept, and an edge whose ends lie on
    // different sides adds its crossing. Pushing p before the crossing keeps the corners in order
    // for the next clip. With no points left the loop body, and so the modulo, never runs.
    auto clip = [&points](auto inside, auto crossing) {
        std::vector<Point> kept;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point p = points[i], q = points[(i + 1) % points.size()];
            if (inside(p)) kept.push_back(p);
            if (inside(p) != inside(q)) kept.push_back(crossing(p, q));
        }
        points = kept;
    };
    auto at = [](double y) {
        // Linear interpolation along the edge. The division cannot be by zero, because clip asks
        // for a crossing just where p and q lie on different sides of y, so their heights differ.
        return [y](Point p, Point q) { return Point{p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y), y}; };
    };
    clip([top](Point p) { return p.y >= top; }, at(top));
    clip([bottom](Point p) { return p.y <= bottom; }, at(bottom));
    // These extremes survive when no point is left, which gives the least > greatest that callers
    // test for. The 45-degree diamond with its top at (30, 10) gives 29 to 31 for the strip from
    // 10 to 11.
    least = std::numeric_limits<double>::max();
    greatest = std::numeric_limits<double>::lowest();
    for (const Point& p : points) {
        least = std::min(least, p.x);
        greatest = std::max(greatest, p.x);
    }
}

/// Whether `actual` is ⌊x⌋ (⌈x⌉ when `up`) for an x within rounding of `exact`.
bool roundsFrom(int actual, double exact, bool up) {
    // The reference works in doubles while the corners are floats, so near a whole number either
    // neighbour is accepted: for an exact 29.9995, rounding down may give 29 or, with slack, 30.
    for (const double slack : {0.0, -1e-3, 1e-3}) {
        const double x = up ? std::ceil(exact + slack) : std::floor(exact + slack);
        if (actual == static_cast<int>(x)) return true;
    }
    return false;
}

// Measures once, then queries each row of the box. Spans are half-open, from left up to but
// excluding right, so left >= right means an empty row.
void expectRowsOf(const std::vector<Vec2>& polygon, const PixelBox& box, const std::string& name) {
    render::PolygonRows rows;
    rows.measure(polygon.data(), static_cast<int>(polygon.size()), box);
    for (int y = box.y; y < box.y + box.height; ++y) {
        int left, right;
        rows.span(y, left, right);
        double least, greatest;
        // Row y covers the heights from y to y + 1.
        stripExtent(polygon, y, y + 1, least, greatest);
        if (least > greatest) {
            EXPECT_GE(left, right) << name << ", row " << y << " lies outside the polygon";
            continue;
        }
        // A polygon may reach past the box, but its span must not: in a box from 5 to 45, an
        // extent of -10 to 60 becomes 5 to 45. An extent wholly to one side collapses onto that
        // edge and counts as empty below.
        const double clampedLeast = std::clamp<double>(least, box.x, box.x + box.width);
        const double clampedGreatest = std::clamp<double>(greatest, box.x, box.x + box.width);
        // Strips include their borders, so the row above the diamond still meets its tip: least
        // and greatest are both 30, floor and ceil agree, and no pixel is expected.
        if (std::floor(clampedLeast) >= std::ceil(clampedGreatest)) {
            EXPECT_GE(left, right) << name << ", row " << y << " touches no whole pixel";
            continue;
        }
        EXPECT_TRUE(roundsFrom(left, clampedLeast, false))
            << name << ", row " << y << ": left " << left << " for x " << least;
        EXPECT_TRUE(roundsFrom(right, clampedGreatest, true))
            << name << ", row " << y << ": right " << right << " for x " << greatest;
    }
}

// across and down are the rotated half-width and half-height. The corners are listed around the
// outline, as stripExtent needs neighbours in the list to share an edge.
std::vector<Vec2> rotatedRectangle(Vec2 centre, float width, float height, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const Vec2 across(std::cos(radians) * width / 2, std::sin(radians) * width / 2);
    const Vec2 down(-std::sin(radians) * height / 2, std::cos(radians) * height / 2);
    return {centre - across - down, centre + across - down, centre + across + down, centre - across + down};
}

TEST(PolygonRowsTest, EveryRowHoldsThePixelsThePolygonTouchesInIt) {
    const PixelBox box{0, 0, 64, 48};
    // Each case carries its own box, so one can use an offset box smaller than its polygon. The
    // single corner at (20.5, 12.5) must give 20 to 21 in row 12 and nothing elsewhere.
    const struct {
        const char* name;
        std::vector<Vec2> polygon;
        PixelBox box;
    } cases[] = {
        {"axis-aligned at fractions", rotatedRectangle({20.3f, 17.6f}, 13.4f, 9.2f, 0), box},
        {"rotated 30 degrees", rotatedRectangle({30, 20}, 30, 12, 30), box},
        {"rotated 45 degrees, corners on whole rows", {{30, 10}, {40, 20}, {30, 30}, {20, 20}}, box},
        {"flat top and bottom on whole rows", {{10, 5}, {30, 5}, {34, 15}, {30, 25}, {10, 25}, {6, 15}}, box},
        {"octagon, wound the other way",
         {{12, 30}, {18, 36}, {26, 36}, {32, 30}, {32, 22}, {26, 16}, {18, 16}, {12, 22}},
         box},
        {"triangle", {{5.5f, 40.25f}, {60.75f, 3.5f}, {50.125f, 44.875f}}, box},
        {"sliver", {{10, 10.2f}, {50, 10.4f}, {50, 10.6f}, {10, 10.5f}}, box},
        {"beyond the box on every side", rotatedRectangle({32, 24}, 120, 90, 20), {5, 7, 40, 30}},
        {"one corner a point inside a row", {{20.5f, 12.5f}}, box},
    };
    for (const auto& c : cases) expectRowsOf(c.polygon, c.box, c.name);

    // The fixed seed repeats the same polygons on each run, so the index in a failure's name is
    // enough to find the polygon again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 200; ++i) {
        // Corners on an ellipse in order (either way round): convex.
        const int count = 3 + static_cast<int>(unit(random) * 6);
        std::vector<float> angles;
        for (int k = 0; k < count; ++k) angles.push_back(unit(random) * 2 * std::numbers::pi_v<float>);
        // Without sorting, the outline could cross itself and would no longer be convex.
        std::sort(angles.begin(), angles.end());
        // Odd rounds reverse the winding, since the result must not depend on it.
        if (i % 2) std::reverse(angles.begin(), angles.end());
        // Centres lie within the box but radii reach about 40, so many outlines run over its edges
        // and exercise the clamping.
        const Vec2 centre(unit(random) * 64, unit(random) * 48);
        const float radiusX = 1 + unit(random) * 40, radiusY = 1 + unit(random) * 40;
        std::vector<Vec2> polygon;
        for (const float angle : angles)
            polygon.emplace_back(centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle));
        expectRowsOf(polygon, box, "random polygon " + std::to_string(i));
    }
}

TEST(PolygonRowsTest, CornersThatAreNotFiniteGiveTheWholeBox) {
    // The box is offset from the origin, so the expected span, 3 to 13 in rows 4 to 9, cannot be
    // mistaken for one starting at zero.
    const PixelBox box{3, 4, 10, 6};
    // One infinite coordinate is enough: the finite corners all have x = 5, yet rows are expected
    // to start at 3, left of them.
    const std::vector<Vec2> polygon = {{5, 5}, {std::numeric_limits<float>::infinity(), 6}, {5, 8}};
    render::PolygonRows rows;
    rows.measure(polygon.data(), static_cast<int>(polygon.size()), box);
    for (int y = box.y; y < box.y + box.height; ++y) {
        int left, right;
        rows.span(y, left, right);
        EXPECT_EQ(left, box.x);
        EXPECT_EQ(right, box.x + box.width);
    }
}

}  // namespace
}  // namespace easel
