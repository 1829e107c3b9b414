// The SDL2 window: the mouse is one finger, the right button a pinch of two fingers mirrored about
// the screen centre, Escape and Backspace the back key, focus loss and minimising the background.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "app_lifecycle.h"
#include "easel/director.h"
#include "easel/gles_renderer.h"
#include "easel/image.h"
#include "easel/log.h"
#include "easel/touch.h"
#include "gl_probe.h"
#include "platform.h"

namespace {

using easel::TouchPhase;
using easel::Vec2;

constexpr std::chrono::milliseconds kGlProbeTimeout{10000};

/// Which mouse gesture is under way: none, one finger (left button) or a two-finger pinch (right button).
enum class Gesture { None, OneFinger, Pinch };

class SdlWindowPlatform final : public Platform {
  public:
    ~SdlWindowPlatform() override {
        if (gl_) {
            // The GLES renderer goes while its context is still current.
            easel::Director::instance().setRenderer(easel::createPixmanRenderer());
            SDL_GL_DeleteContext(gl_);
        }
        if (frameView_) SDL_FreeSurface(frameView_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(int width, int height, RendererChoice choice, std::string& whyNot) {
        // Asked before this process touches GL: a software GL left to the CPU renderer then never
        // loads here. Should the probe fail, the window's own context decides as before.
        if (choice == RendererChoice::Automatic) {
            const std::optional<std::string> gl = probeWindowGlRenderer(kGlProbeTimeout);
            if (gl && easel::isSoftwareGlRenderer(gl->c_str())) {
                sayDrawingOnTheCpu(gl->c_str());
                choice = RendererChoice::Cpu;
            }
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed("SDL video", whyNot);
        if (choice != RendererChoice::Cpu) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            window_ = SDL_CreateWindow("Curlwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
            std::string whyNoGles =
                window_ ? startGles(choice) : std::string("no OpenGL window: ") + SDL_GetError();
            if (!whyNoGles.empty())
                easel::log("curlwick: cannot draw with GLES (%s); drawing with the CPU renderer",
                           whyNoGles.c_str());
            if (gl_) return true;
            // The CPU renderer's frames go straight into the window's own pixels.
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        // The window's own pixels, not a texture SDL would draw through a GL renderer (a software GL
        // here spends more than the copy it replaces).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = SDL_CreateWindow("Curlwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) return failed("the window", whyNot);
        return true;
    }

    bool pollEvents(AppLifecycle* lifecycle) override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            if (!lifecycle) continue;
            const bool reachedGame = event.type == SDL_WINDOWEVENT
                                         ? handleWindowEvent(event.window, *lifecycle)
                                         : handleInput(event);
            if (reachedGame && oneInputPerFrame_) break;
        }
        return true;
    }

    void setOneInputPerFrame() override { oneInputPerFrame_ = true; }

    // Wakes now and then without an event, so a termination signal is noticed in the background too.
    void waitForEvents() override { SDL_WaitEventTimeout(nullptr, 250); }

    void waitForEventsUntil(std::chrono::steady_clock::time_point deadline) override {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Whole milliseconds waiting for events, the rest slept, so frames keep their pace.
        if (left.count() > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 1) return;
        std::this_thread::sleep_until(deadline);
    }

    void present() override {
        if (gles_) {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window_, &width, &height);
            gles_->copyFrameToScreen(width, height);
            SDL_GL_SwapWindow(window_);
            return;
        }
        easel::Director& director = easel::Director::instance();
        const easel::Image& frame = director.getFramebuffer();
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        if (frame.empty() || !window) return;
        // The framebuffer is premultiplied ARGB32 in native order, SDL's ARGB8888, and opaque: rows are
        // copied as they are into a window of that layout (X11's is), converted or scaled otherwise.
        SDL_Surface* pixels = surfaceOver(frame);
        if (!pixels) return;
        const bool sameSize = window->w == frame.width() && window->h == frame.height();
        // Only what the frame changed, into what the window still shows of the frame before.
        if (sameSize && window == shown_ && director.getRenderer().lastFrameChanges(changes_)) {
            rects_.clear();
            for (const easel::PixelRect& change : changes_) {
                SDL_Rect from{change.x, change.y, change.width, change.height}, to = from;
                SDL_BlitSurface(pixels, &from, window, &to);
                rects_.push_back(from);
            }
            if (!rects_.empty())
                SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
            return;
        }
        if (sameSize)
            SDL_BlitSurface(pixels, nullptr, window, nullptr);
        else
            SDL_BlitScaled(pixels, nullptr, window, nullptr);
        SDL_UpdateWindowSurface(window_);
        shown_ = sameSize ? window : nullptr;
    }

    bool pacedToRealTime() const override { return true; }

  private:
    /// The window's GLES 2 context and a renderer drawing in it; the reason when there is none. Unless
    /// GLES was asked for, a GL that rasterises on the CPU is left for the CPU renderer (one log line).
    std::string startGles(RendererChoice choice) {
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) return std::string("no GLES 2 context: ") + SDL_GetError();
        const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (choice == RendererChoice::Automatic && easel::isSoftwareGlRenderer(name)) {
            sayDrawingOnTheCpu(name);
            SDL_GL_DeleteContext(gl_);
            gl_ = nullptr;
            return {};
        }
        SDL_GL_SetSwapInterval(0);  // the frame loop paces the frames
        std::string whyNot;
        std::unique_ptr<easel::GlesRenderer> renderer =
            easel::GlesRenderer::create(easel::GlesFrame::Offscreen, whyNot);
        if (!renderer) {
            SDL_GL_DeleteContext(gl_);
            gl_ = nullptr;
            return whyNot;
        }
        gles_ = renderer.get();
        easel::Director::instance().setRenderer(std::move(renderer));
        return {};
    }

