#include "easel/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "platform/store_writer.h"
#include "text/utf8.h"

namespace easel {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultFileName = "UserDefault.xml";

std::string backupPath(const std::string& path) {
    return path + ".bak";
}
std::string tempPath(const std::string& path) {
    return path + ".tmp";
}
std::string unreadableCopyPath(const std::string& path) {
    return path + ".unreadable";
}

template <typename T>
T clampToRange(double value) {
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::clamp(std::trunc(value), low, high));
}

struct AsInt {
    int fallback;
    int operator()(bool v) const { return v ? 1 : 0; }
    int operator()(int32_t v) const { return v; }
    int operator()(int64_t v) const { return clampToRange<int32_t>(static_cast<double>(v)); }
    int operator()(float v) const { return std::isnan(v) ? fallback : clampToRange<int32_t>(v); }
    template <typename T>
    int operator()(const T&) const {
        return fallback;
    }
};

struct AsFloat {
    float fallback;
    float operator()(bool v) const { return v ? 1.0f : 0.0f; }
    float operator()(int32_t v) const { return static_cast<float>(v); }
    float operator()(int64_t v) const { return static_cast<float>(v); }
    float operator()(float v) const { return v; }
    template <typename T>
    float operator()(const T&) const {
        return fallback;
    }
};

struct AsBool {
    bool fallback;
    bool operator()(bool v) const { return v; }
    bool operator()(int32_t v) const { return v != 0; }
    bool operator()(int64_t v) const { return v != 0; }
    bool operator()(float v) const { return std::isnan(v) ? fallback : v != 0.0f; }
    template <typename T>
    bool operator()(const T&) const {
        return fallback;
    }
};

// A store file holds a few kilobytes. One far larger is damaged, and reading it whole at start-up would
// cost a phone more memory than it has, on every launch.
constexpr std::uintmax_t kMaxFileBytes = Store::kMaxBytes;
// Copies kept of files the store could not read in full: enough to diagnose, never a pile.
constexpr int kMaxKeptCopies = 8;

enum class LoadResult { Loaded, Missing, Unreadable };

struct LoadedFile {
    std::vector<StoreEntry> entries;
    std::vector<UnreadableEntry> unreadable;
    std::string text;
    /// Whether the next flush writes back what the file says: every entry readable, all of it UTF-8.
    bool exact() const { return unreadable.empty() && isValidUtf8(text); }
};

LoadResult loadFile(const std::string& path, LoadedFile& file, std::string& reason) {
    std::error_code error;
    if (!fs::exists(path, error)) return LoadResult::Missing;
    if (const std::uintmax_t size = fs::file_size(path, error); !error && size > kMaxFileBytes) {
        reason = "larger than 256 KB (" + std::to_string(size) + " bytes)";
        return LoadResult::Unreadable;
    }
    std::optional<std::string> text = FileUtils::instance().getStringFromFile(path);
    if (!text) {
        reason = "cannot be read";
        return LoadResult::Unreadable;
    }
    if (!parseStoreFile(*text, file.entries, &file.unreadable)) {
        reason = text->empty() ? "empty file" : "not a well-formed store file";
        return LoadResult::Unreadable;
    }
    file.text = std::move(*text);
    return LoadResult::Loaded;
}

/// The names a kept copy of `path` may take, oldest first: ".unreadable", ".unreadable.2", ...
std::vector<std::string> keptCopyPaths(const std::string& path) {
    std::vector<std::string> paths{unreadableCopyPath(path)};
    for (int n = 2; n <= kMaxKeptCopies; ++n)
        paths.push_back(unreadableCopyPath(path) + "." + std::to_string(n));
    return paths;
}

enum class Keep { Move, Copy };

// Keeps the file at `path` aside under the first free copy name (moved, or copied when it stays in
// use), so no later flush overwrites the evidence and no earlier copy is replaced. Says where, for the log.
std::string keepAside(const std::string& path, Keep how) {
    for (const std::string& copy : keptCopyPaths(path)) {
        std::error_code error;
        if (fs::symlink_status(copy, error).type() != fs::file_type::not_found) continue;
        if (how == Keep::Move)
            fs::rename(path, copy, error);
        else
            fs::copy_file(path, copy, error);
        if (error) return "could not be kept (" + error.message() + ")";
        return "kept as " + copy + (copy == unreadableCopyPath(path) ? "" : " beside the earlier copies");
    }
    return "not kept: the " + std::to_string(kMaxKeptCopies) + " earlier copies are kept instead";
}

