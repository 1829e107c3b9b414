#include "render/frame_record.h"

#include <algorithm>
#include <cstring>

namespace easel::render {
namespace {

/// How far ahead matching looks past commands added or removed between two frames.
constexpr size_t kLookAhead = 32;

/// FNV-1a over the bytes of the values fed to it.
class Digest {
  public:
    template <typename T>
    Digest& add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 0x100000001b3ull;
        return *this;
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

template <typename T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameQuad(const TexturedQuad& a, const TexturedQuad& b);

bool sameBatchQuad(const BatchQuad& a, const BatchQuad& b) {
    return a.textureVersion == b.textureVersion && a.bounds == b.bounds && sameQuad(a.quad, b.quad);
}

bool sameQuad(const TexturedQuad& a, const TexturedQuad& b) {
    return sameBytes(a.source, b.source) && sameBytes(a.toWorld, b.toWorld) && a.flipX == b.flipX &&
           a.flipY == b.flipY && a.tint == b.tint && a.opacity == b.opacity && a.blend == b.blend &&
           sameBytes(a.localClip, b.localClip);
}

/// A quick digest of a batch: its bounds and where and how strongly each quad draws, a word at a time
/// (a batch of hundreds of particles is digested every frame). Equal digests are compared in full, so
/// what it leaves out (the quads' sources, blends, bounds) only makes it a weaker first test.
uint64_t batchDigestOf(const FrameCommand& c, std::span<const BatchQuad> quads) {
    auto mix = [](uint64_t hash, uint64_t word) { return (hash ^ word) * 0x100000001b3ull; };
    auto bits = [](float value) {
        uint32_t word;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    uint64_t hash = mix(0xcbf29ce484222325ull, quads.size());
    hash = mix(hash, static_cast<uint64_t>(static_cast<uint32_t>(c.bounds.x)) << 32 |
                         static_cast<uint32_t>(c.bounds.y));
    hash = mix(hash, static_cast<uint64_t>(static_cast<uint32_t>(c.bounds.width)) << 32 |
                         static_cast<uint32_t>(c.bounds.height));
    for (const BatchQuad& q : quads) {
        const AffineTransform& t = q.quad.toWorld;
        hash = mix(hash, static_cast<uint64_t>(bits(t.a)) << 32 | bits(t.b));
        hash = mix(hash, static_cast<uint64_t>(bits(t.c)) << 32 | bits(t.d));
        hash = mix(hash, static_cast<uint64_t>(bits(t.tx)) << 32 | bits(t.ty));
        const Color3B& tint = q.quad.tint;
        hash = mix(hash, q.textureVersion ^ (static_cast<uint64_t>(tint.r) << 24 | tint.g << 16 |
                                             tint.b << 8 | q.quad.opacity));
    }
    return hash;
}

uint64_t digestOf(const FrameCommand& c, const std::vector<Vec2>& corners) {
    Digest digest;
    digest.add(c.kind).add(c.bounds.x).add(c.bounds.y).add(c.bounds.width).add(c.bounds.height);
    switch (c.kind) {
        case FrameCommand::Kind::Quad:
            digest.add(c.textureVersion).add(c.quad.source).add(c.quad.toWorld).add(c.quad.flipX);
            digest.add(c.quad.flipY).add(c.quad.tint.r).add(c.quad.tint.g).add(c.quad.tint.b);
            digest.add(c.quad.opacity).add(c.quad.blend.src).add(c.quad.blend.dst).add(c.quad.localClip);
            break;
        case FrameCommand::Kind::Triangles:
            for (uint32_t i = 0; i < c.cornerCount; ++i) digest.add(corners[c.firstCorner + i]);
            [[fallthrough]];
        case FrameCommand::Kind::Rect:
            digest.add(c.pixels);
            [[fallthrough]];
        case FrameCommand::Kind::Clear:
            digest.add(c.argb).add(c.mode);
            break;
        case FrameCommand::Kind::Batch:
            break;  // batchDigestOf()
    }
    return digest.value();
}

/// For `now`, a quad drawn as `before` was but from a texture painted into since: the frame pixels
/// the painted texels reach (empty when none show). False when it is not such a quad or the painted
/// texels are not known.
bool paintedPart(const FrameCommand& before, const FrameCommand& now, const FrameRecord& record,
                 const PaintedTexels& painted, PixelBox& out) {
    if (before.kind != FrameCommand::Kind::Quad || now.kind != FrameCommand::Kind::Quad ||
        before.quad.texture != now.quad.texture || !sameQuad(before.quad, now.quad))
        return false;
    const Texture2D& texture = *now.quad.texture;  // drawn in this frame: alive
    PixelBox changed;
    if (!painted.paintedBetween(texture, before.textureVersion, now.textureVersion, changed)) return false;
    const PixelBox texels = sourcePixelsOf(texture, now.quad.source);
    if (texels.empty()) return false;
    changed = intersection(changed, texels);
    out = {};
    if (changed.empty()) return true;
    const AffineTransform texelToFrame =
        record.worldToFrame * now.quad.toWorld * localToTexel(now.quad, texels).inverted();
    // A texel reaches the samples within one texel of it; a pixel more for rounding.
    const Rect reach(static_cast<float>(changed.x - texels.x - 1),
                     static_cast<float>(changed.y - texels.y - 1), static_cast<float>(changed.width + 2),
                     static_cast<float>(changed.height + 2));
    const PixelBox box = pixelBoxAround(texelToFrame.applyToRect(reach), record.width, record.height);
    // Outside the painted texels both versions sample the same: whatever the bounds (measured or
    // not), nothing else differs.
    out = intersection(boundsOf(before.bounds, now.bounds),
                       {box.x - 1, box.y - 1, box.width + 2, box.height + 2});
    return true;
}

}  // namespace

void FrameRecord::start(int frameWidth, int frameHeight, const AffineTransform& toFrame) {
    width = frameWidth;
    height = frameHeight;
    worldToFrame = toFrame;
    commands.clear();
    corners.clear();
    batchQuads.clear();
}

void FrameRecord::add(FrameCommand command, const std::vector<Vec2>* triangleCorners) {
    if (triangleCorners) {
        command.firstCorner = static_cast<uint32_t>(corners.size());
        command.cornerCount = static_cast<uint32_t>(triangleCorners->size());
        corners.insert(corners.end(), triangleCorners->begin(), triangleCorners->end());
    }
    command.digest = digestOf(command, corners);
    commands.push_back(command);
}

void FrameRecord::addBatch(uint32_t firstQuad) {
    FrameCommand command;
    command.kind = FrameCommand::Kind::Batch;
    command.firstQuad = firstQuad;
    command.quadCount = static_cast<uint32_t>(batchQuads.size() - firstQuad);
    if (command.quadCount == 0) return;
    for (const BatchQuad& quad : quadsOf(command)) command.bounds = boundsOf(command.bounds, quad.bounds);
    command.digest = batchDigestOf(command, quadsOf(command));
    commands.push_back(command);
}

bool sameDrawing(const FrameCommand& a, const FrameRecord& ra, const FrameCommand& b, const FrameRecord& rb) {
    // What a command replaces only decides what below it is drawn, never its own pixels: not compared
    // (it appears once a texture's coverage is measured).
    if (a.digest != b.digest || a.kind != b.kind || !(a.bounds == b.bounds)) return false;
    switch (a.kind) {
        case FrameCommand::Kind::Quad:
            return a.textureVersion == b.textureVersion && sameQuad(a.quad, b.quad);
        case FrameCommand::Kind::Triangles:
            if (a.cornerCount != b.cornerCount ||
                std::memcmp(ra.corners.data() + a.firstCorner, rb.corners.data() + b.firstCorner,
                            a.cornerCount * sizeof(Vec2)) != 0)
                return false;
            [[fallthrough]];
        case FrameCommand::Kind::Rect:
            if (!sameBytes(a.pixels, b.pixels)) return false;
            [[fallthrough]];
        case FrameCommand::Kind::Clear:
            return a.argb == b.argb && a.mode == b.mode;
        case FrameCommand::Kind::Batch: {
            if (a.quadCount != b.quadCount) return false;
            const std::span<const BatchQuad> qa = ra.quadsOf(a), qb = rb.quadsOf(b);
            return std::equal(qa.begin(), qa.end(), qb.begin(), sameBatchQuad);
        }
    }
    return false;
}

void DamageGrid::reset(int width, int height) {
    width_ = width;
    height_ = height;
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(columns_) * rows_, PixelBox{});
    marked_ = 0;
}

void DamageGrid::add(const PixelBox& box) {
    const int left = std::max(box.x, 0), top = std::max(box.y, 0);
    const int right = std::min(box.x + box.width, width_), bottom = std::min(box.y + box.height, height_);
    if (right <= left || bottom <= top) return;
    for (int row = top / kTile; row <= (bottom - 1) / kTile; ++row) {
        const int partTop = std::max(top, row * kTile), partBottom = std::min(bottom, (row + 1) * kTile);
        for (int column = left / kTile; column <= (right - 1) / kTile; ++column) {
            const int partLeft = std::max(left, column * kTile),
                      partRight = std::min(right, (column + 1) * kTile);
            PixelBox& tile = tiles_[static_cast<size_t>(row) * columns_ + column];
            marked_ += tile.empty();
            tile = boundsOf(tile, {partLeft, partTop, partRight - partLeft, partBottom - partTop});
        }
    }
}

void DamageGrid::rectangles(std::vector<PixelBox>& out) const {
    out.clear();
    for (int row = 0; row < rows_; ++row) {
        const PixelBox* tiles = tiles_.data() + static_cast<size_t>(row) * columns_;
        for (int column = 0; column < columns_;) {
            if (tiles[column].empty()) {
                ++column;
                continue;
            }
            // A run goes on while the next tile's part continues it: the same rows, meeting at the edge.
            PixelBox run = tiles[column++];
            for (; column < columns_; ++column) {
                const PixelBox& next = tiles[column];
                if (next.empty() || next.y != run.y || next.height != run.height ||
                    next.x != run.x + run.width)
                    break;
                run.width += next.width;
            }
            // The same run ending on the row above grows by this row.
            auto above = std::find_if(out.begin(), out.end(), [&run](const PixelBox& box) {
                return box.x == run.x && box.width == run.width && box.y + box.height == run.y;
            });
            if (above != out.end())
                above->height += run.height;
            else
                out.push_back(run);
        }
    }
}

namespace {

/// Cuts what `cover` holds out of the boxes of `pending` (a part of a box only where it is at least
/// `leastCut` pixels), handing each piece cut out to `inside`; `kept` is scratch.
template <typename Inside>
void cutOut(const PixelBox& cover, int leastCut, std::vector<PixelBox>& pending, std::vector<PixelBox>& kept,
            Inside&& inside) {
    kept.clear();
    for (const PixelBox& part : pending) {
        const PixelBox covered = intersection(part, cover);
        const bool whole = covered == part;
        if (covered.empty() || (!whole && covered.width * covered.height < leastCut)) {
            kept.push_back(part);
            continue;
        }
        inside(covered);
        if (whole) continue;
        PixelBox around[4];
        const int count = boxesAround(part, covered, around);
        kept.insert(kept.end(), around, around + count);
    }
    std::swap(pending, kept);
}

}  // namespace

void CoverSplit::split(const FrameRecord& record, std::span<const PixelBox> areas, size_t end,
                       std::vector<ReplayPart>& out) {
    out.clear();
    pending_.assign(areas.begin(), areas.end());
    for (size_t k = std::min(end, record.commands.size()); k-- > 0 && !pending_.empty();) {
        const PixelBox& cover = record.commands[k].replaces;
        if (!cover.empty())
            cutOut(cover, kLeastCut, pending_, next_, [&out, k](const PixelBox& part) {
                out.push_back({part, k});
            });
    }
    for (const PixelBox& part : pending_) out.push_back({part, 0});
}

void ShownChanges::add(const FrameChanges& changes, const FrameRecord& now, DamageGrid& damage) {
    covers_.clear();
    for (size_t k = 0; k < now.commands.size(); ++k)
        if (!now.commands[k].replaces.empty()) covers_.push_back(k);
    for (const FrameChanges::Mark& mark : changes.marks) {
        pending_.assign(1, mark.box);
        for (size_t c = covers_.size(); c-- > 0 && covers_[c] > mark.position && !pending_.empty();)
            cutOut(now.commands[covers_[c]].replaces, 0, pending_, kept_, [](const PixelBox&) {});
        for (const PixelBox& part : pending_) damage.add(part);
    }
}

size_t unchangedLead(const FrameRecord& before, const FrameRecord& now) {
    if (before.width != now.width || before.height != now.height ||
        !sameBytes(before.worldToFrame, now.worldToFrame))
        return 0;
    const size_t most = std::min(before.commands.size(), now.commands.size());
    size_t lead = 0;
    while (lead < most && sameDrawing(before.commands[lead], before, now.commands[lead], now)) ++lead;
    return lead;
}

namespace {

/// Walks two records in order and notes each change with where it lies.
class FrameMatcher {
  public:
    FrameMatcher(const FrameRecord& before, const FrameRecord& now, const size_t (&places)[2],
                 FrameChanges& out)
        : before_(before), now_(now), a_(before.commands), b_(now.commands), places_(places), out_(out) {
        for (size_t& place : followed_) place = SIZE_MAX;
    }

