#pragma once
// Reusable pixman surfaces the renderer draws intermediate results into, grown on demand so that
// steady-state frames allocate nothing.

#include <pixman.h>

#include <cstdint>
#include <vector>

namespace easel::render {

/// An off-screen surface of one pixman format that only ever grows.
class ScratchSurface {
  public:
    explicit ScratchSurface(pixman_format_code_t format) : format_(format) {}
    ScratchSurface(const ScratchSurface&) = delete;
    ScratchSurface& operator=(const ScratchSurface&) = delete;
    ~ScratchSurface() { release(); }

    /// The surface, at least `width` × `height` pixels (contents undefined); null if out of memory.
    pixman_image_t* atLeast(int width, int height);
    /// Sets a box of the surface to zero.
    void clearBox(int x, int y, int width, int height);

  private:
    void release();
    pixman_format_code_t format_;
    std::vector<uint32_t> bits_;
    pixman_image_t* image_ = nullptr;
    int width_ = 0, height_ = 0, strideWords_ = 0;
};

/// A 1 × 1 repeating image whose colour is rewritten in place: a solid source or mask that costs
/// no allocation per draw call (pixman_image_create_solid_fill would allocate each time).
class SolidPixel {
  public:
    explicit SolidPixel(bool componentAlpha);
    SolidPixel(const SolidPixel&) = delete;
    SolidPixel& operator=(const SolidPixel&) = delete;
    ~SolidPixel() { pixman_image_unref(image_); }

    /// The image, now showing the premultiplied ARGB32 colour `argb`.
    pixman_image_t* with(uint32_t argb) {
        pixel_ = argb;
        return image_;
    }

  private:
    uint32_t pixel_ = 0;
    pixman_image_t* image_;
};

}  // namespace easel::render