// Whether a copy kept earlier already holds what the next flush will not write back exactly: the same
// bytes, or the same unreadable entries (which every flush writes back, so every launch meets them).
bool alreadyKept(const std::string& path, const LoadedFile& file) {
    for (const std::string& copy : keptCopyPaths(path)) {
        LoadedFile kept;
        std::string ignored;
        if (loadFile(copy, kept, ignored) != LoadResult::Loaded) continue;
        if (kept.text == file.text || (!file.unreadable.empty() && kept.unreadable == file.unreadable))
            return true;
    }
    return false;
}

// A file the next flush will not write back exactly is copied aside first, once, with one line saying why.
void keepInexactFile(const std::string& path, const LoadedFile& file) {
    if (file.exact() || alreadyKept(path, file)) return;
    std::string why;
    if (!file.unreadable.empty()) {
        why = std::to_string(file.unreadable.size()) + " entries cannot be read (";
        for (size_t i = 0; i < file.unreadable.size(); ++i)
            why += (i ? ", '" : "'") + file.unreadable[i].key + "'";
        why += "); they are written back as they are";
    }
    if (!isValidUtf8(file.text))
        why += std::string(why.empty() ? "" : ", and ") +
               "it holds bytes that are not UTF-8, written as U+FFFD from now on";
    log("Store: %s: %s; the file as it was is %s", path.c_str(), why.c_str(),
        keepAside(path, Keep::Copy).c_str());
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes `text` to `path` and makes it durable before returning.
bool writeDurably(const std::string& path, const std::string& text, std::string& reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) reason = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// Makes a rename inside `directory` durable.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The markup around an entry in the file (`    <string name="" value="" />` and a line end), rounded up.
constexpr size_t kEntryMarkupBytes = 40;

/// About what an entry takes in the file: its markup, key and value text (escapes not counted).
size_t entryBytes(std::string_view key, const StoreValue& value) {
    size_t valueBytes = 24;  // any number, or true/false
    if (const auto* text = std::get_if<std::string>(&value)) valueBytes = text->size();
    if (const auto* set = std::get_if<std::vector<std::string>>(&value)) {
        valueBytes = 0;
        for (const std::string& item : *set) valueBytes += item.size() + kEntryMarkupBytes;
    }
    return kEntryMarkupBytes + key.size() + valueBytes;
}

void sortByKey(std::vector<StoreEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
}

}  // namespace

Store& Store::instance() {
    static Store store{""};
    return store;
}

Store::Store(std::string path, Writer writer)
    : path_(std::move(path)), writer_(std::make_unique<StoreWriter>(writer)) {}

// The writer goes first: the write still waiting reads this store's members.
Store::~Store() {
    writer_.reset();
}

void Store::setFilePath(std::string path) {
    std::lock_guard flushLock(flushMutex_);
    writer_->waitForWrites();
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    map_.clear();
    unreadable_.clear();
    bytes_ = 0;
    loaded_ = false;
    dirty_ = false;
}

std::string Store::getFilePath() const {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    return path_;
}

