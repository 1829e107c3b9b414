#pragma once
// UTF-8 decoding for text coming from the game, the string table and the host.

#include <string>
#include <string_view>

namespace easel {

/// The code point written for every byte sequence that is not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes UTF-8 to UTF-32; each invalid, overlong, surrogate or truncated sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

/// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it does not start with one
/// (empty text, overlong forms, surrogates and code points above U+10FFFF included).
size_t validUtf8Length(std::string_view text);

/// Whether the whole of `text` is valid UTF-8.
bool isValidUtf8(std::string_view text);

/// Appends `text` to `out` with each byte that does not belong to a valid UTF-8 sequence replaced by
/// U+FFFD, so the result is valid UTF-8 whatever the input held.
void appendValidUtf8(std::string& out, std::string_view text);

}  // namespace easel
