#include "render/texel_coverage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace easel::render {
namespace {

bool opaque(uint32_t pixel) {
    return pixel >= 0xff000000u;
}

const uint32_t* rowOf(const Image& image, int y) {
    return image.pixels() + static_cast<ptrdiff_t>(y) * image.width();
}

PixelBox visibleBox(const Image& image) {
    int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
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
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

bool rowOpaqueOver(const Image& image, int y, int left, int right) {
    const uint32_t* row = rowOf(image, y);
    return std::all_of(row + left, row + right, opaque);
}

PixelBox opaqueBox(const Image& image, const PixelBox& visible) {
    const int middle = visible.y + visible.height / 2;
    const uint32_t* row = rowOf(image, middle);
    int bestLeft = 0, bestRight = 0;
    for (int x = visible.x; x < visible.x + visible.width;) {
        if (!opaque(row[x])) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < visible.x + visible.width && opaque(row[x])) ++x;
        if (x - left > bestRight - bestLeft) {
            bestLeft = left;
            bestRight = x;
        }
    }
    if (bestRight == bestLeft) return {};
    int top = middle, bottom = middle + 1;
    while (top > visible.y && rowOpaqueOver(image, top - 1, bestLeft, bestRight)) --top;
    while (bottom < visible.y + visible.height && rowOpaqueOver(image, bottom, bestLeft, bestRight)) ++bottom;
    return {bestLeft, top, bestRight - bestLeft, bottom - top};
}

}  // namespace

TexelCoverage measureCoverage(const Image& image) {
    TexelCoverage coverage;
    coverage.visible = visibleBox(image);
    if (!coverage.visible.empty()) coverage.opaque = opaqueBox(image, coverage.visible);
    return coverage;
}

}  // namespace easel::render
