// Cost of turning one 40-character line into a label texture (layout + raster), English and Arabic,
// with the game's fonts; and of rebuilding a bitmap-font label's glyphs.

#include <benchmark/benchmark.h>

#include "easel/file_utils.h"
#include "easel/font_cache.h"
#include "easel/label_bmfont.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/text_layout.h"
#include "easel/texture.h"

namespace {

using namespace easel;

void useGameAssets() {
    LogBuffer::instance().setEchoToStderr(false);
    FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
    FontCache::instance().clear();
}

void renderLine(benchmark::State& state, const std::string& text) {
    useGameAssets();
    const TextStyle style{"Babycakes", 40, {}, TextHAlignment::Center, TextVAlignment::Top};
    RefPtr<Texture2D> texture = Texture2D::createWithImage(Image());
    for (auto _ : state) {
        TextLayout layout = layoutText(text, style);
        texture->setImage(rasterizeText(layout));
        benchmark::DoNotOptimize(texture->getImage().pixels());
    }
    state.counters["pixels"] = texture->getPixelsWide() * texture->getPixelsHigh();
    AutoreleasePool::current().drain();
}

void BM_LabelTTF_English40(benchmark::State& state) { renderLine(state, "Choose Your Stickers and Play Mini Games"); }
BENCHMARK(BM_LabelTTF_English40);

void BM_LabelTTF_Arabic40(benchmark::State& state) { renderLine(state, "اختر ملصقاتك ألعاب صغيرة النتيجة المطلوب"); }
BENCHMARK(BM_LabelTTF_Arabic40);

void BM_LabelBMFont_SetString(benchmark::State& state) {
    useGameAssets();
    RefPtr<LabelBMFont> label = LabelBMFont::create("0", "font.fnt", 1000, TextHAlignment::Center);
    int score = 0;
    for (auto _ : state) {
        label->setString("Play everyday to get\nbigger reward ! " + std::to_string(score++ % 1000));
        benchmark::DoNotOptimize(label->getGlyphs().data());
    }
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_LabelBMFont_SetString);

}  // namespace
