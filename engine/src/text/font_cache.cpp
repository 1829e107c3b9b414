/*
 * Resolves font names to files and hands out faces opened once per file and pixel size. The name
 * lookups load the mapping on first use, then try the mapped names, the file system and at last
 * the default font. faceChain builds on them to list the faces to try for a text. Clearing or
 * reloading destroys the faces and raises the generation, so callers that hold FontFace pointers
 * must compare generations before using them.
 */
#include "text/font_cache.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "text/font_mapping.h"

namespace easel {
namespace {

// The mapping the asset generator writes, relative to the asset root.
constexpr const char* kMappingFile = "fonts/fonts.txt";
// Last resort when the assets carry no mapping: the font every Debian-based system ships.
constexpr const char* kSystemDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The extension is compared in lower case, so "Title.TTF" counts, and a name with a slash counts
// as a path whatever its extension.
bool isFontFileName(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc" ||
           name.find('/') != std::string::npos;
}

/// The first font file by name in `folder` (an empty or garbled mapping still lies among the faces
/// the assets ship, which are there on every machine the game runs on); "" when there is none.
std::string firstFontFileIn(const std::string& folder) {
    std::vector<std::string> fonts;
    // The error code keeps the directory iteration from throwing; a folder that cannot be opened
    // just gives no fonts.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.find('/') == std::string::npos && isFontFileName(name) && entry->is_regular_file(error))
            fonts.push_back(entry->path().string());
    }
    // Directory order is unspecified, so taking the smallest path makes the choice the same on
    // each run.
    return fonts.empty() ? std::string() : *std::min_element(fonts.begin(), fonts.end());
}

// The size comes first, as in "24:fonts/a.ttf"; its digits end at the first colon, so a colon in
// the file name cannot make two keys equal.
std::string faceKey(const std::string& file, int pixelSize) {
    return std::to_string(pixelSize) + ":" + file;
}

}  // namespace

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

void FontCache::loadMapping(const std::string& mappingFile) {
    clear();
    // Set after clear(), which resets it, and before reading, so a missing mapping is not looked
    // for again on each lookup.
    mappingLoaded_ = true;
    const FileUtils& files = FileUtils::instance();
    std::optional<std::string> text = files.getStringFromFile(mappingFile);
    if (!text) {
        log("FontCache: no font mapping at %s; using the system font %s", mappingFile.c_str(),
            kSystemDefaultFont);
        defaultFile_ = kSystemDefaultFont;
        return;
    }
    std::error_code error;
    // The trailing slash matters: the mapping parser and resolveFileName append file names
    // directly to this folder.
    mappingFolder_ =
        std::filesystem::absolute(files.fullPathForFilename(mappingFile), error).parent_path().string() + "/";
    FontMapping mapping = parseFontMapping(*text, mappingFolder_, mappingFile);
    namedFiles_ = std::move(mapping.namedFiles);
    fallbackFiles_ = std::move(mapping.fallbackFiles);
    ownFallbackFiles_ = std::move(mapping.ownFallbackFiles);
    defaultFile_ = std::move(mapping.defaultFile);
    if (defaultFile_.empty()) {
        defaultFile_ = firstFontFileIn(mappingFolder_);
        if (!defaultFile_.empty()) {
            log("FontCache: %s names no default font; using %s, shipped beside it", mappingFile.c_str(),
                defaultFile_.c_str());
        } else {
            log("FontCache: %s names no default font and no font lies beside it; using the system font %s",
                mappingFile.c_str(), kSystemDefaultFont);
            defaultFile_ = kSystemDefaultFont;
        }
    }
}

void FontCache::ensureMapping() {
    if (!mappingLoaded_) loadMapping(kMappingFile);
}

std::string FontCache::fontFileFor(const std::string& fontName) {
    ensureMapping();
    if (auto named = namedFiles_.find(fontName); named != namedFiles_.end()) return named->second;
    if (std::string file = resolveFileName(fontName); !file.empty()) return file;
    // insert() reports true only for a name not seen before, which limits the log to one line per
    // name until clear().
    if (reportedNames_.insert(fontName).second) {
        log("FontCache: unknown font \"%s\"; using the default font %s", fontName.c_str(),
            defaultFile_.c_str());
    }
    return defaultFile_;
}

// Returns "" when nothing matches, and fontFileFor then falls back to the default font. A plain
// name without a font extension or slash stops at the first test.
std::string FontCache::resolveFileName(const std::string& fontName) const {
    if (!isFontFileName(fontName)) return {};
    const FileUtils& files = FileUtils::instance();
    std::filesystem::path path(fontName);
    if (files.isFileExist(fontName)) return files.fullPathForFilename(fontName);
    // A bare file name may also mean a file next to the mapping ("fonts/").
    std::string besideMapping = mappingFolder_ + path.filename().string();
    // Only the last part of the path is used here, so "art/Title.ttf" is also found as "Title.ttf"
    // in the mapping's folder.
    if (!mappingFolder_.empty() && files.isFileExist(besideMapping)) return besideMapping;
    // "Babycakes.ttf" means the font named "Babycakes" when no such file exists.
    if (auto named = namedFiles_.find(path.stem().string()); named != namedFiles_.end()) return named->second;
    return {};
}

const std::vector<std::string>& FontCache::fallbackFiles() {
    ensureMapping();
    return fallbackFiles_;
}

// A failed open is stored as null too, so an unreadable file is tried and logged once per size
// until clear(). The cache keeps ownership of the returned face.
FontFace* FontCache::face(const std::string& file, int pixelSize) {
    std::string key = faceKey(file, pixelSize);
    auto found = faces_.find(key);
    if (found == faces_.end()) found = faces_.emplace(key, FontFace::open(file, pixelSize)).first;
    return found->second.get();
}

std::vector<FontFace*> FontCache::faceChain(const std::string& fontName, int pixelSize) {
    std::string chosen = fontFileFor(fontName);
    // A mapped file that cannot be opened (FontFace logs it) gives way to the default font.
    if (!face(chosen, pixelSize)) chosen = defaultFile_;
    std::vector<std::string> files{chosen};
    // Looked up by the name as requested, not by the file it resolved to.
    if (auto own = ownFallbackFiles_.find(fontName); own != ownFallbackFiles_.end())
        files.insert(files.end(), own->second.begin(), own->second.end());
    files.insert(files.end(), fallbackFiles_.begin(), fallbackFiles_.end());
    files.push_back(defaultFile_);
    std::vector<FontFace*> chain;
    for (const std::string& file : files) {
        FontFace* opened = face(file, pixelSize);
        // Equal file and size give the same pointer, so comparing pointers removes duplicates:
        // chosen A, fallback B and default A give A, B. The chain is empty when no file opens.
        if (opened && std::find(chain.begin(), chain.end(), opened) == chain.end()) chain.push_back(opened);
    }
    return chain;
}

// Pointers from face() and faceChain() dangle after this call. The raised generation lets their
// holders notice.
void FontCache::clear() {
    mappingLoaded_ = false;
    mappingFolder_.clear();
    namedFiles_.clear();
    fallbackFiles_.clear();
    ownFallbackFiles_.clear();
    defaultFile_.clear();
    reportedNames_.clear();
    faces_.clear();
    ++generation_;
}

}  // namespace easel
