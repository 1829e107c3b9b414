#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "easel/automation.h"
#include "easel/automation_hooks.h"
#include "easel/language.h"
#include "easel/number_text.h"
#include "text/utf8.h"

namespace easel::automation {

namespace {

enum class Arg {
    Number,         // a number finite as a float (coordinates)
    Seconds,        // a finite number >= 0
    Count,          // a whole number >= 0
    OptionalId,     // a whole number >= 0, default 0 (touch id)
    OptionalSteps,  // a whole number >= 1, default 10 (drag moves)
    Word,           // one word
    Rest,           // the rest of the line, not empty
    OptionalRest,   // the rest of the line, possibly empty
    Seed,           // a whole number from 0 to 4294967295 (a random seed)
    Side,           // a whole number from 1 to kMaxSide (a frame side in pixels)
};

struct CommandForm {
    std::string name;
    std::string usage;
    std::vector<Arg> args;
};

constexpr double kDefaultDragSteps = 10;
// A day of game time; keeps the frame count of a wait well inside an int.
constexpr double kMaxWaitSeconds = 86400;
// Large enough for any real screen, as the host's --size; keeps a frame from asking for gigabytes.
constexpr int64_t kMaxSide = 8192;
// How much of a bad word an error line repeats: enough to find it in the script, never a whole page.
constexpr size_t kQuotedBytes = 32;

const std::vector<CommandForm>& commandForms() {
    using enum Arg;
    static const std::vector<CommandForm> forms = {
        {"wait", "wait SECONDS", {Seconds}},
        {"frames", "frames N", {Count}},
        {"date", "date YYYY-MM-DD", {Word}},
        {"tap", "tap X Y", {Number, Number}},
        {"down", "down X Y [ID]", {Number, Number, OptionalId}},
        {"move", "move X Y [ID]", {Number, Number, OptionalId}},
        {"up", "up X Y [ID]", {Number, Number, OptionalId}},
        {"drag", "drag X1 Y1 X2 Y2 [STEPS]", {Number, Number, Number, Number, OptionalSteps}},
        {"down2", "down2 X1 Y1 X2 Y2", {Number, Number, Number, Number}},
        {"move2", "move2 X1 Y1 X2 Y2", {Number, Number, Number, Number}},
        {"up2", "up2 X1 Y1 X2 Y2", {Number, Number, Number, Number}},
        {"back", "back", {}},
        {"background", "background", {}},
        {"foreground", "foreground", {}},
        {"store set", "store set KEY bool|int|float VALUE", {Word, Word, Word}},
        {"tapnode", "tapnode IMAGE", {Rest}},
        {"dump", "dump scene|nodes|store|sounds|host|http|log|game", {Word}},
        {"screenshot", "screenshot FILE", {Rest}},
        {"pixel", "pixel X Y FILE", {Count, Count, Rest}},
        {"seed", "seed N", {Seed}},
        {"lang", "lang CODE", {Word}},
        {"size", "size WIDTH HEIGHT", {Side, Side}},
        {"launch", "launch", {}},
    };
    return forms;
}

constexpr std::array kDumpTargets = {"scene", "nodes", "store", "sounds", "host", "http", "log", "game"};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

/// The line without its comment: `#` counts only at the start or after white space, so file names
/// such as "Sticker#2.png" survive.
std::string_view stripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

/// One word of the line and where it starts.
struct Token {
    std::string_view text;
    size_t offset;
};

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (i > start) tokens.push_back({line.substr(start, i - start), start});
    }
    return tokens;
}

size_t wordCount(std::string_view name) {
    return tokenize(name).size();
}

bool startsWithName(const std::vector<Token>& tokens, std::string_view name) {
    const std::vector<Token> words = tokenize(name);
    if (tokens.size() < words.size()) return false;
    for (size_t i = 0; i < words.size(); ++i) {
        if (tokens[i].text != words[i].text) return false;
    }
    return true;
}

/// The command the line starts with; the longest name wins ("store set" over a plain "store").
const CommandForm* findForm(const std::vector<Token>& tokens) {
    const CommandForm* best = nullptr;
    for (const CommandForm& form : commandForms()) {
        if (startsWithName(tokens, form.name) && (!best || wordCount(form.name) > wordCount(best->name)))
            best = &form;
    }
    return best;
}

/// The form of a registered `host NAME [TEXT]` command, or nothing when `name` is not registered.
std::optional<CommandForm> hostForm(std::string_view name) {
    const HostCommand* command = findHostCommand(name);
    if (!command) return std::nullopt;
    const std::string full = "host " + command->name;
    if (command->takesText) return CommandForm{full, full + " TEXT", {Arg::OptionalRest}};
    return CommandForm{full, full, {}};
}

