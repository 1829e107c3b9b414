"""Small building blocks for generated sounds: sox renders, espeak-ng and festival speak, oggenc and
lame encode.

Every intermediate file is a 22.05 kHz mono 16-bit WAV in a scratch directory. sox runs with
`-R` (repeatable random numbers, so noise is the same on every run) and `-D` (no dither), and
the encoders get fixed settings, so the same inputs give the same bytes on every run.
"""

import hashlib
import itertools
import os
import subprocess

RATE = "22050"
WAV_FORMAT = ["-r", RATE, "-c", "1", "-b", "16"]
TRIM_SILENCE = ["silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"]
# Speech keeps its words at 16 kHz; the voice lines of eleven languages stay small that way.
VOICE_RATE = "16000"


class Workspace:
    """Hands out fresh scratch file names and runs the tools in one directory."""

    def __init__(self, directory):
        self.directory = directory
        self._counter = itertools.count()

    def scratch(self):
        return os.path.join(self.directory, "part%05d.wav" % next(self._counter))

    def sox(self, inputs, output, effects=()):
        """Runs sox on input files (or a synthesis when inputs is ["-n"]) into output."""
        command = ["sox", "-R", "-D", "-V1"]
        for name in inputs:
            command += ["-n"] if name == "-n" else [name]
        command += WAV_FORMAT + [output] + [str(e) for e in effects]
        subprocess.run(command, check=True)
        return output

    # --- Sound building blocks; each returns the path of a new WAV file. ---

    def synth(self, seconds, *effects):
        """A synthesised sound: effects start with the sox `synth` arguments after the length."""
        return self.sox(["-n"], self.scratch(), ["synth", seconds] + list(effects))

    def silence(self, seconds):
        return self.sox(["-n"], self.scratch(), ["trim", "0", seconds])

    def sequence(self, parts, *effects):
        """Plays the parts one after another."""
        return self.sox(list(parts), self.scratch(), effects)

    def mix(self, parts, *effects):
        """Plays the parts at the same time (sox scales each input to avoid clipping)."""
        if len(parts) == 1:
            return self.sox(parts, self.scratch(), effects)
        return self.sox(["-m"] + list(parts), self.scratch(), effects)

    def delayed(self, part, seconds):
        """The part preceded by silence, for mixing events at chosen moments."""
        return self.sox([part], self.scratch(), ["pad", seconds])

    def process(self, part, *effects):
        return self.sox([part], self.scratch(), effects)

    def speak(self, text, voice, pitch, speed):
        """Speaks the text with espeak-ng and trims the silence around it."""
        raw = os.path.join(self.directory, "speech%05d.wav" % next(self._counter))
        subprocess.run(
            ["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, text],
            check=True,
        )
        return self.sox([raw], self.scratch(), TRIM_SILENCE)

    def speak_festival(self, text, voice, raise_cents, tempo):
        """Speaks the text with one of festival's voices, raised by `raise_cents` and at `tempo`
        times its pace, without the silence around it."""
        number = next(self._counter)
        script = os.path.join(self.directory, "speech%05d.txt" % number)
        raw = os.path.join(self.directory, "speech%05d.wav" % number)
        with open(script, "w", encoding="utf-8") as words:
            words.write(text)
        subprocess.run(["text2wave", "-eval", "(voice_%s)" % voice, "-o", raw, script], check=True,
                       stdout=subprocess.DEVNULL)
        return self.sox([raw], self.scratch(),
                        ["pitch", str(raise_cents), "tempo", "-s", str(tempo)] + TRIM_SILENCE)


def stable_serial(name):
    """A fixed Ogg stream serial number derived from the file name."""
    return int.from_bytes(hashlib.sha1(name.encode("utf-8")).digest()[:4], "big") & 0x7FFFFFFF


def encode(wav, destination, ogg_quality, speech=False):
    """Encodes a WAV as Ogg Vorbis or MP3, chosen by the destination's extension; speech is
    resampled to VOICE_RATE first."""
    name = os.path.basename(destination)
    os.makedirs(os.path.dirname(destination), exist_ok=True)
    if destination.endswith(".mp3"):
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "40", "--noreplaygain",
                        wav, destination], check=True)
    else:
        resample = ["--resample", VOICE_RATE] if speech else []
        subprocess.run(["oggenc", "--quiet", "-q", str(ogg_quality)] + resample +
                       ["-s", str(stable_serial(name)), "-o", destination, wav], check=True)
