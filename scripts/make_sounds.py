#!/usr/bin/env python3
"""Makes Tillwork's sound effects and music from nothing but arithmetic.

Every sound is synthesised here (noise, damped resonances, plucked strings, bells) with the
Python standard library, written as a temporary WAV and encoded to Ogg Vorbis with oggenc
(Debian package vorbis-tools). The .ogg files are committed; building or testing the game
never runs this script.

    scripts/make_sounds.py            # writes data/media/sounds and data/media/music
    scripts/make_sounds.py --wav DIR  # also keeps the WAV masters in DIR
    scripts/make_sounds.py --only hit,take

The output is the same on every run: all randomness comes from fixed seeds.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TAU = 2.0 * math.pi
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOUNDS_DIR = os.path.join(ROOT, "data", "media", "sounds")
MUSIC_DIR = os.path.join(ROOT, "data", "media", "music")


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dst, src, at_seconds=0.0, gain=1.0):
    """Adds src into dst starting at a time; dst grows when src runs past its end."""
    start = int(at_seconds * RATE)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def exp_env(n, attack, decay):
    """A quick linear rise then an exponential fall; decay is the time to fall by 60 dB."""
    a = max(1, int(attack * RATE))
    k = math.log(1000.0) / max(decay * RATE, 1.0)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-k * (i - a)))
    return out


def adsr(n, attack, decay, sustain, release):
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    s_end = max(a + d, n - r)
    out = []
    for i in range(n):
        if i < a:
            v = i / max(a, 1)
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / max(d, 1)
        elif i < s_end:
            v = sustain
        else:
            v = sustain * max(0.0, 1.0 - (i - s_end) / max(r, 1))
        out.append(v)
    return out


def apply_env(sig, env):
    return [s * e for s, e in zip(sig, env)]


def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out, y = [], 0.0
    varying = isinstance(cutoff, list)
    a = 1.0 - math.exp(-TAU * (cutoff if not varying else 1.0) / RATE)
    for i, x in enumerate(sig):
        if varying:
            a = 1.0 - math.exp(-TAU * cutoff[min(i, len(cutoff) - 1)] / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, centre, q):
    """RBJ band-pass biquad (constant peak gain); centre may be a per-sample list."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    varying = isinstance(centre, list)
    coeffs = None
    for i, x in enumerate(sig):
        if varying or coeffs is None:
            f = centre[min(i, len(centre) - 1)] if varying else centre
            w = TAU * min(f, RATE * 0.45) / RATE
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            coeffs = (alpha / a0, 0.0, -alpha / a0, -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0)
        b0, b1, b2, a1, a2 = coeffs
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def sine(freq, seconds, phase=0.0):
    n = int(seconds * RATE)
    if isinstance(freq, list):
        out, p = [], phase
        for i in range(n):
            out.append(math.sin(p))
            p += TAU * freq[min(i, len(freq) - 1)] / RATE
        return out
    w = TAU * freq / RATE
    return [math.sin(phase + w * i) for i in range(n)]


def glide(f0, f1, seconds, curve=1.0):
    n = int(seconds * RATE)
    return [f0 + (f1 - f0) * (i / max(n - 1, 1)) ** curve for i in range(n)]


