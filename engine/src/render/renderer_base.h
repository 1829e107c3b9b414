#pragma once
// What both renderers share above their drawing primitives: the stack of targets with its once-only
// warnings, the blend each blend function draws as, and the solid shapes, which reach a backend as
// pixel rectangles and triangles.

#include <cstdint>
#include <vector>

#include "easel/geometry.h"
#include "easel/renderer.h"
#include "render/blend_mode.h"
#include "render/quad_geometry.h"
#include "render/triangle_batch.h"

namespace easel::render {

/// The blend drawn for an OpenGL-style blend pair. Unsupported pairs draw as Over and are logged the
/// first time they meet `reported`, the list of pairs a renderer has logged.
BlendMode blendModeFor(const BlendFunc& blend, std::vector<BlendFunc>& reported);

/// Logs `line` unless `done`, then sets `done`.
void logOnce(bool& done, const char* line);

/// A renderer over a stack of `Target`s, the backend's record of one target: a struct with an
/// `AffineTransform worldToTarget` and `bool canDraw() const` (false for a target that draws nothing).
/// `Interface` is the Renderer, or the backend's public interface derived from it.
template <typename Target, typename Interface = Renderer>
class RendererBase : public Interface {
  public:
    void endTarget() final {
        if (targets_.empty()) {
            logOnce(warnedUnbalancedEnd_,
                    "Renderer: endTarget() without a matching beginTarget() is ignored");
            return;
        }
        leaveTarget();
    }

    void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4F& color,
                       BlendFunc blend) final {
        Target* target = current();
        if (!target) return;
        const AffineTransform toTarget = target->worldToTarget * toWorld;
        const BlendMode mode = blendModeFor(blend);
        const uint32_t argb = premultipliedArgb(color);
        if (isAxisAligned(toTarget)) {
            fillRect(*target, snapped(toTarget.applyToRect(rect)), argb, mode);
            return;
        }
        triangles_.start(toTarget);
        triangles_.addQuad({rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()},
                           {rect.minX(), rect.maxY()});
        fillBatch(*target, argb, mode);
    }

    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float outlineWidth,
                     const Color4F& outline) final {
        Target* target = current();
        if (!target || !points || count < 2) return;
        if (fill.a > 0 && count >= 3) {
            triangles_.start(target->worldToTarget);
            triangles_.addConvexPolygon(points, count);
            fillBatch(*target, premultipliedArgb(fill), BlendMode::Over);
        }
        if (outlineWidth > 0 && outline.a > 0) {
            triangles_.start(target->worldToTarget);
            triangles_.addOutline(points, count, outlineWidth / 2);
            fillBatch(*target, premultipliedArgb(outline), BlendMode::Over);
        }
    }

    void drawSegment(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color) final {
        Target* target = current();
        if (!target || !(halfWidth > 0)) return;
        triangles_.start(target->worldToTarget);
        triangles_.addSegment(from, to, halfWidth);
        fillBatch(*target, premultipliedArgb(color), BlendMode::Over);
    }

    void drawCircle(const Vec2& centre, float radius, bool filled, const Color4F& color) final {
        Target* target = current();
        if (!target || !(radius > 0)) return;
        triangles_.start(target->worldToTarget);
        triangles_.addCircle(centre, radius, filled);
        fillBatch(*target, premultipliedArgb(color), BlendMode::Over);
    }

  protected:
    /// Ends the target on top of the stack (there is one) and pops it.
    virtual void leaveTarget() = 0;
    /// Fills a rectangle of target pixels with corners on whole pixels (not clipped to the target).
    virtual void fillRect(Target& target, const Rect& pixels, uint32_t argb, BlendMode mode) = 0;
    /// Fills the triangles of `batch` (not empty, in target pixels) with the premultiplied `argb`.
    virtual void fillTriangles(Target& target, const TriangleBatch& batch, uint32_t argb, BlendMode mode) = 0;

    /// The target drawn into, or null (logged once) when there is none or it draws nothing.
    Target* current() {
        if (targets_.empty()) {
            logOnce(warnedNoTarget_, "Renderer: drawing without a target is ignored");
            return nullptr;
        }
        return targets_.back().canDraw() ? &targets_.back() : nullptr;
    }

    /// The blend drawn for `blend`; each unsupported one is logged the first time this renderer meets it.
    BlendMode blendModeFor(const BlendFunc& blend) { return render::blendModeFor(blend, reportedBlends_); }

    std::vector<Target> targets_;
    using Interface::drawCalls_;

  private:
    void fillBatch(Target& target, uint32_t argb, BlendMode mode) {
        if (triangles_.empty() || !triangles_.drawable()) return;
        fillTriangles(target, triangles_, argb, mode);
    }

    TriangleBatch triangles_;
    std::vector<BlendFunc> reportedBlends_;
    bool warnedNoTarget_ = false;
    bool warnedUnbalancedEnd_ = false;
};

}  // namespace easel::render
