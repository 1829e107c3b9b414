/*
 * Turns a selection into a girl number and puts that number into art file patterns.
 */
#include "shell/CharacterArt.h"

namespace CharacterArt {

namespace {
constexpr int kGirls = 5;
}

int shownCharacter(int selected) {
    return selected >= 1 && selected <= kGirls ? selected : 1;
}

std::string file(const char* pattern, int character) {
    const std::string number = std::to_string(character);
    std::string name = pattern;
    // The search resumes behind the inserted digits, so only the pattern's own placeholders are
    // replaced.
    for (size_t at = name.find("%d"); at != std::string::npos; at = name.find("%d", at + number.size()))
        name.replace(at, 2, number);
    return name;
}

}  // namespace CharacterArt
