/*
 * Keeps finished looks as numbered PNG files in a folder under the writable path, and serves
 * thumbnails of them. There is no separate index: the number in the file name gives the order, so
 * listing, adding and pruning all rest on the strict name check. Adding a picture copies it in
 * under the next number and deletes the oldest ones beyond the limit. Thumbnails are cached in
 * memory per file and size, and deleting a look must also drop its cached entries.
 */
#include "frontend/LookGallery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "easel/file_utils.h"
#include "easel/image.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/texture.h"

namespace LookGallery {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "look-";
constexpr const char* kSuffix = ".png";
// A name is exactly 5 + 6 + 4 = 15 characters, for example look-000007.png.
constexpr size_t kDigits = 6;

/// The number of a look's file name, or none for any other name.
std::optional<int> lookNumber(const std::string& name) {
    const size_t prefix = std::char_traits<char>::length(kPrefix),
                 suffix = std::char_traits<char>::length(kSuffix);
    // The length is tested first, so the comparisons and the digit loop below stay inside the
    // name. It also rules out the .tmp files that add() writes.
    if (name.size() != prefix + kDigits + suffix || name.compare(0, prefix, kPrefix) != 0 ||
        name.compare(prefix + kDigits, suffix, kSuffix) != 0)
        return std::nullopt;
    int number = 0;
    for (size_t i = prefix; i < prefix + kDigits; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::string nameFor(int number) {
    char name[32];
    // The zero padding gives the six digits that lookNumber requires, for numbers up to 999999.
    std::snprintf(name, sizeof name, "%s%06d%s", kPrefix, number, kSuffix);
    return name;
}

/// A box-filtered copy of `image` of `width` x `height` pixels (premultiplied, so edges stay clean).
easel::Image shrunk(const easel::Image& image, int width, int height) {
    easel::Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const int top = y * image.height() / height;
        // Each output row covers a band of source rows, and neighbouring bands meet without a gap:
        // from 100 rows to 40, row 0 takes 0-1 and row 1 takes 2-4. The max keeps at least one row
        // when the image is enlarged, so count below is never zero.
        const int bottom = std::max(top + 1, (y + 1) * image.height() / height);
        for (int x = 0; x < width; ++x) {
            const int left = x * image.width() / width;
            const int right = std::max(left + 1, (x + 1) * image.width() / width);
            uint32_t sum[4] = {};
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const uint32_t pixel = image.pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += (pixel >> (8 * c)) & 0xffu;
                }
            const uint32_t count = static_cast<uint32_t>((bottom - top) * (right - left));
            uint32_t pixel = 0;
            // Adding half the count rounds to the nearest value: a sum of 7 over 4 pixels gives 2,
            // not 1. An average of bytes cannot exceed 255, so no channel spills into the next.
            for (int c = 0; c < 4; ++c) pixel |= ((sum[c] + count / 2) / count) << (8 * c);
            out.pixels()[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    return out;
}

/// Thumbnails by full path and size; a null entry marks a file that could not be read.
std::map<std::string, easel::RefPtr<easel::Texture2D>>& thumbnails() {
    // The map is never deleted, so its textures are not released by static destruction at exit.
    static auto* cache = new std::map<std::string, easel::RefPtr<easel::Texture2D>>;
    return *cache;
}

}  // namespace

std::string folder() {
    return easel::FileUtils::instance().getWritablePath() + "gallery/";
}

std::string pathOf(const std::string& name) {
    return folder() + name;
}

std::vector<std::string> list() {
    std::vector<std::pair<int, std::string>> looks;
    std::error_code error;
    // A folder that does not exist yet sets the error and gives an empty list.
    for (fs::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::optional<int> number = lookNumber(name);
        if (!number || !it->is_regular_file()) {
            easel::log("gallery: %s is not a look, skipped", name.c_str());
            continue;
        }
        looks.emplace_back(*number, name);
    }
    // Highest number first, which add() relies on: the front gives the next number and the tail
    // holds the oldest looks.
    std::sort(looks.begin(), looks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& [number, name] : looks) names.push_back(std::move(name));
    return names;
}

bool add(const std::string& picturePath) {
    std::error_code error;
    fs::create_directories(folder(), error);
    const std::vector<std::string> looks = list();
    // Counts on from the highest number present, so gaps are not filled: after 7 and 5 comes 8. If
    // 8 is then deleted, the next look is 8 again, which is why remove() must clear the cache.
    const int next = looks.empty() ? 1 : *lookNumber(looks.front()) + 1;
    const std::string finalPath = pathOf(nameFor(next));
    // The copy is made under a name that list() skips and renamed once complete, so a broken copy
    // never appears as a look. A leftover temporary file is overwritten.
    const std::string temporary = finalPath + ".tmp";
    fs::copy_file(picturePath, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(temporary, finalPath, error);
    if (error) {
        easel::log("gallery: the look could not be kept in %s (%s)", folder().c_str(),
                   error.message().c_str());
        // Must follow the log line, because it reuses the error variable.
        fs::remove(temporary, error);
        return false;
    }
    // The list was read before the new look was added, so kMaxLooks - 1 old ones may stay. With a
    // limit of 3 and 5 old looks, indices 2 to 4 go. A failed deletion is logged but does not make
    // add() fail.
    for (size_t i = kMaxLooks - 1; i < looks.size(); ++i) remove(looks[i]);
    return true;
}

bool remove(const std::string& name) {
    std::error_code error;
    // The name check comes first, so only names in the look format reach the file system. A file
    // that is already gone also counts as a failure, logged without a reason.
    if (!lookNumber(name) || !fs::remove(pathOf(name), error)) {
        easel::log("gallery: the look %s could not be deleted%s%s", name.c_str(), error ? ": " : "",
                   error ? error.message().c_str() : "");
        return false;
    }
    auto& cache = thumbnails();
    // The keys are the path followed by @ and the size, so all sizes of one look are neighbours in
    // the sorted map and are erased in one run.
    for (auto it = cache.lower_bound(pathOf(name)); it != cache.end() && it->first.starts_with(pathOf(name));)
        it = cache.erase(it);
    return true;
}

easel::Texture2D* thumbnail(const std::string& name, int pixelsWide, int pixelsHigh) {
    const std::string path = pathOf(name);
    const std::string key = path + "@" + std::to_string(pixelsWide) + "x" + std::to_string(pixelsHigh);
    auto& cache = thumbnails();
    // A null entry counts as found, so a damaged file is read and logged once per size, not on
    // each request.
    if (auto found = cache.find(key); found != cache.end()) return found->second.get();
    easel::Image picture;
    if (!picture.loadPngFile(path)) {
        easel::log("gallery: %s is damaged, skipped", name.c_str());
        cache[key] = nullptr;
        return nullptr;
    }
    // The picture is fitted to exactly the requested size, so the caller has to pass matching
    // proportions to avoid distortion.
    easel::Texture2D* texture = easel::Texture2D::createWithImage(shrunk(picture, pixelsWide, pixelsHigh));
    // The cache holds a reference to the texture; the caller gets a plain pointer, and remove()
    // drops the cache's reference.
    cache[key] = texture;
    return texture;
}

}  // namespace LookGallery
