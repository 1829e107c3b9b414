#pragma once
// Helpers for node tests: a renderer that records the draw calls it receives, and a fixture that
// gives each test a fresh director with a 320 x 480 window.

#include <gtest/gtest.h>

#include <vector>

#include "easel/director.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/renderer.h"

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

    void beginTarget(Image&, const AffineTransform&) override {}
    void endTarget() override {}
    void clear(const Color4F&) override {}
    void drawQuad(const TexturedQuad& quad) override { quads.push_back(quad); }
    void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4F& color,
                       BlendFunc) override {
        rects.push_back({rect, toWorld, color});
    }
    void drawPolygon(const Vec2* p, int count, const Color4F& fill, float, const Color4F& outline) override {
        polygons.push_back({std::vector<Vec2>(p, p + count), fill, outline});
    }
    void drawSegment(const Vec2& from, const Vec2& to, float, const Color4F& color) override {
        segments.push_back({from, to, color});
    }
    void drawCircle(const Vec2& centre, float radius, bool filled, const Color4F& color) override {
        circles.push_back({centre, radius, filled, color});
    }

    std::vector<TexturedQuad> quads;
    std::vector<SolidRect> rects;
    std::vector<Polygon> polygons;
    std::vector<Segment> segments;
    std::vector<Circle> circles;
};

/// A fresh director with a 320 x 480 point window and a quiet log; tears everything down after.
class DirectorTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60;

    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        Director& director = Director::instance();
        director.reset();
        director.setFrameSize(320, 480);
        director.setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    }
    void TearDown() override {
        Director::instance().reset();
        AutoreleasePool::current().drain();
        LogBuffer::instance().setEchoToStderr(true);
    }
    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) Director::instance().drawFrame(kStep);
    }
};

}  // namespace easel::testing
