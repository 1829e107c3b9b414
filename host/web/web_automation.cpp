// What the page offers a test: window.curlwick.dump(WHAT) (web_prelude.js) reads this, the same JSON
// line the automation command `dump WHAT` prints, without running a frame.

#include <emscripten/emscripten.h>

#include <string>

#include "easel/automation.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* curlwick_dump(const char* what) {
    static std::string line;
    line = easel::automation::dumpLine(what);
    return line.c_str();
}
