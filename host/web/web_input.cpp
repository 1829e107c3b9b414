#include "web_input.h"

#include <emscripten/html5.h>

#include <string_view>
#include <utility>
#include <vector>

#include "app_lifecycle.h"
#include "easel/director.h"
#include "easel/touch.h"
#include "web_canvas.h"

namespace {

using easel::TouchPhase;

// The mouse's finger: an id no browser gives a touch in practice (they count touches from 0 or
// hand out small numbers), so a mouse and a touch screen can be used together.
constexpr int kMouseFinger = 1 << 24;

struct PageInput {
    WebCanvas* canvas = nullptr;
    AppLifecycle* lifecycle = nullptr;
    bool mouseDown = false;
    bool fingerLifted = false;
};

PageInput input;

easel::Vec2 windowPoint(double clientX, double clientY) {
    float x = 0, y = 0;
    input.canvas->toCanvasPixels(clientX, clientY, x, y);
    return easel::Director::instance().convertToGL(easel::Vec2(x, y));
}

void dispatch(TouchPhase phase, const std::vector<std::pair<int, easel::Vec2>>& touches) {
    if (touches.empty()) return;
    easel::Director::instance().getTouchDispatcher().dispatch(phase, touches);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) input.fingerLifted = true;
}

TouchPhase touchPhase(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return TouchPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return TouchPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return TouchPhase::Ended;
        default:
            return TouchPhase::Cancelled;
    }
}

// The fingers that changed go to the game in one event. Handled, so the browser neither scrolls nor
// makes mouse events of them.
EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void*) {
    std::vector<std::pair<int, easel::Vec2>> touches;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged)
            touches.emplace_back(static_cast<int>(touch.identifier),
                                 windowPoint(touch.clientX, touch.clientY));
    }
    dispatch(touchPhase(eventType), touches);
    return EM_TRUE;
}

constexpr unsigned short kLeftButton = 0;

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void*) {
    TouchPhase phase = TouchPhase::Moved;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (event->button != kLeftButton || input.mouseDown) return EM_FALSE;
        input.mouseDown = true;
        phase = TouchPhase::Began;
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (event->button != kLeftButton || !input.mouseDown) return EM_FALSE;
        input.mouseDown = false;
        phase = TouchPhase::Ended;
    } else if (!input.mouseDown) {
        return EM_FALSE;
    }
    dispatch(phase, {{kMouseFinger, windowPoint(event->clientX, event->clientY)}});
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    const std::string_view key = event->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    if (!event->repeat) easel::Director::instance().getTouchDispatcher().dispatchBackKey();
    return EM_TRUE;  // Backspace must not take the page back in the browser's history
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        input.mouseDown = false;  // the lifecycle cancels the touches themselves
        input.lifecycle->enterBackground();
    } else {
        input.lifecycle->enterForeground();
    }
    return EM_FALSE;
}

}  // namespace

bool takeFingerLifted() {
    return std::exchange(input.fingerLifted, false);
}

void listenToPageInput(WebCanvas& canvas, AppLifecycle& lifecycle) {
    input.canvas = &canvas;
    input.lifecycle = &lifecycle;
    emscripten_set_touchstart_callback(kCanvasSelector, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvasSelector, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvasSelector, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvasSelector, nullptr, EM_FALSE, onTouch);
    // A press starts on the canvas; the drag and the release count wherever the pointer has gone.
    emscripten_set_mousedown_callback(kCanvasSelector, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
}
