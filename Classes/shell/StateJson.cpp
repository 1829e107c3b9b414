/*
 * Builds the inside of a JSON object as one growing string. Each add goes through key(), which
 * writes the separator and the escaped name, then appends its value.
 */
#include "shell/StateJson.h"

#include <cmath>
#include <cstdio>

#include "easel/number_text.h"

namespace {

void appendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

void StateJson::key(std::string_view name) {
    // Empty text means this is the first member, which takes no comma.
    if (!out_.empty()) out_ += ", ";
    appendEscaped(out_, name);
    out_ += ": ";
}

StateJson& StateJson::add(std::string_view name, int value) {
    key(name);
    out_ += std::to_string(value);
    return *this;
}

StateJson& StateJson::add(std::string_view name, bool value) {
    key(name);
    out_ += value ? "true" : "false";
    return *this;
}

StateJson& StateJson::add(std::string_view name, float value) {
    key(name);
    // JSON has no infinity or NaN.
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    std::string number = easel::shortestText(value);
    // Turns 3 into 3.0; a number with an exponent stays as it is, since .0 after it would be
    // invalid.
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    out_ += number;
    return *this;
}

StateJson& StateJson::add(std::string_view name, std::string_view text) {
    key(name);
    appendEscaped(out_, text);
    return *this;
}

StateJson& StateJson::addRaw(std::string_view name, std::string_view json) {
    key(name);
    // Appended without escaping or checking, so the caller must pass valid JSON.
    out_ += json;
    return *this;
}
