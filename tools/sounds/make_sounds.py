#!/usr/bin/python3
"""Make every sound of the game from sounds.txt beside this file.

    /usr/bin/python3 tools/sounds/make_sounds.py [--out DIR]

writes into DIR (default: the repository's assets/sounds/) one 16-bit mono
WAV file per sound and the list sounds.txt that names them. The output
depends on nothing but the descriptions: noise comes from a generator seeded
with the sound's name, so running it twice gives the same bytes.
"""

import argparse
import math
import os
import random
import sys
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sounds"))
DESCRIPTIONS = os.path.join(HERE, "sounds.txt")

RATE = 22050
# Every sound's loudest sample, as a share of the largest 16-bit value: a
# little headroom, so that two sounds played together rarely clip.
PEAK = 0.6
WAVES = ("sine", "triangle", "square", "noise")


class Voice:
    def __init__(self, wave_name):
        self.wave = wave_name
        self.at = 0.0
        self.length = None
        self.pitch = None
        self.attack = 0.005
        self.release = 0.02
        self.decay = None
        self.level = 1.0
        self.soften = None
        self.vibrato = (0.0, 0.0)


class Sound:
    def __init__(self, name, what):
        self.name = name
        self.what = what
        self.voices = []


# How many numbers each word of a voice takes.
VOICE_WORDS = {"at": 1, "for": 1, "pitch": (1, 2), "attack": 1, "release": 1, "decay": 1,
               "level": 1, "soften": 1, "vibrato": 2}


def is_number(word):
    try:
        float(word)
        return True
    except ValueError:
        return False


def parse_voice(words, where):
    if words[0] not in WAVES:
        raise ValueError(f"{where}: unknown wave {words[0]!r}; use one of {', '.join(WAVES)}")
    voice = Voice(words[0])
    i = 1
    while i < len(words):
        word = words[i]
        if word not in VOICE_WORDS:
            raise ValueError(f"{where}: unknown word {word!r}")
        count = VOICE_WORDS[word]
        lowest, highest = count if isinstance(count, tuple) else (count, count)
        numbers = []
        i += 1
        while i < len(words) and len(numbers) < highest and is_number(words[i]):
            numbers.append(float(words[i]))
            i += 1
        if len(numbers) < lowest:
            raise ValueError(f"{where}: {word!r} needs {lowest} number(s)")
        if word == "at":
            voice.at = numbers[0]
        elif word == "for":
            voice.length = numbers[0]
        elif word == "pitch":
            voice.pitch = (numbers[0], numbers[-1])
        elif word == "vibrato":
            voice.vibrato = (numbers[0], numbers[1])
        else:
            setattr(voice, word, numbers[0])
    if voice.length is None or voice.pitch is None:
        raise ValueError(f"{where}: a voice needs 'for' and 'pitch'")
    if voice.attack + voice.release > voice.length:
        raise ValueError(f"{where}: attack and release are longer than the voice")
    return voice


def read_descriptions(path=DESCRIPTIONS):
    """The sounds in the order they are described."""
    sounds = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].rstrip()
            if not text.strip():
                continue
            where = f"{os.path.basename(path)}:{number}"
            words = text.split()
            if words[0] == "sound" and not line[0].isspace():
                if len(words) < 3:
                    raise ValueError(f"{where}: a sound needs a name and what it is for")
                if any(s.name == words[1] for s in sounds):
                    raise ValueError(f"{where}: a second sound named {words[1]!r}")
                sounds.append(Sound(words[1], " ".join(words[2:])))
            elif line[0].isspace() and sounds:
                sounds[-1].voices.append(parse_voice(words, where))
            else:
                raise ValueError(f"{where}: expected 'sound NAME ...' or an indented voice")
    return sounds


def envelope(voice, t):
    """How loud the voice is at t seconds into it: a rounded fade in and out,
    so that nothing starts or stops with a click."""
    gain = 1.0
    if t < voice.attack:
        gain = math.sin(0.5 * math.pi * t / voice.attack) ** 2
    left = voice.length - t
    if left < voice.release:
        gain *= math.sin(0.5 * math.pi * max(left, 0.0) / voice.release) ** 2
    if voice.decay:
        gain *= math.exp(-max(t - voice.attack, 0.0) / voice.decay)
    return gain


def wave_value(shape, phase, rng):
    """One sample of a wave at phase (in cycles)."""
    cycle = phase % 1.0
    if shape == "sine":
        return math.sin(2 * math.pi * cycle)
    if shape == "triangle":
        return 4 * cycle - 1 if cycle < 0.5 else 3 - 4 * cycle
    if shape == "square":
        return 1.0 if cycle < 0.5 else -1.0
    return rng.uniform(-1.0, 1.0)


def render_voice(voice, rng):
    """The voice's samples, as floats, from its own start."""
    count = int(round(voice.length * RATE))
    start, end = voice.pitch
    rate, depth = voice.vibrato
    phase = 0.0
    smooth = 0.0
    # A noise voice's pitch is the corner of the low-pass that colours it.
    soften = voice.soften
    out = []
    for i in range(count):
        t = i / RATE
        share = t / voice.length
        # Pitch glides evenly in musical steps, not in hertz.
        hz = start * (end / start) ** share
        if depth:
            hz *= 2 ** (depth / 12 * math.sin(2 * math.pi * rate * t))
        value = wave_value(voice.wave, phase, rng)
        phase += hz / RATE
        corner = hz if voice.wave == "noise" else soften
        if corner:
            value = smooth = smooth + (1 - math.exp(-2 * math.pi * corner / RATE)) * (value - smooth)
        out.append(value * envelope(voice, t) * voice.level)
    return out


def render(sound):
    """The sound's 16-bit samples."""
    rng = random.Random(zlib.crc32(sound.name.encode("ascii")))
    length = max(v.at + v.length for v in sound.voices)
    mix = [0.0] * int(round(length * RATE))
    for voice in sound.voices:
        offset = int(round(voice.at * RATE))
        for i, value in enumerate(render_voice(voice, rng)):
            if offset + i < len(mix):
                mix[offset + i] += value
    loudest = max(abs(v) for v in mix)
    scale = PEAK * 32767 / loudest
    return [int(round(v * scale)) for v in mix]


def write_wav(path, samples):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(s.to_bytes(2, "little", signed=True) for s in samples))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Make the game's sounds.")
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder to write into (default: assets/sounds/)")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    sounds = read_descriptions()
    for sound in sounds:
        write_wav(os.path.join(args.out, sound.name + ".wav"), render(sound))
    with open(os.path.join(args.out, "sounds.txt"), "w", encoding="ascii", newline="\n") as f:
        f.write("# Every sound of the game: NAME FILE. Made by tools/sounds/make_sounds.py.\n")
        for sound in sounds:
            f.write(f"{sound.name} {sound.name}.wav\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
