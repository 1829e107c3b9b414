#include "engine_setup.h"

#include <cstdlib>
#include <filesystem>

#include "easel/clock.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/language.h"
#include "easel/log.h"
#include "easel/random.h"
#include "easel/store.h"
#include "folder_check.h"
#include "shell/GameIdentity.h"
#include "shell/GoogleAnalytics.h"
#include "shell/LaunchAssets.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreFile = "UserDefault.xml";

bool isFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

/// The folder as an absolute path: a later change of the working folder cannot move it, and the engine
/// passes names it resolved once back through the same lookup, which leaves only absolute ones alone.
std::string absolute(const std::string& path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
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

/// Why the asset folder is not the game's (the files a launch needs that it lacks), or empty.
std::string whatAssetsLack(const std::string& root, bool namedByFlag) {
    const std::vector<std::string> missing = LaunchAssets::missingFrom(root);
    if (missing.empty()) return {};
    std::string list;
    for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
    return "'" + root + "' does not hold the game's assets: it has no " + list +
           (namedByFlag ? " (--assets)" : " (pass --assets DIR)");
}

/// A folder of this run's own for the files the game writes during a session (the snapshot picture),
/// removed when the program ends: used when the data folder cannot be written.
class SessionFolder {
  public:
    static const std::string& path() {
        static SessionFolder folder;
        return folder.path_;
    }
    ~SessionFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }

  private:
    SessionFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "curlwick-session-XXXXXX").string();
        if (!error && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    std::string path_;
};

/// Points the store and the writable folder at `folder`. One that cannot be written is said once; the
/// game then runs on: the store keeps its changes in memory (a store file already there is still read)
/// and the session's own files go to a folder of this run.
void useDataFolder(const std::string& folder) {
    easel::FileUtils& files = easel::FileUtils::instance();
    const std::string problem = whyFolderNotWritable(folder);
    if (problem.empty()) {
        files.setWritablePath(folder);
        return;
    }
    easel::log(
        "curlwick: the data folder '%s' cannot be written (%s): the game runs, but progress will not "
        "be saved",
        folder.c_str(), problem.c_str());
    easel::Store& store = easel::Store::instance();
    store.setFilePath((fs::path(absolute(folder)) / kStoreFile).string());
    store.setMemoryOnly(true);
    if (!SessionFolder::path().empty()) files.setWritablePath(SessionFolder::path());
}

}  // namespace

std::string setUpEngine(const HostOptions& options) {
    useDataFolder(options.dataDir.empty() ? easel::FileUtils::dataFolderPath(GameIdentity::kDataFolderName)
                                          : options.dataDir);

    const std::string assets = chooseAssetRoot(options);
    if (assets.empty())
        return options.assetsDir.empty() ? std::string("no assets folder found; pass --assets DIR")
                                         : "'" + options.assetsDir + "' is not a folder (--assets)";
    if (const std::string lack = whatAssetsLack(assets, !options.assetsDir.empty()); !lack.empty())
        return lack;
    easel::FileUtils::instance().setAssetRoot(assets);

    if (options.seed) easel::Random::instance().seed(*options.seed);
    // Checked first, so that a bad value gets this one message and not also the engine's.
    if (!options.date.empty()) {
        if (!easel::Clock::isDate(options.date))
            return "'" + options.date + "' is not an existing date from 1970 on (--date YYYY-MM-DD)";
        easel::Clock::instance().setDateOverride(options.date, easel::Clock::TimeOfDay::Noon);
    }
    if (!options.lang.empty()) {
        if (!easel::Language::isTwoLetterCode(options.lang))
            return "'" + options.lang + "' is not a two-letter language code (--lang)";
        easel::Language::instance().setOverride(options.lang);
    }
    if (options.analyticsEndpoint) AnalyticsSettings::shared().endpoint = *options.analyticsEndpoint;

    easel::Director& director = easel::Director::instance();
    director.setFrameSize(static_cast<float>(options.width), static_cast<float>(options.height));
    // Without a window nothing shows a frame: only those a screenshot reads are drawn.
    director.setDrawsEveryFrame(!options.headless || options.drawEveryFrame);
    director.setRedrawsOnlyChanges(!options.fullRedraw);
    return {};
}
