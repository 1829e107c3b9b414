/*
 * Converts text both ways across JNI. Text for Java passes through utf8ToUtf16, which takes the
 * expected length from sequenceLength, has decode check the bytes, and hands counted UTF-16 to
 * NewString, so an embedded NUL survives. Text from Java is copied as the modified UTF-8 bytes JNI
 * lends out. When JNI returns null, the pending exception is cleared so the caller can go on
 * making JNI calls.
 */
#include "JavaStrings.h"

namespace curlwick::jni {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

/// Length of the sequence a UTF-8 lead byte starts, or 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms of ASCII, so they are refused here.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

/// Decodes the sequence of `length` bytes at `at`; false for a truncated, overlong or surrogate form.
bool decode(const std::string& text, size_t at, int length, char32_t& codePoint) {
    if (at + length > text.size()) return false;
    // Both tables are indexed by length, 1 to 4; the caller has already refused length 0.
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t value = static_cast<unsigned char>(text[at]) & kLeadMask[length];
    for (int i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    codePoint = value;
    return true;
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const int length = sequenceLength(static_cast<unsigned char>(text[at]));
        char32_t codePoint = 0;
        if (length == 0 || !decode(text, at, length, codePoint)) {
            out.push_back(kReplacement);
            // Skips one byte only, so a good character after a bad lead survives: E2 28 gives
            // U+FFFD, then '('.
            ++at;
            continue;
        }
        if (codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600: its high bits 0x3D give D83D, its low ten bits 0x200 give
            // DE00.
            codePoint -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(codePoint));
        }
        at += length;
    }
    return out;
}

std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

jstring toJava(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);
    jstring result =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!result) env->ExceptionClear();
    return result;
}

jstring linesToJava(JNIEnv* env, const std::vector<std::string>& lines) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    return toJava(env, joined);
}

}  // namespace curlwick::jni
