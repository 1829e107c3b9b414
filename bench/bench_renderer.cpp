// Both renderers on a representative frame: a full-window background and 40 sprites of 64 to 256
// pixels, rotated, scaled, some tinted or translucent, half of them with alpha, into the 640 × 960
// framebuffer of a 320 × 480 point window. Beside them, in the same run: the naive pixman peer (one
// pixman_image_composite32 per sprite, bilinear, OVER, a solid mask for opacity, tint skipped) that
// the CPU renderer is held against, and a plain memcpy of the framebuffer as the memory-bandwidth
// floor. Every heap allocation during the timed frames is counted.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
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
#include "render/pixman_support.h"
#include "render/quad_geometry.h"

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

/// The scene drawn the naive way on pixman: each sprite one composite of its whole bounding box
/// with the inverse of its transform, bilinear, OVER, its opacity as a solid mask, no tint.
class NaivePixmanPeer {
  public:
    explicit NaivePixmanPeer(const Scene& scene)
        : frame_(kFrameWidth * kFrameHeight),
          target_(pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameWidth, kFrameHeight, frame_.data(),
                                           kFrameWidth * 4)) {
        for (const TexturedQuad& quad : scene.quads) {
            Sprite sprite;
            const Image& image = quad.texture->getImage();
            sprite.source = pixman_image_create_bits(PIXMAN_a8r8g8b8, image.width(), image.height(),
                                                     const_cast<uint32_t*>(image.pixels()), image.stride());
            pixman_image_set_filter(sprite.source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            if (quad.opacity != 255) {
                const uint16_t alpha = static_cast<uint16_t>(quad.opacity * 0x101);
                const pixman_color_t opacity{alpha, alpha, alpha, alpha};
                sprite.mask = pixman_image_create_solid_fill(&opacity);
            }
            const AffineTransform localToFrame = viewTransform() * quad.toWorld;
            sprite.box = render::pixelBoxAround(localToFrame.applyToRect(Rect(Vec2(), quad.source.size)),
                                                kFrameWidth, kFrameHeight);
            const AffineTransform frameToTexel =
                render::localToTexel(quad, {}) * localToFrame.inverted() *
                AffineTransform::translation(static_cast<float>(sprite.box.x),
                                             static_cast<float>(sprite.box.y));
            render::toPixmanTransform(frameToTexel, sprite.transform);
            sprites_.push_back(sprite);
        }
    }
    ~NaivePixmanPeer() {
        for (Sprite& sprite : sprites_) {
            pixman_image_unref(sprite.source);
            if (sprite.mask) pixman_image_unref(sprite.mask);
        }
        pixman_image_unref(target_);
    }

    void drawFrame() {
        pixman_fill(frame_.data(), kFrameWidth, 32, 0, 0, kFrameWidth, kFrameHeight, 0xff000000);
        for (Sprite& sprite : sprites_) {
            pixman_image_set_transform(sprite.source, &sprite.transform);
            pixman_image_composite32(PIXMAN_OP_OVER, sprite.source, sprite.mask, target_, 0, 0, 0, 0,
                                     sprite.box.x, sprite.box.y, sprite.box.width, sprite.box.height);
        }
        benchmark::DoNotOptimize(frame_.data());
        benchmark::ClobberMemory();
    }

  private:
    struct Sprite {
        pixman_image_t* source = nullptr;
        pixman_image_t* mask = nullptr;
        pixman_transform_t transform;
        render::PixelBox box;
    };
    std::vector<uint32_t> frame_;
    pixman_image_t* target_;
    std::vector<Sprite> sprites_;
};

/// Median time of `frames` calls of `draw`, in seconds.
template <typename Draw>
double medianFrameSeconds(int frames, Draw&& draw) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
    return times[static_cast<size_t>(frames / 2)];
}

/// Times frames of the scene; `finish` waits until a frame is really drawn (a GPU works behind the calls).
void measureScene(benchmark::State& state, Renderer& renderer, void (*finish)()) {
    const Scene scene = makeScene();
    // Warms caches, scratch surfaces and uploads; textures that keep still are measured (and small
    // ones copied with a margin) on their second frame.
    for (int i = 0; i < 2; ++i) drawFrame(renderer, scene);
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
    curlwick::bench::reportMemcpyRatio(state);
    AutoreleasePool::current().drain();
}

void BM_RendererScene(benchmark::State& state) {
    auto renderer = createPixmanRenderer();
    renderer->setRedrawsOnlyChanges(false);  // the whole frame every time, as the peer draws it
    measureScene(state, *renderer, [] {});
    // The peer's frames and ours interleaved, so that both see the same machine load.
    const Scene scene = makeScene();
    NaivePixmanPeer peer(scene);
    double ours = 0, naive = 0;
    for (int round = 0; round < 5; ++round) {
        ours += medianFrameSeconds(9, [&] { drawFrame(*renderer, scene); });
        naive += medianFrameSeconds(9, [&] { peer.drawFrame(); });
    }
    state.counters["naive_peer_over_ours"] = naive / ours;
    state.counters["naive_peer_in_memcpys"] =
        naive / 5 / curlwick::bench::framebufferMemcpySeconds(kFrameWidth, kFrameHeight);
}
BENCHMARK(BM_RendererScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RendererSceneNaivePeer(benchmark::State& state) {
    const Scene scene = makeScene();
    NaivePixmanPeer peer(scene);
    peer.drawFrame();
    for (auto _ : state) peer.drawFrame();
    curlwick::bench::reportMemcpyRatio(state);
}
BENCHMARK(BM_RendererSceneNaivePeer)->Unit(benchmark::kMillisecond)->UseRealTime();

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