/// The registered host command names as "a, b or c".
std::string hostCommandNames() {
    const std::vector<HostCommand>& commands = hostCommands();
    if (commands.empty()) return "none registered";
    std::string names;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (i > 0) names += i + 1 == commands.size() ? " or " : ", ";
        names += commands[i].name;
    }
    return names;
}

std::optional<double> parseFinite(std::string_view text) {
    double value = 0;
    const auto [end, error] = fromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int64_t> parseWhole(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ParsedLine errorLine(std::string message) {
    ParsedLine parsed;
    parsed.kind = ParsedLine::Kind::Error;
    parsed.error = std::move(message);
    return parsed;
}

/// Checks one numeric word against its kind; the error text when it does not fit.
std::optional<std::string> readNumber(Arg kind, std::string_view word, std::vector<double>& numbers) {
    const std::string quoted = quotedWord(word);
    if (kind == Arg::Number || kind == Arg::Seconds) {
        const std::optional<double> value = parseFinite(word);
        if (!value) return quoted + " is not a number";
        // Coordinates become floats; one beyond a float's range would turn infinite there.
        if (kind == Arg::Number && !std::isfinite(static_cast<float>(*value)))
            return quoted + " is out of range for a coordinate";
        if (kind == Arg::Seconds && !(*value >= 0 && *value <= kMaxWaitSeconds))
            return quoted + " is out of range; seconds go from 0 to " + std::to_string(int(kMaxWaitSeconds));
        numbers.push_back(*value);
        return std::nullopt;
    }
    const int64_t minimum = kind == Arg::OptionalSteps || kind == Arg::Side ? 1 : 0;
    const int64_t maximum = kind == Arg::Seed   ? int64_t{std::numeric_limits<uint32_t>::max()}
                            : kind == Arg::Side ? kMaxSide
                                                : int64_t{std::numeric_limits<int>::max()};
    const std::optional<int64_t> value = parseWhole(word);
    if (!value || *value < minimum || *value > maximum)
        return quoted + " is not a whole number from " + std::to_string(minimum) + " to " +
               std::to_string(maximum);
    numbers.push_back(static_cast<double>(*value));
    return std::nullopt;
}

bool isOptional(Arg kind) {
    return kind == Arg::OptionalId || kind == Arg::OptionalSteps || kind == Arg::OptionalRest;
}

double defaultOf(Arg kind) {
    return kind == Arg::OptionalSteps ? kDefaultDragSteps : 0;
}

/// The value of `store set KEY TYPE VALUE`, or the error text.
std::optional<std::string> readStoreValue(const std::string& type, const std::string& text,
                                          StoreValue& value) {
    const std::string quoted = quotedWord(text);
    if (type == "bool") {
        if (text != "true" && text != "false") return quoted + " is not a bool (true or false)";
        value = text == "true";
    } else if (type == "int") {
        const std::optional<int64_t> number = parseWhole(text);
        if (!number || *number < std::numeric_limits<int32_t>::min() ||
            *number > std::numeric_limits<int32_t>::max())
            return quoted + " is not a 32-bit int";
        value = static_cast<int32_t>(*number);
    } else if (type == "float") {
        const std::optional<double> number = parseFinite(text);
        if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
            return quoted + " is not a float";
        value = static_cast<float>(*number);
    } else {
        return "unknown store type " + quotedWord(type) + " (bool, int or float)";
    }
    return std::nullopt;
}

/// Extra checks of the commands whose words have a fixed vocabulary.
std::optional<std::string> checkWords(Command& command) {
    if (command.name == "dump") {
        for (const char* target : kDumpTargets) {
            if (command.words[0] == target) return std::nullopt;
        }
        return "unknown dump " + quotedWord(command.words[0]) +
               " (scene, nodes, store, sounds, host, http, log or game)";
    }
    if (command.name == "store set")
        return readStoreValue(command.words[1], command.words[2], command.storeValue);
    if (command.name == "lang" && !Language::isTwoLetterCode(command.words[0]))
        return quotedWord(command.words[0]) + " is not a two-letter language code";
    return std::nullopt;
}

/// The shortest text that reads back to `value`: for a coordinate a float holds exactly (the driver
/// takes coordinates as floats), the float's own shortest form, so 12.1f is written "12.1".
std::string numberText(double value, Arg kind) {
    const float asFloat = static_cast<float>(value);
    if (kind == Arg::Number && static_cast<double>(asFloat) == value) {
        const std::string shortest = shortestText(asFloat);
        const std::optional<double> back = parseFinite(shortest);
        if (back && static_cast<float>(*back) == asFloat) return shortest;
    }
    return shortestText(value);
}

/// The type word and value text of `store set` for a value it can write; nothing for other types.
std::optional<std::pair<std::string, std::string>> storeWords(const StoreValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return std::pair{"bool", *flag ? "true" : "false"};
    if (const int32_t* whole = std::get_if<int32_t>(&value)) return std::pair{"int", std::to_string(*whole)};
    if (const float* real = std::get_if<float>(&value))
        return std::pair{"float", numberText(*real, Arg::Number)};
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& commandNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const CommandForm& form : commandForms()) all.push_back(form.name);
        return all;
    }();
    return names;
}

