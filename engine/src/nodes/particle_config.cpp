/*
 * Translates an emitter's property list into a ParticleConfig. It runs in one pass over the
 * dictionary with no state kept between calls. Counts and lifetimes are bounded here, before the
 * emission rate is derived from them. The settings of both emitter modes are read whatever the
 * mode is; the particle system later picks the ones its mode uses.
 */
#include <algorithm>
#include <string>

#include "easel/log.h"
#include "easel/particle_system.h"
#include "easel/plist.h"

namespace easel {

namespace {
// Shorter lives are treated as this long, so the emission rate stays finite.
constexpr float kMinLife = 0.01f;
// A pool larger than this is a broken file, not an effect; it would only exhaust memory.
constexpr int64_t kMaxParticles = 100000;

float number(const PlistValue& dict, const char* key) {
    return dict[key].asFloat();
}

Vec2 vec2(const PlistValue& dict, const char* xKey, const char* yKey) {
    return Vec2(number(dict, xKey), number(dict, yKey));
}

/// The four channels stored under `prefix` + "Red", "Green", "Blue", "Alpha".
Color4F color(const PlistValue& dict, const std::string& prefix) {
    return {number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
            number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str())};
}

// Something other than a number leaves the fallback in place; the caller passes the factor already
// in the config, so a file without blend keys keeps the default blending.
uint32_t blendFactor(const PlistValue& value, uint32_t fallback) {
    return value.isNumber() ? static_cast<uint32_t>(value.asInt()) : fallback;
}
}  // namespace

ParticleConfig particleConfigFromPlist(const PlistValue& dict) {
    ParticleConfig config;
    const int64_t type = dict["emitterType"].asInt();
    // Only 1 selects Radius. An emitterType of 2 is logged and then handled as gravity by the next
    // statement.
    if (type != 0 && type != 1)
        log("ParticleSystem: unknown emitterType %lld, using gravity", static_cast<long long>(type));
    config.mode = type == 1 ? EmitterMode::Radius : EmitterMode::Gravity;

    // Kept in 64 bits until it has been clamped, so the narrowing to int below cannot wrap: 250000
    // becomes 100000 and -5 becomes 0.
    const int64_t total = dict["maxParticles"].asInt();
    if (total < 0 || total > kMaxParticles) {
        log("ParticleSystem: maxParticles %lld out of range 0..%lld, clamped", static_cast<long long>(total),
            static_cast<long long>(kMaxParticles));
    }
    config.totalParticles = static_cast<int>(std::clamp<int64_t>(total, 0, kMaxParticles));
    // Read only when present, since the default duration in ParticleConfig must survive a file
    // that has no such key.
    if (dict.contains("duration")) config.duration = number(dict, "duration");
    config.life = number(dict, "particleLifespan");
    config.lifeVar = number(dict, "particleLifespanVariance");
    // Spreads the pool over one average life, so births roughly balance deaths: 200 particles
    // living 4 seconds give 50 per second. A life of 0 divides by 0.01 instead and gives 20000. It
    // needs the clamped total and the life, so it has to follow both.
    config.emissionRate = static_cast<float>(config.totalParticles) / std::max(config.life, kMinLife);
    config.angle = number(dict, "angle");
    config.angleVar = number(dict, "angleVariance");
    config.posVar = vec2(dict, "sourcePositionVariancex", "sourcePositionVariancey");

    config.startSize = number(dict, "startParticleSize");
    config.startSizeVar = number(dict, "startParticleSizeVariance");
    config.endSize = number(dict, "finishParticleSize");
    config.endSizeVar = number(dict, "finishParticleSizeVariance");
    config.startColor = color(dict, "startColor");
    config.startColorVar = color(dict, "startColorVariance");
    config.endColor = color(dict, "finishColor");
    config.endColorVar = color(dict, "finishColorVariance");
    config.startSpin = number(dict, "rotationStart");
    config.startSpinVar = number(dict, "rotationStartVariance");
    config.endSpin = number(dict, "rotationEnd");
    config.endSpinVar = number(dict, "rotationEndVariance");
    config.blend.src = blendFactor(dict["blendFuncSource"], config.blend.src);
    config.blend.dst = blendFactor(dict["blendFuncDestination"], config.blend.dst);

    config.gravity = vec2(dict, "gravityx", "gravityy");
    config.speed = number(dict, "speed");
    config.speedVar = number(dict, "speedVariance");
    config.radialAccel = number(dict, "radialAcceleration");
    config.radialAccelVar = number(dict, "radialAccelVariance");
    config.tangentialAccel = number(dict, "tangentialAcceleration");
    config.tangentialAccelVar = number(dict, "tangentialAccelVariance");

    // In Radius mode particles travel from the maximum radius to the minimum one, hence maxRadius
    // fills the start value and minRadius the end value.
    config.startRadius = number(dict, "maxRadius");
    config.startRadiusVar = number(dict, "maxRadiusVariance");
    config.endRadius = number(dict, "minRadius");
    config.endRadiusVar = number(dict, "minRadiusVariance");
    config.rotatePerSecond = number(dict, "rotatePerSecond");
    config.rotatePerSecondVar = number(dict, "rotatePerSecondVariance");
    return config;
}

}  // namespace easel
