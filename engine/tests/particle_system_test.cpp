/*
 * Runs particle systems in fixed steps of 1/60 s and compares their settings, particle counts,
 * positions and drawn quads with values worked out by hand. Most emitters come from plist files in
 * the test data; others are built in code around a single still particle. A separate parameterized
 * suite feeds compressed textures straight to the plist texture reader and checks the line it
 * logs. The tests share the log buffer and the random generator, so the fixture empties the one
 * and seeds the other before each test.
 */
#include "easel/particle_system.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <numbers>
#include <string>

#include "easel/image.h"
#include "easel/log.h"
#include "easel/plist.h"
#include "easel/random.h"
#include "easel/ref.h"
#include "easel/texture.h"
#include "named_case_printer.h"
#include "node_test_support.h"
#include "nodes/particle_texture.h"
#include "platform_temp_dir.h"
#include "render_test_support.h"

namespace easel {
namespace {

// Sixty steps make one second, so a step count divided by 60 gives the time in the tests below.
constexpr float kStep = 1.0f / 60;

std::string fixture(const std::string& name) {
    return std::string(EASEL_TEST_DATA_DIR) + "/particles/" + name;
}

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        // Drops lines left by earlier tests, because some tests count the new lines exactly.
        LogBuffer::instance().takeNew();
        // A fixed seed makes every run draw the same random values, so the counts and positions do
        // not vary between runs.
        Random::instance().seed(1234);
    }
    void TearDown() override {
        // By now the test body's own RefPtrs are gone, so the drain drops what the pool still
        // holds before the next test starts.
        AutoreleasePool::current().drain();
        LogBuffer::instance().setEchoToStderr(true);
    }

    static RefPtr<ParticleSystem> load(const std::string& name) {
        RefPtr<ParticleSystem> system(ParticleSystem::create(fixture(name)));
        // A system is expected even for a missing or malformed file; the test of those files
        // relies on getting an empty one rather than null.
        EXPECT_TRUE(system);
        return system;
    }
    static void run(ParticleSystem& system, int steps) {
        for (int i = 0; i < steps; ++i) system.update(kStep);
    }
    /// One white particle at a time, emitted on the first step, living 10 s and not moving.
    static ParticleConfig stillParticle() {
        ParticleConfig config;
        config.totalParticles = 1;
        // At 1000 a second about 16 particles are due in the first step, and totalParticles cuts
        // that to one.
        config.emissionRate = 1000;
        config.life = 10;
        config.startSize = config.endSize = 8;
        return config;
    }
};

TEST_F(ParticleSystemTest, ReadsNumbersFromEitherElementAndEmptyValuesAsZero) {
    RefPtr<ParticleSystem> system = load("gravity.plist");
    const ParticleConfig& config = system->getConfig();
    EXPECT_EQ(config.mode, EmitterMode::Gravity);
    EXPECT_EQ(config.totalParticles, 1);                                  // <real>1.0</real>
    EXPECT_FLOAT_EQ(config.duration, ParticleConfig::kDurationInfinity);  // <integer>-1</integer>
    EXPECT_FLOAT_EQ(config.life, 10);                                     // <integer>10</integer>
    EXPECT_FLOAT_EQ(config.lifeVar, 0);                                   // <integer></integer>
    EXPECT_FLOAT_EQ(config.speedVar, 0);
    EXPECT_FLOAT_EQ(config.gravity.y, -100);  // 1e2 written with an exponent
    EXPECT_EQ(config.blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(load("radial.plist")->getConfig().mode, EmitterMode::Radius);
}

TEST_F(ParticleSystemTest, TextureFileIsFoundBesideThePlist) {
    RefPtr<ParticleSystem> system = load("gravity.plist");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
}

TEST_F(ParticleSystemTest, EmbeddedTextureWinsOverTheFileName) {
    for (const char* name : {"embedded_gzip.plist", "embedded_png.plist"}) {
        SCOPED_TRACE(name);
        RefPtr<ParticleSystem> system = load(name);
        Texture2D* texture = system->getTexture();
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->getPixelsWide(), 2);
        ASSERT_EQ(texture->getPixelsHigh(), 3);
        uint8_t rgba[4];
        // The pixel (1, 2) is the last one of a 2 x 3 picture, so a mistake in row length or row
        // order would show here as well as a wrong picture.
        texture->getImage().rgbaAt(1, 2, rgba);
        EXPECT_EQ(rgba[0], 255);
        EXPECT_EQ(rgba[1], 0);
        EXPECT_EQ(rgba[3], 255);
    }
}

TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesAnEmptySystemAndOneLogLine) {
    for (const char* name : {"no_such_emitter.plist", "malformed.plist"}) {
        SCOPED_TRACE(name);
        // Emptied for each name, so that the count of one covers this load alone.
        LogBuffer::instance().takeNew();
        RefPtr<ParticleSystem> system = load(name);
        EXPECT_EQ(LogBuffer::instance().takeNew().size(), 1u);
        // Two seconds of updates give a system that wrongly emits time to show a particle.
        run(*system, 120);
        EXPECT_EQ(system->getParticleCount(), 0);
        testing::RecordingRenderer renderer;
        system->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        EXPECT_TRUE(renderer.quads.empty());
    }
}

/// `bytes` gzipped, then base64-encoded: a particle file's textureImageData.
std::string gzippedBase64(const std::vector<uint8_t>& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound is the worst case for this input, so a single deflate call with Z_FINISH has
    // room to reach Z_STREAM_END. The buffer is cut to the real length afterwards.
    std::vector<uint8_t> gzip(deflateBound(&stream, bytes.size()));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = gzip.data();
    stream.avail_out = static_cast<uInt>(gzip.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    gzip.resize(stream.total_out);
    deflateEnd(&stream);
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Takes three bytes at a time as one 24-bit group, with zeros in place of bytes past the end.
    for (size_t i = 0; i < gzip.size(); i += 3) {
        const uint32_t group = uint32_t{gzip[i]} << 16 |
                               (i + 1 < gzip.size() ? uint32_t{gzip[i + 1]} << 8 : 0) |
                               (i + 2 < gzip.size() ? uint32_t{gzip[i + 2]} : 0);
        // Cuts the group into four 6-bit values from the top, with shifts 18, 12, 6 and 0.
        // Left-over bytes decide the padding: with 4 bytes in all, the second group starts at i =
        // 3, so k = 0 and 1 give letters (3 and 4 are <= 4) and k = 2 and 3 give '=', which is
        // right for one byte.
        for (size_t k = 0; k < 4; ++k)
            text += i + k <= gzip.size() ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return text;
}

/// A 2 x 3 RGBA picture as PNG bytes; `declaredSide`, when given, overwrites the width and height
/// in its header.
std::vector<uint8_t> smallPng(uint32_t declaredSide = 0) {
    // A folder of its own: the cases run as parallel processes and must not share one file.
    const testing::TempDir folder;
    const std::string path = folder.file("particle-texture-test.png");
    Image picture(2, 3);
    EXPECT_TRUE(picture.savePngFile(path));
    const std::string file = folder.read("particle-texture-test.png");
    std::vector<uint8_t> bytes(file.begin(), file.end());
    // In a PNG the 8-byte signature and the header chunk's 4-byte length and 4-byte type come
    // first, so the width starts at byte 16 and the height at 20. Both are stored high byte first:
    // 8192 becomes 0, 0, 32, 0.
    if (declaredSide)
        for (size_t at : {16u, 20u})
            for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(declaredSide >> (24 - 8 * i));
    return bytes;
}

// An embedded texture never inflates past what its declared image can need, nor past an absolute
// cap: the file and the reason go in one log line, and nothing is drawn from it.
struct EmbeddedTextureCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to; the megabytes of input
    // are built when the case runs, not when it is registered.
    std::vector<uint8_t> (*bytes)();
    std::string logLine;
};

class EmbeddedTexture : public ParticleSystemTest,
                        public ::testing::WithParamInterface<EmbeddedTextureCase> {};

TEST_P(EmbeddedTexture, InflatesOnlyWhatTheImageCanNeed) {
    const EmbeddedTextureCase& c = GetParam();
    PlistValue::Dict emitter;
    // The texture data is the only key, so there is no file name to fall back on and the result
    // depends on these bytes alone.
    emitter.emplace("textureImageData", PlistValue::makeString(gzippedBase64(c.bytes())));
    EXPECT_EQ(particleTextureFromPlist(PlistValue::makeDict(std::move(emitter)), "", "bomb.plist"), nullptr);
    const std::vector<std::string> lines = LogBuffer::instance().takeNew();
    // Stops here when nothing was logged, as front() must not be called on an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.logLine);
}

// The zeros added by resize compress to very little, so each case is a short text that inflates to
// a megabyte or more. The last case has no PNG signature, so it is expected to fail in the image
// decoder with that reason and not at an inflation limit.
INSTANTIATE_TEST_SUITE_P(
    Bombs, EmbeddedTexture,
    ::testing::Values(
        EmbeddedTextureCase{
            "SmallPictureWithAMegabyteBehind",
            [] {
                std::vector<uint8_t> bytes = smallPng();
                // The picture needs only 2 x 3 x 4 = 24 bytes of pixels, and the extra 1048576
                // bytes go well past the 65632 allowed for it.
                bytes.resize(bytes.size() + (1u << 20));
                return bytes;
            },
            "ParticleSystem: bomb.plist: textureImageData inflates past 65632 bytes, more than "
            "its declared image can need; not drawn"},
        EmbeddedTextureCase{"HugeDeclaredPicture",
                            [] {
                                // A picture of 8192 x 8192 at 4 bytes a pixel would need 256 MiB,
                                // so its declared size alone would allow far too much. The
                                // absolute cap of 16777216 bytes (16 MiB) has to stop it, and the
                                // 17 MiB tail is just enough to go past that.
                                std::vector<uint8_t> bytes = smallPng(8192);
                                bytes.resize(bytes.size() + (17u << 20));
                                return bytes;
                            },
                            "ParticleSystem: bomb.plist: textureImageData inflates past 16777216 bytes, more "
                            "than its declared image can need; not drawn"},
        EmbeddedTextureCase{"NoPictureAtAll", [] { return std::vector<uint8_t>(1u << 20); },
                            "Image: cannot decode \"bomb.plist textureImageData\": invalid signature"}),
    testing::CaseName());

TEST_F(ParticleSystemTest, EmitsMaxParticlesOverLifespanPerSecond) {
    RefPtr<ParticleSystem> system = load("burst.plist");  // 100 particles, 1 s life
    // The rate follows from the file: 100 particles / 1 s of life = 100 a second. A quarter of a
    // second then gives 25, with one either way for rounding in the steps.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 100);
    run(*system, 15);  // 0.25 s
    EXPECT_NEAR(system->getParticleCount(), 25, 1);
}

TEST_F(ParticleSystemTest, FiniteDurationStopsEmittingAndEndlessDoesNot) {
    RefPtr<ParticleSystem> burst = load("burst.plist");  // 0.5 s of emission, 1 s lives
    // 33 steps are 0.55 s, just past the 0.5 s of emission but before the first particle reaches
    // its 1 s life, so all of the roughly 50 emitted are still there.
    run(*burst, 33);
    EXPECT_FALSE(burst->isActive());
    const int emitted = burst->getParticleCount();
    EXPECT_NEAR(emitted, 50, 2);
    // Now at 1.05 s, when the earliest particles have died and the later ones have not.
    run(*burst, 30);
    EXPECT_LT(burst->getParticleCount(), emitted);
    // Now at 2.05 s; the last particle was born by about 0.5 s and so was gone by about 1.5 s.
    run(*burst, 60);
    EXPECT_EQ(burst->getParticleCount(), 0);

    RefPtr<ParticleSystem> endless = load("gravity.plist");
    // 100 s is ten times the particle's 10 s life, so the system must outlast many generations.
    run(*endless, 6000);
    EXPECT_TRUE(endless->isActive());
}

TEST_F(ParticleSystemTest, StopAndResetControlEmission) {
    RefPtr<ParticleSystem> system = load("burst.plist");
    // Stopped before the first update, so no particle may ever appear until the reset starts
    // emission again.
    system->stopSystem();
    run(*system, 10);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    run(*system, 10);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, GravityModeFollowsTheBallisticPath) {
    RefPtr<ParticleSystem> system = load("gravity.plist");  // 100 pt/s at 30 degrees, gravity -100
    system->setEmissionRate(1000);                          // emit on the first step
    run(*system, 60);
    ASSERT_EQ(system->getParticleCount(), 1);
    const Particle& p = system->getParticles()[0];
    const float t = 1, g = -100;
    // The start velocity is about (86.6, 50). After 1 s the particle should be at x = 86.6 and y =
    // 50 - 50 = 0, falling at 50; y may be off by 100 * 1 / 60, about 1.67.
    const float vx = 100 * std::cos(std::numbers::pi_v<float> / 6),
                vy = 100 * std::sin(std::numbers::pi_v<float> / 6);
    EXPECT_NEAR(p.position.x, vx * t, 1e-3);
    // Stepwise integration strays from the parabola by at most |g| * t * step.
    EXPECT_NEAR(p.position.y, vy * t + g * t * t / 2, std::fabs(g) * t * kStep);
    EXPECT_NEAR(p.velocity.y, vy + g * t, 1e-3);
}

TEST_F(ParticleSystemTest, RadialModeCirclesTheEmitterWhileTheRadiusShrinks) {
    RefPtr<ParticleSystem> system = load("radial.plist");  // radius 100 -> 20 over 2 s, 90 degrees a second
    // As in the gravity test, a high rate puts the birth in the first step, so 60 steps are one
    // second of the particle's own life.
    system->setEmissionRate(1000);
    run(*system, 60);
    ASSERT_EQ(system->getParticleCount(), 1);
    // The radius loses 80 over 2 s, so 40 of it is gone after the first second.
    const Vec2 position = system->getParticles()[0].position;
    // After 1 s: angle 90 degrees, radius 60; the particle sits at source - (cos, sin) * radius.
    EXPECT_NEAR(position.x, 0, 1e-3);
    EXPECT_NEAR(position.y, -60, 1e-3);
}

TEST_F(ParticleSystemTest, DrawsEachParticleWhereItsPositionTypeKeepsIt) {
    struct Case {
        ParticlePositionType type;
        float scale;
        Vec2 centre;
        // Half of the drawn width: the particle size of 8 gives 4, and a node scale of 2 makes it
        // 8.
        float halfSize;
    };
    const Case cases[] = {
        {ParticlePositionType::Free, 1, {100, 100}, 4},     // stays where it was born
        {ParticlePositionType::Grouped, 1, {200, 100}, 4},  // follows the emitter
        {ParticlePositionType::Free, 2, {100, 100}, 8},     // node scale scales the particle
    };
    RefPtr<Texture2D> texture = testing::solidTexture(4, 4, 0xffffffff);
    for (const Case& c : cases) {
        ParticleConfig config = stillParticle();
        // Half alpha should reach the quad as opacity 128, which is 0.5 * 255 = 127.5 rounded up,
        // and the colour as a plain red tint.
        config.startColor = config.endColor = Color4F{1, 0, 0, 0.5f};
        RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(config, texture.get()));
        system->setPositionType(c.type);
        system->setScale(c.scale);
        // The particle is born in the update between the two moves, so it starts at (100, 100) and
        // the emitter is at (200, 100) when drawn. Without a move after the birth, free and
        // grouped particles would land in the same place.
        system->setPosition(100, 100);
        system->update(kStep);
        system->setPosition(200, 100);

        testing::RecordingRenderer renderer;
        system->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        ASSERT_EQ(renderer.quads.size(), 1u);
        const TexturedQuad& quad = renderer.quads[0];
        // The quad's transform takes points of the 4 x 4 texture, so (2, 2) is the particle's
        // centre and (4, 2) the middle of its right edge; the distance between them is the half
        // size.
        const Vec2 centre = quad.toWorld.apply(Vec2(2, 2));
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3);
        EXPECT_NEAR(quad.toWorld.apply(Vec2(4, 2)).x - centre.x, c.halfSize, 1e-3);
        EXPECT_EQ(quad.tint, Color3B::RED);
        EXPECT_EQ(quad.opacity, 128);
    }
}

TEST_F(ParticleSystemTest, AutoRemoveTakesTheFinishedSystemOffItsParent) {
    RefPtr<Node> parent(Node::create());
    ParticleConfig config = stillParticle();
    config.duration = 0.1f;
    config.life = 0.3f;
    ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // 12 steps are 0.2 s: emission ended at 0.1 s, but the particle lives until about 0.3 s, and
    // removal has to wait for it.
    run(*system, 12);
    EXPECT_EQ(parent->getChildrenCount(), 1u);  // stopped, but its particle still lives
    // At 0.4 s the particle is dead as well, so the system must have left its parent.
    run(*system, 12);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace easel
