#include "render/scratch_surface.h"

#include <algorithm>

namespace easel::render {

pixman_image_t* ScratchSurface::atLeast(int width, int height) {
    if (image_ && width <= width_ && height <= height_) return image_;
    const int newWidth = std::max(width, width_), newHeight = std::max(height, height_);
    release();
    const int bitsPerPixel = PIXMAN_FORMAT_BPP(format_);
    strideWords_ = (newWidth * bitsPerPixel + 31) / 32;
    bits_.assign(static_cast<size_t>(strideWords_) * newHeight, 0);
    image_ = pixman_image_create_bits(format_, newWidth, newHeight, bits_.data(), strideWords_ * 4);
    if (!image_) return nullptr;
    width_ = newWidth;
    height_ = newHeight;
    return image_;
}

void ScratchSurface::clearBox(int x, int y, int width, int height) {
    if (!image_) return;
    pixman_fill(bits_.data(), strideWords_, PIXMAN_FORMAT_BPP(format_), x, y, width, height, 0);
}

void ScratchSurface::release() {
    if (image_) pixman_image_unref(image_);
    image_ = nullptr;
    width_ = height_ = 0;
}

SolidPixel::SolidPixel(bool componentAlpha)
    : image_(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &pixel_, sizeof pixel_)) {
    pixman_image_set_repeat(image_, PIXMAN_REPEAT_NORMAL);
    pixman_image_set_component_alpha(image_, componentAlpha ? 1 : 0);
}

}  // namespace easel::render
