#pragma once
// PaintUndo: takes back the portrait's last strokes, erases and stickers. A drawing surface is cut into
// square tiles; before a step first draws over a tile, the tile's pixels are kept, so a step holds only
// the regions it changed. Undoing a step puts those pixels back exactly. At most kMaxSteps steps are
// kept, and older ones go while the kept pixels exceed kBudgetBytes (the step being drawn always stays).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "easel/geometry.h"

namespace easel {
class RenderTexture;
}

class PaintUndo {
  public:
    static constexpr size_t kMaxSteps = 20;
    /// Two full 1080 x 1920 surfaces and half as much again.
    static constexpr size_t kBudgetBytes = size_t{24} << 20;
    static constexpr int kTileSide = 64;

    /// The next drawing opens a new step (a finger went down).
    void startStep();
    /// Keeps the pixels of `surface` inside `pixels` (texture pixels, from the top-left) that the current
    /// step has not kept yet. Call it before drawing there, outside the surface's begin() and end().
    void willDraw(easel::RenderTexture* surface, const easel::Rect& pixels);
    /// Puts back what the last step changed; false when there is nothing to take back.
    bool undoLast();
    bool canUndo() const { return !steps_.empty(); }
    size_t stepCount() const { return steps_.size(); }
    /// The pixel bytes the kept steps hold.
    size_t bytesKept() const { return bytesKept_; }
    /// Forgets every step.
    void clear();

  private:
    struct Tile {
        int x = 0, y = 0, width = 0, height = 0;  // texture pixels, from the top-left
        std::vector<uint32_t> pixels;
    };
    /// What one step keeps of one surface.
    struct SurfaceTiles {
        easel::RenderTexture* surface = nullptr;
        int tilesWide = 0;
        std::vector<bool> kept;  // by tile index, row by row
        std::vector<Tile> tiles;
    };
    struct Step {
        std::vector<SurfaceTiles> surfaces;
        size_t bytes = 0;
    };

    SurfaceTiles& tilesOf(Step& step, easel::RenderTexture* surface);
    void keepTile(SurfaceTiles& kept, int column, int row, Step& step);
    /// Drops the oldest steps beyond the step count and, but for the newest, beyond the budget.
    void trim();

    std::deque<Step> steps_;
    bool stepPending_ = false;
    size_t bytesKept_ = 0;
};
