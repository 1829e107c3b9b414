/*
 * Turns the text description of a bitmap font into a BMFontDefinition and answers the glyph and
 * kerning lookups on it. The parser takes one line at a time, splits it into a tag with key-value
 * pairs, and lets the reader for that tag check the numbers and store them in the font being
 * built. Checks that need the whole text run after the last line, so tags may come in any order.
 * The first malformed line of a known tag ends the parse with a log line and no font, while
 * unknown tags are skipped.
 */
#include <cmath>
#include <limits>

#include "easel/label_bmfont.h"
#include "easel/log.h"
#include "easel/number_text.h"

namespace easel {
namespace {

/// One "tag key=value key="quoted value" ..." line split into its parts.
struct TagLine {
    // Tag and values are views into the parsed text and must not outlive it.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> values;

    // The first match wins when a key is repeated. A key without a value gives an empty view,
    // which is not the same as a missing key.
    std::optional<std::string_view> get(std::string_view key) const {
        for (const auto& [k, v] : values) {
            if (k == key) return v;
        }
        return std::nullopt;
    }
};

// Counting '\r' as blank lets text with Windows line endings parse without a stray character on
// the last value.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view skipBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

// Cuts the taken part off the front of `s`, so the caller goes on right behind it.
std::string_view takeWhile(std::string_view& s, bool (*keep)(char)) {
    size_t n = 0;
    while (n < s.size() && keep(s[n])) ++n;
    std::string_view taken = s.substr(0, n);
    s.remove_prefix(n);
    return taken;
}

// For example, `char id=65 x=2` gives the tag "char" and the pairs (id, 65) and (x, 2).
TagLine splitLine(std::string_view line) {
    TagLine out;
    line = skipBlanks(line);
    out.tag = takeWhile(line, [](char c) { return !isBlank(c); });
    // Each round uses up at least one character: an empty key means the line starts with '=',
    // which is then removed, so the loop ends on any input.
    while (!(line = skipBlanks(line)).empty()) {
        std::string_view key = takeWhile(line, [](char c) { return !isBlank(c) && c != '='; });
        std::string_view value;
        if (!line.empty() && line.front() == '=') {
            line.remove_prefix(1);
            if (!line.empty() && line.front() == '"') {
                // Quoted strings may hold spaces; an unclosed quote runs to the end of the line.
                line.remove_prefix(1);
                size_t close = line.find('"');
                value = line.substr(0, close);
                line.remove_prefix(close == std::string_view::npos ? line.size() : close + 1);
            } else {
                value = takeWhile(line, [](char c) { return !isBlank(c); });
            }
        }
        if (!key.empty()) out.values.emplace_back(key, value);
    }
    return out;
}

class Parser {
  public:
    explicit Parser(const std::string& what) : what_(what) {}

    std::optional<BMFontDefinition> parse(std::string_view text) {
        int lineNumber = 0;
        bool sawCommon = false;
        while (!text.empty()) {
            size_t end = text.find('\n');
            TagLine line = splitLine(text.substr(0, end));
            // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and
            // repeat that line forever.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++lineNumber;
            bool ok = true;
            if (line.tag == "common") {
                sawCommon = true;
                ok = readCommon(line);
            } else if (line.tag == "page") {
                ok = readPage(line);
            } else if (line.tag == "char") {
                ok = readChar(line);
            } else if (line.tag == "kerning") {
                ok = readKerning(line);
            }
            if (!ok)
                return fail("line " + std::to_string(lineNumber) + " (" + std::string(line.tag) +
                            ") is malformed");
        }
        // A common line without lineHeight reads as 0 and is caught here, not in readCommon.
        if (!sawCommon || font_.lineHeight <= 0) return fail("no common line with a positive lineHeight");
        if (font_.pageFiles.empty()) return fail("no page line");
        // Checked only now because a char line may come before its page line. LabelBMFont relies
        // on this when it looks up a character's page without a test.
        for (const auto& [id, c] : font_.chars) {
            if (!font_.pageFiles.count(c.page))
                return fail("character " + std::to_string(id) + " is on a missing page");
        }
        // Moves the result out, so a Parser is good for one parse.
        return std::move(font_);
    }

  private:
    std::optional<BMFontDefinition> fail(const std::string& reason) {
        log("LabelBMFont: %s: %s; the label stays empty", what_.c_str(), reason.c_str());
        return std::nullopt;
    }

