/*
 * Turns the command line into a HostOptions record or one complaint. parseHostOptions walks the
 * arguments once: switches and the two-value --frames-to are handled in place, the other flags
 * through a table of functions that store the value and return an error text, empty on success.
 * Rules that involve several flags wait until the walk is over. The screen names that
 * --start-scene accepts are kept in a shared list, so setStartSceneNames has to run before
 * parsing, and before usageText, which prints the same list.
 */
#include "host_options.h"

#include <charconv>
#include <functional>
#include <map>
#include <utility>

namespace {

// Large enough for any real screen; keeps a mistyped size from asking for gigabytes of framebuffer.
constexpr int kMaxSide = 8192;
// A picture every 10000 frames is under three minutes of game time: sparser is no film.
constexpr int kMaxFrameEvery = 10000;

// Accepts the text only when the number uses up all of it: "12" passes, while "12px", " 12",
// "+12", empty text and a value too large for T give nullopt. A minus sign is read for signed
// types, so callers that need a positive number check the range themselves.
template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// "640x960" as two sides from 1 to kMaxSide.
bool parseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x, so "640x480x2" leaves "480x2" as the height, which parseWhole
    // refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const std::optional<int> w = parseWhole<int>(text.substr(0, x)), h = parseWhole<int>(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's values as
    // they were.
    width = *w;
    height = *h;
    return true;
}

/// Only web addresses: the endpoint goes to the HTTP client, which would also open file: and other schemes.
bool isWebUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

/// A file or folder name; an empty one would quietly mean the default, so it is refused.
std::string takeName(const char* flag, const std::string& value, std::string& into) {
    // Stored even when it is refused; the returned complaint is what makes parseHostOptions stop.
    into = value;
    return value.empty() ? std::string(flag) + " needs a name, not an empty value" : std::string();
}

/// Applies a flag's value; returns the complaint when the value is unusable.
using ValueFlag = std::function<std::string(HostOptions&, const std::string&)>;

/// A flag whose value is kept as it is given; any text is accepted.
ValueFlag keptAsGiven(std::string HostOptions::*field) {
    // The lambda holds a pointer to the member, not to an object, so one table entry serves
    // whichever HostOptions is being filled.
    return [field](HostOptions& o, const std::string& v) {
        o.*field = v;
        return std::string();
    };
}

// Built on the first call and shared afterwards. The entries get the options as an argument and
// look up the screen names when they run, so names set after the table was built still count.
const std::map<std::string, ValueFlag, std::less<>>& valueFlags() {
    static const std::map<std::string, ValueFlag, std::less<>> flags = {
        {"--script",
         [](HostOptions& o, const std::string& v) { return takeName("--script", v, o.scriptPath); }},
        {"--data", [](HostOptions& o, const std::string& v) { return takeName("--data", v, o.dataDir); }},
        {"--assets",
         [](HostOptions& o, const std::string& v) { return takeName("--assets", v, o.assetsDir); }},
        {"--date", keptAsGiven(&HostOptions::date)},
        {"--lang", keptAsGiven(&HostOptions::lang)},
        {"--seed",
         [](HostOptions& o, const std::string& v) {
             // Parsing as uint32_t sets the range: "-1" and "4294967296" both come back empty and
             // lead to the message.
             o.seed = parseWhole<uint32_t>(v);
             return o.seed ? std::string()
                           : "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
         }},
        {"--size",
         [](HostOptions& o, const std::string& v) {
             return parseSize(v, o.width, o.height) ? std::string()
                                                    : "--size needs WIDTHxHEIGHT in pixels, each 1 to " +
                                                          std::to_string(kMaxSide) + ", not '" + v + "'";
         }},
        {"--analytics-endpoint",
         [](HostOptions& o, const std::string& v) {
             o.analyticsEndpoint = v;
             return isWebUrl(v)
                        ? std::string()
                        : "--analytics-endpoint needs an http:// or https:// address, not '" + v + "'";
         }},
        {"--renderer",
         [](HostOptions& o, const std::string& v) {
             if (v == "cpu" || v == "gles") {
                 o.renderer = v == "cpu" ? RendererChoice::Cpu : RendererChoice::Gles;
                 return std::string();
             }
             return "--renderer needs gles or cpu, not '" + v + "'";
         }},
        {"--record", keptAsGiven(&HostOptions::recordPath)},
        {"--start-scene",
         [](HostOptions& o, const std::string& v) {
             o.startScene = v;
             // With no names registered the loop finds nothing, and any screen is refused.
             for (const std::string& name : startSceneNames())
                 if (name == v) return std::string();
             return "--start-scene does not know the screen '" + v + "'";
         }},
    };
    return flags;
}

}  // namespace

