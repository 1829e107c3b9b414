#pragma once
// The one contract each desktop platform implements (a window, or none): pass its events on and show
// the frames. The frame loop (frame_loop.h) owns the order and the clock.

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "host_options.h"

class AppLifecycle;

class Platform {
  public:
    virtual ~Platform() = default;
    /// Handles the events that arrived since the last call: input goes to the director, window size to
    /// the director's frame size and focus changes to `lifecycle`. While a script drives the game
    /// (`lifecycle` null) only a quit request counts, so the run stays reproducible. False once the
    /// user asked to quit.
    virtual bool pollEvents(AppLifecycle* lifecycle) = 0;
    /// Sleeps until an event is waiting (for a paused window, which has nothing to draw until then).
    virtual void waitForEvents() = 0;
    /// Sleeps until an event is waiting or `deadline` has come, whichever is first.
    virtual void waitForEventsUntil(std::chrono::steady_clock::time_point deadline) {
        std::this_thread::sleep_until(deadline);
    }
    /// Shows the frame just drawn.
    virtual void present() = 0;
    /// Whether frames are paced to the animation interval (a window) or run as fast as possible.
    virtual bool pacedToRealTime() const = 0;
    /// From now on pollEvents() hands the game at most one input event (a touch event, the back key or
    /// a trip to the background or back) per call and leaves the rest for the next frames, merging
    /// mouse moves that wait in a row into the last one: the window then runs one frame after each
    /// input, as a script's replay does. For recording; platforms without input ignore it.
    virtual void setOneInputPerFrame() {}
};

/// No window: no events, nothing shown, frames as fast as the CPU allows. With RendererChoice::Gles
/// it draws with the GLES renderer in an offscreen context, or with the CPU renderer and a log line
/// where no context can be made.
std::unique_ptr<Platform> makeHeadlessPlatform(RendererChoice renderer);

/// An SDL2 window of width × height pixels, drawn with the GLES renderer in the window's GLES 2
/// context unless RendererChoice::Cpu is asked for or no context can be made (then with the CPU
/// renderer and a log line); null with the reason in `whyNot` when no window can be opened.
std::unique_ptr<Platform> makeSdlWindowPlatform(int width, int height, RendererChoice renderer,
                                                std::string& whyNot);
