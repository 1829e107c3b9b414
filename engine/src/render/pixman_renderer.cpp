// The CPU renderer: shapes and untinted axis-aligned quads are pixman composites, rotated or tinted
// quads go through the span compositor row by row; either way only the pixels the shape can touch
// are visited. Nothing here allocates once the caches and scratch surfaces have warmed up.

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "easel/renderer.h"
#include "easel/texture.h"
#include "render/pixman_support.h"
#include "render/pixman_texture.h"
#include "render/quad_bands.h"
#include "render/quad_geometry.h"
#include "render/renderer_base.h"
#include "render/scratch_surface.h"

namespace easel {
namespace {

using render::isAxisAligned;
using render::isInvertible;
using render::localToTexel;
using render::PixelBox;
using render::snapped;

/// Target images the renderer has wrapped recently (the framebuffer and a few render textures).
constexpr size_t kCachedTargets = 8;

struct TargetView {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    pixman_image_t* image = nullptr;
};

struct Target {
    Image* image = nullptr;
    AffineTransform worldToTarget;
    pixman_image_t* pixman = nullptr;  // null for an empty image: draws are skipped
    /// The frame's clear not yet written: the first draw writes it, except where that draw copies
    /// opaque pixels.
    bool clearPending = false;
    uint32_t clearArgb = 0;
    bool canDraw() const { return pixman != nullptr; }
};

/// The parts of `box` outside `hole` (which lies inside it), as up to four boxes.
int boxesAround(const PixelBox& box, const PixelBox& hole, PixelBox (&parts)[4]) {
    if (hole.empty()) {
        parts[0] = box;
        return 1;
    }
    const PixelBox candidates[4] = {
        {box.x, box.y, box.width, hole.y - box.y},
        {box.x, hole.y + hole.height, box.width, box.y + box.height - hole.y - hole.height},
        {box.x, hole.y, hole.x - box.x, hole.height},
        {hole.x + hole.width, hole.y, box.x + box.width - hole.x - hole.width, hole.height}};
    int count = 0;
    for (const PixelBox& part : candidates)
        if (!part.empty()) parts[count++] = part;
    return count;
}

PixelBox intersection(const PixelBox& a, const PixelBox& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width),
              bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

/// The destination pixels [first, last] (offsets into the box) whose samples u = scale · (i + ½) +
/// offset lie in [low, high], less one pixel on either side against rounding; first > last when none.
void samplesWithin(double scale, double offset, double low, double high, int& first, int& last) {
    double from = (low - offset) / scale - 0.5, to = (high - offset) / scale - 0.5;
    if (scale < 0) std::swap(from, to);
    first = static_cast<int>(std::max(std::ceil(from), -1e9)) + 1;
    last = static_cast<int>(std::min(std::floor(to), 1e9)) - 1;
}

class PixmanRenderer final : public render::RendererBase<Target> {
  public:
    PixmanRenderer() {
        targets_.reserve(kCachedTargets);
        targetViews_.reserve(kCachedTargets);
        fixedTriangles_.reserve(256);
    }
    ~PixmanRenderer() override {
        for (Target& target : targets_)
            if (target.pixman) pixman_image_unref(target.pixman);
        for (TargetView& view : targetViews_) pixman_image_unref(view.image);
    }

    void beginFrame(int width, int height, const AffineTransform& worldToFrame) override {
        if (frame_.width() != width || frame_.height() != height) frame_ = Image(width, height);
        begin(frame_, worldToFrame);
    }

    void beginTarget(Texture2D& target, const AffineTransform& worldToTarget) override {
        begin(target.pixelsForDrawing(), worldToTarget);
    }

    const Image& framePixels() override {
        for (Target& target : targets_) settleClear(target, {});
        return frame_;
    }

    void clear(const Color4F& color) override {
        Target* target = current();
        if (!target) return;
        target->clearPending = true;
        target->clearArgb = render::premultipliedArgb(color);
        // A texture's image may be read at any time; only the frame is read through framePixels().
        if (target->image != &frame_) settleClear(*target, {});
    }

