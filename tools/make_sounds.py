#!/usr/bin/env python3
"""Writes the game's sounds (16-bit mono 22050 Hz WAV) into assets/sounds.

Usage: tools/make_sounds.py [OUTPUT_DIR]

Everything is synthesised from sines and a seeded noise source, so running the script again
gives the same files byte for byte.
"""

import array
import math
import os
import random
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def frames(seconds):
    return int(round(seconds * RATE))


def fade_edges(buf, fade_in, fade_out):
    """Raised-cosine ramps at both ends, so a sound never starts or stops with a click."""
    n = len(buf)
    a = min(frames(fade_in), n // 2)
    b = min(frames(fade_out), n // 2)
    for i in range(a):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(b):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)


def normalise(buf, peak):
    top = max(abs(s) for s in buf) or 1.0
    k = peak / top
    for i in range(len(buf)):
        buf[i] *= k


BELL = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12))


def add_bell(buf, start, freq, length, amp, decay, partials=BELL, attack=0.004, wrap=False):
    """A struck tone: a few harmonic partials under an exponential decay, higher ones dying first."""
    n = len(buf)
    s0 = frames(start)
    count = frames(length)
    att = max(1, frames(attack))
    for i in range(count):
        t = i / RATE
        env = math.exp(-t / decay)
        if i < att:
            env *= i / att
        # The last few milliseconds go to zero so a note never ends on a step.
        tail = count - i
        if tail < att * 4:
            env *= tail / (att * 4)
        v = 0.0
        for mult, weight in partials:
            v += weight * math.exp(-t * (mult - 1.0) * 3.0) * math.sin(TAU * freq * mult * t)
        j = s0 + i
        if wrap:
            buf[j % n] += amp * env * v
        elif j < n:
            buf[j] += amp * env * v


def roll():
    """A soft thud: a low sine sliding down in pitch, with a puff of muffled noise."""
    length = 0.08
    n = frames(length)
    buf = [0.0] * n
    rng = random.Random(7)
    phase = 0.0
    low = 0.0
    for i in range(n):
        t = i / RATE
        freq = 70.0 + 60.0 * math.exp(-t / 0.02)
        phase += TAU * freq / RATE
        body = math.sin(phase) * math.exp(-t / 0.03)
        # One-pole low-pass keeps the noise a dull knock rather than a hiss.
        low += 0.08 * (rng.uniform(-1.0, 1.0) - low)
        knock = low * math.exp(-t / 0.012)
        buf[i] = body + 0.6 * knock
    fade_edges(buf, 0.002, 0.015)
    normalise(buf, 0.55)
    return buf


def paint():
    """A tiny soft click, high and quick, quiet enough to repeat on every painted tile."""
    n = frames(0.035)
    buf = [0.0] * n
    add_bell(buf, 0.0, 1760.0, 0.035, 1.0, 0.008, partials=((1.0, 1.0), (1.5, 0.3)), attack=0.001)
    fade_edges(buf, 0.001, 0.006)
    normalise(buf, 0.3)
    return buf


def click():
    """The UI click: a short woody tick a little lower than the paint click."""
    n = frames(0.04)
    buf = [0.0] * n
    add_bell(buf, 0.0, 1100.0, 0.04, 1.0, 0.009, partials=((1.0, 1.0), (2.7, 0.25)), attack=0.001)
    fade_edges(buf, 0.001, 0.008)
    normalise(buf, 0.45)
    return buf


def win():
    """Three rising notes of a major chord, each ringing on under the next."""
    length = 0.65
    buf = [0.0] * frames(length)
    for k, name in enumerate(("C5", "E5", "G5")):
        start = 0.12 * k
        add_bell(buf, start, note(name), length - start, 1.0, 0.16 + 0.06 * k)
    fade_edges(buf, 0.002, 0.05)
    normalise(buf, 0.6)
    return buf


def lose():
    """Two falling notes, rounder than the win chime (fewer partials, slower decay)."""
    length = 0.62
    buf = [0.0] * frames(length)
    soft = ((1.0, 1.0), (2.0, 0.15))
    add_bell(buf, 0.0, note("E4"), 0.3, 1.0, 0.14, partials=soft, attack=0.01)
    add_bell(buf, 0.22, note("C4"), length - 0.22, 1.0, 0.2, partials=soft, attack=0.01)
    fade_edges(buf, 0.003, 0.06)
    normalise(buf, 0.55)
    return buf


def music():
    """Eight calm seconds at 120 beats a minute: a pad under a pentatonic melody.

    Every voice is written modulo the loop length, so the tails of the last notes ring into
    the first beat and the file loops without a seam.
    """
    beat = 0.5
    length = 16 * beat
    n = frames(length)
    buf = [0.0] * n

    chords = (("C3", "E4", "G4", "C5"), ("A2", "E4", "A4", "C5"),
              ("F2", "F4", "A4", "C5"), ("G2", "D4", "G4", "B4"))
    bar = 4 * beat
    overlap = 0.3  # the next chord swells in while the last one fades
    for k, chord in enumerate(chords):
        start = frames(k * bar - overlap / 2)
        count = frames(bar + overlap)
        ramp = frames(overlap)
        for name in chord:
            f = note(name)
            weight = 0.5 if name[-1] in "23" else 0.28
            for i in range(count):
                t = i / RATE
                env = 1.0
                if i < ramp:
                    env = 0.5 - 0.5 * math.cos(math.pi * i / ramp)
                elif i > count - ramp:
                    env = 0.5 - 0.5 * math.cos(math.pi * (count - i) / ramp)
                # A slow shimmer (two detuned sines) keeps the pad from sounding static.
                v = math.sin(TAU * f * t) + 0.5 * math.sin(TAU * f * 1.003 * t + 1.0)
                buf[(start + i) % n] += 0.12 * weight * env * v

    melody = (("E5", 0, 1), ("G5", 1, 1), ("A5", 2, 1.5), ("G5", 3.5, 0.5),
              ("E5", 4, 1), ("C5", 5, 1), ("D5", 6, 2),
              ("C5", 8, 1), ("D5", 9, 1), ("E5", 10, 1.5), ("G5", 11.5, 0.5),
              ("D5", 12, 1), ("C5", 13, 1), ("G4", 14, 2))
    for name, at, beats in melody:
        add_bell(buf, at * beat, note(name), beats * beat + 0.6, 0.32, 0.35 + 0.1 * beats,
                 attack=0.008, wrap=True)

    normalise(buf, 0.5)
    return buf


