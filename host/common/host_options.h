#pragma once
// The desktop program's command-line flags and their checks. Parsing only reads the words; whether a
// folder, file, date or language is usable is checked when the engine is set up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/GameIdentity.h"

/// Which renderer draws the game. Automatic: GLES 2 in a window where a context can be made, else the CPU.
enum class RendererChoice { Automatic, Cpu, Gles };

struct HostOptions {
    bool headless = false;
    /// Headless runs draw only the frames whose pixels are looked at (screenshots) unless this is set.
    bool drawEveryFrame = false;
    /// The design area fills the window and the overflow is cropped, instead of showing it whole.
    bool crop = false;
    /// The CPU renderer draws every frame whole instead of only what changed (the pictures are the same).
    bool fullRedraw = false;
    RendererChoice renderer = RendererChoice::Automatic;
    bool help = false;
    /// Script file, "-" for standard input; empty runs the game interactively.
    std::string scriptPath;
    /// Writable folder; empty means the user's data folder.
    std::string dataDir;
    /// Asset folder; empty means the first of the working folder's assets/ and the source tree's.
    std::string assetsDir;
    std::optional<uint32_t> seed;
    /// YYYY-MM-DD; empty keeps the real date.
    std::string date;
    /// Two-letter device language; empty keeps the locale's.
    std::string lang;
    /// Window (and framebuffer) size in pixels: twice the game's design size.
    int width = 2 * GameIdentity::kDesignWidth;
    int height = 2 * GameIdentity::kDesignHeight;
    std::optional<std::string> analyticsEndpoint;
    /// For automation: the screen shown right after launch instead of the splash (see startSceneNames()).
    std::string startScene;
    /// Script runs: the folder every framesEvery-th frame is written to as a numbered PNG; empty for none.
    std::string framesDir;
    int framesEvery = 0;
    /// Window runs: the file the session is recorded to as an automation script; empty for none.
    std::string recordPath;
};

/// The options, or the reason the flags are not usable (`error` non-empty).
struct ParsedOptions {
    HostOptions options;
    std::string error;
};

/// Reads the flags (without the program name).
ParsedOptions parseHostOptions(const std::vector<std::string>& args);

/// The screens --start-scene accepts.
const std::vector<std::string>& startSceneNames();
/// The screens the game can start with; the host sets them from the game before parsing.
void setStartSceneNames(std::vector<std::string> names);

/// The --help text.
std::string usageText();

/// Exit status for unusable flags and unreadable files.
inline constexpr int kExitUsage = 2;
