/*
 * Runs utf8ToUtf16 over a table of named byte strings and compares the resulting units exactly.
 * The valid rows cover one to four bytes; the broken ones pin that each refused byte gives its own
 * U+FFFD and that decoding resumes at the next byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "JavaStrings.h"
#include "named_case_printer.h"

namespace {

using curlwick::jni::utf8ToUtf16;
using easel::testing::PrintTo;

struct Conversion {
    const char* name;
    // A row holding a NUL needs an explicit length, or the literal would end there.
    std::string utf8;
    std::u16string utf16;
};

class Utf8ToUtf16 : public testing::TestWithParam<Conversion> {};

// ED A0 80 is well shaped but decodes to D800, a surrogate; A0 and 80 then cannot start a
// sequence, hence three replacements.
TEST_P(Utf8ToUtf16, Converts) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// Texts going to Java: store values, log lines and file names may hold any bytes at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToUtf16,
    testing::Values(Conversion{"Empty", "", u""},
                    Conversion{"Ascii", "call_multilang:7", u"call_multilang:7"},
                    Conversion{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    Conversion{"TwoAndThreeBytes", "\xC3\xA9\xE0\xA4\xB9", u"\u00E9\u0939"},
                    Conversion{"FourBytesBecomeASurrogatePair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                    Conversion{"TruncatedSequenceAtTheEnd", "ok\xE0\xA4", u"ok\uFFFD\uFFFD"},
                    Conversion{"LoneContinuationByte", "\x80z", u"\uFFFDz"},
                    Conversion{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    Conversion{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Conversion{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Conversion{"BrokenThenValid", "\xE2\x28\xC3\xA9", u"\uFFFD(\u00E9"}),
    easel::testing::CaseName());

}  // namespace
