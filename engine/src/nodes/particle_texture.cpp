#include "nodes/particle_texture.h"

#include <zlib.h>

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

/// Decodes the embedded image into `image`; false (with a log line) when it cannot.
bool decodeEmbeddedImage(const std::string& base64, Image& image) {
    std::vector<uint8_t> bytes;
    if (!decodeBase64(base64, bytes)) {
        log("ParticleSystem: textureImageData is not base64");
        return false;
    }
    if (isGzip(bytes)) {
        std::vector<uint8_t> inflated;
        if (!gunzip(bytes, inflated)) {
            log("ParticleSystem: textureImageData is a broken gzip stream");
            return false;
        }
        bytes = std::move(inflated);
    }
    if (isTiff(bytes)) {
        log("ParticleSystem: textureImageData is a TIFF image, which is not supported");
        return false;
    }
    return image.loadPng(bytes, "particle textureImageData");
}
}  // namespace

bool gunzip(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    out.clear();
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Input used up before the end of the stream: the data is truncated.
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) break;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

Texture2D* particleTextureFromPlist(const PlistValue& dict, const std::string& plistDirectory) {
    const std::string embedded = dict["textureImageData"].asString();
    if (!embedded.empty()) {
        Image image;
        if (decodeEmbeddedImage(embedded, image)) return Texture2D::createWithImage(std::move(image));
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
