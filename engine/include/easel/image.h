#pragma once
// Image: premultiplied ARGB32 pixels in memory, rows top to bottom, with PNG read and write.

#include <cstdint>
#include <string>
#include <vector>

namespace easel {

class Image {
  public:
    Image() = default;
    /// A width × height image filled with transparent black.
    Image(int width, int height);

    /// Decodes PNG bytes; on failure logs one line naming `what` and leaves the image empty.
    bool loadPng(const std::vector<uint8_t>& bytes, const std::string& what);
    /// Reads a PNG file; on failure logs one line and leaves the image empty.
    bool loadPngFile(const std::string& path);
    /// Writes the image as an RGBA PNG (alpha kept); false and a log line on failure.
    bool savePngFile(const std::string& path) const;

    bool empty() const { return width_ == 0 || height_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Bytes per row (always width × 4).
    int stride() const { return width_ * 4; }
    /// Premultiplied ARGB32 in native byte order, as pixman's a8r8g8b8.
    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    /// Straight (non-premultiplied) RGBA of one pixel.
    void rgbaAt(int x, int y, uint8_t rgba[4]) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace easel
