/*
 * Checks the conversions between floating-point numbers and text in two ways. Fixed tables state
 * what shortestText and fromChars must give, including how much text is used and what happens on
 * refusal. Where the standard library has floating-point conversions, the fallback versions are
 * also run beside it, on generated values for writing and on a list of awkward texts for reading.
 * Results are compared by their bytes so that the sign of zero counts, while NaN is checked
 * separately.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "easel/number_text.h"

namespace easel {
namespace {

namespace fallback = number_text_fallback;

// A number's bytes, so -0 differs from 0 (std::bit_cast is missing from the web build's library).
template <typename T>
std::array<unsigned char, sizeof(T)> bytesOf(T value) {
    std::array<unsigned char, sizeof(T)> bytes;
    // float and double have no padding bytes, so equal bytes mean the same value and sign. A type
    // with padding could not be compared this way.
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// What every build writes: these texts are compared by dumps and store files.
TEST(NumberTextTest, WritesTheShortestTextThatReadsBack) {
    struct Case {
        double value;
        // Picks the overload. A float survives being stored as a double, but its shortest text
        // depends on the type: 0.1f needs only "0.1" among floats and "0.10000000149011612" among
        // doubles.
        bool asFloat;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The shorter of plain and exponent notation is expected, and plain wins a tie: 0.001 is as
    // long as 1e-03. Exponents have a sign and at least two digits.
    const Case cases[] = {
        {0.0, false, "0"},
        {-0.0, false, "-0"},
        {0.1, false, "0.1"},
        {0.1f, true, "0.1"},
        {0.1f, false, "0.10000000149011612"},
        {12.1f, true, "12.1"},
        {85.5, true, "85.5"},
        {100, true, "100"},
        {123456, false, "123456"},
        {0.001, false, "0.001"},
        {1e-7, false, "1e-07"},
        {1e21, false, "1e+21"},
        {1e10, false, "1e+10"},
        {-2.5e-8, true, "-2.5e-08"},
        {4.9406564584124654e-324, false, "5e-324"},
        {1.401298464324817e-45, true, "1e-45"},
        {std::numeric_limits<double>::max(), false, "1.7976931348623157e+308"},
        {std::numeric_limits<float>::max(), true, "3.4028235e+38"},
        {inf, false, "inf"},
        {-inf, true, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), false, "nan"},
    };
    for (const Case& c : cases) {
        const std::string text =
            c.asFloat ? shortestText(static_cast<float>(c.value)) : shortestText(c.value);
        EXPECT_EQ(text, c.text) << c.value << (c.asFloat ? " as a float" : "");
    }
}

TEST(NumberTextTest, ReadsWholeNumbersAndRefusesTheRest) {
    struct Case {
        std::string_view text;
        std::errc error;
        // Characters consumed from the start. Reading stops at the first one that cannot continue
        // the number, so "1e+" uses 1, since an exponent without digits is not taken, and "0x10"
        // uses only its 0. A number out of range is still consumed whole.
        size_t used;
        double value;  // for an empty error
    };
    const Case cases[] = {
        {"2.5", std::errc(), 3, 2.5},
        {"-0", std::errc(), 2, -0.0},
        {"1e3x", std::errc(), 3, 1000},
        {"1e+", std::errc(), 1, 1},
        {"0x10", std::errc(), 1, 0},
        {".5", std::errc(), 2, 0.5},
        {"-Infinity", std::errc(), 9, -std::numeric_limits<double>::infinity()},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {".", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"1e400", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& c : cases) {
        // A starting value that no case expects, so a write on failure shows up.
        double value = 7;
        const auto [end, error] = fromChars(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(static_cast<size_t>(end - c.text.data()), c.used) << c.text;
        if (c.error == std::errc()) {
            EXPECT_EQ(bytesOf(value), bytesOf(c.value)) << c.text;
        } else {
            EXPECT_EQ(value, 7) << c.text << ": a refused text leaves the value alone";
        }
    }
    // NaN is kept out of the table because many bit patterns represent it, so a comparison by
    // bytes would be too strict.
    float single = 0;
    const std::string_view nan = "NaN";
    EXPECT_EQ(fromChars(nan.data(), nan.data() + nan.size(), single).ec, std::errc());
    EXPECT_TRUE(std::isnan(single));
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// The fallback against the standard library, where it has the conversions: the same text for awkward
// values, every power of two (where the gap below a number is half the gap above) and random bit patterns.
template <typename T, typename Bits>
std::vector<T> awkwardValues() {
    using limits = std::numeric_limits<T>;
    // Negating T(0) gives negative zero, which must be written with its sign. 9007199254740993 is
    // 2^53 + 1, which a double cannot hold, so it becomes 9007199254740992.
    std::vector<T> values = {T(0),
                             -T(0),
                             limits::denorm_min(),
                             limits::min(),
                             limits::max(),
                             limits::lowest(),
                             limits::infinity(),
                             -limits::infinity(),
                             limits::quiet_NaN(),
                             -limits::quiet_NaN(),
                             T(0.1),
                             T(0.3),
                             T(1) / T(3),
                             T(1e21),
                             T(1e22),
                             T(1e-7),
                             T(9007199254740993.0),
                             T(123456789012345678901.0),
                             T(5e-5),
                             T(1e16),
                             T(-1e15)};
    values.push_back(std::nextafter(limits::min(), T(0)));  // the largest denormal
    // Starts at the smallest denormal: for double, -1021 - 53 gives 2^-1074, and for float, -125 -
    // 24 gives 2^-149. The upper bound is exclusive because max_exponent is one more than the
    // largest usable power.
    for (int exponent = limits::min_exponent - limits::digits; exponent < limits::max_exponent; ++exponent)
        values.push_back(std::ldexp(T(1), exponent));
    // The fixed seed makes every run test the same values, so a failure can be repeated.
    std::mt19937_64 random(27);
    for (int i = 0; i < 10000; ++i) {
        // The cast keeps the low 32 bits for float and all 64 for double. Infinities, NaNs and
        // denormals can come up too, and the rounded copy added below brings in whole numbers.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        values.push_back(value);
        values.push_back(static_cast<T>(std::round(static_cast<double>(value))));
    }
    return values;
}

template <typename T>
std::string standardText(T value) {
    // The shortest text of a double needs at most 24 characters, as in -2.2250738585072014e-308.
    // to_chars adds no terminator, so the string is built from the end pointer it returns.
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(NumberTextTest, FallbackWritesWhatTheStandardLibraryWrites) {
    // ASSERT stops at the first mismatch instead of reporting thousands, and the bit pattern
    // printed with it identifies the exact value.
    for (float value : awkwardValues<float, uint32_t>())
        ASSERT_EQ(fallback::shortestText(value), standardText(value)) << std::bit_cast<uint32_t>(value);
    for (double value : awkwardValues<double, uint64_t>())
        ASSERT_EQ(fallback::shortestText(value), standardText(value)) << std::bit_cast<uint64_t>(value);
}

template <typename T>
void expectSameReading(std::string_view text) {
    // Both start from the same value, so when a text is refused the comparison of bytes also shows
    // whether the fallback left its output alone as the library did.
    T ours = T(7), theirs = T(7);
    const auto [ourEnd, ourError] = fallback::fromChars(text.data(), text.data() + text.size(), ours);
    const auto [theirEnd, theirError] = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(ourError, theirError) << text;
    EXPECT_EQ(ourEnd, theirEnd) << text;
    // The payload bits of a NaN may differ between the two, so only being NaN and having the same
    // sign is required.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours) && std::signbit(ours) == std::signbit(theirs)) << text;
    } else {
        EXPECT_EQ(bytesOf(ours), bytesOf(theirs)) << text;
    }
}

TEST(NumberTextTest, FallbackReadsWhatTheStandardLibraryReads) {
    const std::string_view texts[] = {
        "0",
        "-0",
        "12.1",
        "85.5",
        "1e21",
        "1e-7",
        "5e-324",
        "2e-324",
        "1e-400",
        "1e400",
        "-1e400",
        "3.4028235e38",
        "3.5e38",
        "1e-45",
        "1e-46",
        "1.17549435e-38",
        "0x1p3",
        "1e",
        "1e+",
        "1e-x",
        "1E5",
        ".5",
        "5.",
        ".",
        "-",
        "-.",
        "+1",
        " 1",
        "",
        "abc",
        "inf",
        "-INF",
        "infinit",
        "Infinity",
        "infinityx",
        "nan",
        "-NaN",
        "nan(123)",
        "nan(",
        "nan()",
        "nan(a_b)x",
        "000123.4500",
        "1.5e3x",
        "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000",
    };
    // Each text is read as both types because their limits differ: "3.5e38" and "1e-46" are out of
    // range for float but ordinary for double.
    for (std::string_view text : texts) {
        expectSameReading<float>(text);
        expectSameReading<double>(text);
    }
}
#endif

}  // namespace
}  // namespace easel
