#pragma once
// The files a launch cannot do without. A host checks an asset folder for them before it starts the
// game, so a wrong or empty folder is refused with what it lacks instead of opening a black window.

#include <string>
#include <vector>

namespace LaunchAssets {

/// The asset names (relative to the asset folder) of the text table, the font map, the first
/// screen's art and the music.
const std::vector<std::string>& names();

/// Those of names() that `assetFolder` does not hold as files, in the order of names().
std::vector<std::string> missingFrom(const std::string& assetFolder);

}  // namespace LaunchAssets