    void run(const FrameRecord& before, const FrameRecord& now, const PaintedTexels* painted) {
        auto same = [&](size_t i, size_t j) { return sameDrawing(a_[i], before, b_[j], now); };
        while (i_ < a_.size() && j_ < b_.size()) {
            follow();
            if (same(i_, j_)) {
                ++i_;
                ++j_;
                continue;
            }
            // Commands added before b[j]'s match, or removed before a[i]'s: the nearer explanation wins.
            size_t added = 0, removed = 0;
            for (size_t k = 1; k <= kLookAhead && !added && j_ + k < b_.size(); ++k)
                if (same(i_, j_ + k)) added = k;
            for (size_t k = 1; k <= kLookAhead && !removed && i_ + k < a_.size(); ++k)
                if (same(i_ + k, j_)) removed = k;
            if (added && (!removed || added <= removed)) {
                for (size_t k = 0; k < added; ++k) markDrawn(b_[j_ + k], now_, j_ + k, i_);
                j_ += added;
            } else if (removed) {
                for (size_t k = 0; k < removed; ++k) markDrawn(a_[i_ + k], before_, j_, i_ + k);
                i_ += removed;
            } else {
                PixelBox part;
                if (painted && paintedPart(a_[i_], b_[j_], now, *painted, part)) {
                    mark(part, j_, i_);
                } else {
                    markChanged(a_[i_], b_[j_], j_, i_);
                }
                ++i_;
                ++j_;
            }
        }
        // One side has run out: every place not yet reached falls here.
        for (size_t k = 0; k < 2; ++k) out_.places[k] = followed_[k] == SIZE_MAX ? j_ : followed_[k];
        for (; i_ < a_.size(); ++i_) markDrawn(a_[i_], before_, j_, i_);
        for (; j_ < b_.size(); ++j_) markDrawn(b_[j_], now_, j_, i_);
    }

