#pragma once
// Floating-point numbers as text, written and read the way std::to_chars and std::from_chars do it.
// Dumps, scripts and store files compare numbers by their text, so every toolchain must give the same
// characters: where the standard library lacks the floating-point conversions (the web build's), a
// fallback over printf and strtod writes the same shortest round-trip text.

#include <charconv>
#include <string>
#include <string_view>

namespace easel {

/// The shortest text that reads back to exactly `value`, as std::to_chars(first, last, value) writes it
/// ("0.1", "1e+21", "-0", "inf", "nan").
std::string shortestText(float value);
std::string shortestText(double value);

/// Reads a number as std::from_chars(first, last, value) does (no leading blank or plus sign; "inf",
/// "infinity" and "nan" in any case); `value` is left alone unless the result's error is empty.
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

namespace number_text_fallback {
/// The conversions the helpers above use where the standard library has none; always built, so the
/// native tests can hold them against std::to_chars and std::from_chars.
std::string shortestText(float value);
std::string shortestText(double value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
}  // namespace number_text_fallback

}  // namespace easel
