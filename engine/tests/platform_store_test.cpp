/*
 * Checks Store, a typed key-value store kept in an XML file, from its format and size limit to
 * recovery after interrupted or failed writes. Many tests set values, flush, and then open a
 * second Store on the same path, so that what they read comes from disk and not from memory. An
 * interrupt hook cuts a write short at a chosen step or holds it there, and a flush observer tells
 * which writes completed. The log buffer is shared, so tests that count lines drain it between
 * phases.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/store.h"
#include "platform_temp_dir.h"

namespace easel {
namespace {

using testing::TempDir;
using Step = Store::FlushStep;

// GoogleTest builds a new fixture object for each test, so the directory and the choice of writer
// start fresh every time.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        LogBuffer::instance().takeNew();
    }
    void TearDown() override { LogBuffer::instance().setEchoToStderr(true); }

    std::string path() const { return dir.file("UserDefault.xml"); }
    std::vector<std::string> logLines() { return LogBuffer::instance().takeNew(); }

    // Writes one flushed generation holding "coins" = `coins`.
    void flushCoins(int coins) {
        // The store is gone when this returns, so later reads have to come from the file. A
        // failing ASSERT here only leaves the helper, not the test that called it.
        Store store(path(), writer);
        store.setIntegerForKey("coins", coins);
        ASSERT_TRUE(store.flushNow());
    }
    // A flush of "coins" = `coins` that dies at `step`, as a kill would.
    void killedFlush(int coins, Step step) {
        Store store(path(), writer);
        // Returning true from the hook ends the flush at that step. flushNow() then reports false
        // even at Step::Renamed, where the new file is already in place.
        store.setFlushInterruptHook([step](Step at) { return at == step; });
        store.setIntegerForKey("coins", coins);
        EXPECT_FALSE(store.flushNow());
    }
    // The default of -1 tells a missing key from a stored 0. The temporary store reads the file
    // anew on each call.
    int reloadedCoins() { return Store(path()).getIntegerForKey("coins", -1); }

    TempDir dir;
    Store::Writer writer = Store::kDefaultWriter;
};

// The tests of the write protocol run on both writers: the worker and the flushing thread.
class StoreOnEachWriter : public StoreTest, public ::testing::WithParamInterface<Store::Writer> {
  protected:
    // Assigned in the body because writer belongs to the base class and cannot appear in this
    // constructor's initialiser list.
    StoreOnEachWriter() { writer = GetParam(); }
};

// Gives the readable suffix of the test names; GoogleTest accepts only letters, digits and
// underscores there.
std::string writerName(const ::testing::TestParamInfo<Store::Writer>& info) {
    return info.param == Store::Writer::Worker ? "Worker" : "CallingThread";
}

// Holds the writer inside a write (at the flush interrupt hook's first step) until it is opened. A
// watchdog opens it after a long while, so code that blocks the flushing thread on the held write
// fails instead of hanging; `openedByWatchdog` tells.
class HeldWrite {
  public:
    HeldWrite()
        : watchdog_([this] {
              std::unique_lock lock(mutex_);
              // wait_for() returns the predicate's value, so this branch is taken only if ten
              // seconds pass while the hold is still closed. When open() is called first, the
              // thread ends at once.
              if (!changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; })) {
                  openedByWatchdog = true;
                  open_ = true;
                  changed_.notify_all();
              }
          }) {}
    // Opening comes first, or join() would sit out the watchdog's full wait. The join itself is
    // required, since destroying a joinable std::thread terminates the program.
    ~HeldWrite() {
        open();
        watchdog_.join();
    }
    // The returned function keeps a pointer to this object, so the object has to outlive every
    // write that may call it. It returns false in all cases: the write is delayed, not cut short.
    // Since open_ is not reset, later writes pass straight through.
    std::function<bool(Step)> hook() {
        return [this](Step step) {
            if (step != Step::TempWritten) return false;
            std::unique_lock lock(mutex_);
            entered_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            return false;
        };
    }
    // Once this returns, the writer has already taken its state to write, so changes made
    // afterwards belong to a later write.
    void waitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Atomic because the test reads it without taking the mutex.
    std::atomic<bool> openedByWatchdog{false};

  private:
    // Guards entered_ and open_; each change to them is followed by a notify, since the hook, the
    // test and the watchdog wait on the same condition variable.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
    // Has to stay the last member: members are initialised in the order of declaration, and the
    // thread uses the mutex, the condition variable and open_ as soon as it starts.
    std::thread watchdog_;
};

TEST_F(StoreTest, AbsentKeysReadAsDefaults) {
    Store store(path());
    EXPECT_FALSE(store.getBoolForKey("isGameLaunchFirstTime"));
    EXPECT_EQ(store.getIntegerForKey("TotalCoinsInGame"), 0);
    EXPECT_EQ(store.getFloatForKey("AdScaleRatio"), 0.0f);
    EXPECT_EQ(store.getStringForKey("name"), "");
    EXPECT_EQ(store.getIntegerForKey("TotalCoinsInGame", 7), 7);
    EXPECT_TRUE(logLines().empty()) << "a first run with no file is not an error";
}

// A host that copies the file out hears of each write that reached it, on the thread that wrote it,
// once the file is complete; a flush with nothing to write, a write cut short and a failed one are
// not reported.
TEST_P(StoreOnEachWriter, TheFlushObserverHearsOnlyOfFlushesThatWroteTheFile) {
    Store store(path(), writer);
    int written = 0;
    std::thread::id wroteOn;
    std::string fileThen;
    // With the worker this runs on another thread. The plain variables can be read below because
    // flushNow() returns only after its write is over.
    store.setFlushObserver([&] {
        ++written;
        wroteOn = std::this_thread::get_id();
        fileThen = dir.read("UserDefault.xml");
    });
    EXPECT_TRUE(store.flushNow());
    EXPECT_EQ(written, 0) << "nothing changed, nothing written";
    store.setIntegerForKey("coins", 5);
    EXPECT_TRUE(store.flushNow());
    EXPECT_EQ(written, 1);
    EXPECT_NE(fileThen.find(R"(<int name="coins" value="5" />)"), std::string::npos) << fileThen;
    // Compares two truths, so it checks both cases: the ids must be equal for the calling thread
    // and must differ for the worker.
    EXPECT_EQ(wroteOn == std::this_thread::get_id(), writer == Store::Writer::CallingThread);
    store.setFlushInterruptHook([](Step at) { return at == Step::TempWritten; });
    store.setIntegerForKey("coins", 6);
    EXPECT_FALSE(store.flushNow());
    EXPECT_EQ(written, 1) << "a flush cut short wrote nothing to copy out";
    // The hook is removed so that the failure below can only come from memory-only mode.
    store.setFlushInterruptHook(nullptr);
    store.setMemoryOnly(true);
    store.setIntegerForKey("coins", 7);
    EXPECT_FALSE(store.flushNow());
    EXPECT_EQ(written, 1);

    // The parent folder does not exist, so the write cannot succeed.
    Store unwritable(dir.file("missing-folder/UserDefault.xml"), writer);
    unwritable.setFlushObserver([&] { ++written; });
    unwritable.setIntegerForKey("coins", 8);
    EXPECT_FALSE(unwritable.flushNow());
    EXPECT_EQ(written, 1) << "a failed write wrote nothing to copy out";
    logLines();
}

TEST_F(StoreTest, FlushedValuesSurviveAReload) {
    {
        // The inner scope destroys the first store before the second one reads the file.
        Store store(path());
        store.setBoolForKey("isAdLoaded", true);
        store.setIntegerForKey("TotalCoinsInGame", -230);
        store.setFloatForKey("AdScaleRatio", 0.85f);
        // An XML parser turns a raw CR LF into a single LF and needs < and & escaped, so this text
        // survives only if the writer escapes all of these.
        store.setStringForKey("note", "a <b> & \"c\" 'd'\ttab\r\nline");
        // 2 to the power of 40 does not fit in 32 bits, so it is stored under the type long.
        store.setValueForKey("big", int64_t{1} << 40);
        store.setValueForKey("tags", std::vector<std::string>{"x", "y z"});
        ASSERT_TRUE(store.flushNow());
    }
    Store store(path());
    EXPECT_TRUE(store.getBoolForKey("isAdLoaded"));
    EXPECT_EQ(store.getIntegerForKey("TotalCoinsInGame"), -230);
    EXPECT_EQ(store.getFloatForKey("AdScaleRatio"), 0.85f);
    EXPECT_EQ(store.getStringForKey("note"), "a <b> & \"c\" 'd'\ttab\r\nline");
    std::vector<std::string> listed;
    for (const StoreEntry& entry : store.snapshot()) {
        listed.push_back(entry.key + " " + entry.typeName() + " " + entry.valueText());
    }
    // The snapshot is ordered by the bytes of the keys, which puts upper case before lower case.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "AdScaleRatio float 0.85",
                          "TotalCoinsInGame int -230",
                          "big long 1099511627776",
                          "isAdLoaded boolean true",
                          "note string a <b> & \"c\" 'd'\ttab\r\nline",
                          "tags set x, y z",
                      }));
}

TEST_F(StoreTest, WritesTheSharedPreferencesFormat) {
    Store store(path());
    store.setIntegerForKey("Tool1", 1);
    store.setFloatForKey("AdScaleRatio", 456.0f);
    store.setBoolForKey("isAdLoaded", false);
    ASSERT_TRUE(store.flushNow());
    // The host reads this same file, so the comparison is byte for byte. Entries come out sorted
    // by key and not in the order they were set, and a whole float keeps its ".0".
    EXPECT_EQ(dir.read("UserDefault.xml"),
              "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
              "<map>\n"
              "    <float name=\"AdScaleRatio\" value=\"456.0\" />\n"
              "    <int name=\"Tool1\" value=\"1\" />\n"
              "    <boolean name=\"isAdLoaded\" value=\"false\" />\n"
              "</map>\n");
    // A completed flush leaves neither of its helper files behind.
    EXPECT_FALSE(dir.exists("UserDefault.xml.bak"));
    EXPECT_FALSE(dir.exists("UserDefault.xml.tmp"));
}

TEST_F(StoreTest, ReadsAFileWrittenByTheHost) {
    dir.write("UserDefault.xml",
              "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
              "    <boolean name=\"isAdLoaded\" value=\"true\" />\n"
              "    <float name=\"AdScaleRatio\" value=\"0.9\" />\n"
              "    <string name=\"greeting\"><![CDATA[hi & bye]]></string>\n"
              "    <int name=\"bad\" value=\"twelve\" />\n"
              "    <int name=\"dup\" value=\"1\" />\n"
              "    <int name=\"dup\" value=\"2\" />\n"
              "</map>\n");
    Store store(path());
    EXPECT_TRUE(store.getBoolForKey("isAdLoaded"));
    EXPECT_EQ(store.getFloatForKey("AdScaleRatio"), 0.9f);
    EXPECT_EQ(store.getStringForKey("greeting"), "hi & bye");
    // An entry that cannot be read still counts as present, yet its getters give the default. The
    // repeated key is no error: the later value wins, and the log line counts only 'bad'.
    EXPECT_TRUE(store.hasKey("bad"));
    EXPECT_EQ(store.getIntegerForKey("bad", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("dup"), 2);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("1 entries cannot be read ('bad')"), std::string::npos) << lines[0];
}

// What the host's own reader accepts reads the same here: any case of true and false, a plus sign.
TEST_F(StoreTest, ValuesReadAsTheHostReadsThem) {
    // Each file holds a single entry, so the snapshot's only element shows both the type chosen
    // and the value. The plus sign is read but not kept, and -2147483648 is the lowest value an
    // int can hold.
    struct Case {
        const char* element;
        const char* expected;  // type and value text
    } cases[] = {
        {R"(<boolean name="k" value="True" />)", "boolean true"},
        {R"(<boolean name="k" value="FALSE" />)", "boolean false"},
        {R"(<int name="k" value="+777" />)", "int 777"},
        {R"(<int name="k" value="-2147483648" />)", "int -2147483648"},
        {R"(<long name="k" value="+99999999999" />)", "long 99999999999"},
        {R"(<float name="k" value="+0.5" />)", "float 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        dir.write("UserDefault.xml", std::string("<map>") + c.element + "</map>");
        const std::vector<StoreEntry> entries = Store(path()).snapshot();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(std::string(entries[0].typeName()) + " " + entries[0].valueText(), c.expected);
        EXPECT_TRUE(logLines().empty());
    }
}

// An entry that cannot be read is never lost: it is written back as it was by every later flush
// until the game writes its key, and the file as it was is copied aside once.
TEST_F(StoreTest, UnreadableEntriesAreKeptThroughLaterFlushes) {
    // Each element fails for its own reason: trailing letters, a number too large for an int, two
    // signs, a word that is no boolean, an unknown type, a missing name, and a set whose member is
    // not a string.
    const char* unreadable[] = {
        R"(<int name="k" value="777abc"/>)",       R"(<int name="k" value="99999999999"/>)",
        R"(<int name="k" value="+-5"/>)",          R"(<boolean name="k" value="yes"/>)",
        R"(<double name="k" value="1.5"/>)",       R"(<int value="5"/>)",
        R"(<set name="k"><int value="1"/></set>)",
    };
    for (const char* element : unreadable) {
        SCOPED_TRACE(element);
        // A fresh folder for every element; a copy left by the previous one would disturb the
        // checks on the .unreadable files.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        const std::string original =
            std::string("<map><int name=\"coins\" value=\"777\" />") + element + "</map>";
        dir.write("UserDefault.xml", original);
        {
            Store store(path());
            EXPECT_EQ(store.getIntegerForKey("coins"), 777);
            EXPECT_EQ(store.getIntegerForKey("k", -1), -1);
            // Only "coins" is changed, which forces the whole file to be rewritten while "k" stays
            // untouched.
            store.setIntegerForKey("coins", 778);
            ASSERT_TRUE(store.flushNow());
        }
        EXPECT_EQ(logLines().size(), 1u);
        EXPECT_EQ(dir.read("UserDefault.xml.unreadable"), original);
        // The search is for the exact source text. The store writes its own entries with a space
        // before "/>", and these have none, so a match shows that the original text was kept and
        // not rebuilt.
        EXPECT_NE(dir.read("UserDefault.xml").find(element), std::string::npos)
            << dir.read("UserDefault.xml");

        // Later launches meet the same entry; the copy already holds it.
        Store again(path());
        EXPECT_EQ(again.getIntegerForKey("coins"), 778);
        again.setIntegerForKey("coins", 779);
        ASSERT_TRUE(again.flushNow());
        EXPECT_TRUE(logLines().empty());
        // The second load finds the same entry but neither logs nor copies again.
        EXPECT_FALSE(dir.exists("UserDefault.xml.unreadable.2"));
        EXPECT_NE(dir.read("UserDefault.xml").find(element), std::string::npos);
    }
}

TEST_F(StoreTest, WritingOrRemovingAKeyReplacesItsUnreadableEntry) {
    dir.write("UserDefault.xml", R"(<map><int name="a" value="x" /><int name="b" value="y" /></map>)");
    {
        Store store(path());
        // Setting a key and removing it both count as the game deciding about it, so the kept
        // source text of either entry must not be written again.
        store.setIntegerForKey("a", 1);
        store.removeKey("b");
        ASSERT_TRUE(store.flushNow());
    }
    // Drops the line from the first load, so the check at the end sees only the second one.
    logLines();
    Store store(path());
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_TRUE(logLines().empty()) << "nothing unreadable is left";
}

TEST_F(StoreTest, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    {
        Store store(path());
        // The key ends in a lead byte without its continuation. In the value, C3 A9 is a valid
        // pair and stays, FF and FE are replaced one by one, and ED A0 80 encodes a surrogate,
        // which UTF-8 does not allow.
        store.setStringForKey("bad\xC3", "caf\xC3\xA9 \xFF\xFE \xED\xA0\x80");
        store.setValueForKey("set", std::vector<std::string>{"\x80"});
        ASSERT_TRUE(store.flushNow());
    }
    const std::string file = dir.read("UserDefault.xml");
    EXPECT_NE(file.find("<string name=\"bad\xEF\xBF\xBD\">caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD "),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("<string>\xEF\xBF\xBD</string>"), std::string::npos) << file;
    // The replacement character is EF BF BD, and none of its bytes is searched for. The one in the
    // key is therefore passed over, and the first hit is the lead byte of the valid pair.
    EXPECT_EQ(file.find_first_of("\x80\xFF\xFE\xA0\xC3", 0), file.find("\xC3\xA9"))
        << "only valid UTF-8 is left";
}

TEST_F(StoreTest, AFileHoldingBytesThatAreNotUtf8IsCopiedBeforeItIsRewritten) {
    const std::string original = "<map><string name=\"name\">\xFF</string></map>";
    dir.write("UserDefault.xml", original);
    Store store(path());
    // In memory the value keeps its raw byte; replacement happens only on writing. That is why the
    // copy has to exist before the first flush, as it does here right after loading.
    EXPECT_EQ(store.getStringForKey("name"), "\xFF");
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not UTF-8"), std::string::npos) << lines[0];
    EXPECT_EQ(dir.read("UserDefault.xml.unreadable"), original);
}

TEST_F(StoreTest, AFileOverTheSizeLimitIsRefusedUnreadAndKeptAside) {
    flushCoins(5);
    // The good file becomes the backup, so the value 5 can be found only there.
    std::filesystem::rename(path(), dir.file("UserDefault.xml.bak"));
    dir.write("UserDefault.xml", "<map>");
    // The limit is 256 * 1024 = 262144 bytes, so the file is one byte over it.
    std::filesystem::resize_file(path(), Store::kMaxBytes + 1);  // sparse: costs no disk
    EXPECT_EQ(reloadedCoins(), 5);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("larger than 256 KB (262145 bytes)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("restored 1 keys from the backup"), std::string::npos) << lines[0];
    // The kept copy has the full size, so nothing was cut off to fit the limit.
    EXPECT_EQ(std::filesystem::file_size(dir.file("UserDefault.xml.unreadable")), Store::kMaxBytes + 1);
}

// A store never grows past what it can read back: the write that would pass the limit is refused
// with a log line, every key held before stays (changes to them included) and is saved.
TEST_F(StoreTest, AWriteThatWouldPassTheSizeLimitIsRefusedAndTheRestSaved) {
    Store store(path());
    store.setIntegerForKey("TotalCoinsInGame", 5);
    // Large values reach the limit after a few hundred writes. The loop below stops at the first
    // one that logs a line.
    const std::string filler(1000, 'x');
    int written = 0;
    logLines();
    while (logLines().empty()) store.setStringForKey("filler" + std::to_string(written++), filler);
    // The counter has already moved past the refused write, hence the minus one.
    const std::string refused = "filler" + std::to_string(written - 1);
    EXPECT_FALSE(store.hasKey(refused));
    // Being full does not freeze the store: a number may change, a shorter "filler0" frees nearly
    // 1000 bytes, and the refused key is then accepted with a small value.
    store.setIntegerForKey("TotalCoinsInGame", 205);
    store.setStringForKey("filler0", "short now");
    store.setStringForKey(refused, "fits now");
    EXPECT_TRUE(logLines().empty());
    ASSERT_TRUE(store.flushNow());
    EXPECT_LE(std::filesystem::file_size(path()), Store::kMaxBytes);
    Store reloaded(path());
    EXPECT_EQ(reloaded.getIntegerForKey("TotalCoinsInGame"), 205);
    EXPECT_EQ(reloaded.getStringForKey("filler1"), filler);
    EXPECT_EQ(reloaded.getStringForKey(refused), "fits now");
    EXPECT_TRUE(logLines().empty()) << "the file reads back whole";
}

// Each unreadable file gets its own copy: a later one never replaces the evidence of an earlier one.
TEST_F(StoreTest, EveryUnreadableFileKeepsItsOwnCopy) {
    // Each pass loads a different broken file, and each must end up in a copy of its own. The
    // first has no number and the second ends in .2.
    for (const std::string garbage : {"first <", "second <", "third <"}) {
        dir.write("UserDefault.xml", garbage);
        EXPECT_EQ(reloadedCoins(), -1);
        logLines();
    }
    EXPECT_EQ(dir.read("UserDefault.xml.unreadable"), "first <");
    EXPECT_EQ(dir.read("UserDefault.xml.unreadable.2"), "second <");
    EXPECT_EQ(dir.read("UserDefault.xml.unreadable.3"), "third <");

    // Fills the remaining names, so that together with the three above all eight places are taken.
    for (int n = 4; n <= 8; ++n) dir.write("UserDefault.xml.unreadable." + std::to_string(n), "kept");
    dir.write("UserDefault.xml", "ninth <");
    // With no place left, the ninth file is not copied. The load still goes on with an empty store
    // and says so in its one line.
    EXPECT_EQ(reloadedCoins(), -1);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not kept: the 8 earlier copies are kept instead"), std::string::npos)
        << lines[0];
    EXPECT_EQ(dir.read("UserDefault.xml.unreadable"), "first <");
}

TEST_F(StoreTest, NumbersConvertBetweenTypesButNotToStrings) {
    Store store(path());
    // The fraction is cut toward zero, so -2.9 reads as the int -2. 1e20 is beyond an int and
    // clamps to 2147483647.
    store.setFloatForKey("f", -2.9f);
    store.setIntegerForKey("i", 3);
    store.setBoolForKey("b", true);
    store.setStringForKey("s", "12");
    store.setFloatForKey("huge", 1e20f);
    EXPECT_EQ(store.getIntegerForKey("f"), -2);
    EXPECT_EQ(store.getFloatForKey("i"), 3.0f);
    EXPECT_TRUE(store.getBoolForKey("i"));
    EXPECT_EQ(store.getIntegerForKey("b"), 1);
    // The string "12" looks like a number but is not converted, so the default 5 comes back; the
    // reverse, a number read as a string, gives the default as well.
    EXPECT_EQ(store.getIntegerForKey("s", 5), 5);
    EXPECT_EQ(store.getStringForKey("i", "none"), "none");
    EXPECT_EQ(store.getIntegerForKey("huge"), 2147483647);
}

TEST_F(StoreTest, DefaultFileLivesInTheWritableDirectory) {
    // The directory is set before the store is created, because the store's path is expected to
    // lie in it. The test does not create the "data" folder, so the flush succeeds only if the
    // library does.
    FileUtils::instance().setWritablePath(dir.file("data"));
    Store store("");
    EXPECT_EQ(store.getFilePath(), dir.file("data/UserDefault.xml"));
    store.setBoolForKey("isGameLaunchFirstTime", true);
    ASSERT_TRUE(store.flushNow());
    EXPECT_TRUE(Store(dir.file("data/UserDefault.xml")).getBoolForKey("isGameLaunchFirstTime"));
}

TEST_F(StoreTest, FlushWithoutChangesLeavesTheFileAlone) {
    flushCoins(5);
    // The modification time stands for the write itself: rewriting the same content would change
    // it.
    const auto before = std::filesystem::last_write_time(path());
    Store store(path());
    store.setIntegerForKey("coins", 5);  // same value: nothing changed
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(std::filesystem::last_write_time(path()), before);
}

// A kill at any point of a flush keeps at least what the previous flush wrote.
TEST_P(StoreOnEachWriter, KillDuringFlushKeepsThePreviousFlush) {
    // Walks through the steps of a flush in turn. The file always holds 100 first, and the flush
    // of 200 is then cut short at the step.
    for (Step step : {Step::TempWritten, Step::BackupMade, Step::Renamed}) {
        SCOPED_TRACE(static_cast<int>(step));
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        flushCoins(100);
        killedFlush(200, step);
        const int coins = reloadedCoins();
        // The rename is the point where the new state takes over: before it a reload gives 100,
        // after it 200, although flushNow() reported failure in each case.
        if (step == Step::Renamed) {
            EXPECT_EQ(coins, 200) << "the new file was complete and in place";
        } else {
            EXPECT_EQ(coins, 100);
        }
        // The next run's flush completes normally and cleans up.
        Store store(path(), writer);
        store.setIntegerForKey("coins", 300);
        ASSERT_TRUE(store.flushNow());
        EXPECT_EQ(reloadedCoins(), 300);
        EXPECT_FALSE(dir.exists("UserDefault.xml.bak"));
        EXPECT_FALSE(dir.exists("UserDefault.xml.tmp"));
    }
}

TEST_F(StoreTest, AHalfWrittenTemporaryFileIsIgnored) {
    flushCoins(100);
    // The text ends in the middle of an attribute. Loading must not even look at it, so no line is
    // logged either.
    dir.write("UserDefault.xml.tmp", "<?xml version='1.0' ?><map><int name=\"coins\" va");
    EXPECT_EQ(reloadedCoins(), 100);
    EXPECT_TRUE(logLines().empty());
}

// Corrupt main files, with and without a good backup: the game starts, one line says what
// happened, and the unreadable file is kept for diagnosis.
TEST_F(StoreTest, UnreadableFilesFallBackToTheBackupOrToEmpty) {
    // The truncated case keeps the first 30 characters, which ends inside the int tag just after
    // "<in".
    const std::string good = "<?xml version='1.0' ?><map><int name=\"coins\" value=\"42\" /></map>";
    struct Case {
        const char* name;
        std::string main;
        std::string backup;  // empty: none
        int expected;
        const char* logged;
    } cases[] = {
        {"truncated, no backup", good.substr(0, 30), "", -1, "no backup; starting with an empty store"},
        {"garbage, no backup", "\x01\x02 not xml at all", "", -1, "no backup"},
        {"empty file, backup", "", good, 42, "restored 1 keys from the backup"},
        {"wrong root, backup", "<?xml version='1.0' ?><list/>", good, 42, "restored 1 keys"},
        {"garbage, bad backup", "<map><int", "<map", -1, "its backup is unreadable too"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies and backups of the previous case would change the outcome of this one.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        dir.write("UserDefault.xml", c.main);
        if (!c.backup.empty()) dir.write("UserDefault.xml.bak", c.backup);
        logLines();
        EXPECT_EQ(reloadedCoins(), c.expected);
        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        // What is kept is the unreadable main file byte for byte, even when the values came from
        // the backup.
        EXPECT_EQ(dir.read("UserDefault.xml.unreadable"), c.main);
        // Writing after the fallback works and the next load is clean.
        Store store(path());
        store.setIntegerForKey("coins", 7);
        ASSERT_TRUE(store.flushNow());
        // Drops whatever the second store logged, so the last check covers only the final load.
        logLines();
        EXPECT_EQ(reloadedCoins(), 7);
        EXPECT_TRUE(logLines().empty());
    }
}

TEST_F(StoreTest, MissingMainWithBackupRestoresTheBackup) {
    // A missing main file normally means a first run and is silent. With a backup present it means
    // an interrupted flush, so the values are restored and one line is logged.
    dir.write("UserDefault.xml.bak", "<map><int name=\"coins\" value=\"9\" /></map>");
    EXPECT_EQ(reloadedCoins(), 9);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is missing; restored 1 keys"), std::string::npos) << lines[0];
}

TEST_P(StoreOnEachWriter, FailedFlushReportsAndKeepsTheChangesPending) {
    // The folder is left out on purpose and is created further down, so the same store sees a
    // failure first and a success later.
    const std::string file = dir.file("missing-folder/UserDefault.xml");
    Store store(file, writer);
    store.setIntegerForKey("coins", 1);
    // The worker has not written yet when flush() returns; the calling thread's write has failed.
    EXPECT_EQ(store.flush(), writer == Store::Writer::Worker);
    // Waiting is what makes the worker's failure visible, and it must come before the log is read.
    // From here on both writers behave alike.
    EXPECT_FALSE(store.waitForWrites());
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("flush of"), std::string::npos) << lines[0];
    EXPECT_FALSE(store.flush()) << "the latest write failed";
    EXPECT_FALSE(store.waitForWrites());
    std::filesystem::create_directories(dir.file("missing-folder"));
    // No value is set again between the failure and this call, so the 1 read back below can only
    // come from the change kept since the failed write.
    EXPECT_TRUE(store.flushNow()) << "the change is still dirty and is written once possible";
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(Store(file).getIntegerForKey("coins"), 1);
}

// Without this the TEST_P tests above would not run at all; with it each runs once per writer.
INSTANTIATE_TEST_SUITE_P(Writers, StoreOnEachWriter,
                         ::testing::Values(Store::Writer::Worker, Store::Writer::CallingThread), writerName);

// A burst of changes while the worker is held in a slow write: every flush returns without waiting
// for it, and the file ends with the newest state, written once after the held one.
TEST_F(StoreTest, FlushesDuringASlowWriteNeverWaitAndOnlyTheNewestIsWrittenNext) {
    HeldWrite held;  // outlives the store: its hook runs in every write
    Store store(path(), Store::Writer::Worker);
    // Atomic because the observer counts on the worker thread while the test reads on its own.
    std::atomic<int> writes{0};
    store.setFlushObserver([&] { ++writes; });
    store.setFlushInterruptHook(held.hook());
    store.setIntegerForKey("coins", 0);
    EXPECT_TRUE(store.flush());
    // Makes sure the worker has already picked up the value 0. Without the wait, later changes
    // could join the first write and the count below would vary.
    held.waitUntilEntered();
    for (int coins = 1; coins <= 100; ++coins) {
        store.setIntegerForKey("coins", coins);
        EXPECT_TRUE(store.flush());
    }
    // If a flush had blocked on the held write, only the watchdog could have released it, and the
    // flag would be set.
    EXPECT_FALSE(held.openedByWatchdog) << "a flush waited for the held write";
    held.open();
    ASSERT_TRUE(store.waitForWrites());
    // One write is the held one with 0, the other holds 100; the 99 states in between are replaced
    // before the worker gets to them.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(reloadedCoins(), 100);
}

// The last state reaches the file on the ways out: flushNow() (exit, the background) writes what the
// store holds, flushed or not, and a store going away writes what was flushed.
TEST_F(StoreTest, TheLastStateIsWrittenOnTheWayOut) {
    // The two ways out differ in what they promise. flushNow() also saves a change that was not
    // flushed, so its case leaves the 3 unflushed; destruction saves only flushed changes, so its
    // case flushes first.
    struct Case {
        const char* name;
        bool flushLastChange;
        std::function<void(std::unique_ptr<Store>&)> wayOut;
    } cases[] = {
        {"flushNow", false, [](std::unique_ptr<Store>& store) { EXPECT_TRUE(store->flushNow()); }},
        {"destroyed", true, [](std::unique_ptr<Store>& store) { store.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldWrite held;  // outlives the store: its hook runs in every write
        auto store = std::make_unique<Store>(path(), Store::Writer::Worker);
        store->setFlushInterruptHook(held.hook());
        store->setIntegerForKey("coins", 1);
        store->flush();
        held.waitUntilEntered();
        store->setIntegerForKey("coins", 2);
        store->flush();
        // At this point 1 is inside the held write, 2 is waiting behind it and 3 is the state that
        // has to reach the file.
        store->setIntegerForKey("coins", 3);
        if (c.flushLastChange) store->flush();
        // Has to come before the way out: both ways wait for the writer, and on a closed hold they
        // would wait until the watchdog steps in.
        held.open();  // the held write goes on
        c.wayOut(store);
        EXPECT_EQ(reloadedCoins(), 3);
    }
}

TEST_F(StoreTest, MemoryOnlyStoreReadsItsFileButWritesNothingQuietly) {
    flushCoins(5);
    Store store(path());
    // Switched on after construction, when the file has already been read, so its values are
    // available.
    store.setMemoryOnly(true);
    EXPECT_EQ(store.getIntegerForKey("coins"), 5);
    store.setIntegerForKey("coins", 6);
    // Repeated to show that a refusal in this mode stays silent however often it happens, unlike a
    // failed write, which logs a line.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(store.getIntegerForKey("coins"), 6);
    EXPECT_EQ(reloadedCoins(), 5);
}

TEST_F(StoreTest, ConcurrentWritersAndFlushesLoseNothing) {
    Store store(path());
    // The host thread adds 200 separate keys and flushes at 0, 50, 100 and 150, in the middle of
    // this thread's own writes.
    std::thread host([&] {
        for (int i = 0; i < 200; ++i) {
            store.setIntegerForKey("host" + std::to_string(i), i);
            if (i % 50 == 0) store.flush();
        }
    });
    for (int i = 0; i < 200; ++i) {
        store.setIntegerForKey("game", i);
        // Only this thread writes "game", so it must read back exactly what it has just set,
        // whatever the other thread is doing.
        EXPECT_EQ(store.getIntegerForKey("game"), i);
    }
    // All of the host's keys must be in before the last flush; the count below is its 200 keys
    // plus "game".
    host.join();
    ASSERT_TRUE(store.flushNow());
    Store reloaded(path());
    EXPECT_EQ(reloaded.getIntegerForKey("host199"), 199);
    EXPECT_EQ(reloaded.getIntegerForKey("game"), 199);
    EXPECT_EQ(reloaded.snapshot().size(), 201u);
}

TEST_F(StoreTest, ParserRoundTripsEveryType) {
    // One entry of each type, with the awkward parts included: a key holding characters that need
    // escaping in an attribute, a control character that XML 1.0 does not allow, a CR LF pair and
    // an empty set member. -0.125 is exact in binary, so the comparison needs no tolerance.
    const std::vector<StoreEntry> entries = {
        {"b", true},
        {"i", int32_t{-5}},
        {"l", int64_t{-1} << 50},
        {"f", -0.125f},
        {"s\"<&>", std::string("\x01 text\r\n ")},
        {"set", std::vector<std::string>{"", "a"}},
    };
    std::vector<StoreEntry> parsed;
    ASSERT_TRUE(parseStoreFile(serializeStoreFile(entries), parsed));
    // The entries are not sorted by key, so equality also shows that writing and parsing both keep
    // the order given.
    EXPECT_EQ(parsed, entries);
}

}  // namespace
}  // namespace easel
