#pragma once
// Hooks the game registers for automation: the state it shows (`dump game`) and the host callbacks a
// script may make in the host's place (`host NAME [TEXT]`).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace easel::automation {

/// Registers the provider of the `dump game` object: it returns the members of a JSON object
/// (for example `"Which_Phase": 1, "LanguageID": 10`), without the surrounding braces.
void setGameStateProvider(std::function<std::string()> provider);
/// The registered provider's output, or "" when none is registered.
std::string gameState();

/// One `host NAME [TEXT]` command: a callback of the host application into the game.
struct HostCommand {
    std::string name;
    /// Whether the rest of the line (possibly empty) is the callback's text; a command without text
    /// takes no words after its name.
    bool takesText = false;
    /// Runs on the script's thread; gets "" when the command takes no text.
    std::function<void(const std::string& text)> run;
};

/// Registers the `host` commands, replacing any earlier ones. Their order is the order in which an
/// unknown command's error lists them.
void setHostCommands(std::vector<HostCommand> commands);
const std::vector<HostCommand>& hostCommands();
/// The registered command called `name`, or null.
const HostCommand* findHostCommand(std::string_view name);

}  // namespace easel::automation
