#pragma once
// UTF-8 decoding for text coming from the game, the string table and the host.

#include <string>
#include <string_view>

namespace easel {

/// The code point written for every byte sequence that is not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes UTF-8 to UTF-32; each invalid, overlong, surrogate or truncated sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace easel
