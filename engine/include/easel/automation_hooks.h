#pragma once
// Hooks through which the game shows its own state to automation (`dump game`).

#include <functional>
#include <string>

namespace easel::automation {

/// Registers the provider of the `dump game` object: it returns the members of a JSON object
/// (for example `"Which_Phase": 1, "LanguageID": 10`), without the surrounding braces.
void setGameStateProvider(std::function<std::string()> provider);
/// The registered provider's output, or "" when none is registered.
std::string gameState();

}  // namespace easel::automation