void Store::ensureLoadedLocked() const {
    if (loaded_) return;
    loaded_ = true;
    // Loading fixes the path for good, so a later change of the writable or working directory moves nothing.
    std::string& path = path_;
    if (path.empty()) path = FileUtils::instance().getWritablePath() + kDefaultFileName;
    std::error_code ignored;
    if (fs::path(path).is_relative()) path = fs::absolute(path, ignored).string();

    LoadedFile file;
    std::string mainReason, backupReason;
    const LoadResult main = loadFile(path, file, mainReason);
    if (main == LoadResult::Loaded) {
        keepInexactFile(path, file);
    } else {
        const std::string kept = main == LoadResult::Unreadable ? keepAside(path, Keep::Move) : "";
        const std::string backup = backupPath(path);
        const LoadResult fromBackup = loadFile(backup, file, backupReason);
        const std::string problem = main == LoadResult::Missing ? "is missing" : mainReason + ", " + kept;
        if (fromBackup == LoadResult::Loaded) {
            log("Store: %s %s; restored %zu keys from the backup", path.c_str(), problem.c_str(),
                file.entries.size());
            keepInexactFile(backup, file);
        } else if (fromBackup == LoadResult::Unreadable) {
            const std::string backupKept = keepAside(backup, Keep::Move);
            file = {};
            log("Store: %s %s, and its backup is unreadable too (%s, %s); starting with an empty store",
                path.c_str(), problem.c_str(), backupReason.c_str(), backupKept.c_str());
        } else if (main == LoadResult::Unreadable) {
            file = {};
            log("Store: %s %s, and there is no backup; starting with an empty store", path.c_str(),
                problem.c_str());
        }
    }
    for (StoreEntry& entry : file.entries)
        map_.insert_or_assign(std::move(entry.key), std::move(entry.value));
    unreadable_ = std::move(file.unreadable);
    bytes_ = 0;
    for (const auto& [key, value] : map_) bytes_ += entryBytes(key, value);
    for (const UnreadableEntry& entry : unreadable_) bytes_ += entry.xml.size();
}

const StoreValue* Store::findLocked(std::string_view key) const {
    ensureLoadedLocked();
    const auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

bool Store::getBoolForKey(std::string_view key, bool defaultValue) const {
    std::lock_guard lock(mutex_);
    const StoreValue* value = findLocked(key);
    return value ? std::visit(AsBool{defaultValue}, *value) : defaultValue;
}

int Store::getIntegerForKey(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const StoreValue* value = findLocked(key);
    return value ? std::visit(AsInt{defaultValue}, *value) : defaultValue;
}

float Store::getFloatForKey(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const StoreValue* value = findLocked(key);
    return value ? std::visit(AsFloat{defaultValue}, *value) : defaultValue;
}

std::string Store::getStringForKey(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const StoreValue* value = findLocked(key);
    if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
    return std::string(defaultValue);
}

void Store::setBoolForKey(std::string_view key, bool value) {
    setValueForKey(key, value);
}
void Store::setIntegerForKey(std::string_view key, int value) {
    setValueForKey(key, int32_t{value});
}
void Store::setFloatForKey(std::string_view key, float value) {
    setValueForKey(key, value);
}
void Store::setStringForKey(std::string_view key, std::string_view value) {
    setValueForKey(key, std::string(value));
}

bool Store::forgetUnreadableLocked(std::string_view key) {
    return std::erase_if(unreadable_, [key](const UnreadableEntry& entry) { return entry.key == key; }) > 0;
}

void Store::setValueForKey(std::string_view key, StoreValue value) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    const auto it = map_.find(key);
    if (it != map_.end() && it->second == value) return;
    // A store that grew without bound would stall every flush; no real store comes near the limit,
    // so only a write that would pass it is refused, and every key already held stays.
    const size_t oldBytes = it == map_.end() ? 0 : entryBytes(key, it->second);
    const size_t newBytes = entryBytes(key, value);
    if (newBytes > oldBytes && bytes_ - oldBytes + newBytes > kMaxBytes) {
        log("Store: not storing \"%.*s\"%s: the store would pass its limit of %zu bytes; every other key is "
            "kept",
            static_cast<int>(std::min<size_t>(key.size(), 64)), key.data(), key.size() > 64 ? "..." : "",
            kMaxBytes);
        return;
    }
    for (const UnreadableEntry& entry : unreadable_)
        if (entry.key == key) bytes_ -= std::min(bytes_, entry.xml.size());
    if (forgetUnreadableLocked(key)) dirty_ = true;
    bytes_ = bytes_ - oldBytes + newBytes;
    if (it == map_.end())
        map_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    dirty_ = true;
}

bool Store::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return findLocked(key) != nullptr ||
           std::any_of(unreadable_.begin(), unreadable_.end(),
                       [key](const UnreadableEntry& entry) { return entry.key == key; });
}

