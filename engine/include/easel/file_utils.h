#pragma once
// FileUtils: where the game's files live. Assets are read by bare name from the asset root; the
// writable directory holds the store and the snapshot image, which the game reads by full path.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace easel {

class FileUtils {
  public:
    static FileUtils& instance();

    /// Sets the folder bare asset names resolve under (default "assets", relative to the working folder).
    void setAssetRoot(std::string directory);
    std::string getAssetRoot() const;
    /// Sets the writable folder and creates it if missing; false and a log line when it cannot be made.
    bool setWritablePath(std::string directory);
    /// The writable folder with a trailing '/', created on first use.
    std::string getWritablePath();
    /// The app's own folder `name` in the user's data folder: $XDG_DATA_HOME/NAME, else
    /// ~/.local/share/NAME, else NAME-data in the working folder (not created by this call). Until
    /// setWritablePath() is called the writable folder is the engine's own, dataFolderPath("easel");
    /// hosts pass the game's name.
    static std::string dataFolderPath(const std::string& name);

    /// An absolute path unchanged; a relative name joined to the asset root. Empty (and one log line)
    /// for an empty name or a relative name whose ".." segments climb out of the asset root.
    std::string fullPathForFilename(std::string_view name) const;
    /// Whether `name` (resolved as above) is an existing regular file.
    bool isFileExist(std::string_view name) const;
    /// The file's bytes, or nothing when it is missing or unreadable (no log: callers say what failed).
    std::optional<std::vector<uint8_t>> getDataFromFile(std::string_view name) const;
    /// The file's bytes as text, or nothing when it is missing or unreadable.
    std::optional<std::string> getStringFromFile(std::string_view name) const;

  private:
    FileUtils();
    mutable std::mutex mutex_;
    std::string assetRoot_;
    std::string writablePath_;
    bool writableReady_ = false;
};

}  // namespace easel
