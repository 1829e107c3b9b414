/*
 * Writes a window session as a text script that can be replayed without a window. The head of the
 * script fixes what the run starts from (seed, language, size, date and store entries) and ends
 * with `launch`. After that, input and lifecycle changes become commands, and the frames between
 * them are counted and written as `frames` lines. Launch options must be pinned before the
 * recording is opened, and frames have to be reported as they run, or the replay's timing drifts
 * from the session. Finishing adds the final state as expectations with matching dumps.
 */
#include "session_recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <variant>

#include "easel/clock.h"
#include "easel/director.h"
#include "easel/language.h"
#include "easel/log.h"
#include "easel/store.h"
#include "easel/touch.h"

namespace {

using easel::automation::Command;

// A quiet stretch is written at least this often, so a kill loses at most a second of it.
constexpr int kMostIdleFramesHeld = 60;

Command named(std::string name, std::vector<double> numbers = {}, std::vector<std::string> words = {}) {
    return Command{std::move(name), std::move(numbers), std::move(words), {}};
}

/// The input command for a touch event, or nothing for one a script cannot express (a cancellation, or
/// more fingers than a pair 0 and 1 in one event; the desktop window sends neither).
std::optional<Command> touchCommand(const easel::InputEvent& event) {
    if (event.backKey) return named("back");
    const char* phase = event.phase == easel::TouchPhase::Began   ? "down"
                        : event.phase == easel::TouchPhase::Moved ? "move"
                        : event.phase == easel::TouchPhase::Ended ? "up"
                                                                  : nullptr;
    if (!phase) return std::nullopt;
    const auto& touches = event.touches;
    // One finger is written as x, y and its id: finger 0 pressed at (120, 80) gives `down` with
    // 120, 80, 0.
    if (touches.size() == 1)
        return named(phase,
                     {touches[0].second.x, touches[0].second.y, static_cast<double>(touches[0].first)});
    // A pair becomes `down2`, `move2` or `up2` with four coordinates. The ids are left out, so the
    // order must be finger 0, then finger 1.
    if (touches.size() == 2 && touches[0].first == 0 && touches[1].first == 1)
        return named(std::string(phase) + "2",
                     {touches[0].second.x, touches[0].second.y, touches[1].second.x, touches[1].second.y});
    return std::nullopt;
}

/// The `store set` line of a store entry, or nothing for a key or type a script cannot set.
std::optional<Command> storeCommand(const easel::StoreEntry& entry) {
    const bool settableType = std::holds_alternative<bool>(entry.value) ||
                              std::holds_alternative<int32_t>(entry.value) ||
                              std::holds_alternative<float>(entry.value);
    // The key has to stand as a single word on its line, so empty keys and keys with blanks, line
    // breaks or `#` are refused.
    const bool oneWord = !entry.key.empty() && entry.key.find_first_of(" \t\r\n#") == std::string::npos;
    if (!settableType || !oneWord) return std::nullopt;
    Command command = named("store set", {}, {entry.key, "", ""});
    command.storeValue = entry.value;
    return command;
}

// The clock's month counts from 0, hence the + 1: month 0, day 5 is written as `-01-05`.
std::string today() {
    const easel::DateTime now = easel::Clock::instance().localNow();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month + 1, now.day);
    return text;
}

}  // namespace

// Fills in only the options left unset, so the session runs with the same values the script will
// state. Must come before open(), which dereferences `options.seed`.
void SessionRecorder::pinLaunch(HostOptions& options) {
    if (!options.seed) options.seed = std::random_device{}();
    if (options.date.empty()) options.date = today();
    if (options.lang.empty()) options.lang = easel::Language::instance().deviceLanguage();
}

