/*
 * Builds JSON text through chained calls on a writer. Keys and values first pass through
 * separate(), which places the commas from two pieces of state: afterKey_, set while a key waits
 * for its value, and firstInLevel_, a stack with one entry for each open object or array. Nesting
 * is not checked, so the caller must close what it opened, in order, and close nothing else.
 * Strings and keys are escaped on the way in, but raw() adds its text as it is.
 */
#include <cmath>
#include <cstdio>

#include "easel/automation.h"
#include "easel/number_text.h"
#include "text/utf8.h"

namespace easel::automation {

namespace {

void appendEscaped(std::string& out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        size_t used = 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else if (const size_t length = validUtf8Length(text)) {
                    out.append(text.substr(0, length));
                    used = length;
                } else {
                    // `used` stays 1, so a bad byte costs only itself and reading resumes at the
                    // next one.
                    out += "\\ufffd";  // keeps the output valid JSON whatever bytes a log line carried
                }
        }
        text.remove_prefix(used);
    }
    out += '"';
}

/// Makes a number text read as a float: "3" -> "3.0"; "-0.0" -> "0.0".
std::string asFloatText(std::string text) {
    // An exponent already marks a float, so "1e+20" is left alone.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

// A value after a key needs no comma, because key() has already placed one if it was due. In an
// array of 1 and 2, the 1 finds the flag true and clears it, and the 2 then adds ", ". Outside any
// level nothing is added.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (firstInLevel_.empty()) return;
    if (!firstInLevel_.back()) out_ += ", ";
    firstInLevel_.back() = false;
}

JsonWriter& JsonWriter::open(char bracket) {
    separate();
    out_ += bracket;
    // Pushed only after separate(), which has to look at the enclosing level and not at the new
    // one.
    firstInLevel_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    out_ += bracket;
    firstInLevel_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    return open('{');
}

JsonWriter& JsonWriter::endObject() {
    return close('}');
}

JsonWriter& JsonWriter::beginArray() {
    return open('[');
}

JsonWriter& JsonWriter::endArray() {
    return close(']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendEscaped(out_, name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    separate();
    appendEscaped(out_, text);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::integer(int64_t value) {
    separate();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(double value, int decimals) {
    separate();
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string trimmed(text);
    if (trimmed.find('.') != std::string::npos) {
        // Trailing zeros go first, then a bare point. With 2 decimals, 2.5 goes from "2.50" to
        // "2.5", 3 from "3.00" to "3" and back to "3.0", and -0.001 from "-0.00" through "-0" to
        // "0.0".
        trimmed.erase(trimmed.find_last_not_of('0') + 1);
        if (trimmed.ends_with('.')) trimmed.pop_back();
    }
    out_ += asFloatText(std::move(trimmed));
    return *this;
}

JsonWriter& JsonWriter::number(float value) {
    separate();
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    out_ += asFloatText(shortestText(value));
    return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json) {
    if (!json.empty()) separate();  // an empty member list adds no comma
    out_ += json;
    return *this;
}

}  // namespace easel::automation
