/*
 * Keeps the game state provider and the host commands in function-local statics, created on first
 * use, where the automation code looks them up; setting either one replaces what was there before.
 */
#include "easel/automation_hooks.h"

#include <algorithm>
#include <utility>

namespace easel::automation {
namespace {
std::function<std::string()>& provider() {
    static std::function<std::string()> p;
    return p;
}

std::vector<HostCommand>& commands() {
    static std::vector<HostCommand> registered;
    return registered;
}
}  // namespace

void setGameStateProvider(std::function<std::string()> p) {
    provider() = std::move(p);
}

std::string gameState() {
    return provider() ? provider()() : std::string();
}

void setHostCommands(std::vector<HostCommand> registered) {
    commands() = std::move(registered);
}

const std::vector<HostCommand>& hostCommands() {
    return commands();
}

// The result points into the registered list, so it must not be kept across a call to
// setHostCommands().
const HostCommand* findHostCommand(std::string_view name) {
    const auto found = std::find_if(commands().begin(), commands().end(),
                                    [&](const HostCommand& command) { return command.name == name; });
    return found == commands().end() ? nullptr : &*found;
}

}  // namespace easel::automation