    void drawQuad(const TexturedQuad& quad) override {
        Target* target = current();
        if (!target || !quad.texture || quad.texture->empty() || quad.opacity == 0) return;
        const PixelBox texels = render::sourcePixelsOf(*quad.texture, quad.source);
        const AffineTransform localToTarget = target->worldToTarget * quad.toWorld;
        if (texels.empty() || !isInvertible(localToTarget)) return;
        // Bilinear sampling fades the edges over half a texel beyond the quad.
        const Rect reach(-0.5f, -0.5f, quad.source.size.width + 1, quad.source.size.height + 1);
        const PixelBox box = render::pixelBoxAround(localToTarget.applyToRect(reach), target->image->width(),
                                                    target->image->height());
        if (box.empty()) return;

        // pixman maps destination to source, and samples destination pixel (box.x + i) at (i + 0.5).
        const AffineTransform boxToTexel =
            localToTexel(quad, texels) * localToTarget.inverted() *
            AffineTransform::translation(static_cast<float>(box.x), static_cast<float>(box.y));
        pixman_transform_t transform;
        if (!render::toPixmanTransform(boxToTexel, transform)) return;
        if (isAxisAligned(localToTarget) && quad.tint == Color3B::WHITE) {
            compositeScaled(*target, quad, texels, boxToTexel, transform, box);
            return;
        }
        settleClear(*target, {});
        const Vec2 corners[4] = {localToTarget.apply({reach.minX(), reach.minY()}),
                                 localToTarget.apply({reach.maxX(), reach.minY()}),
                                 localToTarget.apply({reach.maxX(), reach.maxY()}),
                                 localToTarget.apply({reach.minX(), reach.maxY()})};
        compositeRows(*target, spanSourceOf(quad, texels, transform, box), corners, box);
    }

  private:
    pixman_op_t operatorFor(const BlendFunc& blend) { return render::pixmanOperatorFor(blendModeFor(blend)); }

    void leaveTarget() override {
        settleClear(targets_.back(), {});
        if (targets_.back().pixman) pixman_image_unref(targets_.back().pixman);
        targets_.pop_back();
    }

    void begin(Image& target, const AffineTransform& worldToTarget) {
        pixman_image_t* view = target.empty() ? nullptr : wrap(target);
        if (view) pixman_image_ref(view);  // stays valid even if the cache evicts it meanwhile
        targets_.push_back({&target, worldToTarget, view});
    }

    /// A pixman image over the target's pixels, reused while the pixels stay where they are.
    pixman_image_t* wrap(Image& image) {
        auto same = [&image](const TargetView& view) {
            return view.pixels == image.pixels() && view.width == image.width() &&
                   view.height == image.height();
        };
        auto found = std::find_if(targetViews_.begin(), targetViews_.end(), same);
        if (found == targetViews_.end()) {
            if (targetViews_.size() == kCachedTargets) {
                pixman_image_unref(targetViews_.back().image);
                targetViews_.pop_back();
            }
            pixman_image_t* created = pixman_image_create_bits(PIXMAN_a8r8g8b8, image.width(), image.height(),
                                                               image.pixels(), image.stride());
            if (!created) return nullptr;
            targetViews_.push_back({image.pixels(), image.width(), image.height(), created});
            found = targetViews_.end() - 1;
        }
        std::rotate(targetViews_.begin(), found, found + 1);  // most recent first
        return targetViews_.front().image;
    }

    /// Untinted axis-aligned quads: pixman has SSE2 paths for plain and scaled sources. An opaque
    /// quad drawn over what is there is copied (SRC) where all its samples are opaque, which writes
    /// the same pixels as OVER, faster, and lets a pending clear skip them.
    void compositeScaled(Target& target, const TexturedQuad& quad, const PixelBox& texels,
                         const AffineTransform& boxToTexel, const pixman_transform_t& transform,
                         const PixelBox& box) {
        pixman_image_t* source = render::pixmanViewOf(*quad.texture, texels);
        if (!source) return;
        pixman_image_set_transform(source, &transform);
        pixman_image_t* mask = quad.opacity == 255
                                   ? nullptr
                                   : opacityMask_.with(render::premultipliedArgb(quad.tint, quad.opacity));
        const pixman_op_t op = operatorFor(quad.blend);
        const PixelBox copied =
            op == PIXMAN_OP_OVER && !mask ? opaqueSamples(quad, texels, boxToTexel, box) : PixelBox{};
        settleClear(target, copied);
        auto composite = [&](pixman_op_t partOp, const PixelBox& part) {
            pixman_image_composite32(partOp, source, mask, target.pixman, part.x - box.x, part.y - box.y, 0,
                                     0, part.x, part.y, part.width, part.height);
        };
        if (!copied.empty()) composite(PIXMAN_OP_SRC, copied);
        PixelBox parts[4];
        const int count = boxesAround(box, copied, parts);
        for (int i = 0; i < count; ++i) composite(op, parts[i]);
        ++drawCalls_;
    }

    /// The pixels of `box` whose bilinear samples of an axis-aligned quad take only opaque texels.
    static PixelBox opaqueSamples(const TexturedQuad& quad, const PixelBox& texels,
                                  const AffineTransform& boxToTexel, const PixelBox& box) {
        const render::TexelCoverage* coverage = render::coverageOf(*quad.texture);
        if (!coverage) return {};
        const PixelBox opaque = intersection(coverage->opaque, texels);
        if (opaque.empty()) return {};
        // In texels counted from the corner of `texels`: a sample at u blends texels ⌊u − ½⌋ and the next.
        const double left = opaque.x - texels.x + 0.5, right = left + opaque.width - 1;
        const double top = opaque.y - texels.y + 0.5, bottom = top + opaque.height - 1;
        int firstX, lastX, firstY, lastY;
        samplesWithin(boxToTexel.a, boxToTexel.tx, left, right, firstX, lastX);
        samplesWithin(boxToTexel.d, boxToTexel.ty, top, bottom, firstY, lastY);
        if (firstX > lastX || firstY > lastY) return {};
        return intersection(box, {box.x + firstX, box.y + firstY, lastX - firstX + 1, lastY - firstY + 1});
    }

