#include "nodes/particle_texture.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>

#include "easel/image.h"
#include "easel/log.h"
#include "easel/plist.h"
#include "easel/texture.h"

namespace easel {

namespace {
// zlib's window-bits flag that makes inflate expect a gzip header.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> magic) {
    if (bytes.size() < magic.size()) return false;
    size_t i = 0;
    for (uint8_t byte : magic) {
        if (bytes[i++] != byte) return false;
    }
    return true;
}

bool isGzip(const std::vector<uint8_t>& bytes) {
    return startsWith(bytes, {0x1F, 0x8B});
}

bool isTiff(const std::vector<uint8_t>& bytes) {
    return startsWith(bytes, {'I', 'I', 42, 0}) || startsWith(bytes, {'M', 'M', 0, 42});
}

// PNG's signature and its IHDR chunk: enough to know the image's declared size.
constexpr size_t kPngHeadBytes = 8 + 8 + 13 + 4;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= sizeof kPngSignature &&
           std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

uint32_t bigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

/// How many bytes the decoder needs at most from a stream that begins with `head`: for a PNG, twice
/// its declared image's filtered rows (room for any split into chunks and blocks) plus 64 KiB for the
/// palette and ancillary chunks; for anything else only the head, which the decoder then refuses.
size_t bytesTheImageCanNeed(const std::vector<uint8_t>& head) {
    if (head.size() < kPngHeadBytes || !isPng(head)) return kPngHeadBytes;
    const uint64_t width = bigEndian32(&head[16]), height = bigEndian32(&head[20]);
    const uint64_t bitDepth = head[24];
    const int colourType = head[25];
    const uint64_t channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const uint64_t rowBytes = 1 + (width * channels * bitDepth + 7) / 8;
    // Interlacing adds a filter byte per row of each of up to seven passes.
    const uint64_t filtered = height * (rowBytes + 7);
    const uint64_t need = 2 * filtered + (64u << 10);
    return need > kMaxEmbeddedTextureBytes ? kMaxEmbeddedTextureBytes : static_cast<size_t>(need);
}

/// Decodes the embedded image of `plistFile` into `image`; false (with one log line naming the file
/// and why) when it cannot.
bool decodeEmbeddedImage(const std::string& base64, const std::string& plistFile, Image& image) {
    std::vector<uint8_t> bytes;
    if (!decodeBase64(base64, bytes)) {
        log("ParticleSystem: %s: textureImageData is not base64", plistFile.c_str());
        return false;
    }
    if (isGzip(bytes)) {
        std::vector<uint8_t> inflated;
        size_t limit = 0;
        switch (gunzip(bytes, inflated, bytesTheImageCanNeed, limit)) {
            case GunzipResult::Complete:
                break;
            case GunzipResult::Broken:
                log("ParticleSystem: %s: textureImageData is a broken gzip stream", plistFile.c_str());
                return false;
            case GunzipResult::OverLimit:
                // Not a PNG: its head is enough for the decoders below to say what it is.
                if (!isPng(inflated)) break;
                log("ParticleSystem: %s: textureImageData inflates past %zu bytes, more than its declared "
                    "image can need; not drawn",
                    plistFile.c_str(), limit);
                return false;
        }
        bytes = std::move(inflated);
    }
    if (isTiff(bytes)) {
        log("ParticleSystem: %s: textureImageData is a TIFF image, which is not supported",
            plistFile.c_str());
        return false;
    }
    return image.loadPng(bytes, plistFile + " textureImageData");
}
}  // namespace

GunzipResult gunzip(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out,
                    const std::function<size_t(const std::vector<uint8_t>& head)>& limitFor, size_t& limit) {
    z_stream stream{};
    out.clear();
    limit = kMaxEmbeddedTextureBytes;
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return GunzipResult::Broken;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    bool limitKnown = false;
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        // Never asks for more than one byte past the limit, so a bomb stops right at the bound.
        stream.next_out = chunk;
        stream.avail_out = static_cast<uInt>(std::min(sizeof chunk, limit - out.size() + 1));
        const uInt offered = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (offered - stream.avail_out));
        if (!limitKnown && (out.size() >= kPngHeadBytes || status == Z_STREAM_END)) {
            limit = std::min(limit, limitFor(out));
            limitKnown = true;
        }
        if (out.size() > limit) {
            inflateEnd(&stream);
            return GunzipResult::OverLimit;
        }
        // Input used up before the end of the stream: the data is truncated.
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) break;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? GunzipResult::Complete : GunzipResult::Broken;
}

Texture2D* particleTextureFromPlist(const PlistValue& dict, const std::string& plistDirectory,
                                    const std::string& plistFile) {
    const std::string embedded = dict["textureImageData"].asString();
    if (!embedded.empty()) {
        Image image;
        if (decodeEmbeddedImage(embedded, plistFile, image))
            return Texture2D::createWithImage(std::move(image));
    }
    const std::string fileName = dict["textureFileName"].asString();
    if (fileName.empty()) {
        log("ParticleSystem: the emitter names no texture; particles will not be drawn");
        return nullptr;
    }
    const bool absolute = fileName.front() == '/';
    return TextureCache::instance().addImage(
        absolute || plistDirectory.empty() ? fileName : plistDirectory + "/" + fileName);
}

}  // namespace easel
