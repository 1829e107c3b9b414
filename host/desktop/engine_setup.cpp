#include "engine_setup.h"

#include <filesystem>

#include "easel/clock.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/language.h"
#include "easel/random.h"
#include "shell/GoogleAnalytics.h"

namespace {

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

/// The folder as an absolute path: a later change of the working folder cannot move it, and the engine
/// passes names it resolved once back through the same lookup, which leaves only absolute ones alone.
std::string absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

/// The asset folder: the one asked for, else ./assets, else the source tree's; empty when none exists.
std::string chooseAssetRoot(const HostOptions& options) {
    if (!options.assetsDir.empty())
        return isFolder(options.assetsDir) ? absolute(options.assetsDir) : std::string();
    for (const char* candidate : {"assets", CURLWICK_SOURCE_ASSET_DIR}) {
        if (isFolder(candidate)) return absolute(candidate);
    }
    return {};
}

}  // namespace

std::string setUpEngine(const HostOptions& options) {
    easel::FileUtils& files = easel::FileUtils::instance();
    if (!options.dataDir.empty() && !files.setWritablePath(options.dataDir))
        return "cannot use '" + options.dataDir + "' as the data folder (--data)";

    const std::string assets = chooseAssetRoot(options);
    if (assets.empty())
        return options.assetsDir.empty() ? std::string("no assets folder found; pass --assets DIR")
                                         : "'" + options.assetsDir + "' is not a folder (--assets)";
    files.setAssetRoot(assets);

    if (options.seed) easel::Random::instance().seed(*options.seed);
    if (!options.date.empty() &&
        !easel::Clock::instance().setDateOverride(options.date, easel::Clock::TimeOfDay::Noon))
        return "'" + options.date + "' is not a date (--date YYYY-MM-DD)";
    if (!options.lang.empty() && !easel::Language::instance().setOverride(options.lang))
        return "'" + options.lang + "' is not a two-letter language code (--lang)";
    if (options.analyticsEndpoint) AnalyticsSettings::shared().endpoint = *options.analyticsEndpoint;

    easel::Director::instance().setFrameSize(static_cast<float>(options.width),
                                             static_cast<float>(options.height));
    return {};
}
