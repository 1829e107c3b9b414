"""The particle effects, written as Particle Designer emitter property lists.

Units: most systems are added with the screen scale (sx, sy), so their sizes, speeds and spawn
boxes are in the 768 x 1024 design grid. "perfume_particle1.plist" and
"Z_playButtonSparkle.plist" are added unscaled (the game scales only their particle sizes), so
their speeds and spawn boxes are in window points and their sizes in design units.
Angles are degrees, 90 = up. Colours are 0..1. Blend 770/1 is additive (glows, sparkles),
770/771 is normal alpha blending (coins, puffs, confetti).
"""

ADDITIVE = (770, 1)
NORMAL = (770, 771)

BASE = {
    "emitterType": 0, "maxParticles": 50, "duration": -1.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0, "speed": 0.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 32.0, "finishParticleSizeVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "yCoordFlipped": 1,
}


def colour(prefix, rgba, variance=(0.0, 0.0, 0.0, 0.0)):
    """The eight colour keys of the start or finish colour."""
    keys = {}
    for channel, value, spread in zip(("Red", "Green", "Blue", "Alpha"), rgba, variance):
        keys["%sColor%s" % (prefix, channel)] = float(value)
        keys["%sColorVariance%s" % (prefix, channel)] = float(spread)
    return keys


def emitter(texture, blend, start, finish, start_variance=(0, 0, 0, 0),
            finish_variance=(0, 0, 0, 0), **settings):
    """One emitter: BASE with the given settings, colours, blend and texture."""
    unknown = set(settings) - set(BASE)
    if unknown:
        raise KeyError("unknown emitter keys: %s" % ", ".join(sorted(unknown)))
    keys = dict(BASE)
    keys.update(settings)
    keys.update(colour("start", start, start_variance))
    keys.update(colour("finish", finish, finish_variance))
    keys["blendFuncSource"], keys["blendFuncDestination"] = blend
    keys["textureFileName"] = texture
    return keys


def dryer_air(angle):
    """The dryer's stream of warm air, blowing towards angle."""
    return emitter(
        "particle_glow.png", NORMAL, (0.8, 0.93, 1, 0.7), (1, 1, 1, 0),
        maxParticles=40, particleLifespan=0.5, particleLifespanVariance=0.15,
        angle=angle, angleVariance=12, speed=420, speedVariance=110,
        sourcePositionVariancex=6, sourcePositionVariancey=6,
        startParticleSize=26, startParticleSizeVariance=8,
        finishParticleSize=60, finishParticleSizeVariance=14)