    static void sayDrawingOnTheCpu(const char* glName) {
        easel::log(
            "curlwick: the only GL here draws in software (%s); drawing with the CPU renderer "
            "(--renderer gles draws with it anyway)",
            glName);
    }

    /// An SDL surface over the framebuffer's pixels (no copy), made again when they move.
    SDL_Surface* surfaceOver(const easel::Image& frame) {
        if (frameView_ && frameView_->pixels == frame.pixels() && frameView_->w == frame.width() &&
            frameView_->h == frame.height())
            return frameView_;
        if (frameView_) SDL_FreeSurface(frameView_);
        frameView_ =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.pixels()), frame.width(),
                                               frame.height(), 32, frame.stride(), SDL_PIXELFORMAT_ARGB8888);
        if (frameView_) SDL_SetSurfaceBlendMode(frameView_, SDL_BLENDMODE_NONE);
        return frameView_;
    }

    static bool failed(const char* what, std::string& whyNot) {
        whyNot = std::string("cannot open ") + what + ": " + SDL_GetError();
        return false;
    }

    /// Handles a window event; true when it may have sent the app to the background or back.
    bool handleWindowEvent(const SDL_WindowEvent& window, AppLifecycle& lifecycle) {
        switch (window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
                shown_ = nullptr;  // the window's picture may be gone: the next frame shows all of it
                return false;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                easel::Director::instance().setFrameSize(static_cast<float>(window.data1),
                                                         static_cast<float>(window.data2));
                return false;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                gesture_ = Gesture::None;  // the lifecycle cancels the touches themselves
                lifecycle.enterBackground();
                return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                lifecycle.enterForeground();
                return true;
            default:
                return false;
        }
    }

    /// Handles a key or mouse event; true when it went to the game.
    bool handleInput(const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN:
                if (event.key.repeat ||
                    (event.key.keysym.sym != SDLK_ESCAPE && event.key.keysym.sym != SDLK_BACKSPACE &&
                     event.key.keysym.sym != SDLK_AC_BACK))
                    return false;
                easel::Director::instance().getTouchDispatcher().dispatchBackKey();
                return true;
            case SDL_MOUSEBUTTONDOWN:
                if (gesture_ != Gesture::None) return false;  // one gesture at a time
                if (event.button.button == SDL_BUTTON_LEFT)
                    gesture_ = Gesture::OneFinger;
                else if (event.button.button == SDL_BUTTON_RIGHT)
                    gesture_ = Gesture::Pinch;
                else
                    return false;
                sendTouches(TouchPhase::Began, event.button.x, event.button.y);
                return true;
            case SDL_MOUSEMOTION:
                if (gesture_ == Gesture::None || (oneInputPerFrame_ && nextEventIsAMove())) return false;
                sendTouches(TouchPhase::Moved, event.motion.x, event.motion.y);
                return true;
            case SDL_MOUSEBUTTONUP:
                if ((gesture_ == Gesture::OneFinger && event.button.button == SDL_BUTTON_LEFT) ||
                    (gesture_ == Gesture::Pinch && event.button.button == SDL_BUTTON_RIGHT)) {
                    sendTouches(TouchPhase::Ended, event.button.x, event.button.y);
                    gesture_ = Gesture::None;
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

    /// Whether the next event waiting is another mouse move (which then stands for this one too).
    static bool nextEventIsAMove() {
        SDL_Event next;
        return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
               next.type == SDL_MOUSEMOTION;
    }

    /// The gesture's touches at the mouse position (window pixels): finger 0 under the pointer and, for a
    /// pinch, finger 1 mirrored about the centre of what is shown, both in one event.
    void sendTouches(TouchPhase phase, int x, int y) {
        easel::Director& director = easel::Director::instance();
        const Vec2 finger = director.convertToGL(Vec2(static_cast<float>(x), static_cast<float>(y)));
        std::vector<std::pair<int, Vec2>> touches{{0, finger}};
        if (gesture_ == Gesture::Pinch) {
            const easel::Rect view = director.getViewRect();
            const Vec2 centre(view.midX(), view.midY());
            touches.emplace_back(1, centre * 2 - finger);
        }
        director.getTouchDispatcher().dispatch(phase, touches);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    easel::GlesRenderer* gles_ = nullptr;  // owned by the director
    SDL_Surface* frameView_ = nullptr;
    SDL_Surface* shown_ = nullptr;  // the window surface that holds the last frame whole
    std::vector<easel::PixelRect> changes_;
    std::vector<SDL_Rect> rects_;
    Gesture gesture_ = Gesture::None;
    bool oneInputPerFrame_ = false;
};

}  // namespace

std::unique_ptr<Platform> makeSdlWindowPlatform(int width, int height, RendererChoice renderer,
                                                std::string& whyNot) {
    auto platform = std::make_unique<SdlWindowPlatform>();
    if (!platform->open(width, height, renderer, whyNot)) return nullptr;
    return platform;
}
