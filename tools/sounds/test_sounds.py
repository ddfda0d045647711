"""Checks of the committed sounds in assets/sounds/.

    /usr/bin/python3 -m unittest discover -s tools/sounds -p 'test_*.py'
"""

import math
import os
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sounds"))
sys.path.insert(0, HERE)

import make_sounds  # noqa: E402

# The moments the game plays a sound for, by the name of its file.
EXPECTED = {"go", "jump", "land", "land-log", "land-enemy", "climb", "pull", "throw",
            "vegetable-lands", "lift", "enemy-throw", "enemy-lands", "hurt", "say"}


def read_manifest():
    entries = {}
    with open(os.path.join(SOUNDS, "sounds.txt"), encoding="ascii") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, file = line.split()
                entries[name] = file
    return entries


def samples(file):
    """(sample rate, channels, bytes a sample, the samples)."""
    with wave.open(os.path.join(SOUNDS, file), "rb") as f:
        data = f.readframes(f.getnframes())
        shape = (f.getframerate(), f.getnchannels(), f.getsampwidth())
    values = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data), 2)]
    return shape + (values,)


class SoundFilesTest(unittest.TestCase):
    def test_every_sound_listed_and_nothing_else(self):
        manifest = read_manifest()
        self.assertEqual(set(manifest), EXPECTED)
        self.assertEqual(set(manifest.values()), {f for f in os.listdir(SOUNDS) if f != "sounds.txt"})

    def test_short_mono_16_bit_and_small(self):
        total = 0
        for name, file in read_manifest().items():
            with self.subTest(sound=name):
                rate, channels, width, values = samples(file)
                self.assertEqual((rate, channels, width), (22050, 1, 2))
                self.assertLess(len(values) / rate, 0.5)
                total += os.path.getsize(os.path.join(SOUNDS, file))
        self.assertLess(total, 256 * 1024)

    def test_one_loudness(self):
        peaks = {name: max(abs(v) for v in samples(file)[3]) for name, file in read_manifest().items()}
        loudest, softest = max(peaks.values()), min(peaks.values())
        self.assertLess(20 * math.log10(loudest / softest), 1.0, peaks)
        self.assertLess(loudest, 32767, "no sound is clipped")

    def test_soft_edges(self):
        # No click: each sound starts and ends at rest and takes a couple of
        # milliseconds to come up to half its peak, or to die down from it.
        edge = int(0.002 * 22050)
        for name, file in read_manifest().items():
            with self.subTest(sound=name):
                values = samples(file)[3]
                peak = max(abs(v) for v in values)
                self.assertEqual(values[0], 0)
                self.assertLess(abs(values[-1]), peak * 0.01)
                self.assertLess(max(abs(v) for v in values[:edge]), peak / 2)
                self.assertLess(max(abs(v) for v in values[-edge:]), peak / 2)


class DescriptionsTest(unittest.TestCase):
    def write(self, text):
        path = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "sounds.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_bad_descriptions_name_their_line(self):
        cases = [
            ("sound a  x\n  buzz for 0.1 pitch 200\n", 2, "unknown wave 'buzz'"),
            ("sound a  x\n  sine for 0.1\n", 2, "a voice needs 'for' and 'pitch'"),
            ("sound a  x\n  sine for 0.1 pitch 200 loud 3\n", 2, "unknown word 'loud'"),
            ("sound a  x\n  sine for 0.1 pitch\n", 2, "'pitch' needs 1 number"),
            ("sound a  x\n  sine for 0.01 pitch 200 attack 0.01\n", 2, "attack and release"),
            ("  sine for 0.1 pitch 200\n", 1, "expected 'sound NAME"),
            ("sound a  x\n  sine for 0.1 pitch 200\nsound a  y\n", 3, "a second sound named 'a'"),
        ]
        for text, line, error in cases:
            with self.subTest(text=text):
                with self.assertRaises(ValueError) as caught:
                    make_sounds.read_descriptions(self.write(text))
                self.assertTrue(str(caught.exception).startswith(f"sounds.txt:{line}: "), caught.exception)
                self.assertIn(error, str(caught.exception))


class RegenerateTest(unittest.TestCase):
    def test_descriptions_give_the_committed_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            make_sounds.main(["--out", tmp])
            self.assertEqual(sorted(os.listdir(tmp)), sorted(os.listdir(SOUNDS)))
            for f in sorted(os.listdir(tmp)):
                with self.subTest(file=f):
                    with open(os.path.join(tmp, f), "rb") as a, open(os.path.join(SOUNDS, f), "rb") as b:
                        self.assertTrue(a.read() == b.read(), f"{f} differs from its description")


if __name__ == "__main__":
    unittest.main()
