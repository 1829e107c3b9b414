#pragma once
// Prints a parameterized test's case by its `name` member, so test listings and failure messages show
// "GetParam() = UnlockThenMiniGameAward" rather than a dump of the case struct's bytes.
//
// GoogleTest finds PrintTo by argument-dependent lookup in the case struct's own namespace. The case
// structs sit in each test file's unnamed namespace, so that namespace brings the printer in with
// `using curlwick::testing::PrintTo;`.

#include <concepts>
#include <ostream>
#include <string_view>

namespace curlwick::testing {

/// A test case struct with a `name` data member that reads as text (a C string or a std::string).
template <typename Case>
concept NamedCase = requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string_view>;
};

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* out) {
    *out << std::string_view(c.name);
}

}  // namespace curlwick::testing
