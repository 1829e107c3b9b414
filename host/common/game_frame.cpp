/*
 * Hands a frame's work to the shell and the director, and looks for the back call among the
 * recorded host calls.
 */
#include "game_frame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "easel/director.h"
#include "easel/host_bridge.h"
#include "shell/HostCallbacks.h"
#include "shell/demoClass.h"

void runGameFrame(float dt) {
    HostCallbacks::drainOnFrameThread();
    easel::Director::instance().drawFrame(dt);
}

bool gameLeftTopLevel() {
    // Other recorded calls are dropped here too.
    const std::vector<std::string> calls = easel::host::takeRecordedCalls();
    return std::find(calls.begin(), calls.end(), demoClass::kTopLevelBackMethod) != calls.end();
}
