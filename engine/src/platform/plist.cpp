/*
 * Reads XML property lists into trees of PlistValue. readFile loads the bytes, parse insists on a
 * dictionary at the root, and parseValue recognises the format, runs the XML parser and passes the
 * elements to a Converter. Broken entries are skipped or defaulted, counted and logged once per
 * document, while an unreadable document gives null from parseValue and an empty dictionary from
 * parse. Lookups on a value of the wrong type return a fallback or a shared empty value, so they
 * can be chained without checks.
 */
#include "easel/plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <pugixml.hpp>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/number_text.h"

namespace easel {
namespace {

// Deeper nesting than any real list means a hostile file; stop before the stack does.
constexpr int kMaxDepth = 256;

// These four are returned by reference when a lookup finds nothing, so they have to outlive the
// call.
const PlistValue kNull;
const PlistValue::Dict kEmptyDict;
const PlistValue::Array kEmptyArray;
const PlistValue::Bytes kEmptyBytes;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result points into the given text and is valid only as long as that text is.
std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Accepts an optional sign and a 0x prefix, so "-0x10" gives -16. out is written only on success.
bool parseInteger(std::string_view text, int64_t& out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" has no digits, so it is left to the decimal parse, which fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Refuses a second sign, as in "+-5".
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, magnitude, base);
    // Leftover text fails the parse: "12abc" is not read as 12.
    if (error != std::errc() || ptr != end) return false;
    // The negative range reaches one further: magnitude 9223372036854775808 is allowed only with a
    // minus.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (magnitude > limit) return false;
    // Negated while unsigned, because negating 2^63 as a signed value would overflow.
    out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool parseReal(std::string_view text, double& out) {
    // Dropped here, so "+1.5" is read as "1.5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, error] = fromChars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

std::string textOf(const pugi::xml_node& element) {
    std::string text;
    // Joins the direct text and CDATA pieces, since a comment or CDATA section splits the text
    // into several nodes. Text inside nested elements is left out.
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Turns XML elements into values, counting what had to be defaulted.
struct Converter {
    int malformed = 0;

    PlistValue number(const pugi::xml_node& element, bool integerElement) {
        const std::string text = textOf(element);
        const std::string_view digits = trim(text);
        // An empty number element reads as 0 and is not counted as malformed.
        if (digits.empty()) return integerElement ? PlistValue::makeInteger(0) : PlistValue::makeReal(0);
        // Either element may carry the other's form; keep what the digits say.
        if (int64_t integer; integerElement && parseInteger(digits, integer))
            return PlistValue::makeInteger(integer);
        // An integer element holding 2.5 becomes a real, and so does 9223372036854775808, which
        // does not fit in 64 signed bits. The integer parse below serves a real element written in
        // hexadecimal: 0x10 gives 16.0.
        if (double real; parseReal(digits, real)) return PlistValue::makeReal(real);
        if (int64_t integer; parseInteger(digits, integer))
            return PlistValue::makeReal(static_cast<double>(integer));
        ++malformed;
        // The entry stays, as zero of the element's own kind, so its key or array position is not
        // lost.
        return integerElement ? PlistValue::makeInteger(0) : PlistValue::makeReal(0);
    }

    PlistValue dict(const pugi::xml_node& element, int depth) {
        PlistValue result = PlistValue::makeDict();
        std::optional<std::string> key;
        for (pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) == "key") {
                // The later key wins: keys a and b followed by one value store it under b and
                // count one malformed entry.
                if (key) ++malformed;  // a key without a value
                key = textOf(child);
                continue;
            }
            // Converted even when no key is waiting, so that faults inside it are counted too.
            PlistValue value = convert(child, depth + 1);
            if (!key || value.isNull()) {
                ++malformed;
            } else {
                // A repeated key replaces the earlier value.
                result.set(std::move(*key), std::move(value));
            }
            // Needed although the key was moved from: the optional would still count as filled,
            // and the next value would be stored under the leftover text.
            key.reset();
        }
        // The last key had no value after it.
        if (key) ++malformed;
        return result;
    }

    PlistValue array(const pugi::xml_node& element, int depth) {
        PlistValue result = PlistValue::makeArray();
        for (pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue value = convert(child, depth + 1);
            // Skipped elements leave no gap, so those after them move down one index.
            if (value.isNull()) {
                ++malformed;
            } else {
                result.append(std::move(value));
            }
        }
        return result;
    }

    // Null stands for an unknown element or one nested too deeply; dict and array count it as
    // malformed, and parseValue rejects it at the root.
    PlistValue convert(const pugi::xml_node& element, int depth) {
        if (depth > kMaxDepth) return {};
        const std::string_view name = element.name();
        if (name == "dict") return dict(element, depth);
        if (name == "array") return array(element, depth);
        if (name == "string") return PlistValue::makeString(textOf(element));
        if (name == "integer") return number(element, true);
        if (name == "real") return number(element, false);
        if (name == "true") return PlistValue::makeBool(true);
        if (name == "false") return PlistValue::makeBool(false);
        // The date is kept as trimmed text and not checked. A string element keeps its white
        // space.
        if (name == "date") return PlistValue::makeDate(std::string(trim(textOf(element))));
        if (name == "data") {
            PlistValue::Bytes bytes;
            if (!decodeBase64(textOf(element), bytes)) {
                ++malformed;
                // A failed decode can leave the bytes it had read so far; the entry becomes empty
                // data instead.
                bytes.clear();
            }
            return PlistValue::makeData(std::move(bytes));
        }
        return {};
    }
};

// What the bytes start with once a byte-order mark and white space are skipped.
std::string_view leadingContent(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    while (!bytes.empty() && isSpace(bytes.front())) bytes.remove_prefix(1);
    return bytes;
}

/// Says why a text is no XML document; a file cut short (a write that never finished) reads as
/// "truncated" rather than as whatever the parser met at the cut.
void logUnparsedXml(std::string_view bytes, std::string_view content, std::string_view what,
                    const pugi::xml_parse_result& result) {
    const int whatLength = static_cast<int>(what.size());
    std::string_view end = content;
    while (!end.empty() && isSpace(end.back())) end.remove_suffix(1);
    // White space after the content is ignored when looking for the cut. In 100 bytes ending in
    // one newline, the last byte that counts is at offset 98, and a parser error there or later
    // means the text ran out.
    if (end.empty()) {
        log("Plist: %.*s is empty", whatLength, what.data());
    } else if (const ptrdiff_t last = end.data() + end.size() - 1 - bytes.data();
               end.back() != '>' || result.status == pugi::status_no_document_element ||
               result.offset >= last) {
        // Every complete XML document ends with its root's end tag; an error found only at the
        // last byte is one the rest of the file would have closed.
        log("Plist: %.*s is truncated: its XML stops unfinished at byte %zu", whatLength, what.data(),
            bytes.size());
    } else {
        log("Plist: %.*s is not well-formed XML (%s at byte %td)", whatLength, what.data(),
            result.description(), result.offset);
    }
}

}  // namespace

// Sets the tag and the storage together so that they agree. String and Date both store a
// std::string and differ only in the tag.
PlistValue PlistValue::make(Type type, Storage data) {
    PlistValue v;
    v.type_ = type;
    v.data_ = std::move(data);
    return v;
}
PlistValue PlistValue::makeDict(Dict dict) {
    return make(Type::Dict, std::move(dict));
}
PlistValue PlistValue::makeArray(Array array) {
    return make(Type::Array, std::move(array));
}
PlistValue PlistValue::makeString(std::string text) {
    return make(Type::String, std::move(text));
}
PlistValue PlistValue::makeDate(std::string text) {
    return make(Type::Date, std::move(text));
}
PlistValue PlistValue::makeInteger(int64_t value) {
    return make(Type::Integer, value);
}
PlistValue PlistValue::makeReal(double value) {
    return make(Type::Real, value);
}
PlistValue PlistValue::makeBool(bool value) {
    return make(Type::Bool, value);
}
PlistValue PlistValue::makeData(Bytes bytes) {
    return make(Type::Data, std::move(bytes));
}

// Also returns the text of a date. Numbers and booleans are not turned into text; they give the
// fallback.
std::string PlistValue::asString(std::string_view fallback) const {
    if (const auto* text = std::get_if<std::string>(&data_)) return *text;
    return std::string(fallback);
}

// Booleans count as 1 or 0 and reals lose their fraction toward zero: 2.9 gives 2 and -2.9 gives
// -2. A numeric string gives the fallback.
int64_t PlistValue::asInt(int64_t fallback) const {
    if (const auto* integer = std::get_if<int64_t>(&data_)) return *integer;
    if (const auto* flag = std::get_if<bool>(&data_)) return *flag ? 1 : 0;
    if (const auto* real = std::get_if<double>(&data_)) {
        if (std::isnan(*real)) return fallback;
        // 2^63 as a double; anything at or above it saturates.
        constexpr double kLimit = 9223372036854775808.0;
        // Range checks come before the cast, because casting a double outside the int64_t range is
        // undefined.
        if (*real >= kLimit) return std::numeric_limits<int64_t>::max();
        if (*real <= -kLimit) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(*real);
    }
    return fallback;
}

double PlistValue::asDouble(double fallback) const {
    if (const auto* real = std::get_if<double>(&data_)) return *real;
    // Integers beyond 2^53 may be rounded here.
    if (const auto* integer = std::get_if<int64_t>(&data_)) return static_cast<double>(*integer);
    if (const auto* flag = std::get_if<bool>(&data_)) return *flag ? 1.0 : 0.0;
    return fallback;
}

// Nonzero numbers are true. Text such as "true" in a string is not interpreted and gives the
// fallback.
bool PlistValue::asBool(bool fallback) const {
    if (const auto* flag = std::get_if<bool>(&data_)) return *flag;
    if (const auto* integer = std::get_if<int64_t>(&data_)) return *integer != 0;
    if (const auto* real = std::get_if<double>(&data_)) return *real != 0.0;
    return fallback;
}

// The reference points into this value, or to a shared empty one when the type differs, so it must
// not be used after the value changes or is destroyed.
const PlistValue::Bytes& PlistValue::asData() const {
    const auto* bytes = std::get_if<Bytes>(&data_);
    return bytes ? *bytes : kEmptyBytes;
}

const PlistValue::Dict& PlistValue::asDict() const {
    const auto* dict = std::get_if<Dict>(&data_);
    return dict ? *dict : kEmptyDict;
}

const PlistValue::Array& PlistValue::asArray() const {
    const auto* array = std::get_if<Array>(&data_);
    return array ? *array : kEmptyArray;
}

// A missing key, or a value that is no dictionary, gives the shared null. Looking something up in
// that gives null again, so v["a"]["b"] works even when "a" is absent.
const PlistValue& PlistValue::operator[](std::string_view key) const {
    const Dict& dict = asDict();
    const auto it = dict.find(key);
    return it == dict.end() ? kNull : it->second;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    const Array& array = asArray();
    // An index past the end gives null, as does a value that is no array.
    return index < array.size() ? array[index] : kNull;
}

bool PlistValue::contains(std::string_view key) const {
    return asDict().count(key) > 0;
}

// Counts the entries of dictionaries and arrays only; strings and data give 0.
size_t PlistValue::size() const {
    if (isDict()) return asDict().size();
    if (isArray()) return asArray().size();
    return 0;
}

void PlistValue::set(std::string key, PlistValue value) {
    // A null value turns into a dictionary on its first set. A value of another type is left
    // unchanged, without a message.
    if (isNull()) *this = makeDict();
    if (auto* dict = std::get_if<Dict>(&data_)) dict->insert_or_assign(std::move(key), std::move(value));
}

void PlistValue::append(PlistValue value) {
    // As in set, null becomes the container, here an array, and other types ignore the call.
    if (isNull()) *this = makeArray();
    if (auto* array = std::get_if<Array>(&data_)) array->push_back(std::move(value));
}

// Skips white space and accepts text without its padding. On false, out may hold the bytes decoded
// before the fault, so callers should discard it.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    // Four symbols make three bytes; padding and white space only make the estimate too large.
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int bitCount = 0;
    int symbols = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        int value;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '+') {
            value = 62;
        } else if (c == '/') {
            value = 63;
        } else if (c == '=') {
            padding = true;
            continue;
        } else {
            return false;
        }
        if (padding) return false;  // data after the padding
        ++symbols;
        // Each symbol adds 6 bits, and a byte leaves as soon as 8 are there. For "TWE=", 19 and 22
        // make 12 bits and give byte 77 with 4 left over; 4 makes them 10 and gives 97, with 2
        // zero bits left unused.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>(bits >> bitCount));
            // Keeps only the bits not yet written, so they lead the next byte.
            bits &= (1u << bitCount) - 1;
        }
    }
    return symbols % 4 != 1;  // one lone symbol cannot hold a byte
}

