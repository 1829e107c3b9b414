// Feeds arbitrary bytes to the store file reader. Whatever it accepts must survive being written
// back and read again unchanged: that is what every flush and the next launch do.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "easel/log.h"
#include "easel/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        easel::LogBuffer::instance().setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::vector<easel::StoreEntry> entries;
    if (!easel::parseStoreFile(std::string_view(reinterpret_cast<const char*>(data), size), entries))
        return 0;
    std::vector<easel::StoreEntry> again;
    if (!easel::parseStoreFile(easel::serializeStoreFile(entries), again) || again.size() != entries.size())
        abort();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Compared as text so that a NaN float counts as equal to itself.
        if (again[i].key != entries[i].key || again[i].value.index() != entries[i].value.index() ||
            again[i].valueText() != entries[i].valueText()) {
            abort();
        }
    }
    return 0;
}
