#pragma once
// The members of a JSON object, added one by one: how screens describe their own state to `dump game`
// (numbers that are floats carry a decimal point, as in every dump).

#include <string>
#include <string_view>

class StateJson {
  public:
    StateJson& add(std::string_view name, int value);
    StateJson& add(std::string_view name, bool value);
    StateJson& add(std::string_view name, float value);
    StateJson& add(std::string_view name, std::string_view text);
    StateJson& add(std::string_view name, const char* text) { return add(name, std::string_view(text)); }
    /// A member whose value is already JSON (an array, an object, null).
    StateJson& addRaw(std::string_view name, std::string_view json);

    /// The members so far, comma-separated, without braces.
    const std::string& members() const { return out_; }

  private:
    void key(std::string_view name);
    std::string out_;
};
