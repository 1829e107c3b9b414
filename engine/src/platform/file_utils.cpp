/*
 * Turns file names into paths under an asset root, reads whole files into memory and provides the
 * folder for written data. The readers and isFileExist go through fullPathForFilename, whose empty
 * result means the name was refused; they then report the file as absent. One mutex guards the
 * asset root, the writable path and its ready flag, while file contents are read outside it.
 */
#include "easel/file_utils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "easel/log.h"

namespace easel {
namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

bool makeDirectory(const std::string& directory) {
    // The error_code overloads report failure without throwing. A directory that already exists
    // counts as success.
    std::error_code error;
    fs::create_directories(directory, error);
    if (error || !fs::is_directory(directory, error)) {
        log("FileUtils: cannot create the writable directory %s: %s", directory.c_str(),
            error.message().c_str());
        return false;
    }
    return true;
}

// True when a relative path stays inside its root: no ".." segment climbs above the start.
bool staysInside(const fs::path& relative) {
    // Counts levels below the start: "a/../b" goes 1, 0, 1 and passes, "a/../../b" goes 1, 0, -1
    // and fails. Only the text is examined, not the disk.
    int depth = 0;
    for (const fs::path& segment : relative) {
        if (segment == "..") {
            if (--depth < 0) return false;
        } else if (segment != "." && !segment.empty()) {
            ++depth;
        }
    }
    return true;
}

// Works for a contiguous byte container with resize() and data(). An empty file gives an empty
// container, so nullopt is kept for failure.
template <typename Container>
std::optional<Container> readWhole(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code error;
    // Directories have to be ruled out first, because on some platforms a stream opens them
    // without an error.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Container bytes;
    in.seekg(0, std::ios::end);
    // The end position is the size, which lets the buffer be allocated once; tellg gives -1 on
    // failure.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A file that shrank after it was measured comes back as nullopt, not as data with a
    // zero-filled tail.
    if (in.gcount() != size) return std::nullopt;
    return bytes;
}

/// The absolute form of a directory name; empty stays empty (it means "as given").
std::string absoluteOrAsGiven(std::string directory) {
    if (directory.empty()) return directory;
    std::error_code error;
    fs::path absolute = fs::absolute(directory, error);
    return error ? directory : absolute.lexically_normal().string();
}

}  // namespace

// The folder name of the default writable folder; hosts pass the game's own name instead.
constexpr const char* kEngineDataFolderName = "easel";

// A variable that is set but empty counts as unset. With XDG_DATA_HOME at /srv/data the name
// "easel" gives /srv/data/easel; with neither variable the folder is relative to the working
// directory.
std::string FileUtils::dataFolderPath(const std::string& name) {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/" + name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + name;
    return name + "-data";
}

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

// Only the path is chosen here; the folder is created by the first getWritablePath or
// setWritablePath.
FileUtils::FileUtils()
    : assetRoot_("assets"), writablePath_(withTrailingSlash(dataFolderPath(kEngineDataFolderName))) {}

void FileUtils::setAssetRoot(std::string directory) {
    // Stored absolute: resolved paths then pass through a second lookup unchanged, and a later
    // change of working directory cannot move the root.
    std::string root = absoluteOrAsGiven(std::move(directory));
    std::lock_guard lock(mutex_);
    assetRoot_ = std::move(root);
}

std::string FileUtils::getAssetRoot() const {
    std::lock_guard lock(mutex_);
    return assetRoot_;
}

bool FileUtils::setWritablePath(std::string directory) {
    std::string path = withTrailingSlash(absoluteOrAsGiven(std::move(directory)));
    std::lock_guard lock(mutex_);
    // The path is kept even when the folder cannot be made, so getWritablePath can try again
    // later.
    writablePath_ = std::move(path);
    writableReady_ = makeDirectory(writablePath_);
    return writableReady_;
}

std::string FileUtils::getWritablePath() {
    std::lock_guard lock(mutex_);
    // Tried on each call until it succeeds. The path is returned either way, so the result does
    // not tell whether the folder exists.
    if (!writableReady_) writableReady_ = makeDirectory(writablePath_);
    return writablePath_;
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty()) {
        log("FileUtils: empty file name");
        return {};
    }
    const fs::path path(name);
    // Absolute names bypass both the root and the check for leaving it.
    if (path.is_absolute()) return std::string(name);
    if (!staysInside(path)) {
        log("FileUtils: rejected %.*s: it leaves the asset root", static_cast<int>(name.size()), name.data());
        return {};
    }
    std::lock_guard lock(mutex_);
    // With an empty root the name stays relative to the working directory. Otherwise root
    // /g/assets and name ui/a.png give /g/assets/ui/a.png.
    if (assetRoot_.empty()) return std::string(name);
    return withTrailingSlash(assetRoot_) + std::string(name);
}

bool FileUtils::isFileExist(std::string_view name) const {
    const std::string path = fullPathForFilename(name);
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(std::string_view name) const {
    return readWhole<std::vector<uint8_t>>(fullPathForFilename(name));
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view name) const {
    return readWhole<std::string>(fullPathForFilename(name));
}

}  // namespace easel
