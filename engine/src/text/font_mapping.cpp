/*
 * Reads the mapping text line by line and sorts each path by the name before the tab: own
 * fallback, shared fallback, default or named font. Fallbacks add up in line order, while a
 * repeated default or font name keeps the last file.
 */
#include "text/font_mapping.h"

#include "easel/log.h"

namespace easel {
namespace {

std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t\r";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

FontMapping parseFontMapping(std::string_view text, const std::string& folder, const std::string& what) {
    FontMapping mapping;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may have no newline, and npos + 1 would wrap to 0 and start over.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (trimmed(line).empty() || trimmed(line).front() == '#') continue;
        // Searched in the untrimmed line, so a leading tab gives an empty name and the line is
        // reported.
        size_t tab = line.find('\t');
        std::string name(trimmed(line.substr(0, tab)));
        std::string file(tab == std::string_view::npos ? std::string_view{} : trimmed(line.substr(tab + 1)));
        if (name.empty() || file.empty()) {
            log("FontCache: %s line %d is not \"name<TAB>file\"; ignored", what.c_str(), lineNumber);
            continue;
        }
        std::string path = folder + file;
        constexpr std::string_view kOwnFallback = "fallback for ";
        // "fallback for Title" is stored under "Title"; the bare word "fallback" lacks the prefix
        // and goes to the shared list.
        if (name.starts_with(kOwnFallback)) {
            mapping.ownFallbackFiles[name.substr(kOwnFallback.size())].push_back(path);
        } else if (name == "fallback") {
            mapping.fallbackFiles.push_back(path);
        } else if (name == "default") {
            mapping.defaultFile = path;
        } else {
            mapping.namedFiles[name] = path;
        }
    }
    return mapping;
}

}  // namespace easel
