/*
 * Lets a node test check what a node draws without any graphics. Each shape call is appended to
 * the list for its kind, and the test reads the lists after visiting the node; frame and target
 * calls do nothing. Nothing here empties the lists, so use a new renderer for each visit to be
 * checked. The font fixture adds a font mapping on top of the director fixture.
 */
#pragma once
// Helpers for node tests: a renderer that records the draw calls it receives, and the director fixture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director_fixture.h"
#include "easel/renderer.h"
#include "text/font_cache.h"

namespace easel::testing {

class RecordingRenderer : public Renderer {
  public:
    struct Polygon {
        std::vector<Vec2> points;
        Color4F fill, outline;
    };
    struct Segment {
        Vec2 from, to;
        Color4F color;
    };
    struct Circle {
        Vec2 centre;
        float radius;
        bool filled;
        Color4F color;
    };
    struct SolidRect {
        Rect rect;
        AffineTransform toWorld;
        Color4F color;
    };

    void beginFrame(int, int, const AffineTransform&) override {}
    void beginTarget(Texture2D&, const AffineTransform&) override {}
    void endTarget() override {}
    // Gives back the public frame as the test left it, since no draw call writes to it.
    const Image& framePixels() override { return frame; }
    void clear(const Color4F&) override {}
    void drawQuad(const TexturedQuad& quad) override { quads.push_back(quad); }
    void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4F& color,
                       BlendFunc) override {
        rects.push_back({rect, toWorld, color});
    }
    void drawPolygon(const Vec2* p, int count, const Color4F& fill, float, const Color4F& outline) override {
        // The points are copied, so the list stays valid after the caller's array is gone.
        polygons.push_back({std::vector<Vec2>(p, p + count), fill, outline});
    }
    void drawSegment(const Vec2& from, const Vec2& to, float, const Color4F& color) override {
        segments.push_back({from, to, color});
    }
    void drawCircle(const Vec2& centre, float radius, bool filled, const Color4F& color) override {
        circles.push_back({centre, radius, filled, color});
    }

    Image frame;
    std::vector<TexturedQuad> quads;
    std::vector<SolidRect> rects;
    std::vector<Polygon> polygons;
    std::vector<Segment> segments;
    std::vector<Circle> circles;
};

/// A director test with the test fonts ("Test Sans" and the others of tests/data/text) mapped.
class DirectorWithFontsTest : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        FontCache::instance().loadMapping(std::string(EASEL_TEST_DATA_DIR) + "/text/fonts.txt");
    }
    void TearDown() override {
        // The font cache is one shared instance, so its mapping is cleared before the base fixture
        // goes down, in the reverse order of SetUp.
        FontCache::instance().clear();
        DirectorTest::TearDown();
    }
};

}  // namespace easel::testing
