#pragma once
// Store: the persistent key-value settings store shared with the host. An in-memory map answers
// every read; flush() hands a copy of it to a writer that writes it atomically to one XML file in the
// Android SharedPreferences format, off the frame thread.
//
// Type rules: a read of a key holding another number type converts it (bool <-> 0/1, int <-> float
// truncated toward zero and clamped, long clamped to int); strings and numbers never convert, so a
// numeric read of a string key (or a string read of a number) gives the default. A write replaces
// the key's value and type. All members are thread-safe (host callbacks may write from their thread).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "easel/thread_support.h"

namespace easel {

/// One stored value; long and string-set entries written by the host are kept as they are.
using StoreValue = std::variant<bool, int32_t, int64_t, float, std::string, std::vector<std::string>>;

/// One key with its value, as listed by Store::snapshot().
struct StoreEntry {
    std::string key;
    StoreValue value;
    /// The file's element name of the value's type: "boolean", "int", "long", "float", "string" or "set".
    const char* typeName() const;
    /// The value as text: "true"/"false", decimal numbers, the string itself, a set joined by ", ".
    std::string valueText() const;
    bool operator==(const StoreEntry&) const = default;
};

/// An entry of a store file that cannot be read (a value its type does not accept, a type the store
/// does not know): its key ("" when it names none) and its element as XML, written back as it was.
struct UnreadableEntry {
    std::string key;
    std::string xml;
    bool operator==(const UnreadableEntry&) const = default;
};

/// Parses the text of a store file. False when it is not a store file (not XML, or no <map> root);
/// entries that cannot be read are left out of `entries` and listed in `unreadable`.
bool parseStoreFile(std::string_view text, std::vector<StoreEntry>& entries,
                    std::vector<UnreadableEntry>* unreadable = nullptr);
/// The text of a store file holding `entries` in the order given, then the `unreadable` ones as they
/// were read. Always well-formed UTF-8: bytes that are not UTF-8 are written as U+FFFD.
std::string serializeStoreFile(const std::vector<StoreEntry>& entries,
                               const std::vector<UnreadableEntry>& unreadable = {});

class StoreWriter;

class Store {
  public:
    /// Where a flush writes the file: on a worker thread the store owns (flush() returns at once), or
    /// on the thread that flushes, before flush() returns.
    enum class Writer { Worker, CallingThread };
    /// A build without threads (the web build) writes on the calling thread; every other the worker.
    static constexpr Writer kDefaultWriter = kThreadsAvailable ? Writer::Worker : Writer::CallingThread;

    /// The game's store, kept in "UserDefault.xml" in the writable directory unless setFilePath() says
    /// otherwise.
    static Store& instance();
    /// A store kept in the file at `path` (loaded on first use); an empty path means "UserDefault.xml"
    /// in the writable directory.
    explicit Store(std::string path, Writer writer = kDefaultWriter);
    /// Writes what was flushed and is not written yet (changes never flushed are dropped).
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Switches to another file once what was flushed is written: unflushed changes are dropped and the
    /// new file is loaded on next use.
    void setFilePath(std::string path);
    std::string getFilePath() const;

    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f) const;
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {}) const;
    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setStringForKey(std::string_view key, std::string_view value);
    /// Stores any value type (the host's long and set entries, automation's "store set"). Every
    /// write funnels through here; one that would make the file pass kMaxBytes is refused with a
    /// log line (the other keys are kept and saved as usual).
    void setValueForKey(std::string_view key, StoreValue value);

    /// The most a store file may hold: a file over it is not read (it is kept aside as unreadable),
    /// and a write that would grow the store past it is refused. The game's own keys take a few KB;
    /// the limit bounds what each flush copies, writes and fsyncs.
    static constexpr size_t kMaxBytes = 256u << 10;
    /// Whether the key is stored, also when its entry in the file could not be read (its reads then
    /// give the default, and the entry is written back as it was until the key is written or removed).
    bool hasKey(std::string_view key) const;
    void removeKey(std::string_view key);
    /// Forgets every key (the file changes at the next flush).
    void clear();
    /// Every key with its type and value, sorted by key.
    std::vector<StoreEntry> snapshot() const;

    /// If anything changed since the last flush, hands a copy of the map to the writer, which writes
    /// it to the file: temporary file, fsync, previous file kept as backup, rename, directory fsync,
    /// backup removed. With the worker this returns at once, and a state flushed while another is
    /// being written waits (a newer one replaces it). A write that fails leaves the previous file
    /// intact, logs a line and keeps the changes pending, so the next flush writes them again.
    /// Returns whether the latest finished write reached the file: with the worker that is the write
    /// before this flush's (false means the store is not being saved right now); on the calling
    /// thread it is this flush's own. False without a log line in a memory-only store.
    bool flush();
    /// Flushes and waits until the file holds what the store holds (exit, going to the background).
    /// True when it does.
    bool flushNow();
    /// Waits until what was flushed before the call is written, flushing nothing new. True when the
    /// latest write reached the file.
    bool waitForWrites();
    /// Called after each write that reached the file, on the thread that wrote it (the worker, or the
    /// flushing thread on the calling-thread writer): a host whose files live in memory until it
    /// copies them out, like a web page's, copies them then. It must not call back into the store's
    /// flushes. Null removes it.
    void setFlushObserver(std::function<void()> observer);

    /// Keeps every change in memory only: flush() then writes nothing and returns false without a log
    /// line. For a store whose folder cannot be written, once the host has said so (the file, if any,
    /// is still read).
    void setMemoryOnly(bool memoryOnly);

    /// The points of a flush at which a test can simulate the process being killed.
    enum class FlushStep { TempWritten, BackupMade, Renamed };
    /// Test hook called at each step of a flush, on the thread that writes; returning true stops the
    /// flush right there, leaving the files as a kill at that moment would (the write counts as
    /// failed, and its changes are not pending any more). Set once the writes flushed so far are done.
    void setFlushInterruptHook(std::function<bool(FlushStep)> hook);

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;

    /// What one write puts in the file, copied on the flushing thread.
    struct FlushedState {
        std::string path;
        std::vector<StoreEntry> entries;  // in the map's order
        std::vector<UnreadableEntry> unreadable;
        std::function<bool(FlushStep)> interruptHook;
        std::function<void()> flushObserver;
    };

    const StoreValue* findLocked(std::string_view key) const;
    /// Drops the unreadable entries of `key`; true when there were any.
    bool forgetUnreadableLocked(std::string_view key);
    void ensureLoadedLocked() const;
    std::vector<StoreEntry> entriesLocked() const;
    /// Hands the map to the writer when it changed. Nothing in a memory-only store; else whether the
    /// latest write finished by then reached the file (on the calling thread, this flush's own).
    std::optional<bool> submitChanges();
    /// Writes `state` to its file (sorting its entries first); on the writer's thread.
    bool write(FlushedState& state);

    mutable std::mutex mutex_;
    std::mutex flushMutex_;     // states reach the writer in the order they were copied
    mutable std::string path_;  // resolved on first load
    mutable Map map_;
    mutable std::vector<UnreadableEntry> unreadable_;  // in file order
    mutable bool loaded_ = false;
    bool dirty_ = false;
    mutable size_t bytes_ = 0;  // about what the file takes (entryBytes of each entry)
    bool memoryOnly_ = false;
    std::function<bool(FlushStep)> interruptHook_;  // under flushMutex_, as is flushObserver_
    std::function<void()> flushObserver_;
    std::unique_ptr<StoreWriter> writer_;
};

}  // namespace easel
