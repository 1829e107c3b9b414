/*
 * Keeps the old pixels of drawing surfaces in 64-pixel tiles and copies them back on undo.
 * startStep() only raises a flag; the next willDraw() opens the step, finds its record for the
 * surface and copies each touched tile once. undoLast() takes the newest step off the deque and
 * writes its tiles back. Every path that adds or drops a step keeps bytesKept_ equal to the sum of
 * the steps' bytes, which trim() relies on.
 */
#include "portrait/PaintUndo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "easel/image.h"
#include "easel/render_texture.h"
#include "easel/texture.h"

void PaintUndo::startStep() {
    stepPending_ = true;
}

void PaintUndo::willDraw(easel::RenderTexture* surface, const easel::Rect& pixels) {
    if (!surface || pixels.size.width <= 0 || pixels.size.height <= 0) return;
    // The step is opened here and not in startStep(), so a touch that draws nothing leaves no
    // empty step to undo.
    if (stepPending_ || steps_.empty()) {
        steps_.emplace_back();
        stepPending_ = false;
        trim();
    }
    // Taken after trim(), which drops steps from the front only and so leaves the newest in place.
    Step& step = steps_.back();
    SurfaceTiles& kept = tilesOf(step, surface);
    const int wide = surface->getTexture()->getPixelsWide(), high = surface->getTexture()->getPixelsHigh();
    const int firstColumn = std::max(0, static_cast<int>(pixels.minX()) / kTileSide);
    const int firstRow = std::max(0, static_cast<int>(pixels.minY()) / kTileSide);
    // Clamped to the last real tile: a surface 1080 wide ends at column 1079 / 64 = 16.
    const int lastColumn =
        std::min((wide - 1) / kTileSide, static_cast<int>(std::ceil(pixels.maxX())) / kTileSide);
    const int lastRow =
        std::min((high - 1) / kTileSide, static_cast<int>(std::ceil(pixels.maxY())) / kTileSide);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) keepTile(kept, column, row, step);
    // The budget is checked again because the copied tiles have just raised bytesKept_.
    trim();
}

PaintUndo::SurfaceTiles& PaintUndo::tilesOf(Step& step, easel::RenderTexture* surface) {
    for (SurfaceTiles& kept : step.surfaces)
        if (kept.surface == surface) return kept;
    // The first drawing of a step on a surface: a GPU surface's pixels are brought up to date once, and
    // from then on the tiles this step has not drawn over still hold what was there before it.
    surface->currentPixels();
    const easel::Texture2D* texture = surface->getTexture();
    SurfaceTiles& kept = step.surfaces.emplace_back();
    kept.surface = surface;
    // Rounded up so a partial tile counts: (1080 + 63) / 64 = 17 columns.
    kept.tilesWide = (texture->getPixelsWide() + kTileSide - 1) / kTileSide;
    const int tilesHigh = (texture->getPixelsHigh() + kTileSide - 1) / kTileSide;
    kept.kept.assign(static_cast<size_t>(kept.tilesWide * tilesHigh), false);
    return kept;
}

void PaintUndo::keepTile(SurfaceTiles& kept, int column, int row, Step& step) {
    const size_t index = static_cast<size_t>(row * kept.tilesWide + column);
    // A second copy within the step would hold the step's own drawing, not what was there before
    // it.
    if (kept.kept[index]) return;
    kept.kept[index] = true;
    const easel::Image& image = kept.surface->getTexture()->getImage();
    Tile& tile = kept.tiles.emplace_back();
    tile.x = column * kTileSide;
    tile.y = row * kTileSide;
    // Tiles at the right and bottom edges are cut short: column 16 of a 1080 wide surface starts
    // at 1024 and is 56 wide.
    tile.width = std::min(kTileSide, image.width() - tile.x);
    tile.height = std::min(kTileSide, image.height() - tile.y);
    tile.pixels.resize(static_cast<size_t>(tile.width * tile.height));
    for (int y = 0; y < tile.height; ++y)
        std::memcpy(tile.pixels.data() + static_cast<size_t>(y * tile.width),
                    image.pixels() + static_cast<size_t>(tile.y + y) * image.width() + tile.x,
                    static_cast<size_t>(tile.width) * 4);
    const size_t bytes = tile.pixels.size() * 4;
    step.bytes += bytes;
    bytesKept_ += bytes;
}

bool PaintUndo::undoLast() {
    // Drawing after an undo is a step of its own, never part of an older one.
    stepPending_ = true;
    if (steps_.empty()) return false;
    Step step = std::move(steps_.back());
    steps_.pop_back();
    bytesKept_ -= step.bytes;
    for (SurfaceTiles& kept : step.surfaces) {
        // Only the kept tiles are overwritten in this picture before it replaces the surface's
        // pixels.
        easel::Image picture = kept.surface->newImage();
        for (const Tile& tile : kept.tiles)
            for (int y = 0; y < tile.height; ++y)
                std::memcpy(picture.pixels() + static_cast<size_t>(tile.y + y) * picture.width() + tile.x,
                            tile.pixels.data() + static_cast<size_t>(y * tile.width),
                            static_cast<size_t>(tile.width) * 4);
        kept.surface->replacePixels(std::move(picture));
    }
    return true;
}

void PaintUndo::clear() {
    steps_.clear();
    // With no steps left, the next willDraw() opens one even without the flag.
    stepPending_ = false;
    bytesKept_ = 0;
}

void PaintUndo::trim() {
    while (steps_.size() > kMaxSteps || (steps_.size() > 1 && bytesKept_ > kBudgetBytes)) {
        bytesKept_ -= steps_.front().bytes;
        steps_.pop_front();
    }
}
