#include "frontend/QelMultiLanguageString.h"

#include <string>
#include <utility>

#include "easel/file_utils.h"
#include "easel/language.h"
#include "easel/log.h"
#include "easel/plist.h"
#include "easel/ref.h"
#include "easel/store.h"
#include "shell/GameGlobals.h"
#include "shell/GameVocabulary.h"
#include "shell/LanguageMapping.h"

namespace {

// A text handed out for the rest of the frame: the autorelease pool keeps it alive until its drain.
class FrameText : public easel::Ref {
  public:
    explicit FrameText(std::string text) : text_(std::move(text)) {}
    const char* c_str() const { return text_.c_str(); }

  private:
    std::string text_;
};

const char* forThisFrame(std::string text) {
    auto* holder = new FrameText(std::move(text));
    holder->autorelease();
    return holder->c_str();
}

/// The text table, read once per asset folder: lookups run while screens are built, and the file
/// does not change under a running game.
const easel::PlistValue& textTable() {
    static std::string readFrom;
    static easel::PlistValue table;
    const std::string path = easel::FileUtils::instance().fullPathForFilename(MultiLanguage::kTableFile);
    if (path != readFrom) {
        table = easel::Plist::readFile(MultiLanguage::kTableFile);
        readFrom = path;
    }
    return table;
}

}  // namespace

namespace MultiLanguage {

int tableIndex(int languageId) {
    return LanguageId::shown(languageId);
}

}  // namespace MultiLanguage

const char* QelMultiLanguageString(const char* key) {
    if (!key) {
        easel::log("MultiLanguage: lookup without a key, giving an empty text");
        return forThisFrame({});
    }
    LanguageID =
        launchLanguageId(easel::Store::instance(), easel::Language::instance().currentFrameworkCode());

    const easel::PlistValue& table = textTable();
    const int index = MultiLanguage::tableIndex(LanguageID);
    const easel::PlistValue& entry = table[key][static_cast<size_t>(index)];
    if (entry.type() != easel::PlistValue::Type::String) {
        easel::log("MultiLanguage: no text for \"%s\" in language %d, showing the key", key, LanguageID);
        return forThisFrame(key);
    }
    std::string text = entry.asString();
    easel::log("String %s", text.c_str());
    return forThisFrame(std::move(text));
}
