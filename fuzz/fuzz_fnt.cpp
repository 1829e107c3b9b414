// Feeds arbitrary bytes to the AngelCode .fnt parser; it must reject or accept them without crashing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "easel/label_bmfont.h"
#include "easel/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        easel::LogBuffer::instance().setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    easel::parseBMFont(text, "fuzz input");
    return 0;
}
