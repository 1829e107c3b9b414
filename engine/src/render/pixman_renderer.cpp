// The CPU renderer: shapes and untinted axis-aligned quads are pixman composites, rotated or tinted
// quads go through the span compositor row by row; either way only the pixels the shape can touch
// are visited. Nothing here allocates once the caches and scratch surfaces have warmed up.
//
// The frame is recorded, not drawn, while it is begun: at its end the record is held against the last
// frame's, and only the tiles where the two differ are redrawn, each part of them from the last call
// that covers the part with pixels of its own (what lies below is never drawn). Render textures are
// drawn at once; one begun in the middle of a frame makes that frame draw at once and whole.

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "easel/renderer.h"
#include "easel/texture.h"
#include "render/frame_record.h"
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

/// Frames running in which most of what changed lies inside the deep backdrop, after which it is dropped
/// and made again as deep as pays.
constexpr int kUnpaidFrames = 30;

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
    // A texture drawn into: its version before, and the box of what was drawn since.
    const Texture2D* texture = nullptr;
    uint64_t versionBefore = 0;
    PixelBox painted;
    bool canDraw() const { return pixman != nullptr; }
    void paint(const PixelBox& box) { painted = render::boundsOf(painted, box); }
    PixelBox whole() const { return {0, 0, image->width(), image->height()}; }
};

using render::boxesAround;
using render::contains;
using render::intersection;

