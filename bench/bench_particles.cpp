// Cost of a busy particle effect: 500 live particles updated and drawn into a 640 x 960 frame with
// the pixman renderer.

#include <benchmark/benchmark.h>

#include <memory>

#include "easel/geometry.h"
#include "easel/image.h"
#include "easel/log.h"
#include "easel/particle_system.h"
#include "easel/random.h"
#include "easel/ref.h"
#include "easel/renderer.h"
#include "easel/texture.h"
#include "framebuffer_memcpy.h"

namespace {

using namespace easel;

// Three benchmarks time one particle effect: simulation alone, drawing alone, and both in turn as
// a running frame does. Each builds its own Fountain before its timed loop, so loading the picture
// and filling the pool stay out of the measurement. The loops then call the system's update, the
// fixture's draw, or update followed by draw, and report the live particle count beside the time.
constexpr float kStep = 1.0f / 60;
constexpr int kParticles = 500;
constexpr int kFrameWidth = 640, kFrameHeight = 960;

/// A fountain that keeps `kParticles` alive once it has run for one life.
ParticleConfig fountainConfig() {
    ParticleConfig config;
    config.totalParticles = kParticles;
    config.life = 2;
    // Births per second balance deaths: 500 particles over a 2 second life gives 250 per second,
    // which holds the pool near its cap.
    config.emissionRate = kParticles / config.life;
    config.angle = 90;
    config.angleVar = 180;
    config.speed = 120;
    config.speedVar = 40;
    config.gravity = Vec2(0, -60);
    config.startSize = 32;
    config.startSizeVar = 8;
    config.endSize = 8;
    config.startColor = {1, 0.8f, 0.4f, 1};
    config.endColor = {1, 1, 1, 0};
    config.startSpin = 0;
    config.endSpin = 360;
    config.blend = BlendFunc::ADDITIVE;
    return config;
}

struct Fountain {
    Fountain() {
        LogBuffer::instance().setEchoToStderr(false);
        // Reseeding the shared generator in each fixture gives every benchmark the same starting
        // sequence.
        Random::instance().seed(1);
        Texture2D* texture = TextureCache::instance().addImage(CURLWICK_ASSET_DIR "/particle_star.png");
        system = ParticleSystem::createWithConfig(fountainConfig(), texture);
        system->setPosition(kFrameWidth / 4.0f, kFrameHeight / 4.0f);
        // 150 steps of 1/60 s make 2.5 s, longer than the 2 s life, so births and deaths have
        // evened out before timing starts.
        for (int i = 0; i < 150; ++i) system->update(kStep);  // fill the pool
        AutoreleasePool::current().drain();
    }
    void draw() {
        // Two pixels per point with y flipped: the system's position (160, 240) lands on pixel
        // (320, 480), the middle of the frame.
        renderer->beginFrame(kFrameWidth, kFrameHeight,
                             AffineTransform{2, 0, 0, -2, 0, static_cast<float>(kFrameHeight)});
        system->visit(*renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        renderer->endTarget();
    }

    std::unique_ptr<Renderer> renderer = createPixmanRenderer();
    RefPtr<ParticleSystem> system;
};

void BM_ParticlesUpdate(benchmark::State& state) {
    Fountain fountain;
    for (auto _ : state) {
        fountain.system->update(kStep);
        benchmark::DoNotOptimize(fountain.system->getParticleCount());
    }
    state.counters["particles"] = fountain.system->getParticleCount();
}
BENCHMARK(BM_ParticlesUpdate);

void BM_ParticlesDraw(benchmark::State& state) {
    Fountain fountain;
    fountain.renderer->setRedrawsOnlyChanges(false);  // the particles stand still: drawn whole each time
    for (auto _ : state) {
        fountain.draw();
        benchmark::DoNotOptimize(fountain.renderer->framePixels().pixels());
    }
    state.counters["particles"] = fountain.system->getParticleCount();
    curlwick::bench::reportMemcpyRatio(state);
}
BENCHMARK(BM_ParticlesDraw)->Unit(benchmark::kMillisecond);

void BM_ParticlesFrame(benchmark::State& state) {
    Fountain fountain;
    // Particles move before each draw, so the renderer's redraw setting is left at its default
    // here.
    for (auto _ : state) {
        fountain.system->update(kStep);
        fountain.draw();
        benchmark::DoNotOptimize(fountain.renderer->framePixels().pixels());
    }
    state.counters["particles"] = fountain.system->getParticleCount();
    curlwick::bench::reportMemcpyRatio(state);
}
BENCHMARK(BM_ParticlesFrame)->Unit(benchmark::kMillisecond);

}  // namespace