std::string formatLine(const Command& command) {
    std::optional<CommandForm> hostCommand;
    const CommandForm* form = nullptr;
    if (command.name.starts_with("host ")) {
        hostCommand = hostForm(std::string_view(command.name).substr(5));
        if (hostCommand) form = &*hostCommand;
    } else {
        for (const CommandForm& candidate : commandForms())
            if (candidate.name == command.name) form = &candidate;
    }
    if (!form) return {};
    const auto isWord = [](Arg kind) {
        return kind == Arg::Word || kind == Arg::Rest || kind == Arg::OptionalRest;
    };
    const size_t words = static_cast<size_t>(std::count_if(form->args.begin(), form->args.end(), isWord));
    if (command.words.size() != words || command.numbers.size() != form->args.size() - words) return {};

    std::string line = command.name;
    size_t number = 0, word = 0;
    for (const Arg kind : form->args) {
        if (isWord(kind)) {
            if (!command.words[word].empty()) line += " " + command.words[word];
            ++word;
            continue;
        }
        const double value = command.numbers[number++];
        // Optional numbers come last: one left at its default is left out.
        if (!isOptional(kind) || value != defaultOf(kind)) line += " " + numberText(value, kind);
    }
    if (command.name == "store set") {
        if (const auto value = storeWords(command.storeValue))
            line = "store set " + command.words[0] + " " + value->first + " " + value->second;
    }
    return line;
}

std::string quotedWord(std::string_view word) {
    if (word.size() <= kQuotedBytes) return "'" + std::string(word) + "'";
    size_t cut = 0;  // the longest run of whole characters that fits
    while (cut < kQuotedBytes) {
        const size_t length = std::max<size_t>(validUtf8Length(word.substr(cut)), 1);
        if (cut + length > kQuotedBytes) break;
        cut += length;
    }
    return "'" + std::string(word.substr(0, cut)) + "...'";
}

ParsedLine parseLine(std::string_view rawLine) {
    const std::string_view line = trim(stripComment(rawLine));
    const std::vector<Token> tokens = tokenize(line);
    if (tokens.empty()) return {};

    const std::string_view first = tokens[0].text;
    const std::string_view second = tokens.size() > 1 ? tokens[1].text : std::string_view();
    std::optional<CommandForm> hostCommand;
    if (first == "host") {
        hostCommand = hostForm(second);
        if (!hostCommand)
            return errorLine("unknown host command " + quotedWord(second) + " (" + hostCommandNames() + ")");
    }
    const CommandForm* form = hostCommand ? &*hostCommand : findForm(tokens);
    if (!form) {
        if (first == "store") return errorLine("unknown store command " + quotedWord(second) + " (set)");
        return errorLine("unknown command " + quotedWord(first));
    }

    ParsedLine parsed;
    parsed.kind = ParsedLine::Kind::Command;
    Command& command = parsed.command;
    command.name = form->name;
    const std::string usage = " (usage: " + std::string(form->usage) + ")";
    size_t next = wordCount(form->name);
    for (const Arg kind : form->args) {
        if (kind == Arg::Rest || kind == Arg::OptionalRest) {
            const std::string_view rest =
                next < tokens.size() ? line.substr(tokens[next].offset) : std::string_view();
            if (rest.empty() && kind == Arg::Rest)
                return errorLine(command.name + " needs an argument" + usage);
            command.words.emplace_back(rest);
            next = tokens.size();
            continue;
        }
        if (next >= tokens.size()) {
            if (!isOptional(kind)) return errorLine(command.name + " is missing arguments" + usage);
            command.numbers.push_back(defaultOf(kind));
            continue;
        }
        const std::string_view word = tokens[next++].text;
        if (kind == Arg::Word) {
            command.words.emplace_back(word);
        } else if (std::optional<std::string> error = readNumber(kind, word, command.numbers)) {
            return errorLine(command.name + ": " + *error + usage);
        }
    }
    if (next < tokens.size()) return errorLine(command.name + " has too many arguments" + usage);
    if (std::optional<std::string> error = checkWords(command))
        return errorLine(command.name + ": " + *error);
    return parsed;
}

}  // namespace easel::automation
