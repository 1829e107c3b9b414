#pragma once
// The host's frame loop, shared by the window and headless platforms: per frame, the platform's
// input, then the host callbacks handed to the frame thread, the director's frame, and presenting.

#include <functional>
#include <iosfwd>

class AppLifecycle;
class Platform;
class SessionRecorder;

/// Plays until the user quits or the game makes the top-level back call (the back key on the splash or
/// home): measured frame times (capped so a stall does not make the game jump), paced to the animation
/// interval. While the app is in the background it only waits for events. Returns exit status 0.
/// With a recorder the frames are the fixed 1/60 s a replay runs, and each one is told to it.
int runInteractive(Platform& platform, AppLifecycle& lifecycle, SessionRecorder* recorder = nullptr);

/// What a script run adds to the loop; both optional.
struct ScriptRun {
    /// Starts the game: before the script's first command, or at its `launch` line (the driver's hook).
    /// Without it the game is taken to be running already.
    std::function<void()> launch;
    /// Runs after every frame of the game (writing the frames of a film).
    std::function<void()> afterFrame;
};

/// Runs the automation script from `in` with fixed 1/60 s frames; dumps go to standard output.
/// Returns the driver's exit status.
int runScript(Platform& platform, AppLifecycle& lifecycle, std::istream& in, const ScriptRun& run = {});
