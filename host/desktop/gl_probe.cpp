/*
 * Learns the name of the GL renderer by forking a child that makes a hidden window with a GLES 2
 * context and sends the name back through a pipe. The parent reads until the pipe closes or the
 * deadline passes, kills a child that did not finish, and then reaps it. The name counts only if
 * the child also exited with status 0.
 */
#include "gl_probe.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

/// In the child: makes the context and writes its renderer's name to `out`.
bool writeRendererName(int out) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("Curlwick GL probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Nothing made here is destroyed on any path, as the child exits right after this function and
    // the system takes everything back.
    if (!window || !SDL_GL_CreateContext(window)) return false;
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const size_t length = std::strlen(name);
    return write(out, name, length) == static_cast<ssize_t>(length);
}

/// Reads what the child writes until it closes the pipe; false when the time runs out first.
bool readAll(int in, std::chrono::steady_clock::time_point deadline, std::string& text) {
    char buffer[256];
    for (;;) {
        // The time left is worked out anew on each turn, so interrupted or partial reads cannot
        // stretch the total wait. It is kept from going below 0 because poll takes a negative
        // timeout as no limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{in, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (polled == 0) return false;
        if (polled < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

std::optional<std::string> probeWindowGlRenderer(std::chrono::milliseconds timeout) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // _exit: nothing of the parent's (its store, its exit handlers) runs in the child.
        _exit(writeRendererName(pipeEnds[1]) ? 0 : 1);
    }
    // The parent's copy of the write end has to go before reading: while it is open, read never
    // reports the end of the data, and each probe would run into the timeout.
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string name;
    const bool finished = readAll(pipeEnds[0], std::chrono::steady_clock::now() + timeout, name);
    close(pipeEnds[0]);
    // The kill comes before waitpid, which would otherwise block for as long as the stuck child
    // lives.
    if (!finished) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || name.empty()) return std::nullopt;
    return name;
}