  private:
    /// A place of `before` falls where the walk first reaches it.
    void follow() {
        for (size_t k = 0; k < 2; ++k)
            if (followed_[k] == SIZE_MAX && i_ >= places_[k]) followed_[k] = j_;
    }
    /// A change at `position` in `now`, made of (or placed by) `before`'s command `from`.
    void mark(const PixelBox& box, size_t position, size_t from) {
        if (!box.empty()) out_.marks.push_back({box, position, from < places_[0]});
    }

    /// Where `command` of `record` draws: its bounds, or a batch's quads as markBatch() marks them.
    void markDrawn(const FrameCommand& command, const FrameRecord& record, size_t position, size_t from) {
        if (command.kind != FrameCommand::Kind::Batch) return mark(command.bounds, position, from);
        markBatch(record.quadsOf(command), {}, position, from);
    }
    /// Where `a` and `b`, drawn in each other's place, differ: both wholly, but of two batches only the
    /// quads that differ from the one at their place in the other (what both draw alike, in the same
    /// order among the rest, stays).
    void markChanged(const FrameCommand& a, const FrameCommand& b, size_t position, size_t from) {
        if (a.kind == FrameCommand::Kind::Batch && b.kind == FrameCommand::Kind::Batch)
            return markBatch(before_.quadsOf(a), now_.quadsOf(b), position, from);
        markDrawn(a, before_, position, from);
        markDrawn(b, now_, position, from);
    }
    /// Hands `visit` the bounds of each quad of `a` and `b` that differs from the one at its place in
    /// the other (every quad of one side when the other is empty).
    template <typename Visit>
    static void forDiffering(std::span<const BatchQuad> a, std::span<const BatchQuad> b, Visit&& visit) {
        for (size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
            if (k < a.size() && k < b.size() && sameBatchQuad(a[k], b[k])) continue;
            if (k < a.size()) visit(a[k].bounds);
            if (k < b.size()) visit(b[k].bounds);
        }
    }
    /// Marks the differing quads of two batches: each about itself where they are scattered (stars
    /// twinkling over a whole screen), or their box alone where their boxes together cover at least
    /// as much (a dense fountain), which is cheaper to mark and redraw.
    void markBatch(std::span<const BatchQuad> a, std::span<const BatchQuad> b, size_t position, size_t from) {
        PixelBox box;
        int64_t covered = 0;
        forDiffering(a, b, [&](const PixelBox& quad) {
            box = boundsOf(box, quad);
            covered += int64_t{quad.width} * quad.height;
        });
        if (covered >= int64_t{box.width} * box.height) return mark(box, position, from);
        forDiffering(a, b, [&](const PixelBox& quad) { mark(quad, position, from); });
    }

