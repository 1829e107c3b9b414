// Strings the host hands the game: the screen-scale percentage text and the device locale.
// Neither may crash or read out of bounds, whatever bytes arrive.

#include <cstddef>
#include <cstdint>
#include <string>

#include "easel/language.h"
#include "easel/log.h"
#include "shell/ScreenFit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (easel::LogBuffer::instance().setEchoToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScreenFit::parseScaleText(text.c_str());
    const std::string code = easel::Language::fromLocale(text);
    easel::Language::frameworkCode(code);
    return 0;
}
