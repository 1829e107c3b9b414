// Reading and writing the store file: Android's SharedPreferences XML, so a file written by either
// side reads on the other.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "easel/number_text.h"
#include "easel/store.h"
#include "text/utf8.h"

namespace easel {
namespace {

// Numbers are read as the host's Java parsers read them, which also take a leading plus sign.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and read as -5.
        if (text.starts_with('-') || text.starts_with('+')) return false;
    }
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = fromChars(text.data(), end, out);
    } else {
        result = std::from_chars(text.data(), end, out);
    }
    // The whole text must be one number: "12px" stops at the p and fails, as does empty text. For
    // an int, "2147483648" is out of range and fails too.
    return result.ec == std::errc() && result.ptr == end;
}

bool parseFloat(std::string_view text, float& out) {
    // Java writes the specials as "NaN", "Infinity" and "-Infinity", which from_chars reads too.
    return parseNumber(text, out);
}

std::string formatFloat(float value) {
    // The specials return before the fraction step below, so no ".0" is added to them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = shortestText(value);
    // Java's Float.toString always shows a fraction ("456.0"); keep that look for the host.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// All character data of an element, CDATA included (comments split text into several nodes).
std::string textOf(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        // Only direct text counts: for "a<b>c</b>d" the result is "ad", as the nested element is
        // passed over.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowercase) {
    // Given both ends, std::equal compares the lengths too, so "tru" does not match "true". Only
    // the first text is folded, so the second must already be lowercase.
    return std::equal(text.begin(), text.end(), lowercase.begin(), lowercase.end(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
}

// The host's own reader takes any case of "true" and "false".
bool parseBoolean(std::string_view text, bool& out) {
    if (equalsIgnoringAsciiCase(text, "true")) {
        out = true;
    } else if (equalsIgnoringAsciiCase(text, "false")) {
        out = false;
    } else {
        return false;
    }
    return true;
}

// Fills `entry` from one element, choosing the value's type by the tag. It returns false for a
// missing name, an unknown tag or a value that does not parse; the key may be set by then, so the
// caller has to discard the entry.
bool parseEntry(const pugi::xml_node& element, StoreEntry& entry) {
    const pugi::xml_attribute name = element.attribute("name");
    if (!name) return false;
    entry.key = name.value();
    const std::string_view type = element.name();
    // A missing attribute reads as empty text, which the boolean and number branches refuse.
    // Strings and sets keep their content in the element and ignore it.
    const std::string_view value = element.attribute("value").value();
    if (type == "string") {
        entry.value = textOf(element);
        return true;
    }
    if (type == "boolean") {
        bool flag;
        if (!parseBoolean(value, flag)) return false;
        entry.value = flag;
        return true;
    }
    if (type == "int") {
        int32_t number;
        if (!parseNumber(value, number)) return false;
        // The variable's type selects the variant's alternative, and that decides the tag when the
        // entry is written back. An int stored as int64_t would come out as "long".
        entry.value = number;
        return true;
    }
    if (type == "long") {
        int64_t number;
        if (!parseNumber(value, number)) return false;
        entry.value = number;
        return true;
    }
    if (type == "float") {
        float number;
        if (!parseFloat(value, number)) return false;
        entry.value = number;
        return true;
    }
    if (type == "set") {
        std::vector<std::string> items;
        for (pugi::xml_node item : element.children()) {
            // Indentation between the items arrives as text nodes, because the document is parsed
            // with whitespace kept.
            if (item.type() != pugi::node_element) continue;
            // One foreign child refuses the whole set, so the element can be kept as raw XML
            // instead of losing an item on the next write.
            if (std::string_view(item.name()) != "string") return false;
            items.push_back(textOf(item));
        }
        entry.value = std::move(items);
        return true;
    }
    return false;
}

// XML escaping that survives a round trip through a parser: line ends and tabs in attributes would
// otherwise be normalised to spaces, and a lone CR in text to LF. Bytes that are not UTF-8 become
// U+FFFD, since a file declared UTF-8 that holds them is rejected whole by standard readers.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    // Cleaning comes first, so the loop can go byte by byte: the bytes of a multi-byte character
    // are all 0x80 or above and match none of the cases below.
    std::string valid;
    appendValidUtf8(valid, text);
    for (char c : valid) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass the test for
        // control characters below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            case '\'':
                out += attribute ? "&apos;" : "'";
                break;
            default:
                // A tab in an attribute becomes "&#9;" but stays a tab in text; a carriage return
                // becomes "&#13;" in both.
                if (byte < 0x20 && (attribute || (c != '\n' && c != '\t'))) {
                    out += "&#" + std::to_string(byte) + ";";
                } else {
                    out += c;
                }
        }
    }
}

