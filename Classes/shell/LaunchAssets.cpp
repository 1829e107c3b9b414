/*
 * Lists the files a launch needs and reports which of them a folder lacks. The names come from the
 * constants of the code that uses them where such constants exist, so a renamed asset is checked
 * under its new name.
 */
#include "shell/LaunchAssets.h"

#include <filesystem>

#include "frontend/QelMultiLanguageString.h"
#include "frontend/SplashActivity.h"
#include "shell/GameVocabulary.h"

namespace LaunchAssets {

namespace {
// Where the font cache finds which file stands for each font name.
constexpr const char* kFontMap = "fonts/fonts.txt";
}  // namespace

const std::vector<std::string>& names() {
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> files = {MultiLanguage::kTableFile, kFontMap,
                                                   SplashActivity::kBackgroundImage,
                                                   SplashActivity::kPlayImage, Asset::kMusic};
    return files;
}

std::vector<std::string> missingFrom(const std::string& assetFolder) {
    std::vector<std::string> missing;
    for (const std::string& name : names()) {
        std::error_code error;
        // The error_code overload keeps a missing or unreadable folder from throwing; such a
        // failure returns false and the name counts as missing. A directory with the right name is
        // missing too.
        if (!std::filesystem::is_regular_file(std::filesystem::path(assetFolder) / name, error))
            missing.push_back(name);
    }
    return missing;
}

}  // namespace LaunchAssets
