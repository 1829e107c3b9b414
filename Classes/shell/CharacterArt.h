#pragma once
// The chosen girl's own art: the spa and the styling scenes name the parts of a girl by file patterns
// such as "char%d_face.png", filled with the number of the girl they show.

#include <string>

namespace CharacterArt {

/// The girl a scene shows for the selection `selected` (`Level_Selected`): 1-5 as chosen, girl 1 for
/// anything else (a scene opened without a choice, as by `--start-scene`).
int shownCharacter(int selected);

/// `pattern` with every "%d" replaced by `character`: "char%d_face.png" becomes "char3_face.png".
std::string file(const char* pattern, int character);

}  // namespace CharacterArt
