#pragma once
// Automation: scripts of one command per line that drive the engine frame by frame and report what
// they inspect as one JSON object per line. The engine parses and runs the commands; a host only
// supplies what lies outside the engine (its frame step, the app lifecycle, its callbacks).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "easel/geometry.h"
#include "easel/store.h"
#include "easel/touch.h"

namespace easel {
class Scene;
}

namespace easel::automation {

// ---------------------------------------------------------------------------------------------
// JSON output

/// Builds one compact JSON text. Commas and nesting are tracked; the caller pairs begin/end calls
/// and gives a key before every value inside an object.
class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    /// A string value: control characters are escaped, UTF-8 passes through, invalid bytes become U+FFFD.
    JsonWriter& string(std::string_view text);
    JsonWriter& boolean(bool value);
    JsonWriter& integer(int64_t value);
    /// A float value rounded to `decimals` places (always with a decimal point); null when not finite.
    JsonWriter& number(double value, int decimals);
    /// A float value in its shortest exact form (always with a decimal point); null when not finite.
    JsonWriter& number(float value);
    /// Inserts already-formed JSON (a value, or an object's members inside beginObject/endObject).
    JsonWriter& raw(std::string_view json);
    const std::string& text() const { return out_; }

  private:
    void separate();
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    std::string out_;
    std::vector<bool> firstInLevel_;
    bool afterKey_ = false;
};

/// `text` as a quoted JSON string (see JsonWriter::string).
std::string jsonString(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Script lines

/// One parsed command. `name` is the command word, or the two words of a sub-command ("store set",
/// or "host scale" for a registered host command); numbers and words are the arguments in order, optional
/// ones filled with defaults.
struct Command {
    std::string name;
    std::vector<double> numbers;
    std::vector<std::string> words;
    /// The value of "store set".
    StoreValue storeValue;
    bool operator==(const Command&) const = default;
};

/// What a line holds: nothing (blank or comment), a command, or the reason it is malformed.
struct ParsedLine {
    enum class Kind { Empty, Command, Error };
    Kind kind = Kind::Empty;
    Command command;
    std::string error;
};

/// Parses one script line. `#` at the start of the line or after white space starts a comment. A
/// `host` line is checked against the host commands registered at the time.
ParsedLine parseLine(std::string_view line);

/// The script line of `command`, which parseLine() reads back to the same command (a coordinate to
/// the same float): what a host that records a session writes. Empty for a command the parser does
/// not know or whose arguments do not fit its form. `store set` writes the type of its value.
std::string formatLine(const Command& command);

/// Every command word the parser knows ("store set" as its two words), without the `host` ones.
const std::vector<std::string>& commandNames();

/// `word` in single quotes for an error line: a long word is cut to its first 32 bytes (whole
/// characters) followed by "...".
std::string quotedWord(std::string_view word);

// ---------------------------------------------------------------------------------------------
// Inspection of the scene graph

/// The `dump nodes` array of a scene: every node in draw order with its class, image, text, tag,
/// position, scale, rotation, opacity, visibility (with its ancestors), box in window points, z-order
/// and number of running actions.
std::string describeNodes(Scene* scene);

/// The window-point centre of the bounding box of the last node in draw order that draws `image`,
/// is visible with its ancestors and whose centre lies inside `screen`; nothing when there is none.
std::optional<Vec2> findImageCentre(Scene* scene, std::string_view image, const Rect& screen);

/// The class of a scene's screen: its first child layer (through a transition, of the scene it
/// leads to); the scene's own class when it holds no layer.
std::string screenClassOf(Scene* scene);

// ---------------------------------------------------------------------------------------------
// The driver

/// What a host lets a script reach outside the engine. Every hook is optional; a missing one makes
/// its command a no-op apart from the frame that follows. The `host NAME [TEXT]` callbacks are the
/// game's, registered through setHostCommands (automation_hooks.h).
struct HostHooks {
    /// Runs one frame of the host's loop (its callbacks, Director::drawFrame, presenting).
    std::function<void()> runFrame;
    /// The app goes to the background / comes back.
    std::function<void()> enterBackground;
    std::function<void()> enterForeground;
    /// Asked between lines and frames; true ends the script early (the window closed, a signal).
    std::function<bool()> stopRequested;
    /// Starts the game, once: before the script's first command, or at its `launch` line when only
    /// launch settings (`seed`, `lang`, `size`, `date`, `store set`) stand before it, so that these
    /// take effect as the host's flags would. Without it the game is taken to be running already.
    std::function<void()> launch;
};

/// The first line of a recorded session. In a script that starts with it, a last line without its
/// newline is taken to be cut off (the recording was killed while writing it) and is not run.
inline constexpr std::string_view kRecordingMark = "# curlwick recording";

/// The JSON line `dump WHAT` prints, for `what` one of scene, nodes, store, sounds, host, http, log
/// and game (sounds, host, http and log take what they list, as the dump does).
std::string dumpLine(std::string_view what);

/// Runs script commands against the director and prints dumps to `out`, one JSON object per line.
/// Errors are printed the same way, as {"error": "line N: ..."}, and end the script.
class AutomationDriver {
  public:
    /// `frameSeconds` is the game time of one frame, used by `wait`.
    AutomationDriver(HostHooks hooks, std::ostream& out, double frameSeconds = 1.0 / 60);

    /// Runs the next line of a script (numbered from 1); false after printing an error.
    bool runLine(std::string_view line);
    /// Runs every line of `in` in turn, stopping at the first error: exit status 0, 3 after an error
    /// (a line longer than kMaxLineBytes included), 2 when `in` cannot be read, 130 when stopped.
    int runScript(std::istream& in);

    /// The longest script line; longer ones are a script error (a device that streams without
    /// line ends would otherwise grow one line until memory runs out).
    static constexpr size_t kMaxLineBytes = 1 << 20;
    static constexpr int kExitOk = 0;
    /// The script stopped being readable before its end.
    static constexpr int kExitReadError = 2;
    static constexpr int kExitScriptError = 3;
    /// The script was stopped before its end through HostHooks::stopRequested.
    static constexpr int kExitStopped = 130;

  private:
    /// Prints the error for the current line; always false.
    bool fail(const std::string& what);
    void print(const std::string& json);
    void frame();
    /// Whether the host asked the script to stop (checked between lines and between the frames of
    /// `wait` and `frames`).
    bool stopRequested() const;
    void touch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    bool run(const Command& command);
    bool runTapNode(const std::string& image);
    /// Runs a launch setting (seed, lang, size, date, store set); false after printing an error.
    bool runSetting(const Command& command);
    /// Starts the game through the launch hook and runs the settings held back until then: before it
    /// (`settingsFirst`, at a launch line) or after it; false after printing an error.
    bool launchGame(bool settingsFirst);
    bool runScreenshot(const std::string& path);
    bool runPixel(int x, int y, const std::string& name);
    void runDrag(const Command& command);

    HostHooks hooks_;
    std::ostream& out_;
    double frameSeconds_;
    int lineNumber_ = 0;
    bool launched_;
    /// Launch settings read before the game started, with their line numbers: they run before a
    /// `launch` line, or right after the game starts at any other command (as they always did).
    std::vector<std::pair<int, Command>> heldSettings_;
};

}  // namespace easel::automation
