// Feeds arbitrary bytes to the decoder of a particle file's embedded texture (base64, maybe gzip,
// then PNG). Odd inputs are taken as the base64 text itself; even ones are base64-encoded first, so
// the gzip and PNG decoders beneath see the fuzzer's bytes directly.

#include <cstddef>
#include <cstdint>
#include <string>

#include "easel/log.h"
#include "easel/plist.h"
#include "easel/ref.h"
#include "nodes/particle_texture.h"

namespace {

std::string base64(const uint8_t* data, size_t size) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < size; i += 3) {
        const uint32_t group = (uint32_t{data[i]} << 16) | (i + 1 < size ? uint32_t{data[i + 1]} << 8 : 0) |
                               (i + 2 < size ? uint32_t{data[i + 2]} : 0);
        for (size_t k = 0; k < 4; ++k) out += i + k <= size ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    easel::LogBuffer::instance().setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool encodeFirst = data[0] % 2 == 0;
    const std::string text = encodeFirst ? base64(data + 1, size - 1)
                                         : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    easel::PlistValue::Dict emitter;
    emitter.emplace("textureImageData", easel::PlistValue::makeString(text));
    easel::particleTextureFromPlist(easel::PlistValue::makeDict(std::move(emitter)), "", "fuzz.plist");
    easel::AutoreleasePool::current().drain();
    return 0;
}
