/*
 * Reads the file's bytes first, then decodes them as PNG into an image that starts empty.
 */
#include "render/image_file.h"

#include "easel/file_utils.h"
#include "easel/log.h"

namespace easel::render {

Image decodeImageFile(const std::string& name, const std::string& fullPath) {
    Image image;
    auto bytes = FileUtils::instance().getDataFromFile(fullPath);
    // Must come before the decode, which dereferences `bytes`.
    if (!bytes) {
        log("TextureCache: cannot open image \"%s\"", name.c_str());
        return image;
    }
    image.loadPng(*bytes, name);
    return image;
}

}  // namespace easel::render