void Store::removeKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    for (const UnreadableEntry& entry : unreadable_)
        if (entry.key == key) bytes_ -= std::min(bytes_, entry.xml.size());
    if (forgetUnreadableLocked(key)) dirty_ = true;
    const auto it = map_.find(key);
    if (it == map_.end()) return;
    bytes_ -= std::min(bytes_, entryBytes(key, it->second));
    map_.erase(it);
    dirty_ = true;
}

void Store::clear() {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    if (map_.empty() && unreadable_.empty()) return;
    map_.clear();
    unreadable_.clear();
    bytes_ = 0;
    dirty_ = true;
}

std::vector<StoreEntry> Store::entriesLocked() const {
    std::vector<StoreEntry> entries;
    entries.reserve(map_.size());
    for (const auto& [key, value] : map_) entries.push_back({key, value});
    return entries;
}

std::vector<StoreEntry> Store::snapshot() const {
    std::vector<StoreEntry> entries;
    {
        std::lock_guard lock(mutex_);
        ensureLoadedLocked();
        entries = entriesLocked();
    }
    sortByKey(entries);
    return entries;
}

void Store::setMemoryOnly(bool memoryOnly) {
    std::lock_guard lock(mutex_);
    memoryOnly_ = memoryOnly;
}

void Store::setFlushInterruptHook(std::function<bool(FlushStep)> hook) {
    std::lock_guard flushLock(flushMutex_);
    writer_->waitForWrites();
    interruptHook_ = std::move(hook);
}

void Store::setFlushObserver(std::function<void()> observer) {
    std::lock_guard flushLock(flushMutex_);
    flushObserver_ = std::move(observer);
}

std::optional<bool> Store::submitChanges() {
    std::lock_guard flushLock(flushMutex_);
    FlushedState state;
    {
        std::lock_guard lock(mutex_);
        ensureLoadedLocked();
        if (memoryOnly_) return std::nullopt;
        if (!dirty_) return writer_->lastSucceeded();
        dirty_ = false;  // writes made from now on mark it again
        // Copied here, not on the writer's thread: the file gets the state as it was at this flush,
        // never half of the changes that follow it.
        state = {path_, entriesLocked(), unreadable_, interruptHook_, flushObserver_};
    }
    return writer_->submit([this, state = std::move(state)]() mutable { return write(state); });
}

bool Store::flush() {
    return submitChanges().value_or(false);
}

bool Store::flushNow() {
    return submitChanges().has_value() && writer_->waitForWrites();
}

bool Store::waitForWrites() {
    return writer_->waitForWrites();
}

bool Store::write(FlushedState& state) {
    sortByKey(state.entries);
    const std::string text = serializeStoreFile(state.entries, state.unreadable);
    const std::string& path = state.path;
    const std::string temp = tempPath(path);
    const std::string backup = backupPath(path);
    const auto interrupted = [&](FlushStep step) { return state.interruptHook && state.interruptHook(step); };
    auto fail = [&](const char* step, const std::string& reason) {
        log("Store: flush of %s failed (%s: %s); the previous file is kept", path.c_str(), step,
            reason.c_str());
        std::error_code ignored;
        fs::remove(temp, ignored);
        std::lock_guard lock(mutex_);
        dirty_ = true;
        return false;
    };

    std::string reason;
    if (!writeDurably(temp, text, reason)) return fail("writing the temporary file", reason);
    if (interrupted(FlushStep::TempWritten)) return false;

    // The current file becomes the backup; with no current file an existing backup already holds
    // the last good data and stays.
    std::error_code error;
    if (fs::exists(path, error)) {
        fs::rename(path, backup, error);
        if (error) return fail("keeping the backup", error.message());
    }
    if (interrupted(FlushStep::BackupMade)) return false;

    fs::rename(temp, path, error);
    if (error) {
        std::error_code ignored;
        if (fs::exists(backup, ignored) && !fs::exists(path, ignored)) fs::rename(backup, path, ignored);
        return fail("renaming the new file", error.message());
    }
    syncDirectory(fs::path(path).parent_path().string());
    if (interrupted(FlushStep::Renamed)) return false;

    fs::remove(backup, error);
    if (state.flushObserver) state.flushObserver();
    return true;
}

}  // namespace easel
