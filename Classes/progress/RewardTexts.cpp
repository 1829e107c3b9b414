/*
 * Picks the popup's wording by language number and fills in the day. Ids 0-9 index the translated
 * table and all others fall back to English, the same split that the font choice makes, so a
 * translated text is never paired with a bitmap font. The returned references point at static data
 * and stay valid while the program runs.
 */
#include "progress/RewardTexts.h"

#include <array>
#include <cstdio>

#include "easel/log.h"

namespace RewardTextTable {

namespace {

constexpr int kFirstBitmapFontLanguage = 10;
constexpr int kLastLanguage = 11;

const RewardTexts kEnglish = {"D a i l y  C a r e  B o n u s", "D a y\n %d",
                              "Play everyday to get\nbigger reward !"};

// LanguageID 0-9.
const std::array<RewardTexts, 10> kTranslated = {{
    {"日常護理獎金", "天\n %d", "每天都玩得到\n更大的獎勵 !"},
    {"bonus de soins quotidiens", "jour\n %d", "Jouez tous les jours pour obtenir\nplus grand récompense !"},
    {"Tagespflege-Bonus", "Tag\n %d", "Spielen Sie jeden Tag, um zu bekommen\ngrößere Belohnung !"},
    {"bono de cuidado diario", "día\n %d", "Juega todos los días para conseguir\nrecompensa más grande !"},
    {"бонус ежедневный уход", "день\n %d", "Играть каждый день, чтобы получить\nбольше награда !"},
    {"일상 관리 보너스", "일\n %d", "얻기 위해 매일 플레이\n더 큰 보상 !"},
    {"毎日のケアのボーナス", "日\n %d", "取得するために日常の再生\n大きな報酬 !"},
    {"dagelijkse verzorging bonus", "dag\n %d", "Speel elke dag om te krijgen\ngroter beloning !"},
    {"مكافأة الرعاية اليومية", "يوم\n %d", "تلعب كل يوم للحصول على\nأكبر مكافأة !"},
    {"दैनिक देखभाल बोनस", "दिन\n %d", "प्राप्त करने के लिए हर रोज खेलो\nबड़ा इनाम !"},
}};

}  // namespace

// Negative ids count as well because forLanguage gives them English: -1 and 12 both answer true, 9
// answers false.
bool usesBitmapFonts(int languageId) {
    return languageId < 0 || languageId >= kFirstBitmapFontLanguage;
}

const RewardTexts& forLanguage(int languageId) {
    // The row position is the language id, so reordering the table changes which language is
    // shown.
    if (languageId >= 0 && languageId < static_cast<int>(kTranslated.size()))
        return kTranslated[static_cast<size_t>(languageId)];
    if (languageId < 0 || languageId > kLastLanguage)
        easel::log("reward popup: no texts for language %d, using English", languageId);
    return kEnglish;
}

// Text beyond 127 bytes is cut off. Day 3 in the English format gives "D a y", a line break and "
// 3".
std::string dayText(const RewardTexts& texts, int day) {
    char text[128];
    std::snprintf(text, sizeof text, texts.dayFormat, day);
    return text;
}

}  // namespace RewardTextTable
