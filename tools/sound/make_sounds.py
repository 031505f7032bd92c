#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Synthesises Valdora's two sounds: a stone placed on the board and a stone
turning over. PCM, mono, 16-bit, 22,050 Hz.

Run from anywhere:  python3 tools/sound/make_sounds.py [--out DIR]
The output goes to app/resources/ and is committed. Deterministic.
"""

import argparse
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "..", "app", "resources"))
RATE = 22050
TURNING_SAMPLES = 13710 // 2  # the turning sound is exactly 13,710 bytes of samples


def knock(t, modes, noise, rng_state):
    """A struck hard object: damped sine modes plus a short burst of noise."""
    v = 0.0
    for freq, amp, decay in modes:
        v += amp * math.sin(2 * math.pi * freq * t) * math.exp(-t / decay)
    if t < noise[1]:
        v += noise[0] * rng_state.uniform(-1, 1) * (1 - t / noise[1]) ** 2
    return v


def low_pass(samples, strength):
    """One-pole low-pass filter: takes the harsh edge off the noise."""
    out, prev = [], 0.0
    for s in samples:
        prev += strength * (s - prev)
        out.append(prev)
    return out


def finish(samples, peak, fade_seconds):
    """Scales to `peak` of full scale, fades the tail to exact silence and
    softens the first sample so there is no click at the start."""
    n = len(samples)
    fade = int(fade_seconds * RATE)
    for i in range(n):
        if i >= n - fade:
            x = (n - 1 - i) / max(fade - 1, 1)
            samples[i] *= 0.5 - 0.5 * math.cos(math.pi * x)
        if i < 8:
            samples[i] *= i / 8.0
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write_wave(path, samples):
    frames = b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def stone_placed():
    # A stone set down firmly on a wooden board: a bright clack with a
    # little body underneath, about 0.35 s.
    rng = random.Random(135)
    n = int(0.35 * RATE)
    modes = [(1180.0, 1.0, 0.022), (2410.0, 0.55, 0.012), (3870.0, 0.25, 0.006),
             (610.0, 0.45, 0.045), (190.0, 0.35, 0.060)]
    raw = [knock(i / RATE, modes, (0.9, 0.004), rng) for i in range(n)]
    # A faint second contact as the stone settles.
    for i in range(n):
        t = i / RATE - 0.045
        if t > 0:
            raw[i] += 0.18 * knock(t, modes[:2], (0.2, 0.002), rng)
    return finish(low_pass(raw, 0.55), 0.70, 0.12)


def stone_turning():
    # A crisp tick as the stone is flipped over, ringing briefly, then a soft
    # tap as it lands; exactly TURNING_SAMPLES samples. The tick carries the
    # sound from its first millisecond, so even a sound restarted at once by
    # the next stone is heard.
    rng = random.Random(4)
    tick = [(1650.0, 0.8, 0.024), (3250.0, 0.35, 0.010), (830.0, 0.35, 0.040),
            (2480.0, 0.2, 0.016)]
    tap = [(1420.0, 0.6, 0.018), (2900.0, 0.25, 0.008), (700.0, 0.3, 0.030)]
    raw = []
    for i in range(TURNING_SAMPLES):
        t = i / RATE
        v = knock(t, tick, (0.35, 0.003), rng)
        t2 = t - 0.110
        if t2 > 0:
            v += 0.4 * knock(t2, tap, (0.2, 0.002), rng)
        raw.append(v)
    return finish(low_pass(raw, 0.6), 0.60, 0.10)


def main():
    global RESOURCES
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=RESOURCES, help="output folder (default: app/resources)")
    RESOURCES = parser.parse_args().out
    write_wave(os.path.join(RESOURCES, "stone_placed.wav"), stone_placed())
    turning = stone_turning()
    assert len(turning) * 2 == 13710
    write_wave(os.path.join(RESOURCES, "stone_turning.wav"), turning)


if __name__ == "__main__":
    main()
