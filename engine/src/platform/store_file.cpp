// Reading and writing the store file: Android's SharedPreferences XML, so a file written by either
// side reads on the other.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "easel/store.h"

namespace easel {
namespace {

template <typename T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

bool parseFloat(std::string_view text, float& out) {
    // Java writes the specials as "NaN", "Infinity" and "-Infinity", which from_chars reads too.
    return parseNumber(text, out);
}

std::string formatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ptr);
    // Java's Float.toString always shows a fraction ("456.0"); keep that look for the host.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// All character data of an element, CDATA included (comments split text into several nodes).
std::string textOf(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

bool parseEntry(const pugi::xml_node& element, StoreEntry& entry) {
    const pugi::xml_attribute name = element.attribute("name");
    if (!name) return false;
    entry.key = name.value();
    const std::string_view type = element.name();
    const std::string_view value = element.attribute("value").value();
    if (type == "string") {
        entry.value = textOf(element);
        return true;
    }
    if (type == "boolean") {
        if (value != "true" && value != "false") return false;
        entry.value = value == "true";
        return true;
    }
    if (type == "int") {
        int32_t number;
        if (!parseNumber(value, number)) return false;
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
            if (item.type() != pugi::node_element) continue;
            if (std::string_view(item.name()) != "string") return false;
            items.push_back(textOf(item));
        }
        entry.value = std::move(items);
        return true;
    }
    return false;
}

// XML escaping that survives a round trip through a parser: line ends and tabs in attributes would
// otherwise be normalised to spaces, and a lone CR in text to LF.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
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
                if (byte < 0x20 && (attribute || (c != '\n' && c != '\t'))) {
                    out += "&#" + std::to_string(byte) + ";";
                } else {
                    out += c;
                }
        }
    }
}

struct EntryWriter {
    std::string& out;
    const std::string& key;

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

}  // namespace

const char* StoreEntry::typeName() const {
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
            for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
            return joined;
        }
    };
    return std::visit(Text{}, value);
}

bool parseStoreFile(std::string_view text, std::vector<StoreEntry>& entries, size_t* skipped) {
    entries.clear();
    if (skipped) *skipped = 0;
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) return false;
    const pugi::xml_node map = document.document_element();
    if (std::string_view(map.name()) != "map") return false;
    for (pugi::xml_node element : map.children()) {
        if (element.type() != pugi::node_element) continue;
        StoreEntry entry;
        if (parseEntry(element, entry)) {
            entries.push_back(std::move(entry));
        } else if (skipped) {
            ++*skipped;
        }
    }
    return true;
}

std::string serializeStoreFile(const std::vector<StoreEntry>& entries) {
    std::string out = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (const StoreEntry& entry : entries) std::visit(EntryWriter{out, entry.key}, entry.value);
    out += "</map>\n";
    return out;
}

}  // namespace easel