// Creates missing parent folders, truncates an existing file and writes the script's head. Returns
// null with the reason in `whyNot` when the file cannot be opened.
std::unique_ptr<SessionRecorder> SessionRecorder::open(const HostOptions& options, std::string& whyNot) {
    namespace fs = std::filesystem;
    const fs::path path(options.recordPath);
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    std::ofstream file;
    if (!error) file.open(path, std::ios::out | std::ios::trunc);
    // `error` holds a failure to make the folders; otherwise the reason comes from `errno`, left
    // by the file open.
    if (error || !file) {
        whyNot = "cannot write the recording '" + options.recordPath + "' (" +
                 (error ? error.message() : std::string(std::strerror(errno))) + ") (--record)";
        return nullptr;
    }
    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(std::move(file)));
    recorder->writeLine(std::string(easel::automation::kRecordingMark) +
                        " of a window session (curlwick --record)");
    recorder->writeLine(
        "# Replay it on an empty data folder: curlwick --headless --data EMPTY_FOLDER --script " +
        path.filename().string());
    if (!options.startScene.empty())
        recorder->writeLine("# The window started on " + options.startScene + ": replay with --start-scene " +
                            options.startScene + " too.");
    recorder->writeLine(formatLine(named("seed", {static_cast<double>(*options.seed)})));
    recorder->writeLine(formatLine(named("lang", {}, {options.lang})));
    // Also stores the size in `size_`, so later checks write a line only when it differs.
    recorder->writeSizeIfChanged();
    recorder->writeLine(formatLine(named("date", {}, {options.date})));
    // Entries are written ahead of `launch`, so the replayed game starts with them in its store.
    for (const easel::StoreEntry& entry : easel::Store::instance().snapshot()) {
        if (const std::optional<Command> command = storeCommand(entry))
            recorder->writeLine(formatLine(*command));
        else
            recorder->writeLine("# The store's '" + entry.key + "' (" + entry.typeName() +
                                ") cannot be set by a script and is not replayed.");
    }
    recorder->writeLine("launch");
    return recorder;
}

SessionRecorder::SessionRecorder(std::ofstream file) : file_(std::move(file)) {}

// The observer captures `this`, so it is removed before the recorder goes away.
SessionRecorder::~SessionRecorder() {
    easel::Director::instance().getTouchDispatcher().setInputObserver(nullptr);
}

void SessionRecorder::observeInput() {
    easel::Director::instance().getTouchDispatcher().setInputObserver(
        [this](const easel::InputEvent& event) { inputArrived(event); });
}

void SessionRecorder::inputArrived(const easel::InputEvent& event) {
    // Input that arrives in the background is owed no frame, since the window runs none there.
    if (const std::optional<Command> command = touchCommand(event))
        record(*command, !inBackground_);
    else
        writeLine(
            "# A touch event a script cannot express was not recorded; the replay may differ from here.");
}

void SessionRecorder::lifecycleChanged(bool inBackground) {
    // The window runs no frame in the background; the replay's frame after `background` does nothing.
    record(named(inBackground ? "background" : "foreground"), !inBackground);
    inBackground_ = inBackground;
}

// Called once per frame run. The first frame after a command belongs to that command and is not
// counted; the others are idle. After a tap, 61 frames leave one absorbed and a `frames 60` line.
void SessionRecorder::frameRan() {
    writeSizeIfChanged();
    if (frameOwed_) {
        frameOwed_ = false;
    } else if (++idleFrames_ >= kMostIdleFramesHeld) {
        writeIdleFrames();
    }
}

// Writes the idle frames still held first, so the dumps are taken at the same frame as the
// expectations.
void SessionRecorder::finish() {
    writeIdleFrames();
    writeLine("# The window closed here. The state it had then, which the replay reaches:");
    for (const char* what : {"scene", "game", "store"}) {
        writeLine("# expect " + easel::automation::dumpLine(what));
        writeLine(std::string("dump ") + what);
    }
}

// Held idle frames ran before this command, so they are written ahead of it. `frameOwed_`
// remembers a single frame, which relies on at most one input arriving per frame.
void SessionRecorder::record(const Command& command, bool takesAFrame) {
    writeSizeIfChanged();
    writeIdleFrames();
    writeLine(formatLine(command));
    frameOwed_ = takesAFrame;
}

void SessionRecorder::writeIdleFrames() {
    if (idleFrames_ == 0) return;
    writeLine(formatLine(named("frames", {static_cast<double>(idleFrames_)})));
    idleFrames_ = 0;
}

// Idle frames counted so far ran at the old size, so they are written before the `size` line.
void SessionRecorder::writeSizeIfChanged() {
    const easel::Size size = easel::Director::instance().getFrameSize();
    if (size.width == size_.width && size.height == size_.height) return;
    writeIdleFrames();
    writeLine(formatLine(named("size", {size.width, size.height})));
    size_ = size;
}

// Flushes each line so that a killed process keeps what was written. The first failure is logged
// once and turns later writes into no-ops, while the game plays on.
void SessionRecorder::writeLine(const std::string& line) {
    if (failed_) return;
    file_ << line << '\n' << std::flush;
    if (!file_) {
        easel::log("curlwick: the recording cannot be written any more; it ends here");
        failed_ = true;
    }
}
