#pragma once
// Plist: Apple XML property lists (particle emitters, the text table) read into a small value tree.
// Getters never fail: a missing key, a wrong index or a value of another type gives the default.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace easel {

class PlistValue {
  public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool, Data, Date };
    using Dict = std::map<std::string, PlistValue, std::less<>>;
    using Array = std::vector<PlistValue>;
    /// Raw bytes of a <data> element (base64 decoded).
    using Bytes = std::vector<uint8_t>;

    /// The null value (what lookups of missing entries return).
    PlistValue() = default;
    static PlistValue makeDict(Dict dict = {});
    static PlistValue makeArray(Array array = {});
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    static PlistValue makeData(Bytes bytes);
    /// A <date>, kept as its ISO 8601 text.
    static PlistValue makeDate(std::string text);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    /// The text of a string or date; `fallback` for other types.
    std::string asString(std::string_view fallback = {}) const;
    /// An integer, a real truncated toward zero (clamped), or a bool as 0/1; `fallback` otherwise.
    int64_t asInt(int64_t fallback = 0) const;
    /// A real, an integer, or a bool as 0/1; `fallback` otherwise.
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const { return static_cast<float>(asDouble(fallback)); }
    /// A bool, or a number as "not zero"; `fallback` otherwise.
    bool asBool(bool fallback = false) const;
    /// The bytes of a data value; empty otherwise.
    const Bytes& asData() const;
    /// The entries of a dict; empty otherwise.
    const Dict& asDict() const;
    /// The items of an array; empty otherwise.
    const Array& asArray() const;

    /// The dict entry under `key`, or the null value.
    const PlistValue& operator[](std::string_view key) const;
    /// The array item at `index`, or the null value.
    const PlistValue& operator[](size_t index) const;
    bool contains(std::string_view key) const;
    /// Entries of a dict or items of an array; 0 otherwise.
    size_t size() const;

    /// Sets a dict entry (turning a null value into a dict); last write wins.
    void set(std::string key, PlistValue value);
    /// Appends an array item (turning a null value into an array).
    void append(PlistValue value);

  private:
    using Storage = std::variant<std::monostate, Dict, Array, std::string, int64_t, double, bool, Bytes>;
    /// The one constructor the typed factories share.
    static PlistValue make(Type type, Storage data);

    Type type_ = Type::Null;
    Storage data_;
};

class Plist {
  public:
    /// Parses property-list bytes into its root value; the null value and one log line naming `what`
    /// when the bytes are not an XML property list (binary and old ASCII lists included).
    static PlistValue parseValue(std::string_view bytes, std::string_view what = "property list");
    /// Like parseValue(), but always a dict: a root of another type logs a line and gives an empty dict.
    static PlistValue parse(std::string_view bytes, std::string_view what = "property list");
    /// Reads a file (resolved through FileUtils) into its root dict; an empty dict and a log line
    /// when it is missing or malformed.
    static PlistValue readFile(std::string_view fileName);
};

/// Decodes base64, skipping white space; false for any other character outside the alphabet.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);

}  // namespace easel
