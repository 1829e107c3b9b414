"""The background tune "BG.ogg": eight gentle bars in C major that loop seamlessly.

A music-box melody over a soft triangle bass, at 100 beats per minute (19.2 s). To make the
loop seamless the tune is rendered twice in a row, the reverb is applied to both, and the
second copy is kept: its start then carries the reverb tail of the tune's own end.
"""

BEAT = 0.6  # seconds per beat at 100 bpm
BARS = 8
BEATS_PER_BAR = 4

NOTE_NUMBERS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def frequency(note):
    """'A4' -> 440.0; octave numbers as in scientific pitch notation."""
    semitones = NOTE_NUMBERS[note[0]] + 12 * (int(note[1:]) + 1) - 69
    return 440.0 * 2 ** (semitones / 12)


# (note, beats); one line per bar. Chords: C Am F G C Am F-G C.
MELODY = [
    [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1)],
    [("A5", 1), ("G5", 0.5), ("E5", 0.5), ("C5", 2)],
    [("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1)],
    [("G5", 1), ("B5", 0.5), ("A5", 0.5), ("G5", 2)],
    [("E5", 0.5), ("G5", 0.5), ("C6", 1), ("D6", 1), ("C6", 1)],
    [("A5", 1), ("E5", 1), ("A5", 2)],
    [("F5", 1), ("A5", 1), ("G5", 1), ("B5", 1)],
    [("C6", 2), ("G5", 1), ("E5", 1)],
]

BASS = [
    [("C3", 2), ("G3", 2)],
    [("A2", 2), ("E3", 2)],
    [("F2", 2), ("C3", 2)],
    [("G2", 2), ("D3", 2)],
    [("C3", 2), ("G3", 2)],
    [("A2", 2), ("E3", 2)],
    [("F2", 2), ("G2", 2)],
    [("C3", 2), ("G2", 2)],
]


def check_bars(voice):
    for number, bar in enumerate(voice, 1):
        if sum(beats for _, beats in bar) != BEATS_PER_BAR:
            raise ValueError("bar %d does not have %d beats" % (number, BEATS_PER_BAR))


def render_voice(w, voice, make_note):
    check_bars(voice)
    cache = {}
    parts = []
    for bar in voice:
        for note, beats in bar:
            key = (note, beats)
            if key not in cache:
                cache[key] = make_note(w, frequency(note), beats * BEAT)
            parts.append(cache[key])
    return w.sequence(parts)


def music_box_note(w, freq, seconds):
    return w.synth(seconds, "pluck", freq, "fade", "l", 0.005, seconds, seconds * 0.9)


def bass_note(w, freq, seconds):
    return w.synth(seconds, "triangle", freq, "fade", "q", 0.02, seconds, seconds * 0.6, "vol", 0.5)


def background_tune(w):
    melody = render_voice(w, MELODY, music_box_note)
    bass = render_voice(w, BASS, bass_note)
    once = w.mix([melody, bass])
    length = BARS * BEATS_PER_BAR * BEAT
    twice = w.sequence([once, once], "reverb", 40, "gain", "-n", -3)
    return w.process(twice, "trim", length, length)