    const FrameRecord& before_;
    const FrameRecord& now_;
    const std::vector<FrameCommand>& a_;
    const std::vector<FrameCommand>& b_;
    const size_t (&places_)[2];
    FrameChanges& out_;
    size_t followed_[2];
    size_t i_ = 0, j_ = 0;
};

}  // namespace

void matchFrames(const FrameRecord& before, const FrameRecord& now, const size_t (&places)[2],
                 FrameChanges& out, const PaintedTexels* painted) {
    out.marks.clear();
    out.everything = before.width != now.width || before.height != now.height ||
                     !sameBytes(before.worldToFrame, now.worldToFrame);
    out.places[0] = out.places[1] = 0;
    if (out.everything) return;
    FrameMatcher(before, now, places, out).run(before, now, painted);
}

bool DamageGrid::tilesOf(const PixelBox& box, int& firstColumn, int& endColumn, int& firstRow,
                         int& endRow) const {
    const int left = std::max(box.x, 0), top = std::max(box.y, 0);
    const int right = std::min(box.x + box.width, width_), bottom = std::min(box.y + box.height, height_);
    if (right <= left || bottom <= top) return false;
    firstColumn = left / kTile;
    endColumn = (right - 1) / kTile + 1;
    firstRow = top / kTile;
    endRow = (bottom - 1) / kTile + 1;
    return true;
}

size_t BackdropDepth::choose(const FrameChanges& changes, const FrameRecord& now, const DamageGrid& damage) {
    if (changes.marks.empty()) return 0;
    // The tiles a command's changes must reach beyond those below it for a depth just below it to be
    // weighed.
    constexpr int kLargeChange = 8;
    const int columns = damage.columns();
    const size_t tiles = static_cast<size_t>(columns) * damage.rows();
    below_.assign(tiles, 0);
    spared_.assign(tiles, 0);
    auto forTiles = [&damage, columns](const PixelBox& box, auto&& visit) {
        int c0, c1, r0, r1;
        if (!damage.tilesOf(box, c0, c1, r0, r1)) return;
        for (int row = r0; row < r1; ++row)
            for (int column = c0; column < c1; ++column) visit(static_cast<size_t>(row) * columns + column);
    };
    const size_t lead = changes.marks.front().position;
    size_t best = lead, counted = lead;  // the unchanged commands before `counted` are in spared_
    long bestSpared = 0;
    long above = 0;  // what the changed tiles that no change below reaches spare
    int belowTiles = 0;
    for (size_t k = 0; k < changes.marks.size();) {
        const size_t position = changes.marks[k].position;
        for (; counted < position; ++counted)  // no change lies between the marked positions
            forTiles(now.commands[counted].bounds, [&](size_t tile) {
                if (!damage.marked(static_cast<int>(tile % columns), static_cast<int>(tile / columns)))
                    return;
                ++spared_[tile];
                above += !below_[tile];
            });
        // This command's changes: below any deeper backdrop, above one just below it.
        int fresh = 0;
        long freshSpared = 0;
        for (; k < changes.marks.size() && changes.marks[k].position == position; ++k)
            forTiles(changes.marks[k].box, [&](size_t tile) {
                if (below_[tile]) return;
                below_[tile] = 1;
                ++fresh;
                freshSpared += spared_[tile];
            });
        above -= freshSpared;
        belowTiles += fresh;
        // Each tile below costs a copy more than without the backdrop: what is spared must outweigh that.
        const long spared = above + freshSpared;
        if (fresh >= kLargeChange && position > lead && spared > bestSpared && spared > belowTiles - fresh) {
            best = position;
            bestSpared = spared;
        }
        counted = std::max(counted, position + 1);
    }
    return best;
}

}  // namespace easel::render
