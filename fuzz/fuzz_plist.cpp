// Feeds arbitrary bytes to the property-list reader and walks every value it produces with every
// getter; nothing may crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "easel/log.h"
#include "easel/plist.h"

namespace {

size_t walk(const easel::PlistValue& value) {
    size_t seen = 1 + value.asString().size() + value.asData().size() + static_cast<size_t>(value.asBool());
    seen += static_cast<size_t>(value.asInt() & 1) + static_cast<size_t>(value.asDouble() > 0);
    for (const auto& [key, child] : value.asDict()) seen += key.size() + walk(child) + value[key].size();
    for (size_t i = 0; i < value.asArray().size(); ++i) seen += walk(value[i]);
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        easel::LogBuffer::instance().setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const easel::PlistValue root =
        easel::Plist::parseValue(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    volatile size_t seen = walk(root);
    (void)seen;
    return 0;
}
