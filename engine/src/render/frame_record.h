#pragma once
// What the CPU renderer keeps of a frame so that the next one redraws only what changed: the frame's
// drawing calls in order, each with the pixels it can touch, and a grid of the pixels that differ.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "easel/geometry.h"
#include "easel/renderer.h"
#include "render/blend_mode.h"
#include "render/quad_geometry.h"

namespace easel::render {

/// One drawing call into the frame: everything that decides its pixels, and what replaying it needs.
struct FrameCommand {
    enum class Kind : uint8_t { Clear, Quad, Rect, Triangles, Batch };
    Kind kind = Kind::Clear;
    PixelBox bounds;    // every pixel it may change
    PixelBox replaces;  // pixels it writes whatever lies below (empty when none)
    uint64_t digest = 0;
    // Quad: the texture pointer is only drawn from in the frame it was recorded in; frames are
    // compared by the texture's content version, which no other texture or content shares.
    TexturedQuad quad;
    uint64_t textureVersion = 0;
    // Clear, Rect and Triangles.
    uint32_t argb = 0;
    BlendMode mode = BlendMode::Over;
    Rect pixels;                                // Rect: corner-snapped target pixels
    uint32_t firstCorner = 0, cornerCount = 0;  // Triangles: in the record's corners
    uint32_t firstQuad = 0, quadCount = 0;      // Batch: in the record's batch quads
};

/// A quad of a batch (a particle system's quads, recorded as one command): what decides its pixels
/// and the pixels it can touch, within the batch's bounds.
struct BatchQuad {
    TexturedQuad quad;
    uint64_t textureVersion = 0;
    PixelBox bounds;
};

/// A frame's drawing calls, in order, with the triangles' corners they refer to.
struct FrameRecord {
    int width = 0, height = 0;
    AffineTransform worldToFrame;
    std::vector<FrameCommand> commands;
    std::vector<Vec2> corners;
    std::vector<BatchQuad> batchQuads;

    void start(int frameWidth, int frameHeight, const AffineTransform& toFrame);
    /// Adds a command, filling in its digest (and, for triangles, copying `triangleCorners`).
    void add(FrameCommand command, const std::vector<Vec2>* triangleCorners = nullptr);
    /// Adds the batch of the quads added to `batchQuads` since `firstQuad` as one command bounded by
    /// theirs, with its digest; nothing when there are none.
    void addBatch(uint32_t firstQuad);
    /// The quads of batch command `batch`.
    std::span<const BatchQuad> quadsOf(const FrameCommand& batch) const {
        return {batchQuads.data() + batch.firstQuad, batch.quadCount};
    }
};

/// Whether `a` of record `ra` and `b` of record `rb` draw exactly the same pixels.
bool sameDrawing(const FrameCommand& a, const FrameRecord& ra, const FrameCommand& b, const FrameRecord& rb);

/// The frame's changed pixels: per tile, the box of its changed pixels (so a small change far from
/// others redraws about its own box, not whole tiles); merged into rectangles to redraw and show.
class DamageGrid {
  public:
    static constexpr int kTile = 32;
    /// Nothing damaged in a `width` × `height` frame.
    void reset(int width, int height);
    void add(const PixelBox& box);
    void addAll() { add({0, 0, width_, height_}); }
    bool empty() const { return marked_ == 0; }
    int markedTiles() const { return marked_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool marked(int column, int row) const {
        return !tiles_[static_cast<size_t>(row) * columns_ + column].empty();
    }
    /// The tiles `box` reaches, [firstColumn, endColumn) × [firstRow, endRow); false when none.
    bool tilesOf(const PixelBox& box, int& firstColumn, int& endColumn, int& firstRow, int& endRow) const;
    /// The changed boxes of the tiles as few rectangles (runs along a row of boxes that continue each
    /// other, grown down over rows with the same run), clipped to the frame.
    void rectangles(std::vector<PixelBox>& out) const;

  private:
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0, marked_ = 0;
    std::vector<PixelBox> tiles_;  // empty where nothing changed
};

/// A part of an area to redraw, and the first command drawn in it.
struct ReplayPart {
    PixelBox box;
    size_t first = 0;
};

/// Cuts the areas a frame redraws along the boxes its commands cover with pixels of their own, so each
/// part is drawn from the last command that covers all of it: what lies under an opaque picture is not
/// drawn even where that picture covers an area only in part.
class CoverSplit {
  public:
    /// The smallest part of an area a command's box is cut out for: each cut adds up to four parts, each
    /// command drawn into a part costs a call of its own, and a row crossing two parts is drawn in two
    /// spans (smaller cuts cost the renderer's benchmark scene more than they spare).
    static constexpr int kLeastCut = 4096;
    CoverSplit() {
        pending_.reserve(256);
        next_.reserve(256);
    }
    /// Parts `areas` (which do not overlap) of a frame drawn by the first `end` commands of `record`
    /// into `out`: each part lies inside the last of those commands' `replaces` boxes that holds it
    /// (its `first`; 0 when none does), and the parts together are the areas.
    void split(const FrameRecord& record, std::span<const PixelBox> areas, size_t end,
               std::vector<ReplayPart>& out);

