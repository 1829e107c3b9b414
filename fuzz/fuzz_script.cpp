// Feeds arbitrary bytes to the automation script parser, line by line. Nothing may crash; every
// command's numbers are finite as the floats they become, and an error line stays short whatever
// the line held (it quotes at most a prefix of a bad word).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "easel/automation.h"

namespace {
// The longest error text: a usage, a message and one quoted prefix.
constexpr size_t kLongestError = 200;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    while (!script.empty()) {
        const size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);

        const easel::automation::ParsedLine parsed = easel::automation::parseLine(line);
        if (parsed.kind == easel::automation::ParsedLine::Kind::Error && parsed.error.size() > kLongestError)
            abort();
        for (double number : parsed.command.numbers) {
            if (!std::isfinite(static_cast<float>(number))) abort();
        }
    }
    return 0;
}
