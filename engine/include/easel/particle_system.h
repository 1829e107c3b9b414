#pragma once
// ParticleSystem: an emitter of textured particles configured by a Particle Designer plist, in
// gravity mode (speed, gravity, radial and tangential acceleration) or radial mode (particles circling
// the emitter while their radius shrinks or grows).

#include <span>
#include <string>
#include <vector>

#include "easel/geometry.h"
#include "easel/node.h"
#include "easel/ref.h"
#include "easel/renderer.h"
#include "easel/texture.h"

namespace easel {

class PlistValue;

/// How particles move.
enum class EmitterMode { Gravity, Radius };

/// Which space live particles belong to.
enum class ParticlePositionType {
    /// Particles stay where they were emitted in the world when the emitter moves (the default).
    Free,
    /// Particles move with the emitter.
    Grouped,
};

/// Everything an emitter is configured with. Each value with a `...Var` partner is sampled per
/// particle as `value + var * r` with r uniform in [-1, 1]. Sizes are points, angles degrees.
struct ParticleConfig {
    /// Duration meaning "emit until stopped".
    static constexpr float kDurationInfinity = -1;
    /// End size meaning "keep the start size".
    static constexpr float kStartSizeEqualToEndSize = -1;

    EmitterMode mode = EmitterMode::Gravity;
    int totalParticles = 0;
    /// Seconds of emission; negative emits until stopped.
    float duration = kDurationInfinity;
    /// Particles per second.
    float emissionRate = 0;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    /// Half-size of the box around the emitter where particles appear.
    Vec2 posVar;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar, endColor{1, 1, 1, 1}, endColorVar;
    /// Clockwise spin of each particle, start and end.
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    BlendFunc blend;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode.
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
};

/// One live particle. Positions are offsets from the emitter in the system's node space.
struct Particle {
    Vec2 position;
    /// World position of the emitter when the particle was born (free positioning).
    Vec2 birthOrigin;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    /// Seconds left to live.
    float timeToLive = 0;
    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode: angle in radians, radius in points.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

/// Reads an emitter from a Particle Designer plist dict; missing keys keep the defaults and numbers
/// may come as <integer> or <real>. Texture keys are read by the particle system, not here.
ParticleConfig particleConfigFromPlist(const PlistValue& dict);

/// An emitter node. Particles live in a pool of `totalParticles` made once, so a running system does
/// not allocate; each is drawn as the texture scaled to a square of its size, rotated and tinted.
class ParticleSystem : public Node {
  public:
    /// A system from a Particle Designer plist (resolved through FileUtils). A missing or malformed
    /// file logs one line and gives an empty system that emits nothing (never null).
    static ParticleSystem* create(const std::string& plistFile);
    /// A system from a configuration and texture (null texture: particles are not drawn).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);
    /// Loads the plist; an unusable file leaves the system empty but still succeeds.
    bool init(const std::string& plistFile);
    /// Takes the configuration, makes the particle pool and starts emitting.
    bool init(const ParticleConfig& config, Texture2D* texture);
    bool init() override { return init(ParticleConfig{}, nullptr); }
    std::string className() const override { return "ParticleSystem"; }

    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// Clears every live particle and starts emitting again from the beginning.
    void resetSystem();
    /// Whether the system is still emitting.
    bool isActive() const { return active_; }
    /// Number of live particles.
    int getParticleCount() const { return particleCount_; }
    /// The live particles.
    std::span<const Particle> getParticles() const {
        return {particles_.data(), static_cast<size_t>(particleCount_)};
    }
    /// Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    /// Whether live particles stay in the world or move with the emitter (free by default).
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType getPositionType() const { return positionType_; }

    /// The whole configuration; setConfig() also resizes the pool.
    const ParticleConfig& getConfig() const { return config_; }
    void setConfig(const ParticleConfig& config);
    /// Resizes the pool; live particles beyond the new size are dropped.
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.totalParticles; }
    // Accessors of single configuration fields; see ParticleConfig for their meaning.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setEmitterMode(EmitterMode mode) { config_.mode = mode; }
    EmitterMode getEmitterMode() const { return config_.mode; }
    void setStartSize(float size) { config_.startSize = size; }
    float getStartSize() const { return config_.startSize; }
    void setStartSizeVar(float var) { config_.startSizeVar = var; }
    float getStartSizeVar() const { return config_.startSizeVar; }
    void setEndSize(float size) { config_.endSize = size; }
    float getEndSize() const { return config_.endSize; }
    void setEndSizeVar(float var) { config_.endSizeVar = var; }
    float getEndSizeVar() const { return config_.endSizeVar; }
    void setLife(float seconds) { config_.life = seconds; }
    float getLife() const { return config_.life; }
    void setLifeVar(float var) { config_.lifeVar = var; }
    void setAngle(float degrees) { config_.angle = degrees; }
    void setAngleVar(float var) { config_.angleVar = var; }
    void setPosVar(const Vec2& halfSize) { config_.posVar = halfSize; }
    void setStartColor(const Color4F& color) { config_.startColor = color; }
    void setEndColor(const Color4F& color) { config_.endColor = color; }
    void setGravity(const Vec2& gravity) { config_.gravity = gravity; }
    const Vec2& getGravity() const { return config_.gravity; }
    void setSpeed(float speed) { config_.speed = speed; }
    float getSpeed() const { return config_.speed; }
    void setSpeedVar(float var) { config_.speedVar = var; }
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    /// The texture each particle shows (null: particles are simulated but not drawn).
    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void onExit() override;
    /// Emits new particles and moves the live ones by `dt` seconds.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;

  private:
    void emit(float dt);
    void addParticle(const Vec2& emitterWorldOrigin);
    void initParticle(Particle& particle, const Vec2& emitterWorldOrigin) const;
    void moveParticle(Particle& particle, float dt) const;
    /// Removes the system from its parent if it has finished and asked to be removed.
    void removeIfFinished();
    /// The quad that draws `particle` into the world.
    TexturedQuad quadFor(const Particle& particle, const AffineTransform& nodeToWorld, uint8_t opacity,
                         const Color3B& color) const;

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    std::vector<TexturedQuad> quads_;  // draw(): the live particles' quads, kept for its capacity
    int particleCount_ = 0;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool autoRemoveOnFinish_ = false;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
};

}  // namespace easel
