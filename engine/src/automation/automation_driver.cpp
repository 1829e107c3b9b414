/*
 * Runs a script of text commands against the game and writes answers and errors as JSON.
 * runScript() reads the lines; runLine() parses each one and either holds it as a launch setting
 * or passes it to run(), which draws frames, sends touches, calls the host and prints dumps. Where
 * a launch hook exists, the game starts at the first command that is not a setting, or at the end
 * of the script, and launched_ records this. A command that returns false has already printed its
 * error, and the script ends there.
 */
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <istream>
#include <ostream>
#include <type_traits>

#include "easel/audio.h"
#include "easel/automation.h"
#include "easel/automation_hooks.h"
#include "easel/clock.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/host_bridge.h"
#include "easel/http_client.h"
#include "easel/image.h"
#include "easel/language.h"
#include "easel/log.h"
#include "easel/random.h"
#include "easel/scene.h"

namespace easel::automation {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

Director& director() {
    return Director::instance();
}

/// The store's type names as `store set` spells them.
std::string_view storeTypeName(const StoreEntry& entry) {
    const std::string_view fileName = entry.typeName();
    // Only "boolean" is respelled; other type names pass through as they are.
    return fileName == "boolean" ? "bool" : fileName;
}

void writeStoreValue(JsonWriter& json, const StoreValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                json.boolean(v);
            else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
                json.integer(v);
            else if constexpr (std::is_same_v<T, float>)
                json.number(v);
            else if constexpr (std::is_same_v<T, std::string>)
                json.string(v);
            else {
                // What reaches this branch is written as a list of strings, so a type added to
                // StoreValue needs a branch of its own above unless it is such a list.
                json.beginArray();
                for (const std::string& item : v) json.string(item);
                json.endArray();
            }
        },
        value);
}

std::string describeScene() {
    JsonWriter json;
    json.beginObject().key("scene");
    if (Scene* running = director().getRunningScene())
        json.string(screenClassOf(running));
    else
        json.raw("null");
    json.key("stack").beginArray();
    for (Scene* scene : director().getSceneStack()) json.string(screenClassOf(scene));
    json.endArray();
    // Rounded to 0.01 as node boxes are, and with no negative zero where the view starts at an edge.
    const auto rounded = [](float value) { return std::round(value * 100.0) / 100.0 + 0.0; };
    const Rect view = director().getViewRect();
    json.key("view").beginArray();
    json.number(rounded(view.origin.x), 2).number(rounded(view.origin.y), 2);
    json.number(rounded(view.size.width), 2).number(rounded(view.size.height), 2);
    json.endArray().endObject();
    return json.text();
}

std::string describeStore() {
    JsonWriter json;
    json.beginObject().key("store").beginObject();
    for (const StoreEntry& entry : Store::instance().snapshot()) {
        json.key(entry.key).beginObject();
        json.key("type").string(storeTypeName(entry));
        json.key("value");
        writeStoreValue(json, entry.value);
        json.endObject();
    }
    json.endObject().endObject();
    return json.text();
}

std::string describeSounds() {
    Audio& audio = Audio::instance();
    JsonWriter json;
    json.beginObject().key("sounds").beginArray();
    for (const SoundStart& start : audio.takeRecordedStarts()) {
        json.beginObject();
        json.key("file").string(start.file);
        json.key("kind").string(start.kind);
        json.key("loop").boolean(start.loop);
        json.key("missing").boolean(start.missing);
        json.key("played").string(start.played);
        json.endObject();
    }
    json.endArray();
    json.key("musicVolume").number(audio.getBackgroundMusicVolume());
    json.key("effectsVolume").number(audio.getEffectsVolume());
    json.endObject();
    return json.text();
}

/// {"<name>": ["<line>", ...]}
std::string describeList(std::string_view name, const std::vector<std::string>& lines) {
    JsonWriter json;
    json.beginObject().key(name).beginArray();
    for (const std::string& line : lines) json.string(line);
    json.endArray().endObject();
    return json.text();
}

// runSetting() handles these same five names and takes whatever its first four branches leave over
// as "store set". A name added here therefore needs its own branch there.
bool isLaunchSetting(std::string_view name) {
    return name == "seed" || name == "lang" || name == "size" || name == "date" || name == "store set";
}

}  // namespace

