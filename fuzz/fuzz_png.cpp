// Feeds arbitrary bytes to the PNG decoder: it must reject or decode them without crashing,
// leaking or reading out of bounds, and a decoded image must be fully readable.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "easel/image.h"
#include "easel/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        easel::LogBuffer::instance().setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    easel::Image image;
    if (image.loadPng(std::vector<uint8_t>(data, data + size), "fuzz input")) {
        uint8_t rgba[4];
        image.rgbaAt(image.width() - 1, image.height() - 1, rgba);
    }
    return 0;
}
