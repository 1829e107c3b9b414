#include "render/texel_coverage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace easel::render {
namespace {

bool opaque(uint32_t pixel) {
    return pixel >= 0xff000000u;
}

const uint32_t* rowOf(const Image& image, int y) {
    return image.pixels() + static_cast<ptrdiff_t>(y) * image.width();
}

/// The visible box and the diagonal extremes, from each row's first and last visible texel.
void measureVisible(const Image& image, TexelCoverage& coverage) {
    int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
    int leastSum = std::numeric_limits<int>::max(), greatestSum = std::numeric_limits<int>::min();
    int leastDifference = leastSum, greatestDifference = greatestSum;
    for (int y = 0; y < image.height(); ++y) {
        const uint32_t* row = rowOf(image, y);
        int first = 0;
        while (first < image.width() && (row[first] >> 24) == 0) ++first;
        if (first == image.width()) continue;
        int last = image.width() - 1;
        while ((row[last] >> 24) == 0) --last;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
        leastSum = std::min(leastSum, first + y);
        greatestSum = std::max(greatestSum, last + y);
        leastDifference = std::min(leastDifference, first - y);
        greatestDifference = std::max(greatestDifference, last - y);
    }
    if (maxX < 0) return;
    coverage.visible = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    coverage.leastSum = leastSum;
    coverage.greatestSum = greatestSum;
    coverage.leastDifference = leastDifference;
    coverage.greatestDifference = greatestDifference;
}

/// Keeps the part of the convex polygon `corners` where a·x + b·y ≤ limit.
int clipped(Vec2 (&corners)[kOutlineCorners], int count, float a, float b, float limit) {
    Vec2 kept[kOutlineCorners + 1];
    int keptCount = 0;
    for (int i = 0; i < count && keptCount < kOutlineCorners; ++i) {
        const Vec2 p = corners[i], q = corners[(i + 1) % count];
        const float ep = a * p.x + b * p.y - limit, eq = a * q.x + b * q.y - limit;
        if (ep <= 0) kept[keptCount++] = p;
        if ((ep < 0 && eq > 0) || (ep > 0 && eq < 0)) kept[keptCount++] = p + (q - p) * (ep / (ep - eq));
    }
    keptCount = std::min(keptCount, kOutlineCorners);
    std::copy_n(kept, keptCount, corners);
    return keptCount;
}

/// Whether the texels of `row` are opaque wherever `heights` has a bar (none ends above it).
bool keepsEveryBar(const uint32_t* row, const std::vector<int>& heights, int width) {
    int ends = 0;  // without an early way out, so the loop runs eight texels at a time
    for (int x = 0; x < width; ++x)
        ends |= static_cast<int>(heights[static_cast<size_t>(x)] > 0) & static_cast<int>(!opaque(row[x]));
    return ends == 0;
}

/// The opaque box of the largest area inside `visible`: row by row, each column's run of opaque texels
/// ending at the row is a bar, and the widest box under each bar is found with a stack of the bars
/// that grow from left to right. Only rows below which a bar ends are searched: elsewhere every box
/// grows one row taller in the next (a picture opaque over most of its rows is searched a few times).
PixelBox opaqueBox(const Image& image, const PixelBox& visible) {
    std::vector<int> heights(static_cast<size_t>(visible.width) + 1, 0);  // a bar of 0 closes each row
    std::vector<int> rising;  // columns whose bars grow from left to right
    rising.reserve(heights.size());
    PixelBox best;
    int64_t bestArea = 0;
    const int bottom = visible.y + visible.height;
    for (int y = visible.y; y < bottom; ++y) {
        const uint32_t* row = rowOf(image, y) + visible.x;
        for (int x = 0; x < visible.width; ++x)  // a bar grows over an opaque texel and is gone elsewhere
            heights[static_cast<size_t>(x)] = (heights[static_cast<size_t>(x)] + 1) & -int{opaque(row[x])};
        if (y + 1 < bottom && keepsEveryBar(rowOf(image, y + 1) + visible.x, heights, visible.width))
            continue;
        rising.clear();
        for (int x = 0; x <= visible.width; ++x) {
            const int height = heights[static_cast<size_t>(x)];
            while (!rising.empty() && heights[static_cast<size_t>(rising.back())] >= height) {
                const int tallest = heights[static_cast<size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const int64_t area = int64_t{tallest} * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {visible.x + left, y - tallest + 1, x - left, tallest};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

/// Each cell's visible box, kept when the cells together cover under three quarters of the visible box.
void measureCells(const Image& image, TexelCoverage& coverage) {
    const PixelBox& visible = coverage.visible;
    if (visible.width <= 2 * kCoverageCell && visible.height <= 2 * kCoverageCell) return;
    const int columns = (image.width() + kCoverageCell - 1) / kCoverageCell;
    const int rows = (image.height() + kCoverageCell - 1) / kCoverageCell;
    std::vector<PixelBox> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    int64_t covered = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int left = column * kCoverageCell, top = row * kCoverageCell;
            const int right = std::min(left + kCoverageCell, image.width());
            const int bottom = std::min(top + kCoverageCell, image.height());
            int minX = right, maxX = -1, minY = bottom, maxY = -1;
            for (int y = top; y < bottom; ++y) {
                const uint32_t* texels = rowOf(image, y);
                for (int x = left; x < right; ++x) {
                    if ((texels[x] >> 24) == 0) continue;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = y;
                }
            }
            if (maxX < 0) continue;
            PixelBox& cell =
                cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
            cell = {minX, minY, maxX - minX + 1, maxY - minY + 1};
            covered += int64_t{cell.width} * cell.height;
        }
    }
    if (4 * covered >= 3 * int64_t{visible.width} * visible.height) return;
    coverage.cells = std::move(cells);
    coverage.cellColumns = columns;
}

}  // namespace

TexelCoverage measureCoverage(const Image& image) {
    TexelCoverage coverage;
    measureVisible(image, coverage);
    if (coverage.visible.empty()) return coverage;
    coverage.opaque = opaqueBox(image, coverage.visible);
    measureCells(image, coverage);
    return coverage;
}

bool boxSampleOutline(const PixelBox& box, const PixelBox& texels, Vec2 (&corners)[4]) {
    const PixelBox visible = intersection(box, texels);
    if (visible.empty()) return false;
    // A sample at u blends texels ⌊u − ½⌋ and the next, so texel i reaches samples in (i − ½, i + 1½):
    // the visible box grows by half a texel.
    const float left = static_cast<float>(visible.x - texels.x) - 0.5f;
    const float top = static_cast<float>(visible.y - texels.y) - 0.5f;
    const float right = left + static_cast<float>(visible.width) + 1;
    const float bottom = top + static_cast<float>(visible.height) + 1;
    corners[0] = {left, top};
    corners[1] = {right, top};
    corners[2] = {right, bottom};
    corners[3] = {left, bottom};
    return true;
}

int sampleOutline(const TexelCoverage& coverage, const PixelBox& texels, Vec2 (&corners)[kOutlineCorners]) {
    Vec2 box[4];
    if (!boxSampleOutline(coverage.visible, texels, box)) return 0;
    // The diagonals: x + y grows by 1 and 3, x − y by 2 either way (see boxSampleOutline()).
    std::copy_n(box, 4, corners);
    const float shiftSum = static_cast<float>(-texels.x - texels.y);
    const float shiftDifference = static_cast<float>(texels.y - texels.x);
    int count = 4;
    count = clipped(corners, count, -1, -1, -(static_cast<float>(coverage.leastSum - 1) + shiftSum));
    count = clipped(corners, count, 1, 1, static_cast<float>(coverage.greatestSum + 3) + shiftSum);
    count =
        clipped(corners, count, -1, 1, -(static_cast<float>(coverage.leastDifference - 2) + shiftDifference));
    count =
        clipped(corners, count, 1, -1, static_cast<float>(coverage.greatestDifference + 2) + shiftDifference);
    return count;
}

int SampleOutlines::of(const TexelCoverage& coverage, const PixelBox& texels,
                       Vec2 (&corners)[kOutlineCorners]) {
    const bool same = kept_ && texels == texels_ && coverage.visible == visible_ &&
                      coverage.leastSum == leastSum_ && coverage.greatestSum == greatestSum_ &&
                      coverage.leastDifference == leastDifference_ &&
                      coverage.greatestDifference == greatestDifference_;
    if (!same) {
        count_ = sampleOutline(coverage, texels, corners_);
        kept_ = true;
        texels_ = texels;
        visible_ = coverage.visible;
        leastSum_ = coverage.leastSum;
        greatestSum_ = coverage.greatestSum;
        leastDifference_ = coverage.leastDifference;
        greatestDifference_ = coverage.greatestDifference;
    }
    std::copy_n(corners_, count_, corners);
    return count_;
}

}  // namespace easel::render
