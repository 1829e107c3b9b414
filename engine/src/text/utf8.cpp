/*
 * Turns bytes into code points or checks them, with one lead-byte classifier behind two separate
 * loops: the decoder and the strict length check that the whole-text check and the repairing
 * append are built on. Both loops gather six bits per continuation byte and apply the same range
 * tests, so a change to what counts as valid has to be made in both. They step over bad input
 * differently: for E2 82 41 the decoder emits one U+FFFD and then 'A', while the append emits two,
 * one per stray byte.
 */
#include "text/utf8.h"

#include <cstdint>

namespace easel {
namespace {

struct SequenceStart {
    int continuationBytes;
    char32_t initialBits;
    char32_t minimum;  // smallest code point this length may encode (rejects overlong forms)
};

// Fails for 0x80 to 0xBF and for 0xF8 and above, leaving `out` unset. C0 and C1 pass here and fail
// later through `minimum`: C0 AF gives 0x2F, which is below 0x80.
bool startOfSequence(uint8_t lead, SequenceStart& out) {
    if (lead < 0x80) {
        out = {0, lead, 0};
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        out = {1, lead & 0x1Fu, 0x80};
        return true;
    }
    if ((lead & 0xF0) == 0xE0) {
        out = {2, lead & 0x0Fu, 0x800};
        return true;
    }
    if ((lead & 0xF8) == 0xF0) {
        out = {3, lead & 0x07u, 0x10000};
        return true;
    }
    return false;
}

bool isContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        SequenceStart start;
        if (!startOfSequence(static_cast<uint8_t>(text[i]), start)) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        char32_t code = start.initialBits;
        size_t next = i + 1;
        bool complete = true;
        for (int k = 0; k < start.continuationBytes; ++k, ++next) {
            if (next >= text.size() || !isContinuation(static_cast<uint8_t>(text[next]))) {
                complete = false;
                break;
            }
            code = (code << 6) | (static_cast<uint8_t>(text[next]) & 0x3Fu);
        }
        bool valid =
            complete && code >= start.minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        out.push_back(valid ? code : kReplacementCharacter);
        // A broken sequence consumes only the bytes that belonged to it, so the next character survives.
        i = next;
    }
    return out;
}

size_t validUtf8Length(std::string_view text) {
    if (text.empty()) return 0;
    SequenceStart start;
    if (!startOfSequence(static_cast<uint8_t>(text[0]), start)) return 0;
    const size_t length = 1 + static_cast<size_t>(start.continuationBytes);
    if (text.size() < length) return 0;
    char32_t code = start.initialBits;
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<uint8_t>(text[i]))) return 0;
        code = (code << 6) | (static_cast<uint8_t>(text[i]) & 0x3Fu);
    }
    if (code < start.minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool isValidUtf8(std::string_view text) {
    // The step runs after the body, so `length` is non-zero by then and the loop always advances.
    for (size_t length = 0; !text.empty(); text.remove_prefix(length)) {
        length = validUtf8Length(text);
        if (length == 0) return false;
    }
    return true;
}

void appendValidUtf8(std::string& out, std::string_view text) {
    constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
    while (!text.empty()) {
        const size_t length = validUtf8Length(text);
        if (length == 0) {
            out += kReplacementUtf8;
            // Dropping a single byte lets the next pass look for a sequence starting right after
            // it.
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
}

}  // namespace easel
