#pragma once
// Loading the texture a Particle Designer emitter names: embedded (base64, maybe gzipped) or a file.

#include <cstdint>
#include <string>
#include <vector>

namespace easel {

class PlistValue;
class Texture2D;

/// The emitter's texture: the embedded `textureImageData` when present and decodable, otherwise the
/// file `textureFileName` relative to `plistDirectory` through the texture cache. Null (with a log
/// line) when the emitter names no texture at all.
Texture2D* particleTextureFromPlist(const PlistValue& dict, const std::string& plistDirectory);

/// Inflates a gzip stream into `out`; false when the bytes are not a complete gzip stream.
bool gunzip(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out);

}  // namespace easel
