/*
 * Moves pictures between PNG data and an in-memory grid of premultiplied ARGB32 words. Loading
 * decodes to straight RGBA bytes, converts them in place and only then fills the image; saving
 * converts a copy back to straight RGBA, encodes it in memory and then writes the file.
 * Premultiplying rounds to eight bits, so colours under partial alpha may come back slightly
 * changed. Failures are logged and reported as false, and a failed load leaves the image empty.
 */
#include "easel/image.h"

#include <spng.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "easel/log.h"

namespace easel {
namespace {

/// Largest side we accept: a 8192 × 8192 image is already 256 MB of pixels.
constexpr int kMaxSide = 8192;
/// Ancillary chunks (text, ICC profiles) are never needed; cap them so a file cannot make us buffer much.
constexpr size_t kMaxChunkBytes = 1u << 20;
// Limit for the stored chunks together, where the one above applies to a single chunk.
constexpr size_t kMaxChunkCacheBytes = 4u << 20;

// Lets the early returns in loading and saving release the decoder or encoder context.
struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

// Taking long long lets both the int sides of the constructor and the unsigned 32-bit sides of a
// PNG header arrive without wrapping.
bool sizeIsAcceptable(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

// Adding 127 rounds to nearest: channel 200 at alpha 128 gives 25727 / 255 = 100. The result never
// exceeds alpha.
uint8_t premultiply(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

// Approximate inverse of premultiply: 100 at alpha 128 gives 25564 / 128 = 199, not the original
// 200. Zero alpha has no recoverable colour and would divide by zero, so it yields 0. The clamp
// matters when a channel exceeds its alpha, which would otherwise wrap in the cast.
uint8_t unpremultiply(uint8_t channel, uint8_t alpha) {
    if (alpha == 0) return 0;
    const unsigned value = (channel * 255u + alpha / 2u) / alpha;
    return static_cast<uint8_t>(value > 255 ? 255 : value);
}

/// Turns straight RGBA bytes into premultiplied ARGB32 words, in place (both are four bytes a pixel).
void rgbaToPremultipliedArgb(uint32_t* pixels, size_t count) {
    auto* bytes = reinterpret_cast<uint8_t*>(pixels);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = bytes + i * 4;
        const uint8_t a = p[3];
        // All four bytes are read before the word over them is stored, which makes the in-place
        // conversion work. Shifts build the word, so the result doesn't depend on byte order:
        // bytes 255, 0, 0, 128 become 0x80800000.
        pixels[i] = (uint32_t{a} << 24) | (uint32_t{premultiply(p[0], a)} << 16) |
                    (uint32_t{premultiply(p[1], a)} << 8) | premultiply(p[2], a);
    }
}

void argbToStraightRgba(uint32_t argb, uint8_t rgba[4]) {
    const uint8_t a = static_cast<uint8_t>(argb >> 24);
    rgba[0] = unpremultiply(static_cast<uint8_t>(argb >> 16), a);
    rgba[1] = unpremultiply(static_cast<uint8_t>(argb >> 8), a);
    rgba[2] = unpremultiply(static_cast<uint8_t>(argb), a);
    rgba[3] = a;
}

// Appends to `bytes` without clearing it, and may leave part of the file there when it returns
// false. An empty file counts as success.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t chunk[64 * 1024];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it must be asked before the file is closed.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

/// Writes to a temporary file beside `path` and renames it over `path`, so a failed write never
/// leaves a truncated image where a good one was.
/// Writes `data` to `path` through a temporary file renamed into place; the step that failed and
/// errno's text when it did, else "".
std::string writeFileReplacing(const std::string& path, const void* data, size_t size) {
    const std::string temporary = path + ".tmp";
    const auto failed = [&](const std::string& step) {
        // Saved first, because building the message and removing the temporary file can both
        // change errno.
        const int error = errno;
        const std::string reason = step + ": " + std::strerror(error);
        std::remove(temporary.c_str());
        return reason;
    };
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return "opening " + temporary + ": " + std::strerror(errno);
    if (std::fwrite(data, 1, size, file) != size) {
        // fclose can overwrite errno, so the write's error is kept across it for failed() to
        // report.
        const int error = errno;
        std::fclose(file);
        errno = error;
        return failed("writing " + temporary);
    }
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close;
    // renaming must wait until this succeeds.
    if (std::fclose(file) != 0) return failed("closing " + temporary);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return failed("renaming " + temporary);
    return {};
}

}  // namespace

// A 0 x 0 request quietly gives an empty image, while other unacceptable sizes are also logged.
// Accepted images start fully transparent.
Image::Image(int width, int height) {
    if (!sizeIsAcceptable(width, height)) {
        if (width != 0 || height != 0)
            log("Image: refusing size %d x %d (sides must be 1..%d)", width, height, kMaxSide);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
}

// Clears the image before decoding, so every failure below leaves it empty. `what` only names the
// source in log messages.
bool Image::loadPng(const std::vector<uint8_t>& bytes, const std::string& what) {
    *this = Image();
    SpngContext ctx(spng_ctx_new(0));
    if (!ctx) {
        log("Image: cannot decode \"%s\": out of memory", what.c_str());
        return false;
    }
    // Limits must be set before the header is read, so that an oversized picture is turned down
    // there, before any pixel memory is allocated.
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes);
    spng_ihdr header{};
    int error = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    if (!error) error = spng_get_ihdr(ctx.get(), &header);
    if (error == SPNG_EWIDTH || error == SPNG_EHEIGHT || error == SPNG_EUSER_WIDTH ||
        error == SPNG_EUSER_HEIGHT) {
        log("Image: cannot decode \"%s\": too large (sides must be 1..%d)", what.c_str(), kMaxSide);
        return false;
    }
    size_t decodedSize = 0;
    if (!error) error = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &decodedSize);
    if (error) {
        log("Image: cannot decode \"%s\": %s", what.c_str(), spng_strerror(error));
        return false;
    }
    if (!sizeIsAcceptable(header.width, header.height)) {
        log("Image: cannot decode \"%s\": too large (%u x %u, sides must be 1..%d)", what.c_str(),
            header.width, header.height, kMaxSide);
        return false;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(header.width) * header.height);
    // The decoder writes `decodedSize` bytes into `pixels`, so the two must agree: a 3 x 2 picture
    // needs 6 words, or 24 bytes.
    if (decodedSize != pixels.size() * 4) {
        log("Image: cannot decode \"%s\": unexpected decoded size", what.c_str());
        return false;
    }
    // SPNG_DECODE_TRNS applies the transparency chunk; without it, palette pictures that rely on
    // one would decode as opaque.
    error = spng_decode_image(ctx.get(), pixels.data(), decodedSize, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (error) {
        log("Image: cannot decode \"%s\": %s", what.c_str(), spng_strerror(error));
        return false;
    }
    rgbaToPremultipliedArgb(pixels.data(), pixels.size());
    width_ = static_cast<int>(header.width);
    height_ = static_cast<int>(header.height);
    pixels_ = std::move(pixels);
    return true;
}

// An unreadable file empties the image too, matching what loadPng does on failure.
bool Image::loadPngFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        *this = Image();
        log("Image: cannot read \"%s\"", path.c_str());
        return false;
    }
    return loadPng(bytes, path);
}