EMITTERS = {
    # Slow twinkling stars over a whole screen (home, character selection, spa, styling).
    "Twinkling_Star.plist": emitter(
        "particle_star.png", ADDITIVE, (1, 1, 0.85, 1), (1, 0.8, 1, 0),
        start_variance=(0, 0.1, 0.15, 0),
        maxParticles=40, particleLifespan=1.6, particleLifespanVariance=0.7,
        angleVariance=180, speed=6, speedVariance=6,
        sourcePositionVariancex=384, sourcePositionVariancey=512,
        startParticleSize=40, startParticleSizeVariance=18,
        finishParticleSize=8, finishParticleSizeVariance=4,
        rotationEnd=180, rotationEndVariance=180),
    # Sparkle burst over the chosen character, and the spa's success sparkle.
    "hairselect_particle.plist": emitter(
        "particle_star.png", ADDITIVE, (1, 0.75, 0.95, 1), (1, 1, 0.6, 0),
        start_variance=(0, 0.25, 0.05, 0),
        maxParticles=90, duration=0.6, particleLifespan=0.9, particleLifespanVariance=0.3,
        angleVariance=180, speed=240, speedVariance=90, gravityy=-260,
        sourcePositionVariancex=110, sourcePositionVariancey=150,
        startParticleSize=46, startParticleSizeVariance=14,
        finishParticleSize=8, rotationEnd=360, rotationEndVariance=180),
    # A small swirl of sparkles where a drop of product lands.
    "task_complete.plist": emitter(
        "particle_sparkle.png", ADDITIVE, (0.75, 0.95, 1, 1), (1, 1, 1, 0),
        emitterType=1, maxParticles=36, duration=0.4, particleLifespan=0.7,
        particleLifespanVariance=0.2, angleVariance=180,
        maxRadius=6, minRadius=80, minRadiusVariance=20, rotatePerSecond=200,
        rotatePerSecondVariance=60, startParticleSize=34, startParticleSizeVariance=8,
        finishParticleSize=6),
    # Gold coins bursting up and falling, when a daily reward is claimed.
    "ParticleCoinTap.plist": emitter(
        "particle_coin.png", NORMAL, (1, 1, 1, 1), (1, 1, 1, 0),
        maxParticles=30, duration=0.3, particleLifespan=1.1, particleLifespanVariance=0.3,
        angleVariance=60, speed=430, speedVariance=120, gravityy=-900,
        startParticleSize=52, startParticleSizeVariance=10,
        finishParticleSize=44, finishParticleSizeVariance=8,
        rotationEnd=360, rotationEndVariance=220),
    # Warm air from the dryer held on the right of the head: it blows up and to the left.
    "Dryer_Particle.plist": dryer_air(150),
    # The same air for the dryer flipped to the left of the head: up and to the right.
    "Dryer_particle2.plist": dryer_air(30),
    # A burst of stars where a comb stroke was finished.
    "style_completed.plist": emitter(
        "particle_star.png", ADDITIVE, (1, 0.9, 0.4, 1), (1, 0.5, 0.9, 0),
        start_variance=(0, 0.1, 0.3, 0),
        maxParticles=50, duration=0.3, particleLifespan=0.7, particleLifespanVariance=0.2,
        angleVariance=180, speed=230, speedVariance=60, radialAcceleration=-180,
        sourcePositionVariancex=20, sourcePositionVariancey=20,
        startParticleSize=42, startParticleSizeVariance=10, finishParticleSize=6,
        rotationEnd=270, rotationEndVariance=90),
    # A trail of sparkles behind the celebration that circles the head (points; see above).
    "Z_playButtonSparkle.plist": emitter(
        "particle_star.png", ADDITIVE, (1, 0.95, 0.6, 1), (1, 0.6, 1, 0),
        start_variance=(0, 0.05, 0.4, 0),
        maxParticles=120, particleLifespan=0.6, particleLifespanVariance=0.2,
        angleVariance=180, speed=25, speedVariance=15, gravityy=-25,
        sourcePositionVariancex=6, sourcePositionVariancey=6,
        startParticleSize=34, startParticleSizeVariance=10, finishParticleSize=4,
        rotationEnd=360, rotationEndVariance=180),
    # Hair-spray mist above the can (points; see above).
    "perfume_particle1.plist": emitter(
        "particle_glow.png", NORMAL, (1, 0.88, 0.96, 0.5), (1, 1, 1, 0),
        maxParticles=48, particleLifespan=0.9, particleLifespanVariance=0.3,
        angle=90, angleVariance=35, speed=55, speedVariance=25, gravityy=-40,
        sourcePositionVariancex=4, sourcePositionVariancey=4,
        startParticleSize=40, startParticleSizeVariance=15,
        finishParticleSize=75, finishParticleSizeVariance=20),
    # A little pop of sparkles on a tapped number box.
    "Tap_on_number_particale.plist": emitter(
        "particle_sparkle.png", ADDITIVE, (1, 1, 0.5, 1), (1, 1, 1, 0),
        maxParticles=25, duration=0.2, particleLifespan=0.5, particleLifespanVariance=0.15,
        angleVariance=180, speed=180, speedVariance=50,
        startParticleSize=30, startParticleSizeVariance=6, finishParticleSize=2),
    # Colourful confetti when a balloon pops or a jelly is hit.
    "Explosion.plist": emitter(
        "particle_star.png", NORMAL, (0.6, 0.6, 0.6, 1), (0.6, 0.6, 0.6, 0),
        start_variance=(0.4, 0.4, 0.4, 0), finish_variance=(0.4, 0.4, 0.4, 0),
        maxParticles=60, duration=0.15, particleLifespan=0.7, particleLifespanVariance=0.2,
        angleVariance=180, speed=380, speedVariance=120, gravityy=-420,
        startParticleSize=36, startParticleSizeVariance=10, finishParticleSize=8,
        rotationEnd=540, rotationEndVariance=180),
    # An icy flash at the muzzle when a ball is fired.
    "Ice_particle1.plist": emitter(
        "particle_sparkle.png", ADDITIVE, (0.6, 0.9, 1, 1), (0.9, 1, 1, 0),
        maxParticles=30, duration=0.2, particleLifespan=0.35, particleLifespanVariance=0.1,
        angleVariance=180, speed=150, speedVariance=50,
        startParticleSize=34, startParticleSizeVariance=8, finishParticleSize=4),
}