    /// Writes the target's pending clear everywhere but `kept`, which the caller is about to cover.
    void settleClear(Target& target, const PixelBox& kept) {
        if (!target.clearPending || !target.pixman) return;
        target.clearPending = false;
        Image& image = *target.image;
        PixelBox parts[4];
        const int count = boxesAround({0, 0, image.width(), image.height()}, kept, parts);
        for (int i = 0; i < count; ++i)
            pixman_fill(image.pixels(), image.stride() / 4, 32, parts[i].x, parts[i].y, parts[i].width,
                        parts[i].height, target.clearArgb);
    }

    /// Composites row by row, each row only as wide as the quad's reach at that height. The tint
    /// multiplies the source alone, in the same pass (a component-alpha mask in pixman would also
    /// scale the destination's per-channel coverage and turn a red-tinted opaque sprite see-through
    /// in green and blue).
    void compositeRows(Target& target, const render::BilinearSpanSource& source, const Vec2 (&corners)[4],
                       const PixelBox& box) {
        Image& image = *target.image;
        for (int y = box.y; y < box.y + box.height; ++y) {
            const PixelBox span = render::bandOf(corners, box, y, 1);
            if (span.empty()) continue;
            uint32_t* row = image.pixels() + static_cast<ptrdiff_t>(y) * (image.stride() / 4);
            render::compositeBilinearSpan(source, row, y, span.x, span.x + span.width);
        }
        ++drawCalls_;
    }

    render::BilinearSpanSource spanSourceOf(const TexturedQuad& quad, const PixelBox& texels,
                                            const pixman_transform_t& transform, const PixelBox& box) {
        render::BilinearSpanSource source;
        source.texels = render::texelRectOf(*quad.texture, texels);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                source.toTexel[row][column] = transform.matrix[row][column];
        source.originX = box.x;
        source.originY = box.y;
        source.multiplier = render::premultipliedArgb(quad.tint, quad.opacity);
        source.blend = blendModeFor(quad.blend);
        return source;
    }

    void fillRect(Target& target, const Rect& pixels, uint32_t argb, render::BlendMode mode) override {
        settleClear(target, {});
        const PixelBox box = render::pixelBoxAround(pixels, target.image->width(), target.image->height());
        if (box.empty()) return;
        pixman_image_composite32(render::pixmanOperatorFor(mode), solidSource_.with(argb), nullptr,
                                 target.pixman, 0, 0, 0, 0, box.x, box.y, box.width, box.height);
        ++drawCalls_;
    }

    /// Rasterises the batch into the coverage surface and composites the colour through it.
    void fillTriangles(Target& target, const render::TriangleBatch& batch, uint32_t argb,
                       render::BlendMode mode) override {
        settleClear(target, {});
        const int width = target.image->width(), height = target.image->height();
        const PixelBox box = render::pixelBoxAround(batch.bounds(), width, height);
        pixman_image_t* mask = coverage_.atLeast(width, height);
        if (box.empty() || !mask) return;
        coverage_.clearBox(box.x, box.y, box.width, box.height);
        toFixedTriangles(batch.corners());
        pixman_add_triangles(mask, 0, 0, static_cast<int>(fixedTriangles_.size()), fixedTriangles_.data());
        pixman_image_composite32(render::pixmanOperatorFor(mode), solidSource_.with(argb), mask,
                                 target.pixman, 0, 0, box.x, box.y, box.x, box.y, box.width, box.height);
        ++drawCalls_;
    }

    void toFixedTriangles(const std::vector<Vec2>& corners) {
        auto fixed = [](Vec2 p) {
            return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
        };
        fixedTriangles_.clear();
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            fixedTriangles_.push_back({fixed(corners[i]), fixed(corners[i + 1]), fixed(corners[i + 2])});
    }

    Image frame_;
    std::vector<TargetView> targetViews_;
    render::SolidPixel solidSource_{false};
    render::SolidPixel opacityMask_{false};
    render::ScratchSurface coverage_{PIXMAN_a8};
    std::vector<pixman_triangle_t> fixedTriangles_;
};

}  // namespace

std::unique_ptr<Renderer> createPixmanRenderer() {
    return std::make_unique<PixmanRenderer>();
}

}  // namespace easel
