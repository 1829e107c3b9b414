/*
 * Simulates and draws a particle emitter. A pool sized to the configured total holds the
 * particles, with the live ones packed into its first particleCount_ slots. On each update new
 * particles are born, then live ones are aged and moved and dead ones are overwritten. Birth
 * samples start values and per-second rates of change, so later steps only add rate times dt.
 * Drawing turns each live particle into one textured quad and changes no particle.
 */
#include "easel/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/plist.h"
#include "easel/random.h"
#include "easel/texture.h"
#include "nodes/particle_texture.h"

namespace easel {

namespace {
// Floor for a sampled lifetime. A variance larger than the life could otherwise give zero or a
// negative number, and initParticle() divides by it.
constexpr float kMinLife = 0.01f;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

/// A uniform sample in [-1, 1] from the game's one random source.
float randomMinus1To1() {
    return Random::instance().nextFloat() * 2 - 1;
}

// Uniform within the variance on either side: sample(90, 10) lies between 80 and 100.
float sample(float value, float variance) {
    return value + variance * randomMinus1To1();
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

Color4F sampleColor(const Color4F& value, const Color4F& variance) {
    return {clamp01(sample(value.r, variance.r)), clamp01(sample(value.g, variance.g)),
            clamp01(sample(value.b, variance.b)), clamp01(sample(value.a, variance.a))};
}

// Neither this nor plus() clamps, because colour rates of change are legitimately negative when a
// channel fades out.
Color4F scaled(const Color4F& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a * factor};
}

Color4F plus(const Color4F& a, const Color4F& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Clamps before the cast so that a value slightly outside 0..1 cannot wrap round; 0.5 becomes
// 127.5 and rounds to 128.
uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(clamp01(unit) * 255));
}

/// The folder part of a path ("" when it has none).
std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    return createAutoreleased<ParticleSystem>(config, texture);
}

// A file that cannot be read or parsed still yields a working node: it falls back to a default
// config without a texture, and draw() does nothing while there is no texture.
bool ParticleSystem::init(const std::string& plistFile) {
    const std::optional<std::string> text = FileUtils::instance().getStringFromFile(plistFile);
    if (!text) {
        log("ParticleSystem: cannot read \"%s\"; the system stays empty", plistFile.c_str());
        return init(ParticleConfig{}, nullptr);
    }
    // parseValue() logs the line itself when the text is not a property list.
    const PlistValue root = Plist::parseValue(*text, plistFile);
    if (root.isNull()) return init(ParticleConfig{}, nullptr);
    if (!root.isDict() || root.size() == 0) {
        log("ParticleSystem: \"%s\" holds no emitter; the system stays empty", plistFile.c_str());
        return init(ParticleConfig{}, nullptr);
    }
    // The folder is taken from the resolved path, so a texture named relative to the plist is
    // looked up beside the file that was really found.
    const std::string directory = directoryOf(FileUtils::instance().fullPathForFilename(plistFile));
    return init(particleConfigFromPlist(root), particleTextureFromPlist(root, directory, plistFile));
}

bool ParticleSystem::init(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setConfig(config);
    texture_ = texture;
    return true;
}

void ParticleSystem::setConfig(const ParticleConfig& config) {
    config_ = config;
    // Goes through the setter so that the pool is resized and a negative total becomes 0.
    // Particles already alive keep the values sampled at their birth.
    setTotalParticles(config.totalParticles);
}

void ParticleSystem::setTotalParticles(int count) {
    count = std::max(count, 0);
    config_.totalParticles = count;
    particles_.resize(static_cast<size_t>(count));
    // Keeps the live count within the pool: shrinking to 40 with 70 alive drops the last 30. The
    // emission rate is left as it was.
    particleCount_ = std::min(particleCount_, count);
}

// Ends births only; update() goes on ageing and moving the particles still alive.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Forgetting the count is enough to drop the live particles, since slots past it are
    // overwritten by initParticle() before they are used again.
    particleCount_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    // Emission comes first, so newborn particles are aged and moved by the same dt as the others.
    if (active_) emit(dt);
    for (int i = 0; i < particleCount_;) {
        Particle& particle = particles_[static_cast<size_t>(i)];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            moveParticle(particle, dt);
            // The index advances only for a survivor. After a removal the slot holds a particle
            // from the end that has not had its turn yet, so the same index is visited again.
            ++i;
        } else {
            // Moving the last live particle into the gap keeps removal O(1); particles have no draw order.
            particle = particles_[static_cast<size_t>(--particleCount_)];
        }
    }
    removeIfFinished();
}