/// Where a quad lands in its target and how the target's pixels map back to its texels.
struct QuadPlacement {
    PixelBox texels;  // the texture pixels drawn from
    AffineTransform localToTarget;
    AffineTransform texelToTarget;  // texels counted from the corner of `texels` to the target
    const render::TexelCoverage* coverage = nullptr;  // of the texture, once it has been measured
    PixelBox box;                                     // every target pixel its texels reach
    PixelBox drawn;  // the part of `box` its visible texels reach (all of it until they are measured)
    // pixman maps destination to source, and samples destination pixel (box.x + i) at (i + 0.5).
    AffineTransform boxToTexel;
    pixman_transform_t transform;
    bool scaled = false;  // untinted and axis-aligned: pixman copies it when it is moved by whole pixels
};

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
        runs_.reserve(1024);
        for (render::FrameRecord& record : records_) {
            record.commands.reserve(256);
            record.corners.reserve(1024);
            record.batchQuads.reserve(512);
        }
        changes_.reserve(64);
        parts_.reserve(256);
        reached_.reserve(64);
        quadAreas_.reserve(64);
        repairs_.reserve(64);
        found_.marks.reserve(512);
        areasDown_.reserve(64);
    }
    ~PixmanRenderer() override {
        for (Target& target : targets_)
            if (target.pixman) pixman_image_unref(target.pixman);
        for (TargetView& view : targetViews_) pixman_image_unref(view.image);
    }

    void beginFrame(int width, int height, const AffineTransform& worldToFrame) override {
        abandonRecording();
        ++frames_;
        if (frame_.width() != width || frame_.height() != height) frame_ = Image(width, height);
        begin(frame_, worldToFrame);
        recordNow().start(width, height, worldToFrame);
        recording_ = true;
    }

    void beginTarget(Texture2D& target, const AffineTransform& worldToTarget) override {
        abandonRecording();  // the frame may show this texture as it is now
        const uint64_t before = target.contentVersion();
        begin(target.pixelsForDrawing(), worldToTarget, &target, before);
    }

    const Image& framePixels() override {
        abandonRecording();
        return frame_;
    }

    bool lastFrameChanges(std::vector<PixelRect>& out) const override {
        out = changes_;
        return true;
    }

    void setRedrawsOnlyChanges(bool on) override { redrawsOnlyChanges_ = on; }

    void clear(const Color4F& color) override {
        Target* target = current();
        if (!target) return;
        render::FrameCommand command;
        command.argb = render::premultipliedArgb(color);
        command.bounds = command.replaces = target->whole();
        if (recording_) return recordNow().add(command);
        target->paint(target->whole());
        execute(*target, command, target->whole());
    }

    void drawQuad(const TexturedQuad& quad) override {
        Target* target = current();
        if (!target || !quad.texture || quad.texture->empty() || quad.opacity == 0) return;
        QuadPlacement placement;
        if (!place(*target, quad, placement)) return;
        if (!recording_) {
            target->paint(placement.drawn);
            return drawPlaced(*target, quad, placement, &placement.box, 1);
        }
        render::FrameCommand command;
        command.kind = render::FrameCommand::Kind::Quad;
        command.quad = quad;
        command.textureVersion = quad.texture->contentVersion();
        command.bounds = placement.drawn;
        if (placement.scaled && quad.opacity == 255 && blendModeFor(quad.blend) == render::BlendMode::Over)
            command.replaces = opaqueSamples(placement);
        recordNow().add(command);
    }

    /// Recorded as one command whose digest and bounds cover all the quads (a particle system's hundreds
    /// are matched and marked as one), and replayed quad by quad where the frame changed.
    void drawQuads(std::span<const TexturedQuad> quads) override {
        if (!recording_) {
            for (const TexturedQuad& quad : quads) drawQuad(quad);
            return;
        }
        Target* target = current();
        if (!target) return;
        render::FrameRecord& record = recordNow();
        const auto first = static_cast<uint32_t>(record.batchQuads.size());
        for (const TexturedQuad& quad : quads) {
            QuadPlacement placement;
            if (!quad.texture || quad.texture->empty() || quad.opacity == 0 ||
                !place(*target, quad, placement))
                continue;
            record.batchQuads.push_back({quad, quad.texture->contentVersion(), placement.drawn});
        }
        record.addBatch(first);
    }

  private:
    pixman_op_t operatorFor(const BlendFunc& blend) { return render::pixmanOperatorFor(blendModeFor(blend)); }

    void leaveTarget() override {
        if (recording_ && targets_.size() == 1) finishFrame();
        const Target& left = targets_.back();
        if (left.texture) render::notePainted(*left.texture, left.versionBefore, left.painted);
        if (targets_.back().pixman) pixman_image_unref(targets_.back().pixman);
        targets_.pop_back();
    }

    void begin(Image& target, const AffineTransform& worldToTarget, const Texture2D* texture = nullptr,
               uint64_t versionBefore = 0) {
        pixman_image_t* view = target.empty() ? nullptr : wrap(target);
        if (view) pixman_image_ref(view);  // stays valid even if the cache evicts it meanwhile
        targets_.push_back({&target, worldToTarget, view, texture, versionBefore, {}});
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

    render::FrameRecord& recordNow() { return records_[now_]; }

    /// Ends the frame's record: redraws what differs from the last frame's (all of it the first time
    /// or when frames are drawn whole) and keeps the record for the next.
    void finishFrame() {
        recording_ = false;
        const render::FrameRecord& now = recordNow();
        damage_.reset(now.width, now.height);
        if (redrawsOnlyChanges_ && hasLastRecord_) {
            const render::FrameRecord& before = records_[1 - now_];
            const size_t places[2] = {deepLength_, candidate_};
            render::matchFrames(before, now, places, found_, &paintedTexels_);
            if (found_.everything) damage_.addAll();
            shownChanges_.add(found_, now, damage_);
            keepBackdrop(render::unchangedLead(before, now));
            keepDeepBackdrop();
        } else {
            damage_.addAll();
            dropBackdrop();
            dropDeepBackdrop();
            candidate_ = 0;
        }
        damage_.rectangles(changes_);
        const bool deep = deepLength_ > 0;
        replayAreas(targets_.front(), changes_, deep ? deep_ : backdrop_,
                    deep ? deepLength_ : backdropLength_);
        now_ = 1 - now_;
        hasLastRecord_ = true;
    }

    /// replayAreas() in the one `area`.
    void replay(Target& target, const PixelBox& area, const Image& below, size_t belowLength,
                size_t end = SIZE_MAX) {
        replayAreas(target, std::span(&area, 1), below, belowLength, end);
    }

    /// Draws in each of `areas` (which do not overlap) the recorded commands before `end` that reach it,
    /// each part of it from the last one that covers the part with pixels of its own, or from the copy
    /// in `below` (the frame as its first `belowLength` commands draw it, 0 for none) where that lies
    /// beneath those commands. Each command is placed once for all the parts it reaches: a frame of
    /// scattered changes (running particles) does not place and outline each particle again for every
    /// area it crosses.
    void replayAreas(Target& target, std::span<const PixelBox> areas, const Image& below, size_t belowLength,
                     size_t end = SIZE_MAX) {
        const std::vector<render::FrameCommand>& commands = recordNow().commands;
        end = std::min(end, commands.size());
        coverSplit_.split(recordNow(), areas, end, parts_);
        areasDown_.clear();
        size_t earliest = end;
        int tallest = 0;
        for (size_t a = 0; a < parts_.size(); ++a) {
            render::ReplayPart& part = parts_[a];
            if (part.first < belowLength) {
                copyFrom(below, target, part.box);
                part.first = belowLength;
            }
            earliest = std::min(earliest, part.first);
            areasDown_.push_back(a);
            tallest = std::max(tallest, part.box.height);
        }
        // By their top rows: a command looks only at the parts that start less than the tallest part's
        // height above it and before its end.
        std::sort(areasDown_.begin(), areasDown_.end(),
                  [this](size_t a, size_t b) { return parts_[a].box.y < parts_[b].box.y; });
        for (size_t i = earliest; i < end; ++i) {
            const render::FrameCommand& command = commands[i];
            reached_.clear();
            const auto near =
                std::lower_bound(areasDown_.begin(), areasDown_.end(), command.bounds.y - tallest,
                                 [this](size_t a, int y) { return parts_[a].box.y < y; });
            for (auto a = near;
                 a != areasDown_.end() && parts_[*a].box.y < command.bounds.y + command.bounds.height; ++a)
                if (parts_[*a].first <= i && render::overlaps(command.bounds, parts_[*a].box))
                    reached_.push_back(parts_[*a].box);
            if (reached_.empty()) continue;
            if (command.kind == render::FrameCommand::Kind::Batch) {
                drawBatch(target, command, reached_.data(), reached_.size());
                continue;
            }
            if (command.kind != render::FrameCommand::Kind::Quad) {
                for (const PixelBox& area : reached_) execute(target, command, area);
                continue;
            }
            QuadPlacement placement;
            if (place(target, command.quad, placement))
                drawPlaced(target, command.quad, placement, reached_.data(), reached_.size());
        }
    }

    /// Draws each quad of a recorded batch inside those of `areas` (which do not overlap) it reaches.
    void drawBatch(Target& target, const render::FrameCommand& batch, const PixelBox* areas, size_t count) {
        for (const render::BatchQuad& quad : recordNow().quadsOf(batch)) {
            quadAreas_.clear();
            for (size_t a = 0; a < count; ++a)
                if (render::overlaps(quad.bounds, areas[a])) quadAreas_.push_back(areas[a]);
            QuadPlacement placement;
            if (!quadAreas_.empty() && place(target, quad.quad, placement))
                drawPlaced(target, quad.quad, placement, quadAreas_.data(), quadAreas_.size());
        }
    }

    /// Draws the recorded commands [first, end) inside `area`.
    void drawRange(Target& target, const PixelBox& area, size_t first, size_t end) {
        const std::vector<render::FrameCommand>& commands = recordNow().commands;
        for (size_t i = first; i < end; ++i)
            if (render::overlaps(commands[i].bounds, area)) execute(target, commands[i], area);
    }

    // The backdrop: the frame as the commands that stayed the same at its start draw it, kept while they
    // stay the same, so a changed tile is copied from it and only what lies above is drawn again (a
    // wobbling picture over a still room redraws the picture alone). Made once that lead has held for
    // two frames running, and only when it holds a call covering the whole frame; a lead that grows
    // and holds adds its new calls over it, one that shrinks drops it.

    void keepBackdrop(size_t lead) {
        const size_t seenBefore = lastLead_;
        lastLead_ = lead;
        if (backdropLength_ > lead) dropBackdrop();
        if (backdropLength_ == lead || lead != seenBefore || lead == recordNow().commands.size()) return;
        Target& frame = targets_.front();
        if (backdropLength_ == 0) {
            if (!coversFrame(lead)) return;
            if (backdrop_.width() != frame.image->width() || backdrop_.height() != frame.image->height())
                backdrop_ = Image(frame.image->width(), frame.image->height());
        }
        Target target{&backdrop_, frame.worldToTarget, wrap(backdrop_), nullptr, 0, {}};
        if (!target.canDraw()) return;
        if (backdropLength_ == 0)
            replay(target, target.whole(), backdrop_, 0, lead);
        else  // a longer lead: what it adds goes over what the backdrop holds
            drawRange(target, target.whole(), backdropLength_, lead);
        backdropLength_ = lead;
    }

    void dropBackdrop() { backdropLength_ = 0; }

    // The deep backdrop: the frame as more commands draw it, those below the pictures that change the
    // most (twinkling stars below, bubbles pulsing above them over a still face and hair), kept while
    // some of them change: redrawn where they change, from the backdrop above, so a changed tile
    // elsewhere is copied from it and only the calls above are drawn again. As deep as spares the
    // most (render::BackdropDepth), made once that depth has held for two frames running; it grows
    // like the backdrop, and is dropped after many frames running in which most of what changed lay
    // inside it (a new one, as deep as pays, costs about a whole frame).

    void keepDeepBackdrop() {
        const size_t held = found_.places[1];
        if (found_.everything) {
            candidate_ = 0;
            return dropDeepBackdrop();
        }
        candidate_ = backdropDepth_.choose(found_, recordNow(), damage_);
        if (deepLength_ > 0) repairDeepBackdrop(found_.places[0]);
        if (deepLength_ > 0 && deepLength_ <= backdropLength_) dropDeepBackdrop();  // no deeper
        const std::vector<render::FrameCommand>& commands = recordNow().commands;
        if (candidate_ != held || candidate_ <= std::max(deepLength_, backdropLength_) ||
            candidate_ >= commands.size())
            return;
        Target& frame = targets_.front();
        if (deepLength_ == 0) {
            if (backdropLength_ == 0 && !coversFrame(candidate_)) return;
            if (deep_.width() != frame.image->width() || deep_.height() != frame.image->height())
                deep_ = Image(frame.image->width(), frame.image->height());
        }
        Target target{&deep_, frame.worldToTarget, wrap(deep_), nullptr, 0, {}};
        if (!target.canDraw()) return;
        if (deepLength_ == 0)
            replay(target, target.whole(), backdrop_, backdropLength_, candidate_);
        else
            drawRange(target, target.whole(), deepLength_, candidate_);
        deepLength_ = candidate_;
    }

    /// Redraws the deep backdrop, `length` commands of this frame, where those commands changed.
    void repairDeepBackdrop(size_t length) {
        deepLength_ = length;
        belowDeep_.reset(damage_.width(), damage_.height());
        for (const render::FrameChanges::Mark& mark : found_.marks)
            if (mark.belowFirstPlace) belowDeep_.add(mark.box);
        unpaidFrames_ = belowDeep_.markedTiles() * 2 > damage_.markedTiles() ? unpaidFrames_ + 1 : 0;
        if (length == 0 || unpaidFrames_ > kUnpaidFrames) return dropDeepBackdrop();
        if (belowDeep_.empty()) return;
        Target target{&deep_, targets_.front().worldToTarget, wrap(deep_), nullptr, 0, {}};
        if (!target.canDraw()) return dropDeepBackdrop();
        belowDeep_.rectangles(repairs_);
        const size_t below = backdropLength_ <= length ? backdropLength_ : 0;
        replayAreas(target, repairs_, backdrop_, below, length);
    }

    void dropDeepBackdrop() {
        deepLength_ = 0;
        unpaidFrames_ = 0;
    }

    /// Whether one of the first `count` commands covers the whole frame with pixels of its own.
    bool coversFrame(size_t count) {
        const std::vector<render::FrameCommand>& commands = recordNow().commands;
        const PixelBox whole = targets_.front().whole();
        return std::any_of(
            commands.begin(), commands.begin() + static_cast<ptrdiff_t>(count),
            [&whole](const render::FrameCommand& command) { return contains(command.replaces, whole); });
    }

    static void copyFrom(const Image& source, Target& target, const PixelBox& area) {
        Image& image = *target.image;
        const int words = image.stride() / 4, sourceWords = source.stride() / 4;
        for (int y = area.y; y < area.y + area.height; ++y)
            std::copy_n(source.pixels() + static_cast<ptrdiff_t>(y) * sourceWords + area.x, area.width,
                        image.pixels() + static_cast<ptrdiff_t>(y) * words + area.x);
    }

    /// The frame so far drawn whole at once, and drawing at once until it ends: for whatever the
    /// record cannot stand for (a texture drawn into while the frame shows it, a look at its pixels).
    void abandonRecording() {
        if (!recording_) return;
        recording_ = false;
        hasLastRecord_ = false;
        dropBackdrop();
        dropDeepBackdrop();
        candidate_ = 0;
        Target& frame = targets_.front();
        replay(frame, frame.whole(), backdrop_, 0);
        changes_.assign(1, frame.whole());
    }

    void execute(Target& target, const render::FrameCommand& command, const PixelBox& clip) {
        using Kind = render::FrameCommand::Kind;
        switch (command.kind) {
            case Kind::Clear: {
                const PixelBox box = intersection(command.bounds, clip);
                Image& image = *target.image;
                pixman_fill(image.pixels(), image.stride() / 4, 32, box.x, box.y, box.width, box.height,
                            command.argb);
                return;
            }
            case Kind::Quad: {
                QuadPlacement placement;
                if (place(target, command.quad, placement))
                    drawPlaced(target, command.quad, placement, &clip, 1);
                return;
            }
            case Kind::Rect:
                return compositeSolid(target, command, nullptr, clip);
            case Kind::Triangles:
                return rasterise(target, command, clip);
            case Kind::Batch:
                return drawBatch(target, command, &clip, 1);
        }
    }

    bool place(const Target& target, const TexturedQuad& quad, QuadPlacement& out) {
        out.texels = render::sourcePixelsOf(*quad.texture, quad.source);
        out.localToTarget = target.worldToTarget * quad.toWorld;
        if (out.texels.empty() || !isInvertible(out.localToTarget)) return false;
        out.box = render::pixelBoxAround(out.localToTarget.applyToRect(render::reachOf(quad)),
                                         target.image->width(), target.image->height());
        if (out.box.empty()) return false;
        const AffineTransform localToTexels = localToTexel(quad, out.texels);
        out.boxToTexel =
            localToTexels * out.localToTarget.inverted() *
            AffineTransform::translation(static_cast<float>(out.box.x), static_cast<float>(out.box.y));
        out.texelToTarget = out.localToTarget * localToTexels.inverted();
        out.coverage = render::coverageOf(*quad.texture, frames_);
        out.scaled = isAxisAligned(out.localToTarget) && quad.tint == Color3B::WHITE;
        out.drawn = intersection(out.box, visibleReach(out));
        if (quad.localClip.size.width > 0)
            out.drawn = intersection(out.drawn,
                                     render::pixelsCentredIn(out.localToTarget.applyToRect(quad.localClip),
                                                             target.image->width(), target.image->height()));
        return !out.drawn.empty() && render::toPixmanTransform(out.boxToTexel, out.transform);
    }

    /// The target pixels whose samples take a texel that is not transparent (the others would blend
    /// nothing): the visible texels and the half texel around them, mapped to the target.
    static PixelBox visibleReach(const QuadPlacement& placement) {
        const render::TexelCoverage* coverage = placement.coverage;
        if (!coverage) return placement.box;
        const PixelBox visible = intersection(coverage->visible, placement.texels);
        if (visible.empty()) return {};
        const Rect texels(static_cast<float>(visible.x - placement.texels.x) - 0.5f,
                          static_cast<float>(visible.y - placement.texels.y) - 0.5f,
                          static_cast<float>(visible.width + 1), static_cast<float>(visible.height + 1));
        return render::pixelBoxAround(placement.texelToTarget.applyToRect(texels),
                                      placement.box.x + placement.box.width,
                                      placement.box.y + placement.box.height);
    }

    /// Draws the parts of a placed quad inside `areas` (which do not overlap); the sampling is that of
    /// the whole quad.
    void drawPlaced(Target& target, const TexturedQuad& quad, const QuadPlacement& placement,
                    const PixelBox* areas, size_t areaCount) {
        const bool blitted = placement.scaled && pixmanBlits(placement.transform);
        if (!blitted && compositeCells(target, quad, placement, areas, areaCount)) return;
        PixelBox reach;
        for (size_t i = 0; i < areaCount; ++i) {
            const PixelBox clip = intersection(placement.drawn, areas[i]);
            if (clip.empty()) continue;
            if (blitted) {
                compositeScaled(target, quad, placement, clip);
                continue;
            }
            reach = render::boundsOf(reach, clip);
        }
        if (reach.empty()) return;
        Vec2 corners[render::kOutlineCorners];
        const int count = outlineOf(quad, placement, corners);
        if (count > 0)
            compositeRows(target, spanSourceOf(quad, placement), corners, count,
                          intersection(placement.box, reach), areas, areaCount);
    }

    /// Whether pixman draws a quad with `transform` as a plain copy of its texels (unscaled, moved by
    /// whole pixels, so each bilinear sample is one texel); every other quad costs less in the span
    /// kernel than in pixman's scaled bilinear paths.
    static bool pixmanBlits(const pixman_transform_t& transform) {
        const auto& m = transform.matrix;
        return m[0][0] == pixman_fixed_1 && m[1][1] == pixman_fixed_1 && m[0][1] == 0 && m[1][0] == 0 &&
               pixman_fixed_frac(m[0][2]) == 0 && pixman_fixed_frac(m[1][2]) == 0;
    }

    /// The outline in the target outside which the quad's samples are transparent: once its texels are
    /// measured, their octagon (a round picture's corners left out), else the quad's reach.
    int outlineOf(const TexturedQuad& quad, const QuadPlacement& placement,
                  Vec2 (&corners)[render::kOutlineCorners]) {
        if (placement.coverage) {
            const int count = outlines_.of(*placement.coverage, placement.texels, corners);
            for (int i = 0; i < count; ++i) corners[i] = placement.texelToTarget.apply(corners[i]);
            return count;
        }
        const Rect reach = render::reachOf(quad);
        const AffineTransform& t = placement.localToTarget;
        corners[0] = t.apply({reach.minX(), reach.minY()});
        corners[1] = t.apply({reach.maxX(), reach.minY()});
        corners[2] = t.apply({reach.maxX(), reach.maxY()});
        corners[3] = t.apply({reach.minX(), reach.maxY()});
        return 4;
    }

    /// Untinted quads that pixmanBlits(): pixman has SSE2 paths for plain copies. An opaque quad drawn
    /// over what is there is copied (SRC) where all its samples are opaque, which writes the same pixels
    /// as OVER, faster.
    void compositeScaled(Target& target, const TexturedQuad& quad, const QuadPlacement& placement,
                         const PixelBox& clip) {
        pixman_image_t* source = render::pixmanViewOf(*quad.texture, placement.texels);
        if (!source) return;
        pixman_image_set_transform(source, &placement.transform);
        pixman_image_t* mask = quad.opacity == 255
                                   ? nullptr
                                   : opacityMask_.with(render::premultipliedArgb(quad.tint, quad.opacity));
        const pixman_op_t op = operatorFor(quad.blend);
        const PixelBox box = placement.box, drawn = intersection(box, clip);
        const PixelBox copied =
            op == PIXMAN_OP_OVER && !mask ? intersection(opaqueSamples(placement), drawn) : PixelBox{};
        auto composite = [&](pixman_op_t partOp, const PixelBox& part) {
            pixman_image_composite32(partOp, source, mask, target.pixman, part.x - box.x, part.y - box.y, 0,
                                     0, part.x, part.y, part.width, part.height);
        };
        if (!copied.empty()) composite(PIXMAN_OP_SRC, copied);
        PixelBox parts[4];
        const int count = boxesAround(drawn, copied, parts);
        for (int i = 0; i < count; ++i) composite(op, parts[i]);
        ++drawCalls_;
    }

    /// The pixels of an axis-aligned quad whose bilinear samples take only opaque texels.
    static PixelBox opaqueSamples(const QuadPlacement& placement) {
        const render::TexelCoverage* coverage = placement.coverage;
        if (!coverage) return {};
        const PixelBox& texels = placement.texels;
        const PixelBox opaque = intersection(coverage->opaque, texels);
        if (opaque.empty()) return {};
        // In texels counted from the corner of `texels`: a sample at u blends texels ⌊u − ½⌋ and the next.
        const double left = opaque.x - texels.x + 0.5, right = left + opaque.width - 1;
        const double top = opaque.y - texels.y + 0.5, bottom = top + opaque.height - 1;
        const AffineTransform& t = placement.boxToTexel;
        int firstX, lastX, firstY, lastY;
        samplesWithin(t.a, t.tx, left, right, firstX, lastX);
        samplesWithin(t.d, t.ty, top, bottom, firstY, lastY);
        if (firstX > lastX || firstY > lastY) return {};
        const PixelBox& box = placement.box;
        return intersection(box, {box.x + firstX, box.y + firstY, lastX - firstX + 1, lastY - firstY + 1});
    }

    /// Composites row by row inside each of `clips` (within `box`, which holds them all where they meet
    /// it), each row only as wide as the outline `corners` at that height, measured once for all. The
    /// tint multiplies the source alone, in the same pass (a component-alpha mask in pixman would also
    /// scale the destination's per-channel coverage and turn a red-tinted opaque sprite see-through in
    /// green and blue).
    void compositeRows(Target& target, const render::BilinearSpanSource& source, const Vec2* corners,
                       int count, const PixelBox& box, const PixelBox* clips, size_t clipCount) {
        if (box.empty()) return;
        Image& image = *target.image;
        rows_.measure(corners, count, box);
        const ptrdiff_t words = image.stride() / 4;
        for (size_t i = 0; i < clipCount; ++i) {
            const PixelBox drawn = intersection(box, clips[i]);
            if (drawn.empty()) continue;
            runs_.resize(static_cast<size_t>(drawn.height));
            for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
                render::SpanRun& run = runs_[static_cast<size_t>(y - drawn.y)];
                rows_.span(y, run.left, run.right);
                run.left = std::max(run.left, drawn.x);
                run.right = std::min(run.right, drawn.x + drawn.width);
            }
            render::compositeBilinearRows(source, image.pixels() + static_cast<ptrdiff_t>(drawn.y) * words,
                                          words, drawn.y, runs_.data(), drawn.height);
        }
        ++drawCalls_;
    }

    /// Composites a rotated or tinted quad whose texture has coverage cells inside `areas` (which do
    /// not overlap) only where the cells' visible texels reach, row by row (a row crossing a gap between
    /// them is drawn in runs), the cells' rows measured once for all the areas; false when the texture
    /// has no cells.
    bool compositeCells(Target& target, const TexturedQuad& quad, const QuadPlacement& placement,
                        const PixelBox* areas, size_t areaCount) {
        const render::TexelCoverage* coverage = placement.coverage;
        if (!coverage || coverage->cells.empty()) return false;
        PixelBox reach;
        for (size_t i = 0; i < areaCount; ++i)
            reach = render::boundsOf(reach, intersection(placement.drawn, areas[i]));
        if (reach.empty()) return true;
        cellRows_.start(reach);
        for (const PixelBox& cell : coverage->cells) {
            Vec2 corners[4];
            if (cell.empty() || !render::boxSampleOutline(cell, placement.texels, corners)) continue;
            for (Vec2& corner : corners) corner = placement.texelToTarget.apply(corner);
            cellRows_.add(corners, 4);
        }
        cellRows_.finish();
        const render::BilinearSpanSource source = spanSourceOf(quad, placement);
        Image& image = *target.image;
        for (size_t a = 0; a < areaCount; ++a) {
            const PixelBox clip = intersection(placement.drawn, areas[a]);
            for (int y = clip.y; y < clip.y + clip.height; ++y) {
                int count;
                const render::PolygonUnionRows::Run* runs = cellRows_.runs(y, count);
                uint32_t* row = image.pixels() + static_cast<ptrdiff_t>(y) * (image.stride() / 4);
                for (int i = 0; i < count; ++i) {
                    const int left = std::max(runs[i].left, clip.x);
                    const int right = std::min(runs[i].right, clip.x + clip.width);
                    if (left < right) render::compositeBilinearSpan(source, row, y, left, right);
                }
            }
        }
        ++drawCalls_;
        return true;
    }

    render::BilinearSpanSource spanSourceOf(const TexturedQuad& quad, const QuadPlacement& placement) {
        render::BilinearSpanSource source;
        source.texels = render::texelRectOf(*quad.texture, placement.texels);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                source.toTexel[row][column] = placement.transform.matrix[row][column];
        source.originX = placement.box.x;
        source.originY = placement.box.y;
        source.multiplier = render::premultipliedArgb(quad.tint, quad.opacity);
        source.blend = blendModeFor(quad.blend);
        return source;
    }

    void fillRect(Target& target, const Rect& pixels, uint32_t argb, render::BlendMode mode) override {
        render::FrameCommand command;
        command.kind = render::FrameCommand::Kind::Rect;
        command.bounds = render::pixelBoxAround(pixels, target.image->width(), target.image->height());
        if (command.bounds.empty()) return;
        command.pixels = pixels;
        command.argb = argb;
        command.mode = mode;
        if (mode == render::BlendMode::Over && (argb >> 24) == 0xff) command.replaces = command.bounds;
        if (recording_) return recordNow().add(command);
        target.paint(command.bounds);
        compositeSolid(target, command, nullptr, command.bounds);
    }

    void fillTriangles(Target& target, const render::TriangleBatch& batch, uint32_t argb,
                       render::BlendMode mode) override {
        render::FrameCommand command;
        command.kind = render::FrameCommand::Kind::Triangles;
        command.bounds =
            render::pixelBoxAround(batch.bounds(), target.image->width(), target.image->height());
        if (command.bounds.empty()) return;
        command.argb = argb;
        command.mode = mode;
        if (recording_) return recordNow().add(command, &batch.corners());
        target.paint(command.bounds);
        toFixedTriangles(batch.corners().data(), batch.corners().size());
        rasterised(target, command, command.bounds);
    }

    /// A recorded batch of triangles, drawn inside `clip`.
    void rasterise(Target& target, const render::FrameCommand& command, const PixelBox& clip) {
        toFixedTriangles(recordNow().corners.data() + command.firstCorner, command.cornerCount);
        rasterised(target, command, clip);
    }

    /// Rasterises the fixed-point triangles into the coverage surface and composites the colour
    /// through it inside `clip`.
    void rasterised(Target& target, const render::FrameCommand& command, const PixelBox& clip) {
        pixman_image_t* mask = coverage_.atLeast(target.image->width(), target.image->height());
        const PixelBox box = intersection(command.bounds, clip);
        if (box.empty() || !mask) return;
        coverage_.clearBox(box.x, box.y, box.width, box.height);
        pixman_add_triangles(mask, 0, 0, static_cast<int>(fixedTriangles_.size()), fixedTriangles_.data());
        compositeSolid(target, command, mask, box);
    }

    /// The command's colour composited with its blend over `clip` of its bounds, through `mask`.
    void compositeSolid(Target& target, const render::FrameCommand& command, pixman_image_t* mask,
                        const PixelBox& clip) {
        const PixelBox box = intersection(command.bounds, clip);
        if (box.empty()) return;
        pixman_image_composite32(render::pixmanOperatorFor(command.mode), solidSource_.with(command.argb),
                                 mask, target.pixman, 0, 0, box.x, box.y, box.x, box.y, box.width,
                                 box.height);
        ++drawCalls_;
    }

    void toFixedTriangles(const Vec2* corners, size_t count) {
        auto fixed = [](Vec2 p) {
            return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
        };
        fixedTriangles_.clear();
        for (size_t i = 0; i + 2 < count; i += 3)
            fixedTriangles_.push_back({fixed(corners[i]), fixed(corners[i + 1]), fixed(corners[i + 2])});
    }

    Image frame_;
    std::vector<TargetView> targetViews_;
    render::SolidPixel solidSource_{false};
    render::SolidPixel opacityMask_{false};
    render::ScratchSurface coverage_{PIXMAN_a8};
    std::vector<pixman_triangle_t> fixedTriangles_;
    render::PolygonRows rows_;
    render::SampleOutlines outlines_;
    std::vector<render::SpanRun> runs_;  // compositeRows(): each row's pixels
    render::PolygonUnionRows cellRows_;
    uint64_t frames_ = 0;             // frames begun, for what is measured of textures that keep still
    render::FrameRecord records_[2];  // this frame's and the last one's
    int now_ = 0;
    bool recording_ = false;
    bool hasLastRecord_ = false;
    bool redrawsOnlyChanges_ = true;
    render::DamageGrid damage_;
    struct NotedPaint final : render::PaintedTexels {
        bool paintedBetween(const Texture2D& texture, uint64_t from, uint64_t to,
                            PixelBox& out) const override {
            return render::paintedBetween(texture, from, to, out);
        }
    } paintedTexels_;
    Image backdrop_;
    size_t backdropLength_ = 0;  // the commands drawn into the backdrop, 0 when there is none
    size_t lastLead_ = 0;        // the last frame's lead of commands unchanged from the frame before
    Image deep_;
    size_t deepLength_ = 0;  // the commands drawn into the deep backdrop, 0 when there is none
    size_t candidate_ = 0;   // the last frame's depth of a deep backdrop that would spare the most
    int unpaidFrames_ = 0;   // frames running in which most of what changed lay inside the deep backdrop
    render::FrameChanges found_;
    render::BackdropDepth backdropDepth_;
    render::DamageGrid belowDeep_;
    std::vector<PixelBox> repairs_;
    std::vector<PixelBox> changes_;
    render::ShownChanges shownChanges_;
    render::CoverSplit coverSplit_;
    std::vector<render::ReplayPart> parts_;  // replayAreas(): the areas' parts, each with its first call
    std::vector<PixelBox> reached_;          // replayAreas(): the areas one command draws in
    std::vector<PixelBox> quadAreas_;        // drawBatch(): the areas one quad of a batch draws in
    std::vector<size_t> areasDown_;          // replayAreas(): the parts by their top rows
};

}  // namespace

std::unique_ptr<Renderer> createPixmanRenderer() {
    return std::make_unique<PixmanRenderer>();
}

}  // namespace easel
