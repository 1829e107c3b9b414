#pragma once
// Decoding an image file through FileUtils, shared by the texture cache and textures that decode
// their file again.

#include <string>

#include "easel/image.h"

namespace easel::render {

/// The image in the file at `fullPath`, or an empty one with one log line naming `name` and why.
Image decodeImageFile(const std::string& name, const std::string& fullPath);

}  // namespace easel::render