// Visitor for StoreEntry::value: the overload for the held type writes the complete element. It
// holds references only, so the output and the key must outlive it.
struct EntryWriter {
    std::string& out;
    const std::string& key;

    // Leaves the start tag unclosed, so the caller can add a value attribute or close it with '>'.
    void open(const char* type) {
        out += "    <";
        out += type;
        out += " name=\"";
        appendEscaped(out, key, true);
        out += '"';
    }
    void valueElement(const char* type, std::string_view value) {
        open(type);
        out += " value=\"";
        appendEscaped(out, value, true);
        out += "\" />\n";
    }
    void operator()(bool v) { valueElement("boolean", v ? "true" : "false"); }
    void operator()(int32_t v) { valueElement("int", std::to_string(v)); }
    void operator()(int64_t v) { valueElement("long", std::to_string(v)); }
    void operator()(float v) { valueElement("float", formatFloat(v)); }
    void operator()(const std::string& v) {
        open("string");
        // No line break or indentation may go between the tags here: reading keeps whitespace, so
        // it would become part of the string.
        out += '>';
        appendEscaped(out, v, false);
        out += "</string>\n";
    }
    void operator()(const std::vector<std::string>& items) {
        open("set");
        out += ">\n";
        for (const std::string& item : items) {
            out += "        <string>";
            appendEscaped(out, item, false);
            out += "</string>\n";
        }
        out += "    </set>\n";
    }
};

// The element as XML text, to be written back as it was read.
std::string xmlOf(const pugi::xml_node& element) {
    std::ostringstream text;
    // Raw format adds no indentation or line breaks, so repeated reads and writes do not pile up
    // whitespace inside the element.
    element.print(text, "", pugi::format_raw);
    return text.str();
}

}  // namespace

const char* StoreEntry::typeName() const {
    // Indexed by the variant's alternative, so the order must match the types of `value`. The
    // names are also the tags EntryWriter writes.
    static constexpr const char* kNames[] = {"boolean", "int", "long", "float", "string", "set"};
    return kNames[value.index()];
}

std::string StoreEntry::valueText() const {
    struct Text {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return formatFloat(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const std::vector<std::string>& items) const {
            std::string joined;
            // Items are joined without escaping, so the text cannot be split back: one item "a, b"
            // and two items "a" and "b" look the same.
            for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
            return joined;
        }
    };
    return std::visit(Text{}, value);
}

bool parseStoreFile(std::string_view text, std::vector<StoreEntry>& entries,
                    std::vector<UnreadableEntry>* unreadable) {
    // Cleared before parsing, so a failed read leaves no entries from an earlier one.
    entries.clear();
    if (unreadable) unreadable->clear();
    pugi::xml_document document;
    // By default pugixml drops text made only of whitespace; the extra flag keeps it, so a stored
    // string of one space does not come back empty.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) return false;
    const pugi::xml_node map = document.document_element();
    if (std::string_view(map.name()) != "map") return false;
    for (pugi::xml_node element : map.children()) {
        if (element.type() != pugi::node_element) continue;
        // A fresh entry for each element keeps a key set by a failed parse out of the next one.
        StoreEntry entry;
        if (parseEntry(element, entry)) {
            entries.push_back(std::move(entry));
        } else if (unreadable) {
            // A bad element does not fail the file. It is kept with its name, empty if it has
            // none, and its XML; when the caller passes no list, it is dropped.
            unreadable->push_back({element.attribute("name").value(), xmlOf(element)});
        }
    }
    return true;
}

std::string serializeStoreFile(const std::vector<StoreEntry>& entries,
                               const std::vector<UnreadableEntry>& unreadable) {
    std::string out = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (const StoreEntry& entry : entries) std::visit(EntryWriter{out, entry.key}, entry.value);
    for (const UnreadableEntry& entry : unreadable) {
        out += "    ";
        // This is already markup, so it is not escaped: that would turn the element into plain
        // text. Only invalid UTF-8 is replaced.
        appendValidUtf8(out, entry.xml);
        out += '\n';
    }
    out += "</map>\n";
    return out;
}

}  // namespace easel
