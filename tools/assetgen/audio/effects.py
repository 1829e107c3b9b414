"""Sound effects: asset file name -> a recipe that renders it with sox.

A recipe takes a soundlib.Workspace and returns the path of a WAV. Frequencies written
"a/b" sweep exponentially from a to b Hz, "a:b" linearly. Loops ("Shower.mp3", the dryer,
the rubbing sounds, the clock, the spray) carry no fades at their ends so they repeat without
a click. Pseudo-random details (bubble timings) come from a seeded generator.
"""

import random

# Note frequencies used by the chimes and jingles.
C5, E5, G5, A5, B5 = 523.25, 659.25, 783.99, 880.0, 987.77
C6, D6, E6, G6, A6, C7 = 1046.5, 1174.66, 1318.51, 1567.98, 1760.0, 2093.0


def bell(w, freq, ring):
    """A struck bell: the note with a softer octave partial, fading over `ring` seconds."""
    return w.mix([w.synth(ring, "sine", freq), w.synth(ring, "sine", freq * 2.01, "vol", 0.3)],
                 "fade", "l", 0.003, ring, ring - 0.01)


def notes_at(w, events, *effects):
    """Mixes (start second, wav) events into one sound."""
    return w.mix([w.delayed(part, start) for start, part in events], *effects)


def blip(w, seconds, wave, freq, *effects):
    """A short tone with a click-free attack and a fast decay."""
    return w.synth(seconds, wave, freq, "fade", "q", 0.004, seconds, seconds * 0.8, *effects)


# --- Buttons and UI ---

def button_click(w):
    return w.sequence([blip(w, 0.05, "sine", "600/1100"), blip(w, 0.07, "triangle", "1100/1500")],
                      "gain", "-n", -2)


def play_button(w):
    """Rising music-box arpeggio with a held top note."""
    events = [(i * 0.08, bell(w, f, 0.5)) for i, f in enumerate((C5, E5, G5))]
    events.append((0.24, bell(w, C6, 0.9)))
    return notes_at(w, events, "reverb", 30, "gain", "-n", -1)


def pop_button(w):
    return w.mix([blip(w, 0.12, "sine", "350/900"), blip(w, 0.12, "triangle", "700/1800", "vol", 0.4)],
                 "gain", "-n", -2)


def popup(w):
    whoosh = w.synth(0.18, "pinknoise", "highpass", 1200, "fade", "q", 0.1, 0.18, 0.08, "vol", 0.6)
    return w.sequence([whoosh, pop_button(w)], "gain", "-n", -2)


def chimes(w):
    events = [(i * 0.09, bell(w, f, 1.0)) for i, f in enumerate((E6, G6, C7))]
    return notes_at(w, events, "reverb", 40, "gain", "-n", -2)


def chimes_long(w):
    """A sparkling run up a pentatonic scale."""
    scale = (C6, D6, E6, G6, A6, C7, 2349.3, 2637.0)
    events = [(i * 0.07, bell(w, f, 1.0)) for i, f in enumerate(scale)]
    return notes_at(w, events, "reverb", 60, "gain", "-n", -2)


def sparkle(w):
    rng = random.Random(7)
    events = [(i * 0.05, bell(w, rng.uniform(2200, 4200), 0.35)) for i in range(9)]
    return notes_at(w, events, "reverb", 50, "gain", "-n", -3)


def jingle_collect(w):
    events = [(i * 0.07, blip(w, 0.18, "square", f, "lowpass", 3000)) for i, f in enumerate((G5, C6, E6))]
    events.append((0.21, bell(w, G6, 0.5)))
    return notes_at(w, events, "gain", "-n", -2)


def incorrect(w):
    return w.sequence([blip(w, 0.16, "square", 330), blip(w, 0.3, "square", 220)],
                      "lowpass", 1800, "gain", "-n", -4)


def number_press(w):
    return blip(w, 0.08, "square", 660, "lowpass", 2500, "gain", "-n", -3)


def tap(w):
    knock = blip(w, 0.06, "sine", "900/500")
    click = w.synth(0.015, "whitenoise", "highpass", 3000, "fade", "q", 0, 0.015, 0.012, "vol", 0.5)
    return w.mix([knock, click], "gain", "-n", -3)


# --- Spa ---

def water_drop(w):
    return w.sequence([blip(w, 0.12, "sine", "1400/350"), blip(w, 0.06, "sine", "700/1000", "vol", 0.4)],
                      "reverb", 20, "gain", "-n", -2)


def bubbles(w):
    """A loop of tiny bubble pops over a soft foam hiss."""
    rng = random.Random(11)
    length = 1.6
    foam = w.synth(length, "pinknoise", "bandpass", 2500, 1500, "vol", 0.15)
    pops = [(rng.uniform(0, length - 0.08), blip(w, 0.05, "sine", "%d/%d" % (f, f * 2)))
            for f in (rng.randint(500, 1400) for _ in range(14))]
    return notes_at(w, [(0, foam)] + pops, "trim", 0, length, "gain", "-n", -5)


def cream_rub(w):
    return w.synth(1.6, "brownnoise", "lowpass", 1200, "tremolo", 2.5, 60, "gain", "-n", -6)


def shower(w):
    spray = w.synth(3.0, "whitenoise", "highpass", 900, "lowpass", 7000, "tremolo", 9, 20)
    patter = w.synth(3.0, "pinknoise", "bandpass", 600, 400, "vol", 0.5)
    return w.mix([spray, patter], "gain", "-n", -5)


def towel_rub(w):
    return w.synth(1.5, "pinknoise", "bandpass", 1400, 900, "tremolo", 4, 90, "gain", "-n", -5)