std::string dumpLine(std::string_view what) {
    if (what == "scene") return describeScene();
    if (what == "store") return describeStore();
    if (what == "sounds") return describeSounds();
    if (what == "host") return describeList("host", host::takeRecordedCalls());
    if (what == "http") return describeList("http", HttpClient::instance().takeStartedUrls());
    if (what == "log") return describeList("log", LogBuffer::instance().takeNew());
    if (what == "nodes")
        return JsonWriter()
            .beginObject()
            .key("nodes")
            .raw(describeNodes(director().getRunningScene()))
            .endObject()
            .text();
    // A word not matched above ends up here. gameState() supplies bare members without the outer
    // braces, because they are placed inside an object; an empty text gives {"game": {}}.
    return JsonWriter()
        .beginObject()
        .key("game")
        .beginObject()
        .raw(gameState())
        .endObject()
        .endObject()
        .text();
}

namespace {

// Reads numbers[first] and numbers[first + 1] unchecked, so the parser must have supplied both.
Vec2 pointAt(const Command& command, size_t first) {
    return Vec2(static_cast<float>(command.numbers[first]), static_cast<float>(command.numbers[first + 1]));
}

// The cast cuts a fraction off toward zero: 2.9 becomes 2.
int wholeAt(const Command& command, size_t index) {
    return static_cast<int>(command.numbers[index]);
}

/// The touch phase of a one- or two-touch input command.
std::optional<TouchPhase> phaseOf(std::string_view name) {
    if (name == "down" || name == "down2") return TouchPhase::Began;
    if (name == "move" || name == "move2") return TouchPhase::Moved;
    if (name == "up" || name == "up2") return TouchPhase::Ended;
    return std::nullopt;
}

void callHook(const std::function<void()>& hook) {
    if (hook) hook();
}

enum class LineRead { Line, End, TooLong, Failed };

/// Reads one line of at most `limit` bytes, without its '\n'. A stream that fails other than at its
/// end (a file the system will not read) is Failed; a line that never ends (a device that streams
/// zeros) is TooLong once it passes the limit, so neither can pass for a finished script.
LineRead readLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    for (;;) {
        const std::istream::int_type c = in.get();
        if (c == std::istream::traits_type::eof()) {
            if (in.bad()) return LineRead::Failed;
            // A last line without '\n' still counts as a line; the call after it finds nothing
            // more and returns End.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        // Tested before the byte is added, so a line of exactly `limit` bytes still passes if its
        // '\n' comes next.
        if (line.size() == limit) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

/// The registered host command a parsed "host NAME" command names, or null for any other command.
const HostCommand* hostCommandOf(std::string_view name) {
    constexpr std::string_view prefix = "host ";
    return name.starts_with(prefix) ? findHostCommand(name.substr(prefix.size())) : nullptr;
}

}  // namespace

// A frame time that is not above zero becomes 1/60, since "wait" divides by it. Without a launch
// hook the game counts as running from the start, so no setting is held back. launched_ looks at
// hooks_ because the argument has been moved from by then, which requires hooks_ to be declared
// before it.
AutomationDriver::AutomationDriver(HostHooks hooks, std::ostream& out, double frameSeconds)
    : hooks_(std::move(hooks)),
      out_(out),
      frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60),
      launched_(!hooks_.launch) {}

int AutomationDriver::runScript(std::istream& in) {
    std::string line;
    bool recording = false;
    // Cleared so that a read failure is not explained with an error left over from before the
    // script.
    errno = 0;
    for (bool reading = true; reading;) {
        switch (readLine(in, line, kMaxLineBytes)) {
            case LineRead::End:
                reading = false;
                // A break would leave only the switch and go on to run the empty line; continue
                // returns to the loop condition, which is now false.
                continue;
            case LineRead::Failed: {
                // runLine() does the counting for lines that are run. This one never gets there,
                // so it is counted here for fail() to name the right line; the same holds for a
                // line that is too long.
                ++lineNumber_;
                const int error = errno;
                fail(std::string("the script cannot be read") +
                     (error ? std::string(" (") + std::strerror(error) + ")" : ""));
                return kExitReadError;
            }
            case LineRead::TooLong:
                ++lineNumber_;
                fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
                return kExitScriptError;
            case LineRead::Line:
                break;
        }
        // The first line decides for the whole script. lineNumber_ is still 0 at this point
        // because runLine() raises it afterwards.
        if (lineNumber_ == 0) recording = line.starts_with(kRecordingMark);
        // The end of the stream has been met here only if the line had no '\n', which in a
        // recording means that it was not written to its end. In any other script such a last line
        // is run as usual.
        if (recording && in.eof()) {
            log("automation: the recording's last line (%d) is cut off; it is not run", lineNumber_ + 1);
            break;
        }
        if (!runLine(line)) return kExitScriptError;
        // A stop request also cuts "wait" and "frames" short, and they still return true, so it
        // has to be asked for here to end with its own exit code.
        if (stopRequested()) return kExitStopped;
    }
    // A script of launch settings alone still starts the game.
    if (!launched_ && !launchGame(false)) return kExitScriptError;
    return kExitOk;
}

bool AutomationDriver::runLine(std::string_view line) {
    // Empty lines count too, so errors give the line number that an editor shows.
    ++lineNumber_;
    // Editors that save UTF-8 with a byte-order mark put it before the first command.
    if (lineNumber_ == 1 && line.starts_with(kUtf8ByteOrderMark))
        line.remove_prefix(kUtf8ByteOrderMark.size());
    const ParsedLine parsed = parseLine(line);
    switch (parsed.kind) {
        case ParsedLine::Kind::Empty:
            return true;
        case ParsedLine::Kind::Error:
            return fail(parsed.error);
        case ParsedLine::Kind::Command:
            break;
    }
    const Command& command = parsed.command;
    if (!launched_) {
        if (command.name == "launch") return launchGame(true);
        if (isLaunchSetting(command.name)) {
            // The line number is kept with the command, because an error in it shows up only when
            // the setting is applied, possibly many lines later.
            heldSettings_.emplace_back(lineNumber_, command);
            return true;
        }
        // Any other command starts the game first; the settings before it then apply to the running game.
        if (!launchGame(false)) return false;
    }
    // Whatever a command throws ends the script as its error, so the host still saves and exits.
    try {
        return run(command);
    } catch (const std::exception& error) {
        return fail(command.name + ": " + error.what());
    }
}

// An explicit "launch" passes true: the held settings are applied, then the hook starts the game.
// Any other start passes false and applies them afterwards. With "seed 5" then "launch", the seed
// is set before the game starts; with "seed 5" then "tap", it is set after the start but before
// the tap.
bool AutomationDriver::launchGame(bool settingsFirst) {
    launched_ = true;
    const int launchLine = lineNumber_;
    const auto runHeld = [&] {
        for (const auto& [line, setting] : heldSettings_) {
            // fail() reports lineNumber_, so it points at the setting while that is applied, and
            // goes back to the launching line once all have succeeded.
            lineNumber_ = line;
            if (!runSetting(setting)) return false;
        }
        heldSettings_.clear();
        lineNumber_ = launchLine;
        return true;
    };
    if (settingsFirst && !runHeld()) return false;
    hooks_.launch();
    return settingsFirst || runHeld();
}

// Applies one setting, whether held until the launch or given while the game runs. Only the date's
// result is looked at, so it is the one setting that can end the script by returning false.
bool AutomationDriver::runSetting(const Command& command) {
    const std::string& name = command.name;
    if (name == "seed") {
        Random::instance().seed(static_cast<uint32_t>(command.numbers[0]));
    } else if (name == "lang") {
        Language::instance().setOverride(command.words[0]);
    } else if (name == "size") {
        director().setFrameSize(static_cast<float>(command.numbers[0]),
                                static_cast<float>(command.numbers[1]));
    } else if (name == "date") {
        if (!Clock::instance().setDateOverride(command.words[0], Clock::TimeOfDay::Noon))
            return fail("date: " + quotedWord(command.words[0]) + " is not a date (YYYY-MM-DD)");
    } else {
        Store::instance().setValueForKey(command.words[0], command.storeValue);
    }
    return true;
}

// Prints the error under the current line and returns false, so that a caller can report and stop
// in one statement.
bool AutomationDriver::fail(const std::string& what) {
    print(JsonWriter()
              .beginObject()
              .key("error")
              .string("line " + std::to_string(lineNumber_) + ": " + what)
              .endObject()
              .text());
    return false;
}

void AutomationDriver::print(const std::string& json) {
    // Flushed each time, so that a program reading the output gets an answer before the next
    // command runs.
    out_ << json << '\n' << std::flush;
}

bool AutomationDriver::stopRequested() const {
    return hooks_.stopRequested && hooks_.stopRequested();
}

// A runFrame hook takes over the whole frame and is not given frameSeconds_; only the built-in
// path steps the director by that time.
void AutomationDriver::frame() {
    if (hooks_.runFrame)
        hooks_.runFrame();
    else
        director().drawFrame(static_cast<float>(frameSeconds_));
}

// Each dispatch is followed by a frame, so the game gets to run between one touch phase and the
// next. A tap therefore takes two frames.
void AutomationDriver::touch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches) {
    director().getTouchDispatcher().dispatch(phase, touches);
    frame();
}