def struck(length, seed, base, drop, drop_time, ring, noise, noise_time, smooth):
    """A tone falling from base + drop Hz to base Hz and ringing out over `ring` seconds, over
    seeded noise that dies away over `noise_time`. `smooth(t)` is the noise's one-pole low-pass
    factor at time t (smaller is duller); None takes the noise's first difference instead, a
    bright hiss."""
    n = frames(length)
    buf = [0.0] * n
    rng = random.Random(seed)
    phase = 0.0
    low = 0.0
    last = 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * (base + drop * math.exp(-t / drop_time)) / RATE
        raw = rng.uniform(-1.0, 1.0)
        if smooth is None:
            grain = raw - last
            last = raw
        else:
            low += smooth(t) * (raw - low)
            grain = low
        buf[i] = math.sin(phase) * math.exp(-t / ring) + noise * grain * math.exp(-t / noise_time)
    return buf


def shot():
    """The main gun's shot: a quick pitch drop with a breath of bright noise at the start."""
    buf = struck(0.11, 11, 380.0, 1300.0, 0.025, 0.045, 0.25, 0.01, None)
    fade_edges(buf, 0.001, 0.02)
    normalise(buf, 0.45)
    return buf


def shot_auto():
    """An automatic gun's shot: the main gun's drop, higher, shorter and softer, so that three of
    them patrolling never drown the player's own."""
    buf = struck(0.07, 19, 620.0, 900.0, 0.018, 0.028, 0.15, 0.006, None)
    fade_edges(buf, 0.001, 0.015)
    normalise(buf, 0.3)
    return buf


def warning():
    """A column two rises from the top bar: two quick falling beeps, clear over the battle's
    knocks and booms."""
    length = 0.36
    buf = [0.0] * frames(length)
    soft = ((1.0, 1.0), (3.0, 0.18))
    for k, name in enumerate(("A5", "E5")):
        add_bell(buf, 0.15 * k, note(name), 0.14, 1.0, 0.05, partials=soft, attack=0.004)
    fade_edges(buf, 0.002, 0.04)
    normalise(buf, 0.5)
    return buf


def hit():
    """A bullet striking a brick: a dry knock, higher and shorter than the ball's roll."""
    buf = struck(0.07, 13, 210.0, 160.0, 0.01, 0.018, 0.7, 0.008, lambda t: 0.3)
    fade_edges(buf, 0.001, 0.012)
    normalise(buf, 0.5)
    return buf


def burst():
    """A brick breaking: a low boom under a spray of noise that darkens as it dies away, the
    low-pass closing so that the crackle turns into a rumble."""
    buf = struck(0.42, 17, 55.0, 90.0, 0.05, 0.12, 0.8, 0.14,
                 lambda t: 0.05 + 0.5 * math.exp(-t / 0.06))
    fade_edges(buf, 0.001, 0.08)
    normalise(buf, 0.6)
    return buf


def battle_win():
    """A short fanfare: a rising arpeggio that lands on a held high chord."""
    length = 1.1
    buf = [0.0] * frames(length)
    for k, name in enumerate(("G4", "C5", "E5", "G5")):
        start = 0.09 * k
        add_bell(buf, start, note(name), 0.3, 0.8, 0.1)
    for name in ("C5", "E5", "G5", "C6"):
        add_bell(buf, 0.4, note(name), length - 0.4, 0.55, 0.32)
    fade_edges(buf, 0.002, 0.1)
    normalise(buf, 0.6)
    return buf


def battle_lose():
    """Three slow falling notes of a minor chord, soft and round."""
    length = 1.0
    buf = [0.0] * frames(length)
    soft = ((1.0, 1.0), (2.0, 0.12))
    for k, name in enumerate(("G4", "Eb4", "C4")):
        start = 0.22 * k
        tail = 0.34 if k < 2 else length - start
        add_bell(buf, start, note(name), tail, 1.0, 0.16 + 0.08 * k, partials=soft, attack=0.012)
    fade_edges(buf, 0.003, 0.1)
    normalise(buf, 0.55)
    return buf


def write(path, buf):
    samples = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in buf))
    if sys.byteorder == "big":
        samples.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())


SOUNDS = {"roll": roll, "paint": paint, "click": click, "win": win, "lose": lose, "music": music,
          "shot": shot, "shot_auto": shot_auto, "hit": hit, "warning": warning, "burst": burst, "battle_win": battle_win,
          "battle_lose": battle_lose}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(os.path.dirname(here), "assets", "sounds")
    out = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(out, name + ".wav")
        write(path, make())
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