bool Image::savePngFile(const std::string& path) const {
    if (empty()) {
        log("Image: not saving \"%s\": the image is empty", path.c_str());
        return false;
    }
    // PNG stores straight alpha, so the pixels are converted into a separate buffer and the image
    // itself stays unchanged.
    std::vector<uint8_t> rgba(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) argbToStraightRgba(pixels_[i], &rgba[i * 4]);

    SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        log("Image: cannot encode \"%s\": out of memory", path.c_str());
        return false;
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Pictures are saved while the player waits (the snapshot between two screens): fast deflate and
    // the "up" filter take a third of the default's time for a file about a sixth larger.
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(width_);
    header.height = static_cast<uint32_t>(height_);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int error = spng_set_ihdr(ctx.get(), &header);
    if (!error)
        error = spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t pngSize = 0;
    // spng hands over ownership of the encoded buffer, which was allocated with malloc and so must
    // be released with free.
    std::unique_ptr<void, decltype(&std::free)> png(
        error ? nullptr : spng_get_png_buffer(ctx.get(), &pngSize, &error), &std::free);
    if (error || !png) {
        log("Image: cannot encode \"%s\": %s", path.c_str(), spng_strerror(error));
        return false;
    }
    if (const std::string why = writeFileReplacing(path, png.get(), pngSize); !why.empty()) {
        log("Image: cannot write \"%s\" (%s)", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

// Always fills all four bytes: straight RGBA for a pixel inside the image, zeros and a log line
// for one outside.
void Image::rgbaAt(int x, int y, uint8_t rgba[4]) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        log("Image: pixel (%d, %d) is outside the %d x %d image", x, y, width_, height_);
        std::memset(rgba, 0, 4);
        return;
    }
    argbToStraightRgba(pixel(x, y), rgba);
}

}  // namespace easel