def modal(freqs, decays, gains, seconds, rng=None):
    """Damped resonances: what a struck piece of wood, metal or glass sounds like."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for f, d, g in zip(freqs, decays, gains):
        k = math.log(1000.0) / (d * RATE)
        w = TAU * f / RATE
        ph = rng.uniform(0, TAU) if rng else 0.0
        for i in range(n):
            out[i] += g * math.exp(-k * i) * math.sin(ph + w * i)
    # A random starting phase would be a step; half a millisecond of rise hides it.
    ramp = max(1, int(0.0005 * RATE))
    for i in range(min(ramp, n)):
        out[i] *= i / ramp
    return out


def pluck(freq, seconds, rng, brightness=0.5, damping=0.996):
    """Karplus-Strong plucked string."""
    period = max(2, int(RATE / freq))
    buf = lowpass([rng.uniform(-1, 1) for _ in range(period)], 1500 + 6000 * brightness)
    # The averaging loop keeps any offset for the whole note, heard as a thump: start from none.
    mean = sum(buf) / period
    buf = [v - mean for v in buf]
    n = int(seconds * RATE)
    out = []
    idx = 0
    for _ in range(n):
        v = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = damping * 0.5 * (v + nxt)
        out.append(v)
        idx = (idx + 1) % period
    return out


def bell(freq, seconds, decay=1.2, bright=1.0):
    partials = [1.0, 2.0, 2.76, 4.07, 5.4]
    gains = [1.0, 0.45 * bright, 0.35 * bright, 0.18 * bright, 0.1 * bright]
    decays = [decay, decay * 0.6, decay * 0.45, decay * 0.3, decay * 0.2]
    return modal([freq * p for p in partials], decays, gains, seconds)


def fm_piano(freq, seconds, velocity=1.0):
    """A soft electric-piano tone: two-operator FM whose brightness fades with the note."""
    n = int(seconds * RATE)
    out = []
    kc = math.log(1000.0) / (2.2 * RATE)
    km = math.log(1000.0) / (0.5 * RATE)
    wc = TAU * freq / RATE
    wm = TAU * freq * 1.0 / RATE
    a = int(0.004 * RATE)
    for i in range(n):
        index = 1.6 * velocity * math.exp(-km * i)
        env = (i / a if i < a else 1.0) * math.exp(-kc * i)
        out.append(env * math.sin(wc * i + index * math.sin(wm * i)))
    return out


def pad(freqs, seconds, attack, release, rng):
    """Detuned sines with a slow swell, for chords under the music."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for f in freqs:
        for detune in (-0.003, 0.003):
            ff = f * (1.0 + detune)
            ph = rng.uniform(0, TAU)
            w = TAU * ff / RATE
            for i in range(n):
                out[i] += 0.5 * (math.sin(ph + w * i) + 0.18 * math.sin(2 * (ph + w * i)))
    env = adsr(n, attack, 0.3, 0.8, release)
    return [v * e / max(len(freqs), 1) for v, e in zip(out, env)]


def flute(freq, seconds, rng):
    n = int(seconds * RATE)
    out = []
    breath = lowpass(lowpass(noise(seconds, rng), 1800), 1800)
    ph = 0.0
    for i in range(n):
        t = i / RATE
        vib = 1.0 + 0.004 * math.sin(TAU * 5.0 * t) * min(1.0, t / 0.3)
        out.append(math.sin(ph) + 0.2 * math.sin(2 * ph) + 0.06 * math.sin(3 * ph) + 0.05 * breath[i])
        ph += TAU * freq * vib / RATE
    env = adsr(n, 0.06, 0.1, 0.85, 0.12)
    return apply_env(out, env)


def crackle(seconds, rate_per_sec, rng, centre=2500.0):
    """Sparse tiny clicks, like embers or dry leaves."""
    n = int(seconds * RATE)
    out = [0.0] * n
    count = int(seconds * rate_per_sec)
    for _ in range(count):
        at = rng.randrange(n)
        length = rng.randint(20, 120)
        g = rng.uniform(0.3, 1.0)
        for j in range(length):
            if at + j < n:
                out[at + j] += g * rng.uniform(-1, 1) * (1.0 - j / length) ** 2
    return bandpass(out, centre, 0.9)


def reverb(sig, wet=0.25, room=0.82, damp=3500.0, tail=1.5):
    """A small Schroeder reverb: four damped combs in parallel, two all-passes in series."""
    x = sig + [0.0] * int(tail * RATE)
    n = len(x)
    acc = [0.0] * n
    a = 1.0 - math.exp(-TAU * damp / RATE)
    for delay in (1557, 1617, 1491, 1422):
        buf = [0.0] * delay
        idx = 0
        lp = 0.0
        for i in range(n):
            y = buf[idx]
            lp += a * (y - lp)
            buf[idx] = x[i] + lp * room
            acc[i] += y
            idx = (idx + 1) % delay
    for delay, g in ((556, 0.5), (341, 0.5)):
        buf = [0.0] * delay
        idx = 0
        out = [0.0] * n
        for i in range(n):
            b = buf[idx]
            y = -acc[i] + b
            buf[idx] = acc[i] + b * g
            out[i] = y
            idx = (idx + 1) % delay
        acc = out
    return [d + wet * 0.25 * w for d, w in zip(x, acc)]


def fade_out(sig, seconds):
    n = min(len(sig), int(seconds * RATE))
    for i in range(n):
        sig[len(sig) - n + i] *= 1.0 - i / n
    return sig


def normalise(sig, peak=0.8):
    m = max((abs(v) for v in sig), default=0.0)
    if m <= 0:
        return sig
    return [v * peak / m for v in sig]


def soft_clip(sig, drive=1.0):
    return [math.tanh(v * drive) / math.tanh(drive) for v in sig]