bool AutomationDriver::run(const Command& command) {
    const std::string& name = command.name;
    if (name == "wait") {
        // Rounds to the nearest whole frame. At 1/60 s a wait of 0.5 is 30 frames, 0.01 is 0.6 and
        // becomes 1, and 0.005 is 0.3 and becomes none.
        const long long count = std::llround(command.numbers[0] / frameSeconds_);
        for (long long i = 0; i < count && !stopRequested(); ++i) frame();
    } else if (name == "frames") {
        for (int i = 0; i < wholeAt(command, 0) && !stopRequested(); ++i) frame();
    } else if (isLaunchSetting(name)) {
        return runSetting(command);
    } else if (name == "launch") {
        return fail(
            "launch: the game is already running (only seed, lang, size, date and store set may come "
            "before launch)");
    } else if (name == "tap") {
        touch(TouchPhase::Began, {{0, pointAt(command, 0)}});
        touch(TouchPhase::Ended, {{0, pointAt(command, 0)}});
    } else if (name == "drag") {
        runDrag(command);
    } else if (const std::optional<TouchPhase> phase = phaseOf(name)) {
        // The two-touch forms carry four numbers and send touches 0 and 1 in a single dispatch, so
        // both change in the same frame. The one-touch forms carry the point first and the touch's
        // number third.
        if (name.ends_with('2'))
            touch(*phase, {{0, pointAt(command, 0)}, {1, pointAt(command, 2)}});
        else
            touch(*phase, {{wholeAt(command, 2), pointAt(command, 0)}});
    } else if (name == "back") {
        director().getTouchDispatcher().dispatchBackKey();
        frame();
    } else if (name == "background" || name == "foreground") {
        callHook(name == "background" ? hooks_.enterBackground : hooks_.enterForeground);
        frame();
    } else if (const HostCommand* host = hostCommandOf(name)) {
        // A host command given without a word is run with an empty string.
        if (host->run) host->run(command.words.empty() ? std::string() : command.words[0]);
        frame();
    } else if (name == "tapnode") {
        return runTapNode(command.words[0]);
    } else if (name == "dump") {
        print(dumpLine(command.words[0]));
    } else if (name == "screenshot") {
        return runScreenshot(command.words[0]);
    } else if (name == "pixel") {
        return runPixel(wholeAt(command, 0), wholeAt(command, 1), command.words[0]);
    } else {
        return fail("command '" + name +
                    "' is not handled");  // the parser knows a command this runner does not
    }
    return true;
}

