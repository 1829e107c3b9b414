#pragma once
// Prints a parameterized test's case by its `name` member, so test listings and failure messages show
// "GetParam() = OverHalfAlpha" rather than a dump of the case struct's bytes; CaseName gives the same
// name to INSTANTIATE_TEST_SUITE_P for the test's own name. Shared by the engine's and the game's tests.
//
// GoogleTest finds PrintTo by argument-dependent lookup in the case struct's own namespace. The case
// structs sit in each test file's unnamed namespace, so that namespace brings the printer in with
// `using easel::testing::PrintTo;`.

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace easel::testing {

/// A test case struct with a `name` data member that reads as text (a C string or a std::string).
template <typename Case>
concept NamedCase = requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string_view>;
};

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* out) {
    *out << std::string_view(c.name);
}

/// Names each instantiated test after its case: INSTANTIATE_TEST_SUITE_P(..., ValuesIn(kCases), CaseName()).
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return std::string(test.param.name);
    }
};

}  // namespace easel::testing
