#pragma once
// The font mapping file: one "Font Name<TAB>file" line per font, plus "fallback<TAB>file" lines in
// the order they are tried and one "default<TAB>file" line; '#' starts a comment line. A
// "fallback for Font Name<TAB>file" line gives that font a fallback of its own, tried before the
// shared ones (a face of the same width for a script the font lacks).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace easel {

struct FontMapping {
    std::unordered_map<std::string, std::string> namedFiles;
    std::vector<std::string> fallbackFiles;
    std::unordered_map<std::string, std::vector<std::string>> ownFallbackFiles;
    std::string defaultFile;
};

/// Parses the mapping text; each file is prefixed with `folder`. Malformed lines are logged and skipped.
FontMapping parseFontMapping(std::string_view text, const std::string& folder, const std::string& what);

}  // namespace easel
