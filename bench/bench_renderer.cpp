// Both renderers on a representative frame: a full-window background and 40 sprites of 64 to 256
// pixels, rotated, scaled, some tinted or translucent, half of them with alpha, into the 640 × 960
// framebuffer of a 320 × 480 point window. A plain memcpy of that framebuffer runs alongside as
// the memory-bandwidth floor, and every heap allocation during the timed frames is counted.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "easel/gles_renderer.h"
#include "easel/ref.h"
#include "easel/renderer.h"
#include "easel/texture.h"
#include "framebuffer_memcpy.h"
#include "heap_counter.h"

namespace {

using namespace easel;

constexpr int kFrameWidth = 640, kFrameHeight = 960;
constexpr float kPointsWide = 320, kPointsHigh = 480;
constexpr int kSprites = 40;

/// A width × height texture: an opaque gradient, or a soft-edged disc when `withAlpha`.
RefPtr<Texture2D> makeTexture(int width, int height, bool withAlpha, uint32_t seed) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t r = (x * 255 / width + seed * 40) & 0xff, g = (y * 255 / height) & 0xff,
                           b = seed * 70 & 0xff;
            uint32_t a = 255;
            if (withAlpha) {
                const float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
                const float edge = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * 8, 0.0f, 1.0f);
                a = static_cast<uint32_t>(edge * 255);
            }
            image.pixels()[y * width + x] =
                (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    }
    return RefPtr<Texture2D>(Texture2D::createWithImage(std::move(image)));
}

struct Scene {
    std::vector<RefPtr<Texture2D>> textures;
    std::vector<TexturedQuad> quads;
    double drawnPixelsPerFrame = 0;  // target pixels covered by all quads
};

Scene makeScene() {
    Scene scene;
    scene.textures.push_back(makeTexture(kFrameWidth, kFrameHeight, false, 0));
    TexturedQuad background;
    background.texture = scene.textures.back().get();
    background.source = Rect(0, 0, kFrameWidth, kFrameHeight);
    background.toWorld = AffineTransform::scaling(kPointsWide / kFrameWidth, kPointsHigh / kFrameHeight);
    scene.quads.push_back(background);
    scene.drawnPixelsPerFrame = kFrameWidth * kFrameHeight;

    const Color3B tints[] = {Color3B::WHITE, {255, 180, 200}, Color3B::WHITE, {120, 200, 255}};
    for (int i = 0; i < kSprites; ++i) {
        const int side = 64 + (i * 37) % 193;  // 64..256 pixels
        scene.textures.push_back(makeTexture(side, side, i % 2 == 0, static_cast<uint32_t>(i)));
        TexturedQuad quad;
        quad.texture = scene.textures.back().get();
        quad.source = Rect(0, 0, static_cast<float>(side), static_cast<float>(side));
        const float scale = 0.3f + 0.05f * static_cast<float>(i % 9);  // points per pixel
        const Vec2 centre(20.0f + static_cast<float>((i * 53) % 280),
                          20.0f + static_cast<float>((i * 97) % 440));
        quad.toWorld = AffineTransform::translation(centre.x, centre.y) *
                       AffineTransform::rotationClockwise(static_cast<float>(i * 23)) *
                       AffineTransform::scaling(scale, scale) *
                       AffineTransform::translation(-side / 2.0f, -side / 2.0f);
        quad.tint = tints[i % 4];
        quad.opacity = i % 5 == 0 ? 160 : 255;
        scene.quads.push_back(quad);
        const double pixelsPerPoint = kFrameWidth / kPointsWide;
        scene.drawnPixelsPerFrame += std::pow(side * scale * pixelsPerPoint, 2);
    }
    return scene;
}

AffineTransform viewTransform() {
    const float s = kFrameWidth / kPointsWide;
    return {s, 0, 0, -s, 0, static_cast<float>(kFrameHeight)};
}

void drawFrame(Renderer& renderer, const Scene& scene) {
    renderer.beginFrame(kFrameWidth, kFrameHeight, viewTransform());
    renderer.clear({0, 0, 0, 1});
    for (const TexturedQuad& quad : scene.quads) renderer.drawQuad(quad);
    renderer.endTarget();
}

/// Times frames of the scene; `finish` waits until a frame is really drawn (a GPU works behind the calls).
void measureScene(benchmark::State& state, Renderer& renderer, void (*finish)()) {
    const Scene scene = makeScene();
    drawFrame(renderer, scene);  // warms caches, scratch surfaces and uploads
    finish();
    constexpr int kCountedFrames = 20;
    const long allocationsBefore = heapAllocations.load();
    for (int i = 0; i < kCountedFrames; ++i) drawFrame(renderer, scene);
    const long allocations = heapAllocations.load() - allocationsBefore;
    finish();
    const uint64_t drawCallsBefore = renderer.drawCalls();
    for (auto _ : state) {
        drawFrame(renderer, scene);
        finish();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["frame_MPix/s"] =
        benchmark::Counter(frames * kFrameWidth * kFrameHeight / 1e6, benchmark::Counter::kIsRate);
    state.counters["drawn_MPix/s"] =
        benchmark::Counter(frames * scene.drawnPixelsPerFrame / 1e6, benchmark::Counter::kIsRate);
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(renderer.drawCalls() - drawCallsBefore) / frames;
    // -1 when the allocator cannot be counted (sanitizer builds). The GLES figure includes the driver's.
    state.counters["allocs_per_frame"] =
        EASEL_BENCH_COUNTS_MALLOC ? static_cast<double>(allocations) / kCountedFrames : -1;
    // One frame's time in framebuffer memcpys: (time / frames) / memcpy time.
    state.counters["frame_in_memcpys"] =
        benchmark::Counter(frames * curlwick::bench::framebufferMemcpySeconds(kFrameWidth, kFrameHeight),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    AutoreleasePool::current().drain();
}

void BM_RendererScene(benchmark::State& state) {
    auto renderer = createPixmanRenderer();
    measureScene(state, *renderer, [] {});
}
BENCHMARK(BM_RendererScene)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same frames with the GLES renderer in an offscreen context (Mesa's llvmpipe on a machine
/// without a GPU, whose threads do the drawing: both run on wall-clock time).
void BM_RendererSceneGles(benchmark::State& state) {
    std::string whyNot;
    const auto context = OffscreenGlContext::create(whyNot);
    auto renderer = context ? GlesRenderer::create(GlesFrame::Offscreen, whyNot) : nullptr;
    if (!renderer) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    measureScene(state, *renderer, [] { glFinish(); });
}
BENCHMARK(BM_RendererSceneGles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FramebufferMemcpy(benchmark::State& state) {
    std::vector<uint32_t> from(kFrameWidth * kFrameHeight, 0x12345678), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size() * 4));
}
BENCHMARK(BM_FramebufferMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
