#pragma once
// Which GL a window here would draw with, asked of a child process before the window opens.

#include <chrono>
#include <optional>
#include <string>

/// GL_RENDERER of the GLES 2 context an SDL window would get, from a child process that makes a hidden
/// window and its context and exits: a software GL loads its rasteriser (tens of MB of code and
/// buffers) into the process that asks, and it stays there after the context is gone. Nothing when no
/// context can be made or the child takes longer than `timeout`. Call it before SDL's video starts.
std::optional<std::string> probeWindowGlRenderer(std::chrono::milliseconds timeout);