PlistValue Plist::parseValue(std::string_view bytes, std::string_view what) {
    const int whatLength = static_cast<int>(what.size());
    // Serves only to recognise the format and explain errors; the parser gets the full bytes, so
    // its offsets count from their start.
    const std::string_view start = leadingContent(bytes);
    // Tested before the XML parse so that the log names the real format instead of an XML error.
    if (start.substr(0, 6) == "bplist") {
        log("Plist: %.*s is a binary property list; only XML property lists are read", whatLength,
            what.data());
        return {};
    }
    if (!start.empty() && (start.front() == '{' || start.front() == '(')) {
        log("Plist: %.*s is an old-style text property list; only XML property lists are read", whatLength,
            what.data());
        return {};
    }
    pugi::xml_document document;
    // parse_ws_pcdata keeps text made only of white space, so a string element holding one space
    // does not become empty. load_buffer works on its own copy and leaves the bytes unchanged.
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        logUnparsedXml(bytes, start, what, result);
        return {};
    }
    pugi::xml_node element = document.document_element();
    // Steps inside the plist wrapper to its first element; further ones are ignored. A document
    // without the wrapper is converted from its root element.
    if (std::string_view(element.name()) == "plist") {
        element = element.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    }
    Converter converter;
    PlistValue root = element ? converter.convert(element, 0) : PlistValue();
    if (root.isNull()) {
        log("Plist: %.*s holds no property-list value", whatLength, what.data());
        return {};
    }
    // Malformed entries do not fail the document: the rest is returned.
    if (converter.malformed > 0) {
        log("Plist: %.*s has %d malformed entries (skipped or read as 0)", whatLength, what.data(),
            converter.malformed);
    }
    return root;
}

PlistValue Plist::parse(std::string_view bytes, std::string_view what) {
    PlistValue root = parseValue(bytes, what);
    if (root.isDict()) return root;
    // parseValue has already logged why a result is null, so only a value of the wrong type is
    // reported here.
    if (!root.isNull()) {
        log("Plist: %.*s does not hold a dictionary at its root", static_cast<int>(what.size()), what.data());
    }
    return PlistValue::makeDict();
}

// An unreadable file gives an empty dictionary, so only the log tells it apart from an empty list.
PlistValue Plist::readFile(std::string_view fileName) {
    const std::optional<std::string> bytes = FileUtils::instance().getStringFromFile(fileName);
    if (!bytes) {
        log("Plist: cannot read %.*s", static_cast<int>(fileName.size()), fileName.data());
        return PlistValue::makeDict();
    }
    return parse(*bytes, fileName);
}

}  // namespace easel
