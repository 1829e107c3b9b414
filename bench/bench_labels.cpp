// Cost of turning one 40-character line into a label texture (layout + raster), English and Arabic,
// with the game's fonts; of rebuilding a bitmap-font label's glyphs; and of drawing both kinds of
// label, with the C++ heap allocations a draw makes counted.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/label_bmfont.h"
#include "easel/label_ttf.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/renderer.h"
#include "easel/texture.h"
#include "text/font_cache.h"
#include "text/text_layout.h"

std::atomic<long> newCalls{0};

// The counting operator new allocates with malloc, so GCC's pairing check sees free() after
// `new` once the replacement is inlined; the pairing is right by construction.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(size_t size) {
    ++newCalls;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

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

void BM_LabelTTF_English40(benchmark::State& state) {
    renderLine(state, "Choose Your Stickers and Play Mini Games");
}
BENCHMARK(BM_LabelTTF_English40);

void BM_LabelTTF_Arabic40(benchmark::State& state) {
    renderLine(state, "اختر ملصقاتك ألعاب صغيرة النتيجة المطلوب");
}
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

// Both labels drawn into a window-sized target, as a frame would; the texts are laid out beforehand.
void BM_LabelsDraw(benchmark::State& state) {
    useGameAssets();
    std::unique_ptr<Renderer> renderer = createPixmanRenderer();
    renderer->beginFrame(320, 480, AffineTransform{1, 0, 0, -1, 0, 480});
    RefPtr<LabelTTF> ttf = LabelTTF::create("Choose Your Stickers", "Carter One", 30);
    RefPtr<LabelBMFont> bitmap = LabelBMFont::create("Score 1200", "MyFont.fnt");
    const AffineTransform toWorld = AffineTransform::translation(20, 200);
    ttf->draw(*renderer, toWorld, 255, Color3B::WHITE);
    bitmap->draw(*renderer, toWorld, 255, Color3B::WHITE);
    const long before = newCalls.load();
    for (auto _ : state) {
        ttf->draw(*renderer, toWorld, 255, Color3B::RED);
        bitmap->draw(*renderer, toWorld, 200, Color3B::WHITE);
    }
    state.counters["new_per_draw"] =
        static_cast<double>(newCalls.load() - before) / static_cast<double>(state.iterations());
    renderer->endTarget();
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_LabelsDraw);

}  // namespace
