#include "easel/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace easel {
namespace {

// Reads `text` as a T with the C library, correctly rounded (strtof for floats: no double rounding).
template <typename T>
T readBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The significant digits and decimal exponent of a positive number, as in d.ddd × 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal withoutTrailingZeros(Decimal decimal) {
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

// Splits "d.ddde±x" (printf's %e) into its digits and exponent.
Decimal fromScientific(const char* text) {
    Decimal decimal;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') decimal.digits += *p;
    decimal.exponent = std::atoi(p + 1);
    return decimal;
}

std::string scientificText(const Decimal& decimal) {
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", decimal.exponent < 0 ? '-' : '+',
                  std::abs(decimal.exponent));
    return text + exponent;
}

std::string fixedText(const Decimal& decimal) {
    const int count = static_cast<int>(decimal.digits.size());
    if (decimal.exponent < 0) return "0." + std::string(-decimal.exponent - 1, '0') + decimal.digits;
    if (count <= decimal.exponent + 1) return decimal.digits + std::string(decimal.exponent + 1 - count, '0');
    return decimal.digits.substr(0, decimal.exponent + 1) + "." + decimal.digits.substr(decimal.exponent + 1);
}

// The next decimal up with as many digits ("129" → "130", "99" → "10" one place higher).
Decimal nextUp(Decimal decimal) {
    int i = static_cast<int>(decimal.digits.size()) - 1;
    for (; i >= 0 && decimal.digits[i] == '9'; --i) decimal.digits[i] = '0';
    if (i >= 0) {
        ++decimal.digits[i];
    } else {
        decimal.digits.insert(decimal.digits.begin(), '1');
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
    return decimal;
}

// The fewest significant digits that read back to `value` (positive, finite), closest to it among those.
template <typename T>
Decimal shortestDecimal(T value) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char text[48];
    for (int count = 1;; ++count) {
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        const T back = readBack<T>(text);
        if (back == value || count == kMaxDigits) return withoutTrailingZeros(fromScientific(text));
        // Just above a power of two the gap below is half the gap above, so the nearest decimal can
        // miss below while the next one up still reads back.
        if (back < value) {
            const Decimal up = nextUp(fromScientific(text));
            if (readBack<T>(scientificText(up).c_str()) == value) return withoutTrailingZeros(up);
        }
    }
}

template <typename T>
std::string shortestTextFallback(T value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const Decimal decimal = shortestDecimal(std::fabs(value));
    const std::string fixed = fixedText(decimal);
    const std::string scientific = scientificText(decimal);
    // The shorter of the two forms, fixed on a tie (as std::to_chars chooses).
    if (scientific.size() < fixed.size()) return sign + scientific;
    // A whole number in fixed form is written exactly ("134217728", not the shortest "134217730").
    if (decimal.exponent + 1 >= static_cast<int>(decimal.digits.size())) {
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(std::fabs(value)));
        return sign + exact;
    }
    return sign + fixed;
}

bool startsWithWord(const char* first, const char* last, std::string_view word) {
    if (last - first < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(first[i])) != word[i]) return false;
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename T>
std::from_chars_result fromCharsFallback(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (startsWithWord(p, last, "inf")) {
        p += startsWithWord(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {p, std::errc()};
    }
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        // An optional "(chars)" tail belongs to the NaN only when it is closed.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {p, std::errc()};
    }
    bool anyDigit = false, nonZero = false;
    for (; p != last && isDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
    if (p != last && *p == '.')
        for (++p; p != last && isDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
    if (!anyDigit) return {first, std::errc::invalid_argument};
    // An exponent counts only with a digit after its sign ("1e" and "1e+" are the number 1).
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            for (p = q; p != last && isDigit(*p); ++p) {
            }
        }
    }
    const std::string text(first, p);
    const T read = readBack<T>(text.c_str());
    if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc()};
}

}  // namespace

namespace number_text_fallback {
std::string shortestText(float value) {
    return shortestTextFallback(value);
}
std::string shortestText(double value) {
    return shortestTextFallback(value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return fromCharsFallback(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return fromCharsFallback(first, last, value);
}
}  // namespace number_text_fallback

// libstdc++ announces its floating-point conversions with the feature macro; libc++ (the web build's)
// has none for floating point.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
template <typename T>
std::string standardShortestText(T value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
std::string shortestText(float value) {
    return standardShortestText(value);
}
std::string shortestText(double value) {
    return standardShortestText(value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::string shortestText(float value) {
    return number_text_fallback::shortestText(value);
}
std::string shortestText(double value) {
    return number_text_fallback::shortestText(value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return number_text_fallback::fromChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return number_text_fallback::fromChars(first, last, value);
}
#endif

}  // namespace easel