def trim_tail(sig, threshold=0.0015, pad_seconds=0.02):
    """Cuts the inaudible end so a one-shot's length is what it sounds like."""
    last = len(sig) - 1
    while last > 0 and abs(sig[last]) < threshold:
        last -= 1
    end = min(len(sig), last + int(pad_seconds * RATE))
    out = sig[:end]
    return fade_out(out, min(0.01, len(out) / RATE))


def wrap_loop(sig, loop_seconds):
    """Folds whatever rings past the loop's end back onto its start, so it loops seamlessly."""
    n = int(loop_seconds * RATE)
    out = sig[:n] + [0.0] * max(0, n - len(sig))
    for i in range(n, len(sig)):
        out[i % n] += sig[i]
    return out


def note(name):
    """'A4' -> Hz. Sharps only; enough for our tunes."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9,
             "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    semis = names[pitch] + 12 * (octave + 1) - 69
    return 440.0 * 2.0 ** (semis / 12.0)


# ---------------------------------------------------------------- sound effects

def footstep(variant):
    rng = random.Random(100 + variant)
    dur = 0.22
    body = bandpass(noise(dur, rng), 900 + 250 * variant, 0.8)
    body = apply_env(body, exp_env(len(body), 0.004, 0.09 + 0.01 * variant))
    grit = apply_env(crackle(dur, 180, rng, 3000 + 400 * variant), exp_env(int(dur * RATE), 0.002, 0.12))
    thump = apply_env(sine(glide(110 - 8 * variant, 60, dur), dur), exp_env(int(dur * RATE), 0.003, 0.07))
    out = silence(dur)
    mix_into(out, body, 0, 1.0)
    mix_into(out, grit, 0.005, 0.6)
    mix_into(out, thump, 0, 0.7)
    return normalise(lowpass(out, 5000), 0.55)


def take():
    rng = random.Random(2)
    dur = 0.25
    f = glide(420, 880, 0.07, 0.6) + [880.0] * int((dur - 0.07) * RATE)
    pop = apply_env(sine(f, dur), exp_env(int(dur * RATE), 0.003, 0.16))
    air = apply_env(bandpass(noise(dur, rng), 2200, 1.5), exp_env(int(dur * RATE), 0.002, 0.05))
    out = silence(dur)
    mix_into(out, pop, 0, 1.0)
    mix_into(out, air, 0, 0.3)
    return normalise(reverb(out, wet=0.15, tail=0.3), 0.6)


def knock(rng, pitch=1.0):
    freqs = [f * pitch * rng.uniform(0.97, 1.03) for f in (310, 690, 1180, 1900)]
    body = modal(freqs, [0.09, 0.06, 0.04, 0.025], [1.0, 0.6, 0.35, 0.2], 0.2, rng)
    click = apply_env(bandpass(noise(0.2, rng), 2500, 0.7), exp_env(int(0.2 * RATE), 0.0005, 0.012))
    return [b + 0.5 * c for b, c in zip(body, click)]


def craft():
    rng = random.Random(3)
    out = silence(0.75)
    for i, (at, pitch) in enumerate(((0.0, 1.0), (0.19, 1.06), (0.38, 0.95))):
        mix_into(out, knock(rng, pitch), at, 1.0 - 0.1 * i)
    return normalise(trim_tail(reverb(out, wet=0.2, tail=0.4)), 0.7)


def hit():
    rng = random.Random(4)
    dur = 0.35
    thump = apply_env(sine(glide(170, 48, 0.12, 0.5) + [48.0] * int(0.23 * RATE), dur),
                      exp_env(int(dur * RATE), 0.002, 0.18))
    smack = apply_env(lowpass(noise(dur, rng), 2200), exp_env(int(dur * RATE), 0.001, 0.05))
    out = silence(dur)
    mix_into(out, thump, 0, 1.0)
    mix_into(out, smack, 0, 0.8)
    return normalise(soft_clip(out, 1.8), 0.75)


def destruct():
    rng = random.Random(5)
    dur = 1.3
    out = silence(dur)
    crack = apply_env(highpass(noise(0.3, rng), 600), exp_env(int(0.3 * RATE), 0.001, 0.08))
    mix_into(out, crack, 0, 0.9)
    boom = apply_env(sine(glide(90, 40, 0.4), 0.4), exp_env(int(0.4 * RATE), 0.003, 0.3))
    mix_into(out, boom, 0, 0.9)
    rumble = apply_env(lowpass(noise(dur, rng), 260), exp_env(int(dur * RATE), 0.01, 0.9))
    mix_into(out, rumble, 0, 1.6)
    # Debris: pieces falling, thinning out.
    t = 0.05
    while t < dur - 0.25:
        mix_into(out, knock(rng, rng.uniform(0.7, 1.6)), t, rng.uniform(0.15, 0.45) * (1.0 - t / dur))
        t += rng.uniform(0.03, 0.05) + t * 0.12
    return normalise(trim_tail(reverb(soft_clip(out, 1.3), wet=0.2, tail=0.4)), 0.75)


def dirt_pat(rng, seconds=0.12):
    body = apply_env(lowpass(noise(seconds, rng), 450), exp_env(int(seconds * RATE), 0.003, 0.07))
    grains = apply_env(crackle(seconds, 260, rng, 1800), exp_env(int(seconds * RATE), 0.002, 0.09))
    return [2.5 * b + 0.5 * g for b, g in zip(body, grains)]


def plant():
    rng = random.Random(6)
    out = silence(0.55)
    mix_into(out, dirt_pat(rng), 0.0, 1.0)
    mix_into(out, dirt_pat(rng), 0.17, 0.8)
    rustle = apply_env(bandpass(noise(0.3, rng), 3200, 1.2), adsr(int(0.3 * RATE), 0.08, 0.05, 0.6, 0.15))
    mix_into(out, rustle, 0.22, 0.25)
    return normalise(trim_tail(out), 0.6)


def harvest():
    rng = random.Random(7)
    out = silence(0.55)
    rustle = apply_env(bandpass(noise(0.25, rng), glide(2200, 3800, 0.25), 1.4),
                       adsr(int(0.25 * RATE), 0.12, 0.05, 0.7, 0.08))
    mix_into(out, rustle, 0.0, 0.6)
    snap = modal([620, 1380, 2450], [0.05, 0.03, 0.02], [1.0, 0.5, 0.3], 0.15, rng)
    mix_into(out, snap, 0.16, 0.8)
    mix_into(out, take(), 0.2, 0.5)
    return normalise(trim_tail(out), 0.65)


def furnace():
    rng = random.Random(8)
    dur = 1.6
    n = int(dur * RATE)
    cutoff = [500 + 900 * math.sin(math.pi * i / n) for i in range(n)]
    roar = apply_env(lowpass(lowpass(noise(dur, rng), cutoff), 1200), adsr(n, 0.25, 0.2, 0.75, 0.6))
    embers = apply_env(crackle(dur, 70, rng, 2800), adsr(n, 0.1, 0.1, 0.9, 0.4))
    low = apply_env(sine(glide(55, 62, dur), dur), adsr(n, 0.3, 0.2, 0.6, 0.6))
    out = silence(dur)
    mix_into(out, roar, 0, 3.0)
    mix_into(out, embers, 0, 0.9)
    mix_into(out, low, 0, 0.25)
    return normalise(out, 0.6)


def learn():
    out = silence(1.4)
    for i, name in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(out, bell(note(name), 1.2, decay=0.9, bright=0.7), 0.085 * i, 0.8)
    shimmer = apply_env(bell(note("G6"), 1.0, decay=0.8, bright=0.5), adsr(int(1.0 * RATE), 0.2, 0.2, 0.6, 0.5))
    mix_into(out, shimmer, 0.3, 0.25)
    return normalise(trim_tail(reverb(out, wet=0.35, tail=0.8)), 0.6)


def projectile():
    rng = random.Random(10)
    dur = 0.45
    n = int(dur * RATE)
    centre = [700 + 2200 * math.sin(math.pi * (i / n) ** 0.7) for i in range(n)]
    whoosh = apply_env(bandpass(noise(dur, rng), centre, 1.8), adsr(n, 0.12, 0.05, 0.8, 0.25))
    twang = apply_env(sine(glide(300, 220, 0.12), 0.12), exp_env(int(0.12 * RATE), 0.002, 0.08))
    out = silence(dur)
    mix_into(out, whoosh, 0, 1.0)
    mix_into(out, twang, 0, 0.35)
    return normalise(out, 0.6)


def coin_clink(rng, pitch):
    freqs = [f * pitch for f in (2093, 3344, 4870, 6240, 7420)]
    return modal(freqs, [0.35, 0.25, 0.18, 0.12, 0.08], [1.0, 0.7, 0.45, 0.3, 0.2], 0.45, rng)


def shop_coin():
    rng = random.Random(11)
    out = silence(0.65)
    mix_into(out, coin_clink(rng, 1.0), 0.0, 1.0)
    mix_into(out, coin_clink(rng, 1.19), 0.09, 0.8)
    return normalise(trim_tail(reverb(out, wet=0.2, tail=0.3)), 0.55)


def ui_click():
    rng = random.Random(12)
    dur = 0.07
    tick = apply_env(bandpass(noise(dur, rng), 3200, 1.0), exp_env(int(dur * RATE), 0.0003, 0.008))
    tone = apply_env(sine(1750, dur), exp_env(int(dur * RATE), 0.001, 0.03))
    out = silence(dur)
    mix_into(out, tick, 0, 0.8)
    mix_into(out, tone, 0, 0.5)
    return normalise(fade_out(out, 0.01), 0.5)


# ---------------------------------------------------------------- music

def music_morning():
    """'Morning furrows': a light major tune for days on the farm. 90 bpm, 12 bars, loops."""
    rng = random.Random(21)
    beat = 60.0 / 90.0
    bar = 4 * beat
    bars = 12
    length = bars * bar
    out = silence(length)
    chords = [("C3", "E3", "G3", "C4"), ("A2", "E3", "A3", "C4"), ("F2", "C3", "A3", "F3"), ("G2", "D3", "B3", "G3")]
    bass = ["C2", "A1", "F1", "G1"]
    for b in range(bars):
        chord = chords[b % 4]
        mix_into(out, pad([note(n) for n in chord[1:]], bar + 0.6, 0.5, 0.8, rng), b * bar, 0.22)
        for k, at in enumerate((0, 2)):
            mix_into(out, apply_env(sine(note(bass[b % 4]), beat * 1.8), adsr(int(beat * 1.8 * RATE), 0.01, 0.2, 0.6, 0.4)),
                     b * bar + at * beat, 0.35 if k == 0 else 0.25)
        # A soft picked arpeggio on eighths keeps it moving.
        for e in range(8):
            tone = chord[(0, 1, 2, 3, 2, 1, 2, 3)[e]]
            f = note(tone) * 2.0
            mix_into(out, pluck(f, 0.9, rng, brightness=0.35, damping=0.995), b * bar + e * beat / 2,
                     0.12 if e % 2 == 0 else 0.08)
    melody = [
        # (bar, beat, note, beats)
        (0, 0, "E5", 1.5), (0, 1.5, "D5", 0.5), (0, 2, "C5", 1), (0, 3, "D5", 1),
        (1, 0, "E5", 2), (1, 2, "C5", 1), (1, 3, "A4", 1),
        (2, 0, "A4", 1), (2, 1, "C5", 1), (2, 2, "F5", 1.5), (2, 3.5, "E5", 0.5),
        (3, 0, "D5", 3),
        (4, 0, "G5", 1.5), (4, 1.5, "E5", 0.5), (4, 2, "C5", 1), (4, 3, "E5", 1),
        (5, 0, "A5", 1.5), (5, 1.5, "G5", 0.5), (5, 2, "E5", 2),
        (6, 0, "F5", 1), (6, 1, "E5", 1), (6, 2, "D5", 1), (6, 3, "C5", 1),
        (7, 0, "D5", 2), (7, 2, "G4", 2),
        (8, 0, "C5", 1), (8, 1, "E5", 1), (8, 2, "G5", 2),
        (9, 0, "A5", 1), (9, 1, "G5", 1), (9, 2, "E5", 1), (9, 3, "C5", 1),
        (10, 0, "F5", 1.5), (10, 1.5, "E5", 0.5), (10, 2, "D5", 1), (10, 3, "C5", 1),
        (11, 0, "D5", 2), (11, 2, "B4", 1), (11, 3, "D5", 1),
    ]
    lead = silence(length)
    for b, at, name, beats in melody:
        mix_into(lead, pluck(note(name), beats * beat + 0.8, rng, brightness=0.6, damping=0.9975),
                 b * bar + at * beat, 0.3)
    mix_into(out, lead, 0, 1.0)
    out = reverb(out, wet=0.4, room=0.8, tail=2.0)
    return normalise(wrap_loop(out, length), 0.7)


def music_evening():
    """'Evening embers': slower and warmer, for dusk and inside. 72 bpm, 8 bars, loops."""
    rng = random.Random(22)
    beat = 60.0 / 72.0
    bar = 4 * beat
    bars = 8
    length = bars * bar
    out = silence(length)
    chords = [("A2", "C4", "E4", "G4"), ("F2", "A3", "C4", "E4"), ("C3", "E4", "G4", "B4"), ("G2", "B3", "D4", "F#4"),
              ("D3", "F4", "A4", "C5"), ("F2", "A3", "C4", "E4"), ("E2", "G#3", "B3", "D4"), ("A2", "C4", "E4", "G4")]
    for b, chord in enumerate(chords):
        root, *upper = chord
        mix_into(out, pad([note(n) for n in upper], bar + 0.8, 0.8, 1.0, rng), b * bar, 0.16)
        mix_into(out, apply_env(sine(note(root), bar), adsr(int(bar * RATE), 0.05, 0.5, 0.5, 0.8)), b * bar, 0.3)
        # Rolled electric-piano chords on beats 1 and 3.
        for at in (0, 2):
            for k, name in enumerate(upper):
                mix_into(out, fm_piano(note(name), 2.0, 0.8), b * bar + at * beat + 0.03 * k, 0.12)
    melody = [
        (0, 1, "E5", 1), (0, 2, "C5", 1), (0, 3, "D5", 1),
        (1, 0, "E5", 3), (1, 3, "A4", 1),
        (2, 0, "G4", 1), (2, 1, "B4", 1), (2, 2, "E5", 2),
        (3, 0, "D5", 4),
        (4, 1, "F5", 1), (4, 2, "E5", 1), (4, 3, "D5", 1),
        (5, 0, "C5", 2), (5, 2, "A4", 2),
        (6, 0, "B4", 2), (6, 2, "G#4", 2),
        (7, 0, "A4", 4),
    ]
    lead = silence(length)
    for b, at, name, beats in melody:
        mix_into(lead, flute(note(name), beats * beat * 0.95, rng), b * bar + at * beat, 0.22)
    mix_into(out, lead, 0, 1.0)
    out = reverb(out, wet=0.5, room=0.84, tail=2.5)
    return normalise(wrap_loop(out, length), 0.7)


SOUNDS = {
    "footstep_1": lambda: footstep(1),
    "footstep_2": lambda: footstep(2),
    "footstep_3": lambda: footstep(3),
    "take": take,
    "craft": craft,
    "hit": hit,
    "destruct": destruct,
    "plant": plant,
    "harvest": harvest,
    "furnace": furnace,
    "learn": learn,
    "projectile": projectile,
    "shop_coin": shop_coin,
    "ui_click": ui_click,
}

MUSIC = {
    "music_morning": music_morning,
    "music_evening": music_evening,
}


# ---------------------------------------------------------------- output

def dc_block(sig, r=0.9995):
    out, x1, y1 = [], 0.0, 0.0
    for x in sig:
        y1 = x - x1 + r * y1
        x1 = x
        out.append(y1)
    return out


def write_wav(path, sig):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for v in sig:
            frames += struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767))
        w.writeframes(bytes(frames))


def encode(wav_path, ogg_path, quality):
    # Fixed serial number, so the same sound gives the same bytes on every run.
    subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-s", "1", "-o", ogg_path, wav_path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--wav", help="also keep the WAV masters in this folder")
    parser.add_argument("--only", help="comma-separated names to make")
    args = parser.parse_args()
    if not shutil.which("oggenc"):
        sys.exit("make_sounds: oggenc not found; install it with: apt-get install vorbis-tools")
    only = set(args.only.split(",")) if args.only else None
    os.makedirs(SOUNDS_DIR, exist_ok=True)
    os.makedirs(MUSIC_DIR, exist_ok=True)
    if args.wav:
        os.makedirs(args.wav, exist_ok=True)
    jobs = [(name, make, SOUNDS_DIR, 4) for name, make in SOUNDS.items()]
    jobs += [(name, make, MUSIC_DIR, 1) for name, make in MUSIC.items()]
    with tempfile.TemporaryDirectory() as tmp:
        for name, make, folder, quality in jobs:
            if only and name not in only:
                continue
            sig = dc_block(make())
            wav_path = os.path.join(args.wav or tmp, name + ".wav")
            write_wav(wav_path, sig)
            ogg_path = os.path.join(folder, name + ".ogg")
            encode(wav_path, ogg_path, quality)
            print(f"{os.path.relpath(ogg_path, ROOT)}: {len(sig) / RATE:.2f} s, {os.path.getsize(ogg_path)} bytes")


if __name__ == "__main__":
    main()