// The moves are evenly spaced and the last one lands on the end point. From (0, 0) to (100, 0) in
// 4 steps they are at x = 25, 50, 75 and 100, which with the press and the release makes six
// frames. With 0 steps the loop is skipped, so nothing is divided by zero.
void AutomationDriver::runDrag(const Command& command) {
    const Vec2 from = pointAt(command, 0), to = pointAt(command, 2);
    const int steps = wholeAt(command, 4);
    touch(TouchPhase::Began, {{0, from}});
    for (int i = 1; i <= steps; ++i)
        touch(TouchPhase::Moved, {{0, from + (to - from) * (float(i) / float(steps))}});
    touch(TouchPhase::Ended, {{0, to}});
}

bool AutomationDriver::runTapNode(const std::string& image) {
    const std::optional<Vec2> centre =
        findImageCentre(director().getRunningScene(), image, director().getViewRect());
    if (!centre) return fail("tapnode: no visible node on screen draws " + quotedWord(image));
    // The centre is looked up once, before the press. The release goes to the same point even if
    // the node moves in the frame between them.
    touch(TouchPhase::Began, {{0, *centre}});
    touch(TouchPhase::Ended, {{0, *centre}});
    return true;
}

bool AutomationDriver::runScreenshot(const std::string& path) {
    const Image& frame = director().getFramebuffer();
    if (frame.empty()) return fail("screenshot: no frame has been drawn yet");
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    // `error` stays clear when the path names no folder or the folder already exists, so the test
    // below stops only on a real failure.
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error)
        return fail("screenshot: cannot make the folder " + quotedWord(parent.string()) + ": " +
                    error.message());
    if (!frame.savePngFile(path)) return fail("screenshot: cannot write " + quotedWord(path));
    print(JsonWriter()
              .beginObject()
              .key("screenshot")
              .string(path)
              .key("width")
              .integer(frame.width())
              .key("height")
              .integer(frame.height())
              .endObject()
              .text());
    return true;
}

