#include "render/pixman_texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace easel::render {
namespace {

/// Per-texture cache: one view per distinct source box (sprite-sheet frames share a texture).
struct TextureViews {
    std::unordered_map<uint64_t, pixman_image_t*> byBox;
    uint64_t seenVersion = 0;      // the content version drawn last
    uint64_t seenFrame = 0;        // the first frame it was drawn in
    uint64_t measuredVersion = 0;  // the content version `coverage` was measured on
    TexelCoverage coverage;
    std::vector<uint32_t> padded;      // a small texture's texels inside a transparent margin, once measured
    std::vector<uint32_t> greyBlocks;  // of the padded texels, when they are all grey
    TexelRect paddedTexels;            // over `padded` (and `greyBlocks`)
    uint64_t paddedVersion = 0;
    // Drawn into `painted` from version `paintedFrom` to `paintedTo`, every change between noted.
    uint64_t paintedFrom = 0, paintedTo = 0;
    PixelBox painted;
    ~TextureViews() {
        for (auto& [key, image] : byBox) pixman_image_unref(image);
    }
};

void destroyViews(void* views) {
    delete static_cast<TextureViews*>(views);
}

uint64_t keyOf(const PixelBox& box) {
    // Sides are at most 8192, so 16 bits per field are enough.
    return (uint64_t(uint16_t(box.x)) << 48) | (uint64_t(uint16_t(box.y)) << 32) |
           (uint64_t(uint16_t(box.width)) << 16) | uint16_t(box.height);
}

TextureViews& viewsOf(const Texture2D& texture) {
    if (!texture.backendHandleFor(destroyViews)) texture.setBackendHandle(new TextureViews, destroyViews);
    return *static_cast<TextureViews*>(texture.backendHandleFor(destroyViews));
}

pixman_image_t* createView(const Image& image, const PixelBox& box) {
    auto* first = const_cast<uint32_t*>(image.pixels()) + static_cast<size_t>(box.y) * image.width() + box.x;
    pixman_image_t* view =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, box.width, box.height, first, image.stride());
    if (!view) return nullptr;
    pixman_image_set_filter(view, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(view, PIXMAN_REPEAT_NONE);
    return view;
}

/// Textures up to this many texels (particles, small sprites) get a padded copy.
constexpr int kMostPaddedTexels = 256 * 256;
constexpr int kPadding = 4;

/// The texels of `image` inside a transparent border `kPadding` texels wide.
void pad(const Image& image, std::vector<uint32_t>& out) {
    const int stride = image.width() + 2 * kPadding;
    out.assign(static_cast<size_t>(stride) * (image.height() + 2 * kPadding), 0);
    for (int y = 0; y < image.height(); ++y) {
        const uint32_t* row = image.pixels() + static_cast<ptrdiff_t>(y) * (image.stride() / 4);
        std::copy_n(row, image.width(), out.begin() + (y + kPadding) * stride + kPadding);
    }
}

}  // namespace

TexelRect texelRectOf(const Texture2D& texture, const PixelBox& pixels) {
    const Image& image = texture.getImage();
    const bool whole = pixels == PixelBox{0, 0, image.width(), image.height()};
    if (whole && image.width() * image.height() <= kMostPaddedTexels) {
        TextureViews& views = viewsOf(texture);
        const uint64_t version = texture.contentVersion();
        if (views.measuredVersion == version) {  // its pixels keep still: worth a copy
            if (views.paddedVersion != version) {
                pad(image, views.padded);
                const int stride = image.width() + 2 * kPadding;
                views.paddedTexels = {views.padded.data() + kPadding * stride + kPadding, image.width(),
                                      image.height(), stride, kPadding};
                attachGreyBlocks(views.paddedTexels, views.greyBlocks);
                views.paddedVersion = version;
            }
            return views.paddedTexels;
        }
    }
    const int strideWords = image.stride() / 4;
    return {image.pixels() + static_cast<ptrdiff_t>(pixels.y) * strideWords + pixels.x, pixels.width,
            pixels.height, strideWords};
}

pixman_image_t* pixmanViewOf(const Texture2D& texture, const PixelBox& pixels) {
    if (pixels.empty()) return nullptr;
    TextureViews& views = viewsOf(texture);
    auto [entry, inserted] = views.byBox.try_emplace(keyOf(pixels), nullptr);
    if (inserted) entry->second = createView(texture.getImage(), pixels);
    return entry->second;
}

void notePainted(const Texture2D& texture, uint64_t before, const PixelBox& box) {
    TextureViews& views = viewsOf(texture);
    // A frame that drew version `before` compares only later versions with it: start counting there.
    if (views.paintedTo != before || before == 0 || views.seenVersion == before) {
        views.paintedFrom = before;
        views.painted = {};
    }
    views.paintedTo = texture.contentVersion();
    views.painted = boundsOf(views.painted, box);
}

bool paintedBetween(const Texture2D& texture, uint64_t from, uint64_t to, PixelBox& out) {
    TextureViews& views = viewsOf(texture);
    // Versions only grow, and a chain of noted changes holds every version of this texture between its
    // ends: `from` inside it is a version the noted box covers the changes since.
    if (views.paintedFrom == 0 || views.paintedTo != to || texture.contentVersion() != to ||
        from < views.paintedFrom || from > to)
        return false;
    out = views.painted;
    views.paintedFrom = to;
    views.painted = {};
    return true;
}

const TexelCoverage* coverageOf(const Texture2D& texture, uint64_t frame) {
    TextureViews& views = viewsOf(texture);
    const uint64_t version = texture.contentVersion();
    if (views.measuredVersion == version) return &views.coverage;
    if (views.seenVersion != version) {
        views.seenVersion = version;
        views.seenFrame = frame;
        return nullptr;
    }
    if (views.seenFrame == frame) return nullptr;
    views.coverage = measureCoverage(texture.getImage());
    views.measuredVersion = version;
    return &views.coverage;
}

}  // namespace easel::render
