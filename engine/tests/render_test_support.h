#pragma once
// Helpers shared by the renderer tests: tiny textures, y-up views and pixel formatting.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "easel/geometry.h"
#include "easel/image.h"
#include "easel/ref.h"
#include "easel/renderer.h"
#include "easel/texture.h"

namespace easel::testing {

/// A path under the temp folder that no other test process uses: ctest runs test cases as
/// parallel processes, so a shared file name would let one case delete another's file.
inline std::string privateTempPath(const std::string& name) {
    return ::testing::TempDir() + "/easel-" + std::to_string(getpid()) + "-" + name;
}

/// An image whose pixels are `argb` (premultiplied), row by row from the top.
inline Image imageFrom(int width, int height, const std::vector<uint32_t>& argb) {
    Image image(width, height);
    std::copy(argb.begin(), argb.end(), image.pixels());
    return image;
}

inline RefPtr<Texture2D> textureFrom(int width, int height, const std::vector<uint32_t>& argb) {
    return RefPtr<Texture2D>(Texture2D::createWithImage(imageFrom(width, height, argb)));
}

inline RefPtr<Texture2D> solidTexture(int width, int height, uint32_t argb) {
    return textureFrom(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}

/// World points to pixels of a target `height` pixels high, y up, one pixel per point.
inline AffineTransform yUpView(int height) {
    return {1, 0, 0, -1, 0, static_cast<float>(height)};
}

/// The whole texture with its lower-left corner at world point (x, y).
inline TexturedQuad quadAt(const Texture2D* texture, float x, float y) {
    TexturedQuad quad;
    quad.texture = texture;
    quad.source = Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                       static_cast<float>(texture->getPixelsHigh()));
    quad.toWorld = AffineTransform::translation(x, y);
    return quad;
}

inline std::string hex(uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", argb);
    return text;
}

/// Largest per-channel difference between two ARGB32 pixels.
inline int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

/// Drains the auto-release pool after each test so textures made by create() are freed.
class DrainsAutoreleasePool : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

}  // namespace easel::testing