// emitCounter_ holds time not yet turned into births. At 50 per second the interval is 0.02, so a
// dt of 0.05 makes two particles and carries 0.01 over. No time is added while the pool is full,
// which prevents a burst once room appears.
void ParticleSystem::emit(float dt) {
    if (config_.emissionRate > 0 && particleCount_ < config_.totalParticles) {
        const float interval = 1 / config_.emissionRate;
        emitCounter_ += dt;
        const Vec2 origin = convertToWorldSpace(Vec2());
        while (particleCount_ < config_.totalParticles && emitCounter_ > interval) {
            addParticle(origin);
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // A negative duration never ends by itself. A duration of 0 ends after the first update with a
    // positive dt.
    if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
}

// The caller must have checked that a slot is free; emit() compares the count with
// config_.totalParticles, which setTotalParticles() keeps equal to the pool size.
void ParticleSystem::addParticle(const Vec2& emitterWorldOrigin) {
    initParticle(particles_[static_cast<size_t>(particleCount_)], emitterWorldOrigin);
    ++particleCount_;
}

// Fills a reused slot. Only the motion fields of the current mode are written; those of the other
// mode keep what the slot held before. Rates are (end - start) / life, so a size going from 10 to
// 30 over 2 seconds grows by 10 per second.
void ParticleSystem::initParticle(Particle& p, const Vec2& emitterWorldOrigin) const {
    const ParticleConfig& c = config_;
    const float life = std::max(sample(c.life, c.lifeVar), kMinLife);
    p.timeToLive = life;
    p.position = Vec2(sample(0, c.posVar.x), sample(0, c.posVar.y));
    p.birthOrigin = emitterWorldOrigin;

    p.color = sampleColor(c.startColor, c.startColorVar);
    p.deltaColor = scaled(plus(sampleColor(c.endColor, c.endColorVar), scaled(p.color, -1)), 1 / life);

    p.size = std::max(sample(c.startSize, c.startSizeVar), 0.0f);
    // The special end size means "same as the sampled start", not the configured one, so such a
    // particle keeps its size for its whole life.
    const float endSize = c.endSize == ParticleConfig::kStartSizeEqualToEndSize
                              ? p.size
                              : std::max(sample(c.endSize, c.endSizeVar), 0.0f);
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = sample(c.startSpin, c.startSpinVar);
    p.deltaRotation = (sample(c.endSpin, c.endSpinVar) - p.rotation) / life;

    const float angle = sample(c.angle, c.angleVar) * kRadiansPerDegree;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = sample(c.speed, c.speedVar);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = sample(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = sample(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        p.radius = sample(c.startRadius, c.startRadiusVar);
        p.deltaRadius = (sample(c.endRadius, c.endRadiusVar) - p.radius) / life;
        p.angle = angle;
        // Converted like the angle it is added to, so the stored rate is in radians per second
        // whatever the field name says.
        p.degreesPerSecond = sample(c.rotatePerSecond, c.rotatePerSecondVar) * kRadiansPerDegree;
    }
}

void ParticleSystem::moveParticle(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        // Radial acceleration points away from the emitter, tangential a quarter turn anticlockwise.
        Vec2 radial;
        // A particle exactly on the emitter has no direction; the check avoids dividing by zero
        // and leaves it without radial or tangential push.
        const float distance = p.position.length();
        if (distance > 0) radial = p.position / distance;
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity is updated before position, so the step uses the new speed: from rest, an
        // acceleration of 10 over 0.1 seconds gives speed 1 and a move of 0.1.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius, so the position variance sampled at birth
        // has no lasting effect in this mode. The signs put angle 0 with radius 50 at (-50, 0).
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = plus(p.color, scaled(p.deltaColor, dt));
    p.size = std::max(p.size + p.deltaSize * dt, 0.0f);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::removeIfFinished() {
    if (!autoRemoveOnFinish_ || active_ || particleCount_ > 0 || !getParent()) return;
    // The parent may hold the last reference; keep this alive until the frame's pool drains.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                          const Color3B& color) {
    // quadFor() dereferences the texture and divides by its size, so it relies on this check.
    if (!texture_ || texture_->empty()) return;
    quads_.clear();
    for (int i = 0; i < particleCount_; ++i)
        quads_.push_back(quadFor(particles_[static_cast<size_t>(i)], nodeToWorld, opacity, color));
    renderer.drawQuads(quads_);
}

TexturedQuad ParticleSystem::quadFor(const Particle& p, const AffineTransform& nodeToWorld, uint8_t opacity,
                                     const Color3B& color) const {
    const float width = static_cast<float>(texture_->getPixelsWide());
    const float height = static_cast<float>(texture_->getPixelsHigh());
    // The particle's centre: free particles keep the offset from where the emitter was at their birth.
    AffineTransform linear = nodeToWorld;
    // Keeps the node's rotation and scale but drops its position. With an unrotated, unscaled
    // emitter that moved from x 100 to x 200, a particle at offset 5 is drawn at 105 when free and
    // at 205 otherwise.
    linear.tx = linear.ty = 0;
    const Vec2 centre = positionType_ == ParticlePositionType::Free ? linear.apply(p.position) + p.birthOrigin
                                                                    : nodeToWorld.apply(p.position);
    TexturedQuad quad;
    quad.texture = texture_.get();
    quad.source = Rect(0, 0, width, height);
    // Read from the bottom up: centre the texture on the origin, scale it, rotate it, apply the
    // node's rotation and scale, then move it into place. Both sides are scaled to p.size, so a
    // 64x32 texture at size 16 uses factors 0.25 and 0.5 and fills a square.
    quad.toWorld = AffineTransform::translation(centre.x, centre.y) * linear *
                   AffineTransform::rotationClockwise(p.rotation) *
                   AffineTransform::scaling(p.size / width, p.size / height) *
                   AffineTransform::translation(-width / 2, -height / 2);
    // The node's colour is a byte, so dividing by 255 brings the product back to 0..1: 0.5 times
    // 128 gives a tint of 64.
    quad.tint = Color3B{toByte(p.color.r * color.r / 255), toByte(p.color.g * color.g / 255),
                        toByte(p.color.b * color.b / 255)};
    quad.opacity = toByte(p.color.a * opacity / 255);
    quad.blend = config_.blend;
    return quad;
}

}  // namespace easel