namespace {
// A local static is constructed on first use, so the list is ready even if another file's static
// initializer sets the names.
std::vector<std::string>& knownStartScenes() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

// Replaces the earlier list instead of adding to it.
void setStartSceneNames(std::vector<std::string> names) {
    knownStartScenes() = std::move(names);
}

// Refers to the shared list itself: a later setStartSceneNames changes what the caller sees and
// invalidates iterators into it.
const std::vector<std::string>& startSceneNames() {
    return knownStartScenes();
}

// Stops at the first bad argument, with the options before it already applied, so callers must
// look at error before using options. When a value flag is repeated, the last one wins.
ParsedOptions parseHostOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    HostOptions& options = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--draw-every-frame") {
            options.drawEveryFrame = true;
        } else if (flag == "--crop") {
            options.crop = true;
        } else if (flag == "--full-redraw") {
            options.fullRedraw = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--frames-to") {
            // The bound proves that both values exist before either is read. For "--frames-to out
            // 4" at i = 0 with three arguments, 2 < 3 holds, N is 4, the folder is args[1], and i
            // += 2 plus the loop's own step moves past both.
            const std::optional<int> every =
                i + 2 < args.size() ? parseWhole<int>(args[i + 2]) : std::nullopt;
            if (!every || *every < 1 || *every > kMaxFrameEvery) {
                parsed.error =
                    "--frames-to needs a folder and how often a frame is written, DIR EVERY_N with N "
                    "from 1 to " +
                    std::to_string(kMaxFrameEvery);
                return parsed;
            }
            options.framesDir = args[i + 1];
            options.framesEvery = *every;
            i += 2;
        } else if (const auto found = valueFlags().find(flag); found != valueFlags().end()) {
            if (i + 1 >= args.size()) {
                parsed.error = flag + " needs a value";
                return parsed;
            }
            // The next argument is taken as the value whatever it looks like: "--data --crop"
            // names a folder "--crop" and does not turn cropping on.
            parsed.error = found->second(options, args[++i]);
            if (!parsed.error.empty()) return parsed;
        } else {
            parsed.error = "unknown flag '" + flag + "'";
            return parsed;
        }
    }
    // Help skips the combination rules below, so "--headless --help" is accepted without a script.
    // A bad flag anywhere on the line has already been reported by then.
    if (options.help) return parsed;
    // Checked after the loop so that the order of flags does not matter. Only the first broken
    // rule is reported: --headless with --record and no script gets the message about the missing
    // script.
    if (options.headless && options.scriptPath.empty())
        parsed.error = "--headless needs --script FILE (or --script - for standard input)";
    else if (!options.framesDir.empty() && options.scriptPath.empty())
        parsed.error = "--frames-to writes the frames of a script run; it needs --script FILE";
    else if (!options.recordPath.empty() && (options.headless || !options.scriptPath.empty()))
        parsed.error =
            "--record records what is done in the window; it does not go with --headless or --script";
    return parsed;
}

// The screens, the folder name and the default size are read from the values the program uses, so
// those parts of the text follow a change there; the rest is fixed text to be kept in step with
// the parser by hand.
std::string usageText() {
    std::string screens;
    for (const std::string& name : startSceneNames()) screens += (screens.empty() ? "" : ", ") + name;
    const std::string folder = GameIdentity::kDataFolderName;
    const HostOptions defaults;
    return "Usage: curlwick [flags]\n"
           "  --headless                 no window, silent audio, fixed 1/60 s frames as fast as possible\n"
           "  --draw-every-frame         headless: draw every frame, not only those a screenshot looks at\n"
           "  --full-redraw              the CPU renderer redraws every frame whole, not only what changed\n"
           "  --renderer gles|cpu        what draws: GLES 2 (default in a window where a context can be "
           "made)\n"
           "                             or the CPU renderer (the headless default)\n"
           "  --script FILE              run the automation script FILE (- reads standard input)\n"
           "  --data DIR                 writable folder (default $XDG_DATA_HOME/" +
           folder + " or\n                             ~/.local/share/" + folder +
           ")\n"
           "  --assets DIR               asset folder (default ./assets, else the source tree's assets)\n"
           "  --seed N                   seed of the game's random numbers\n"
           "  --date YYYY-MM-DD          the local date the game sees\n"
           "  --lang CODE                the device language, two letters (en, fr, ar, ...)\n"
           "  --size WxH                 window and framebuffer size in pixels (default " +
           std::to_string(defaults.width) + "x" + std::to_string(defaults.height) +
           ")\n"
           "  --crop                     fill the window with the game and crop what overflows, instead\n"
           "                             of showing all of it with the scenery continued around it\n"
           "  --analytics-endpoint URL   where analytics hits go (http:// or https://)\n"
           "  --frames-to DIR N          with --script: write every N-th frame to DIR as frame-000001.png, "
           "...\n"
           "                             (N = 4 is 15 pictures a second of game time), for a film of the "
           "run\n"
           "  --record FILE              in the window: record the session as a script that --headless\n"
           "                             --script FILE replays to the same state (frames of 1/60 s "
           "meanwhile)\n"
           "  --start-scene NAME         for automation: open the screen NAME right after launch instead\n"
           "                             of the splash (panels come alone on an empty scene); one of\n"
           "                             " +
           screens +
           "\n"
           "  --help                     this text\n"
           "Exit status: 0 done, 1 no window could be opened, 2 bad flags or unreadable files,\n"
           "3 script error, 130 window closed during a script.\n";
}
