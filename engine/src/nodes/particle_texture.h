#pragma once
// Loading the texture a Particle Designer emitter names: embedded (base64, maybe gzipped) or a file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace easel {

class PlistValue;
class Texture2D;

/// The emitter's texture: the embedded `textureImageData` when present and decodable, otherwise the
/// file `textureFileName` relative to `plistDirectory` through the texture cache. Null (with a log
/// line) when the emitter names no texture at all. Log lines about the embedded image name `plistFile`.
Texture2D* particleTextureFromPlist(const PlistValue& dict, const std::string& plistDirectory,
                                    const std::string& plistFile);

/// The most an embedded texture may inflate to, whatever image it declares.
inline constexpr size_t kMaxEmbeddedTextureBytes = 16u << 20;

enum class GunzipResult { Complete, Broken, OverLimit };
/// Inflates a gzip stream into `out`, stopping as soon as it passes `limit`: kMaxEmbeddedTextureBytes
/// at first, then also what `limitFor` says once it has seen the first bytes (or the whole stream,
/// when shorter). `limit` is left at the bound that applied. Broken: not a complete gzip stream;
/// OverLimit: `out` holds the bytes inflated up to one past the bound.
GunzipResult gunzip(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out,
                    const std::function<size_t(const std::vector<uint8_t>& head)>& limitFor, size_t& limit);

}  // namespace easel
