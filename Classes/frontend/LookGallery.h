#pragma once
// LookGallery: the finished looks kept in the data folder's "gallery/" folder, one PNG per look named
// "look-NNNNNN.png" with a number that grows with every look, so the newest has the highest. A look is
// written under a temporary name and renamed into place, so a crash never leaves half a picture under
// a look's name; the newest kMaxLooks are kept. Thumbnails are made once per look and kept in memory.

#include <string>
#include <vector>

namespace easel {
class Texture2D;
}

namespace LookGallery {

inline constexpr size_t kMaxLooks = 60;

/// The gallery folder: the writable folder followed by "gallery/".
std::string folder();
/// The full path of the look `name`.
std::string pathOf(const std::string& name);

/// Copies the picture at `picturePath` into the gallery as its newest look and lets the oldest beyond
/// kMaxLooks go. False, with a log line, when it cannot be written (the gallery stays as it was).
bool add(const std::string& picturePath);

/// The looks' file names, newest first. Files of other names are skipped with a log line.
std::vector<std::string> list();

/// Deletes the look `name`; false with a log line when it is not there or cannot be removed.
bool remove(const std::string& name);

/// The look `name` shrunk to `pixelsWide` x `pixelsHigh`, made the first time it is asked for; null,
/// with a log line the first time, for a file that is not a readable picture.
easel::Texture2D* thumbnail(const std::string& name, int pixelsWide, int pixelsHigh);

}  // namespace LookGallery