def hair_dryer(w):
    motor = w.mix([w.synth(2.0, "sawtooth", 120, "lowpass", 600),
                   w.synth(2.0, "sine", 240, "vol", 0.5)], "vol", 0.5)
    air = w.synth(2.0, "pinknoise", "bandpass", 1800, 1600)
    return w.mix([motor, air], "gain", "-n", -5)


def clock_ticks(w):
    """One second: tick, then tock half a second later."""
    tick = blip(w, 0.02, "square", 2200, "highpass", 800)
    tock = blip(w, 0.02, "square", 1500, "highpass", 800)
    return w.process(notes_at(w, [(0, tick), (0.5, tock)]), "pad", 0, 1.0, "trim", 0, 1.0,
                     "gain", "-n", -4)


# --- Styling ---

def comb_swish(w):
    return w.synth(0.35, "pinknoise", "highpass", 1500, "fade", "q", 0.12, 0.35, 0.22, "gain", "-n", -4)


def hair_pin(w):
    return w.mix([bell(w, 2600, 0.3), bell(w, 3900, 0.2)], "gain", "-n", -3)


def hair_spray(w):
    return w.synth(1.5, "whitenoise", "highpass", 3000, "tremolo", 8, 20, "gain", "-n", -7)


def rubber_band(w):
    return w.synth(0.4, "sine", "160:460", "tremolo", 14, 50, "fade", "q", 0.01, 0.4, 0.15,
                   "gain", "-n", -2)


def clip_placed(w):
    return w.sequence([blip(w, 0.06, "triangle", "880/1760"), bell(w, E6, 0.4)], "gain", "-n", -3)


# --- Mini-games ---

def slide_away(w):
    rise = w.synth(0.4, "sine", "300/1500", "fade", "q", 0.02, 0.4, 0.15)
    return notes_at(w, [(0, rise), (0.25, sparkle(w))], "gain", "-n", -2)


def bicycle_bell(w):
    def ring():
        return w.mix([w.synth(0.25, "sine", 2100), w.synth(0.25, "sine", 2650, "vol", 0.7)],
                     "tremolo", 30, 60, "fade", "q", 0.005, 0.25, 0.2)
    return notes_at(w, [(0, ring()), (0.22, ring())], "gain", "-n", -3)


def slide_whistle(w):
    return w.synth(0.25, "sine", "500/1100", "fade", "q", 0.02, 0.25, 0.08, "gain", "-n", -3)


def bow_release(w):
    twang = w.synth(0.3, "pluck", 110, "fade", "q", 0.002, 0.3, 0.2)
    whoosh = w.synth(0.2, "pinknoise", "highpass", 2000, "fade", "q", 0.05, 0.2, 0.12, "vol", 0.5)
    return notes_at(w, [(0, twang), (0.05, whoosh)], "gain", "-n", -2)


def balloon_pop(w):
    burst = w.synth(0.08, "whitenoise", "lowpass", 5000, "fade", "q", 0.001, 0.08, 0.075)
    thump = blip(w, 0.06, "sine", "160/70")
    return w.mix([burst, thump], "gain", "-n", -1)


def toy_gun(w):
    return w.synth(0.18, "square", "1500/300", "lowpass", 3000, "fade", "q", 0.003, 0.18, 0.1,
                   "gain", "-n", -4)


def splat(w):
    mush = w.synth(0.25, "brownnoise", "lowpass", 800, "fade", "q", 0.002, 0.25, 0.22)
    bloop = blip(w, 0.2, "sine", "220/60")
    return w.mix([mush, bloop], "gain", "-n", -2)


def squish(w):
    return w.mix([w.synth(0.3, "sine", "420/110", "tremolo", 25, 70, "fade", "q", 0.005, 0.3, 0.2),
                  w.synth(0.2, "pinknoise", "lowpass", 1500, "fade", "q", 0.002, 0.2, 0.18, "vol", 0.6)],
                 "gain", "-n", -2)


EFFECTS = {
    "other button.ogg": button_click,
    "Other button.ogg": button_click,
    "Play Button_2.ogg": play_button,
    "Button_Sound_5.ogg": pop_button,
    "Button_Sound_5.mp3": pop_button,
    "pop up_2.ogg": popup,
    "chimes.ogg": chimes,
    "Chaimes_EF 1.ogg": chimes_long,
    "Partical.ogg": sparkle,
    "time collect.ogg": jingle_collect,
    "incorrect.ogg": incorrect,
    "number press.ogg": number_press,
    "tap.ogg": tap,
    "Shampoo-Conditionar-Cream drop.ogg": water_drop,
    "Drag Shampoo Bubbles on hairs.ogg": bubbles,
    "after conditioner & cream drag on hair .ogg": cream_rub,
    "Shower.mp3": shower,
    "Towel_rub.ogg": towel_rub,
    "hair dryer.ogg": hair_dryer,
    "Time clock.ogg": clock_ticks,
    "hair move sound.ogg": comb_swish,
    "hair pin.ogg": hair_pin,
    "hair spray.ogg": hair_spray,
    "rubber band drag on hair.ogg": rubber_band,
    "pink bow hair pin drag sound.ogg": clip_placed,
    "when match slides aways.ogg": slide_away,
    "Cycle passing.ogg": bicycle_bell,
    "sliding.ogg": slide_whistle,
    "Bow release.ogg": bow_release,
    "balloon pop.ogg": balloon_pop,
    "gun shot.ogg": toy_gun,
    "Monster  kill (1).ogg": splat,
    "Monster  kill (2).ogg": squish,
}
