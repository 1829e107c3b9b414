// Feeds arbitrary bytes to the store file reader. Whatever it accepts, readable entries and unreadable
// ones alike, must be written as valid UTF-8 and read back to the same file: that is what every flush
// and the next launch do.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "easel/log.h"
#include "easel/store.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        easel::LogBuffer::instance().setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::vector<easel::StoreEntry> entries;
    std::vector<easel::UnreadableEntry> unreadable;
    if (!easel::parseStoreFile(std::string_view(reinterpret_cast<const char*>(data), size), entries,
                               &unreadable))
        return 0;
    const std::string written = easel::serializeStoreFile(entries, unreadable);
    if (!easel::isValidUtf8(written)) abort();
    std::vector<easel::StoreEntry> again;
    std::vector<easel::UnreadableEntry> unreadableAgain;
    if (!easel::parseStoreFile(written, again, &unreadableAgain) || again.size() != entries.size() ||
        unreadableAgain.size() != unreadable.size())
        abort();
    // Written once, the file is what every later flush writes again.
    if (easel::serializeStoreFile(again, unreadableAgain) != written) abort();
    return 0;
}