bool AutomationDriver::runPixel(int x, int y, const std::string& name) {
    // The picture is read as it is on disk now: a test checks what the game saved, not what it shows.
    Image image;
    // A relative name is looked up in the game's writable folder, an absolute one is used as it
    // stands.
    const std::string path =
        std::filesystem::path(name).is_absolute() ? name : FileUtils::instance().getWritablePath() + name;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing file is an answer (width 0); a name the system refuses to look up is the script's fault.
    if (error && status.type() != std::filesystem::file_type::not_found)
        return fail("pixel: cannot look at " + quotedWord(name) + ": " + error.message());
    if (status.type() == std::filesystem::file_type::regular)
        image.loadPngFile(path);  // a bad file logs and stays empty
    JsonWriter json;
    json.beginObject().key("pixel");
    // Rows count from the bottom, like window points. A picture of the window's shape and at least its
    // size in points is read in window points, so the pixel read is the one a tap at X Y touched at
    // whatever density the picture was taken (a 640 x 960 capture of the 320 x 480 point window reads
    // column 2X); any other picture is read pixel by pixel.
    const Size window = director().getWinSize();
    // The shape may be off by up to one pixel of height, which allows for rounding. For a 320 x
    // 480 window, a 333 x 500 picture gives |159840 - 160000| = 160, within 320, and counts as
    // window-shaped.
    const bool windowShaped =
        image.width() >= window.width &&
        std::abs(image.width() * window.height - image.height() * window.width) <= window.width;
    const double density = windowShaped && window.width > 0 ? image.width() / double(window.width) : 1;
    const int column = static_cast<int>(x * density);
    // Turns the count from the bottom into a row from the top. In a 640 x 960 picture of a 320 x
    // 480 window, X = 10 and Y = 0 read column 20, row 959, and Y = 479 reads row 1.
    const int row = image.height() - 1 - static_cast<int>(y * density);
    // Only the right and top edges are tested, so X and Y must not be negative. An empty picture
    // has height 0, which makes the row -1 or less and the answer null.
    if (column < image.width() && row >= 0) {
        uint8_t rgba[4];
        image.rgbaAt(column, row, rgba);
        json.beginArray();
        for (uint8_t channel : rgba) json.integer(channel);
        json.endArray();
    } else {
        json.raw("null");
    }
    // Width and height are those of the picture in its own pixels, even when X and Y were read as
    // window points.
    json.key("file").string(name).key("width").integer(image.width()).key("height").integer(image.height());
    print(json.endObject().text());
    return true;
}

}  // namespace easel::automation
