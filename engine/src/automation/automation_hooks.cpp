#include "easel/automation_hooks.h"

#include <utility>

namespace easel::automation {
namespace {
std::function<std::string()>& provider() {
    static std::function<std::string()> p;
    return p;
}
}  // namespace

void setGameStateProvider(std::function<std::string()> p) {
    provider() = std::move(p);
}

std::string gameState() {
    return provider() ? provider()() : std::string();
}

}  // namespace easel::automation