    // A missing number reads as `fallback`; one that is present must parse completely.
    static bool number(const TagLine& line, std::string_view key, double& out, double fallback = 0) {
        std::optional<std::string_view> text = line.get(key);
        if (!text) {
            out = fallback;
            return true;
        }
        const char* end = text->data() + text->size();
        auto [stop, error] = fromChars(text->data(), end, out);
        // "12px" fails because parsing stops before the end, and infinities and NaN fail the
        // finite test.
        return error == std::errc() && stop == end && std::isfinite(out);
    }

    bool readCommon(const TagLine& line) {
        double lineHeight;
        if (!number(line, "lineHeight", lineHeight)) return false;
        font_.lineHeight = static_cast<float>(lineHeight);
        return true;
    }

    bool readPage(const TagLine& line) {
        double id;
        std::optional<std::string_view> file = line.get("file");
        // The id is asked for explicitly, since number() would quietly read a missing one as page
        // 0.
        if (!line.get("id") || !number(line, "id", id) || !file || file->empty() || !isIndex(id))
            return false;
        // A second page line with the same id makes emplace report false, and so counts as
        // malformed.
        return font_.pageFiles.emplace(static_cast<int>(id), std::string(*file)).second;
    }

    bool readChar(const TagLine& line) {
        double id, x, y, width, height, xOffset, yOffset, xAdvance, page;
        // Only the id is required; other missing fields read as 0, so a character without a page
        // is on page 0.
        if (!line.get("id") || !number(line, "id", id) || !number(line, "x", x) || !number(line, "y", y) ||
            !number(line, "width", width) || !number(line, "height", height) ||
            !number(line, "xoffset", xOffset) || !number(line, "yoffset", yOffset) ||
            !number(line, "xadvance", xAdvance) || !number(line, "page", page)) {
            return false;
        }
        // Offsets and advance may be negative, but the rectangle and page may not. This runs
        // before the id test, so even a skipped glyph must pass it.
        if (x < 0 || y < 0 || width < 0 || height < 0 || !isIndex(page)) return false;
        // Some tools write the "invalid character" glyph as id -1; it never matches text, so skip it.
        if (id < 0) return true;
        if (!isCodepoint(id)) return false;
        // A repeated id replaces the earlier character.
        font_.chars[static_cast<uint32_t>(id)] = {Rect(static_cast<float>(x), static_cast<float>(y),
                                                       static_cast<float>(width), static_cast<float>(height)),
                                                  static_cast<float>(xOffset), static_cast<float>(yOffset),
                                                  static_cast<float>(xAdvance), static_cast<int>(page)};
        return true;
    }

    bool readKerning(const TagLine& line) {
        double first, second, amount;
        if (!number(line, "first", first) || !number(line, "second", second) ||
            !number(line, "amount", amount) || !isCodepoint(first) || !isCodepoint(second)) {
            return false;
        }
        // Packs the pair into one key, first character in the upper 32 bits: 65 and 86 give
        // 0x4100000056. BMFontDefinition::kerning must build its key the same way.
        font_.kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second)] =
            static_cast<float>(amount);
        return true;
    }

    static bool isIndex(double v) {
        // The range is tested before the cast, because converting a double that int cannot hold is
        // undefined. The last comparison rejects fractions: 2.5 casts to 2 and differs.
        return v >= 0 && v <= std::numeric_limits<int>::max() && v == static_cast<int>(v);
    }
    static bool isCodepoint(double v) { return v >= 0 && v <= 0x10FFFF && v == static_cast<uint32_t>(v); }

    // Held by reference, so the name passed in must outlive the parser.
    const std::string& what_;
    BMFontDefinition font_;
};

}  // namespace

// The pointer leads into `chars` and is valid no longer than the definition itself.
const BMFontChar* BMFontDefinition::find(uint32_t codepoint) const {
    auto found = chars.find(codepoint);
    return found == chars.end() ? nullptr : &found->second;
}

float BMFontDefinition::kerning(uint32_t first, uint32_t second) const {
    auto found = kernings.find((static_cast<uint64_t>(first) << 32) | second);
    return found == kernings.end() ? 0.0f : found->second;
}

std::optional<BMFontDefinition> parseBMFont(std::string_view text, const std::string& what) {
    return Parser(what).parse(text);
}

}  // namespace easel