  private:
    std::vector<PixelBox> pending_, next_;  // the parts no box has been found to hold yet
};

/// How many commands at the start of `now` draw alike those at the start of `before` (none when the
/// frames differ in size or view).
size_t unchangedLead(const FrameRecord& before, const FrameRecord& now);

/// What a renderer knows of the texels painted into a texture (a render texture) between two of its
/// content versions.
class PaintedTexels {
  public:
    virtual ~PaintedTexels() = default;
    /// The box of `texture` holding every texel that may differ between versions `from` and `to`;
    /// false when that is not known.
    virtual bool paintedBetween(const Texture2D& texture, uint64_t from, uint64_t to,
                                PixelBox& out) const = 0;
};

/// What matching a frame's record against the last one's finds: the box of every command that the
/// other frame does not draw alike in the same order, with where in `now` it lies, and where two
/// places of `before` fall in `now`.
struct FrameChanges {
    struct Mark {
        PixelBox box;
        /// How many of now's commands come before the change.
        size_t position = 0;
        /// Whether the change lies among the commands before the first place followed.
        bool belowFirstPlace = false;
    };
    /// In the order of `now`'s commands (positions never decrease).
    std::vector<Mark> marks;
    /// The frames differ in size or view: everything changed and no place is followed.
    bool everything = false;
    /// The places asked after (command counts of `before`) as counts of `now`.
    size_t places[2] = {0, 0};
};

/// Matches the commands of `before` and `now` in order, looking a few commands ahead past insertions
/// and removals, into `out`. A place of `before` (a count of its commands) is followed to the count of
/// `now`'s commands matched up to it. A quad that stayed where it was while its texture was painted into
/// marks only where the painted texels show, when `painted` knows.
void matchFrames(const FrameRecord& before, const FrameRecord& now, const size_t (&places)[2],
                 FrameChanges& out, const PaintedTexels* painted = nullptr);

/// Marks in a damage grid the parts of a frame's changes that can show: what lies under the opaque box
/// of a command above the change (a physics picture under an opaque background) is drawn over whatever
/// the change does there, so it is left as it is.
class ShownChanges {
  public:
    ShownChanges() {
        covers_.reserve(64);
        pending_.reserve(64);
        kept_.reserve(64);
    }
    /// Adds the parts of `changes` (found against `now`) that no opaque box of a later command of `now`
    /// covers to `damage`.
    void add(const FrameChanges& changes, const FrameRecord& now, DamageGrid& damage);

  private:
    std::vector<size_t> covers_;  // the commands of `now` with an opaque box, in order
    std::vector<PixelBox> pending_, kept_;
};

/// How deep a backdrop of a frame's first commands should be: one kept drawn and redrawn only where
/// those commands change, while the commands above are drawn over its copy wherever anything changed.
class BackdropDepth {
  public:
    /// The number of `now`'s commands such a backdrop spares the most with, given what changed:
    /// each changed tile that none of the backdrop's own changes reach spares every unchanged command
    /// of it from the first change on that reaches the tile. Only depths just below a command whose
    /// changes reach many tiles are weighed (a few twinkling stars are not worth a depth of their
    /// own); the first change's position when no depth spares anything, 0 when nothing changed.
    size_t choose(const FrameChanges& changes, const FrameRecord& now, const DamageGrid& damage);

  private:
    std::vector<uint8_t> below_;    // per tile: whether a change weighed so far reaches it
    std::vector<uint16_t> spared_;  // per tile: unchanged commands from the first change on reaching it
};

}  // namespace easel::render
