#!/usr/bin/env python3
"""Synthesise Keypip's key clicks, feedback effects and scene music as WAV files.

Python 3 standard library only. Every random choice comes from a generator seeded with a
fixed value, so running the script again rewrites the same bytes.

    python3 tools/sounds/gen_sounds.py [output_dir]

output_dir defaults to assets/audio in this repository. Written files:
    keys/<theme>/key_0.wav .. key_3.wav   (mechanical, mechanical_alt, classic, laptop)
    effects/wrong.wav, effects/complete.wav
    bgm/academy.wav, bgm/adventure.wav, bgm/practice.wav

All files are 16-bit PCM mono. Clicks and effects use 44100 Hz, music 22050 Hz (smaller, and
the soft timbres have nothing above 11 kHz). Every file ends with at least 250 ms of digital
silence because Qt's low-latency player can drop the last ~130 ms of a sample. The music files
are an exact number of bars long: they start from zero with a short fade-in and end with the
last chord faded out and 300 ms of silence, so a looping player joins end to start without a
click and the restart falls on the beat (a short breath between repetitions).
"""

import math
import random
import sys
import wave
import zlib
from array import array
from pathlib import Path

TAU = 2.0 * math.pi
FX_RATE = 44100
MUSIC_RATE = 22050
# Silence appended after every sound; must stay >= 0.25 s (see module docstring).
TAIL_SILENCE = 0.30


# ---------------------------------------------------------------------------
# Small DSP toolkit (lists of floats in -1..1)
# ---------------------------------------------------------------------------

def zeros(n):
    return [0.0] * n


def seeded(name):
    """A random generator whose seed depends only on the name (not on Python's hash)."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def biquad(x, kind, freq, q, rate):
    """RBJ cookbook second-order filter; kind is 'lowpass', 'highpass' or 'bandpass'."""
    w0 = TAU * freq / rate
    cw, sw = math.cos(w0), math.sin(w0)
    alpha = sw / (2.0 * q)
    if kind == "lowpass":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "highpass":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "bandpass":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, xi in enumerate(x):
        yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, xi, y1, yi
        y[i] = yi
    return y


def sweeping_lowpass(x, rate, cutoff_at, q=0.75, step=32):
    """State-variable low-pass whose cutoff (Hz) follows cutoff_at(seconds)."""
    y = [0.0] * len(x)
    low = band = 0.0
    damp = 1.0 / q
    f = 0.0
    for i, xi in enumerate(x):
        if i % step == 0:
            f = 2.0 * math.sin(math.pi * min(cutoff_at(i / rate), rate / 6.0) / rate)
        low += f * band
        high = xi - low - damp * band
        band += f * high
        y[i] = low
    return y


def feedback_delay(x, rate, seconds, feedback, mix, damp_hz):
    """Echo with a darkening feedback path, for a watery repeat."""
    d = int(round(seconds * rate))
    buf = [0.0] * d
    out = [0.0] * len(x)
    g = 1.0 - math.exp(-TAU * damp_hz / rate)
    lp = 0.0
    idx = 0
    for i, xi in enumerate(x):
        delayed = buf[idx]
        lp += g * (delayed - lp)
        buf[idx] = xi + lp * feedback
        idx = (idx + 1) % d
        out[i] = xi + mix * delayed
    return out


def reverb(x, rate, room=0.80, damp=0.4):
    """Small mono Schroeder/Freeverb-style room: parallel damped combs, then all-passes."""
    scale = rate / 44100.0
    comb_len = [int(n * scale) for n in (1116, 1188, 1277, 1356, 1422, 1491)]
    ap_len = [int(n * scale) for n in (556, 441, 341, 225)]
    n = len(x)
    acc = [0.0] * n
    for length in comb_len:
        buf = [0.0] * length
        idx = 0
        store = 0.0
        for i in range(n):
            out = buf[idx]
            store = out * (1.0 - damp) + store * damp
            buf[idx] = x[i] + store * room
            idx += 1
            if idx == length:
                idx = 0
            acc[i] += out
    y = [v / len(comb_len) for v in acc]
    for length in ap_len:
        buf = [0.0] * length
        idx = 0
        for i in range(n):
            bufout = buf[idx]
            inp = y[i]
            y[i] = -inp + bufout
            buf[idx] = inp + bufout * 0.5
            idx += 1
            if idx == length:
                idx = 0
    return y


def mix_into(dst, src, gain=1.0):
    for i in range(min(len(dst), len(src))):
        dst[i] += src[i] * gain


def fade_in(x, rate, seconds):
    n = min(len(x), int(seconds * rate))
    for i in range(n):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)


def fade_out_to_zero(x, rate, end, seconds):
    """Raised-cosine fade reaching 0 at sample index `end`; everything after is exact silence."""
    n = int(seconds * rate)
    start = max(0, end - n)
    for i in range(start, end):
        x[i] *= 0.5 + 0.5 * math.cos(math.pi * (i - start) / (end - start))
    for i in range(end, len(x)):
        x[i] = 0.0


def normalise_peak(x, peak_db):
    peak = max(abs(v) for v in x)
    if peak > 0:
        g = db_to_gain(peak_db) / peak
        for i in range(len(x)):
            x[i] *= g


def write_wav(path, samples, rate, silence=TAIL_SILENCE):
    """Quantise to 16-bit, append `silence` seconds of zeros and write a mono WAV."""
    pcm = array("h")
    for v in samples:
        q = int(round(v * 32767.0))
        pcm.append(max(-32767, min(32767, q)))
    pcm.extend([0] * int(round(silence * rate)))
    tail = int(0.25 * rate)
    assert all(s == 0 for s in pcm[-tail:]), f"{path}: last 250 ms not silent"
    if sys.byteorder == "big":
        pcm.byteswap()
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
    return path


# ---------------------------------------------------------------------------
# Key clicks: a key press is modelled as one or two impacts (the switch snapping, then the
# keycap bottoming out), each a short filtered noise burst exciting a few damped resonances.
# ---------------------------------------------------------------------------

class Jitter:
    """Small per-sample variations so that four samples of one theme are not identical."""

    def __init__(self, rng):
        self.rng = rng

    def f(self, spread=0.04):
        return 1.0 + self.rng.uniform(-spread, spread)

    def a(self, spread=0.12):
        return 1.0 + self.rng.uniform(-spread, spread)


def noise_burst(buf, rate, t, amp, tau, lo, hi, rng):
    start = int(t * rate)
    n = min(len(buf) - start, int(tau * rate * 8) + int(0.004 * rate))
    if n <= 0:
        return
    k = math.exp(-1.0 / (tau * rate))
    env = 1.0
    seg = []
    for _ in range(n):
        seg.append(rng.uniform(-1.0, 1.0) * env)
        env *= k
    seg = biquad(seg, "highpass", lo, 0.707, rate)
    seg = biquad(seg, "lowpass", hi, 0.707, rate)
    for i, v in enumerate(seg):
        buf[start + i] += amp * v


def damped_mode(buf, rate, t, freq, amp, tau):
    start = int(t * rate)
    n = min(len(buf) - start, int(tau * rate * 8))
    w = TAU * freq / rate
    k = math.exp(-1.0 / (tau * rate))
    env = amp
    for i in range(max(0, n)):
        buf[start + i] += env * math.sin(w * i)
        env *= k


def finish_click(buf, rate, length, fade, peak_db):
    # A ramp of a few samples so the file starts at exactly zero, not with a step.
    ramp = 8
    for i in range(ramp):
        buf[i] *= i / ramp
    buf = biquad(buf, "highpass", 40.0, 0.707, rate)  # keeps the click free of DC
    end = int(length * rate)
    fade_out_to_zero(buf, rate, end, fade)
    buf = buf[:end]
    normalise_peak(buf, peak_db)
    return buf


def click_mechanical(rng, rate):
    """Crisp and tactile: a hard bright snap, then a firm bottom-out ~13 ms later."""
    j = Jitter(rng)
    buf = zeros(int(0.2 * rate))
    noise_burst(buf, rate, 0.0, 1.0 * j.a(), 0.0011 * j.f(0.1), 2500 * j.f(), 8000, rng)
    damped_mode(buf, rate, 0.0, 3900 * j.f(), 0.55 * j.a(), 0.006 * j.f(0.1))
    damped_mode(buf, rate, 0.0, 5300 * j.f(), 0.30 * j.a(), 0.004)
    t = 0.013 * j.f(0.15)
    noise_burst(buf, rate, t, 0.55 * j.a(), 0.0022, 700 * j.f(), 3200 * j.f(), rng)
    damped_mode(buf, rate, t, 1150 * j.f(), 0.30 * j.a(), 0.010 * j.f(0.1))
    damped_mode(buf, rate, t, 430 * j.f(), 0.35 * j.a(), 0.016 * j.f(0.1))
    damped_mode(buf, rate, t, 2450 * j.f(), 0.04, 0.025)
    return finish_click(buf, rate, 0.095, 0.030, -3.0 + rng.uniform(-0.8, 0.8))


def click_mechanical_alt(rng, rate):
    """Brighter and shorter: higher resonances, bottom-out follows almost at once."""
    j = Jitter(rng)
    buf = zeros(int(0.1 * rate))
    noise_burst(buf, rate, 0.0, 1.0 * j.a(), 0.0008 * j.f(0.1), 4000 * j.f(), 12000, rng)
    damped_mode(buf, rate, 0.0, 5800 * j.f(), 0.50 * j.a(), 0.0035 * j.f(0.1))
    damped_mode(buf, rate, 0.0, 7600 * j.f(), 0.30 * j.a(), 0.0025)
    t = 0.006 * j.f(0.15)
    noise_burst(buf, rate, t, 0.45 * j.a(), 0.0012, 1500 * j.f(), 6000 * j.f(), rng)
    damped_mode(buf, rate, t, 1900 * j.f(), 0.25 * j.a(), 0.006 * j.f(0.1))
    damped_mode(buf, rate, t, 700 * j.f(), 0.20 * j.a(), 0.008)
    return finish_click(buf, rate, 0.048, 0.015, -3.5 + rng.uniform(-0.8, 0.8))


def click_classic(rng, rate):
    """Deeper with a longer tail: a heavy low thock and a metallic spring ring after it."""
    j = Jitter(rng)
    buf = zeros(int(0.3 * rate))
    noise_burst(buf, rate, 0.0, 0.70 * j.a(), 0.0018 * j.f(0.1), 900 * j.f(), 4000 * j.f(), rng)
    damped_mode(buf, rate, 0.0, 1650 * j.f(), 0.25 * j.a(), 0.008)
    t = 0.017 * j.f(0.15)
    noise_burst(buf, rate, t, 0.80 * j.a(), 0.004 * j.f(0.1), 150, 1400 * j.f(), rng)
    damped_mode(buf, rate, t, 185 * j.f(), 0.55 * j.a(), 0.030 * j.f(0.1))
    damped_mode(buf, rate, t, 320 * j.f(), 0.40 * j.a(), 0.022 * j.f(0.1))
    damped_mode(buf, rate, t, 780 * j.f(), 0.22 * j.a(), 0.014)
    damped_mode(buf, rate, t, 2150 * j.f(0.02), 0.07 * j.a(), 0.045)
    damped_mode(buf, rate, t, 4370 * j.f(0.02), 0.03 * j.a(), 0.030)
    return finish_click(buf, rate, 0.150, 0.050, -3.0 + rng.uniform(-0.8, 0.8))


def click_laptop(rng, rate):
    """Soft and short: a muffled tap with little high end, quieter than the others."""
    j = Jitter(rng)
    buf = zeros(int(0.1 * rate))
    noise_burst(buf, rate, 0.0, 0.80 * j.a(), 0.0022 * j.f(0.1), 500 * j.f(), 2600 * j.f(), rng)
    damped_mode(buf, rate, 0.0, 950 * j.f(), 0.25 * j.a(), 0.005)
    damped_mode(buf, rate, 0.0, 2300 * j.f(), 0.08 * j.a(), 0.003)
    t = 0.005 * j.f(0.15)
    noise_burst(buf, rate, t, 0.35 * j.a(), 0.003, 250, 1400 * j.f(), rng)
    damped_mode(buf, rate, t, 280 * j.f(), 0.20 * j.a(), 0.008)
    return finish_click(buf, rate, 0.042, 0.015, -8.0 + rng.uniform(-0.8, 0.8))


CLICK_THEMES = {
    "mechanical": click_mechanical,
    "mechanical_alt": click_mechanical_alt,
    "classic": click_classic,
    "laptop": click_laptop,
}


# ---------------------------------------------------------------------------
# Instruments shared by the effects and the music
# ---------------------------------------------------------------------------

def struck(buf, rate, t, freq, amp, partials, attack=0.0015, dur=None, release=0.08):
    """A struck/plucked tone: partials (ratio, gain, decay tau) with exponential decay.

    With `dur`, the note is damped by a raised-cosine release after dur seconds."""
    start = int(t * rate)
    if start >= len(buf):
        return
    na = max(1, int(attack * rate))
    for ratio, gain, tau in partials:
        f = freq * ratio
        if f >= rate * 0.45:
            continue
        w = TAU * f / rate
        k = math.exp(-1.0 / (tau * rate))
        n = min(len(buf) - start, int(tau * rate * 7))
        if dur is not None:
            n = min(n, int((dur + release) * rate))
        off = int(dur * rate) if dur is not None else n
        nr = max(1, int(release * rate))
        env = amp * gain
        for i in range(n):
            e = env
            if i < na:
                e *= 0.5 - 0.5 * math.cos(math.pi * i / na)
            if i >= off:
                e *= 0.5 + 0.5 * math.cos(math.pi * min(1.0, (i - off) / nr))
            buf[start + i] += e * math.sin(w * i)
            env *= k


MARIMBA = [(1.0, 1.0, 0.30), (3.93, 0.22, 0.08), (9.2, 0.05, 0.025)]
GLOCK = [(1.0, 1.0, 0.55), (2.76, 0.20, 0.25), (5.40, 0.07, 0.12), (8.93, 0.025, 0.06)]
KALIMBA = [(1.0, 1.0, 0.55), (2.0, 0.10, 0.20), (5.9, 0.05, 0.05)]
SOFT_BASS = [(1.0, 1.0, 1.6), (2.0, 0.18, 0.6), (3.0, 0.05, 0.3)]


def scaled(partials, factor):
    return [(r, g, tau * factor) for r, g, tau in partials]


def pad(buf, rate, t, dur, freq, amp, attack, release, rng, detune_cents=5.0,
        harmonics=((1, 1.0), (2, 0.10), (3, 0.03)), shimmer=0.25):
    """Sustained soft pad: two slightly detuned voices with a slow attack and release."""
    start = int(t * rate)
    n = min(len(buf) - start, int((dur + release) * rate))
    na = max(1, int(attack * rate))
    off = int(dur * rate)
    nr = max(1, int(release * rate))
    d = 2.0 ** (detune_cents / 1200.0)
    voices = [(freq * d, rng.uniform(0, TAU)), (freq / d, rng.uniform(0, TAU))]
    lfo_w = TAU * rng.uniform(0.15, 0.35) / rate
    lfo_p = rng.uniform(0, TAU)
    parts = [(TAU * f * h / rate, g * 0.5, p * h) for f, p in voices for h, g in harmonics
             if f * h < rate * 0.45]
    for i in range(max(0, n)):
        e = amp
        if i < na:
            e *= 0.5 - 0.5 * math.cos(math.pi * i / na)
        if i >= off:
            e *= 0.5 + 0.5 * math.cos(math.pi * min(1.0, (i - off) / nr))
        e *= 1.0 - shimmer * 0.5 * (1.0 + math.sin(lfo_w * i + lfo_p))
        s = 0.0
        for w, g, p in parts:
            s += g * math.sin(w * i + p)
        buf[start + i] += e * s


def electric_piano(buf, rate, t, dur, freq, amp, release=0.35):
    """FM tone (modulator at the carrier frequency) with a bright attack that mellows."""
    start = int(t * rate)
    n = min(len(buf) - start, int((dur + release) * rate))
    w = TAU * freq / rate
    k_amp = math.exp(-1.0 / (1.8 * rate))
    k_idx = math.exp(-1.0 / (0.25 * rate))
    na = max(1, int(0.003 * rate))
    off = int(dur * rate)
    nr = max(1, int(release * rate))
    env, idx = amp, 1.3
    for i in range(max(0, n)):
        e = env
        if i < na:
            e *= i / na
        if i >= off:
            e *= 0.5 + 0.5 * math.cos(math.pi * min(1.0, (i - off) / nr))
        buf[start + i] += e * math.sin(w * i + (idx + 0.15) * math.sin(w * i))
        env *= k_amp
        idx *= k_idx


def bubble_note(buf, rate, t, freq, amp, tau=0.35, glide=0.03):
    """A round sine that slides up into its pitch, like a bubble rising."""
    start = int(t * rate)
    n = min(len(buf) - start, int(tau * rate * 7))
    ng = max(1, int(glide * rate))
    k = math.exp(-1.0 / (tau * rate))
    na = max(1, int(0.004 * rate))
    phase = 0.0
    env = amp
    for i in range(max(0, n)):
        f = freq * (0.82 + 0.18 * min(1.0, i / ng) ** 0.5)
        phase += TAU * f / rate
        e = env * (i / na if i < na else 1.0)
        buf[start + i] += e * (math.sin(phase) + 0.08 * math.sin(2 * phase))
        env *= k


def bubble_pop(buf, rate, t, f0, amp, length):
    """A tiny rising chirp: the sound of a small bubble."""
    start = int(t * rate)
    n = min(len(buf) - start, int(length * rate * 4))
    k = math.exp(-1.0 / (length * rate))
    phase = 0.0
    env = amp
    na = max(1, int(0.002 * rate))
    for i in range(max(0, n)):
        f = f0 * (1.0 + 1.6 * (1.0 - math.exp(-i / (length * rate))))
        phase += TAU * f / rate
        buf[start + i] += env * (i / na if i < na else 1.0) * math.sin(phase)
        env *= k


# ---------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------

def make_wrong():
    """A soft, round "uh-oh": two low-ish tones, G4 then E4, the second sagging slightly."""
    rate = FX_RATE
    buf = zeros(int(0.5 * rate))

    def boop(t, dur, freq, amp, sag):
        start = int(t * rate)
        n = int(dur * rate)
        na = int(0.004 * rate)
        nr = int(0.06 * rate)
        k = math.exp(-1.0 / (dur * 0.9 * rate))
        phase = 0.0
        env = amp
        for i in range(n):
            x = i / n
            # a quick downward settle at the start makes it a "boop" rather than a beep
            f = freq * (1.0 + 0.025 * math.exp(-i / (0.012 * rate))) * (1.0 - sag * x * x)
            phase += TAU * f / rate
            e = env
            if i < na:
                e *= 0.5 - 0.5 * math.cos(math.pi * i / na)
            if i > n - nr:
                e *= 0.5 + 0.5 * math.cos(math.pi * (i - (n - nr)) / nr)
            buf[start + i] += e * (math.sin(phase) + 0.22 * math.sin(2 * phase)
                                   + 0.05 * math.sin(3 * phase))
            env *= k

    boop(0.0, 0.15, midi_hz(67), 1.0, 0.0)
    boop(0.14, 0.22, midi_hz(64), 0.95, 0.035)
    buf = biquad(buf, "lowpass", 2200.0, 0.707, rate)
    buf = biquad(buf, "highpass", 60.0, 0.707, rate)
    fade_out_to_zero(buf, rate, int(0.38 * rate), 0.02)
    buf = buf[:int(0.38 * rate)]
    normalise_peak(buf, -5.0)
    return buf, rate


def make_complete():
    """A cheerful little fanfare: C5-E5-G5 rising into a ringing C6 chord, with sparkle."""
    rate = FX_RATE
    rng = seeded("complete")
    end = int(1.40 * rate)
    buf = zeros(end + int(0.5 * rate))
    timbre = [(1.0, 1.0, 0.28), (3.93, 0.18, 0.07), (2.76, 0.08, 0.15), (9.2, 0.04, 0.02)]
    step = 0.085
    for i, m in enumerate((72, 76, 79)):
        struck(buf, rate, i * step, midi_hz(m), 0.75, timbre)
    land = 3 * step
    ring = scaled(timbre, 1.9)
    struck(buf, rate, land, midi_hz(84), 0.9, ring)
    struck(buf, rate, land, midi_hz(76), 0.35, ring)
    struck(buf, rate, land, midi_hz(79), 0.35, ring)
    struck(buf, rate, land, midi_hz(60), 0.30, scaled(MARIMBA, 2.0))
    for m in (91, 96, 100, 103):
        struck(buf, rate, land + 0.06 + rng.uniform(0.0, 0.35), midi_hz(m),
               0.10, [(1.0, 1.0, 0.18)])
    wet = reverb(buf, rate, room=0.78, damp=0.45)
    mix_into(buf, wet, 0.35)
    buf = biquad(buf, "highpass", 50.0, 0.707, rate)
    fade_out_to_zero(buf, rate, end, 0.45)
    buf = buf[:end]
    normalise_peak(buf, -4.0)
    return buf, rate


# ---------------------------------------------------------------------------
# Scene music. Each piece is an exact number of bars; see finish_loop for the join.
# ---------------------------------------------------------------------------

class Piece:
    def __init__(self, bpm, bars, beats_per_bar=4, rate=MUSIC_RATE):
        self.rate = rate
        self.beat = 60.0 / bpm
        self.beats_per_bar = beats_per_bar
        bar_samples = self.beat * beats_per_bar * rate
        assert abs(bar_samples - round(bar_samples)) < 1e-6, "bar must be a whole number of samples"
        self.length = int(round(bar_samples)) * bars
        self.seconds = self.length / rate

    def at(self, bar, beat=0.0):
        return (bar * self.beats_per_bar + beat) * self.beat

    def layer(self):
        return zeros(self.length)


def finish_loop(piece, layers, wet_send, room, damp, fade_seconds, peak_db=-6.0):
    """Mix layers, add reverb, then make the ends meet cleanly.

    Starts at exactly zero with a 60 ms fade-in; the last chord fades to zero 300 ms
    before the end, so the file ends in digital silence and joins its own start click-free."""
    rate = piece.rate
    out = piece.layer()
    send = piece.layer()
    for buf, gain, rev in layers:
        mix_into(out, buf, gain)
        mix_into(send, buf, gain * rev)
    wet = reverb(send, rate, room=room, damp=damp)
    mix_into(out, wet, wet_send)
    out = biquad(out, "highpass", 35.0, 0.707, rate)
    fade_in(out, rate, 0.06)
    sound_end = piece.length - int(round(TAIL_SILENCE * rate))
    fade_out_to_zero(out, rate, sound_end, fade_seconds)
    normalise_peak(out, peak_db)
    return out


def chord_tones(root, quality):
    shapes = {
        "maj": (0, 4, 7), "min": (0, 3, 7), "dom7": (0, 4, 7, 10),
    }
    return [root + s for s in shapes[quality]]


def make_academy():
    """Bright and friendly, C major, 96 bpm, 12 bars: marimba tune over a soft broken-chord bed."""
    p = Piece(bpm=96, bars=12)
    rate = p.rate
    rng = seeded("academy")
    # (bar, beat, root, quality, beats)
    chords = [
        (0, 0, 60, "maj", 4), (1, 0, 57, "min", 4), (2, 0, 53, "maj", 4), (3, 0, 55, "maj", 4),
        (4, 0, 60, "maj", 4), (5, 0, 57, "min", 4), (6, 0, 53, "maj", 4), (7, 0, 55, "dom7", 4),
        (8, 0, 53, "maj", 4), (9, 0, 52, "min", 4), (10, 0, 50, "min", 2), (10, 2, 55, "maj", 2),
        (11, 0, 60, "maj", 4),
    ]
    melody = [
        (0, 0, 76, 1), (0, 1, 79, 1), (0, 2, 81, 1), (0, 3, 79, 1),
        (1, 0, 76, 2), (1, 2, 72, 1), (1, 3, 74, 1),
        (2, 0, 77, 1), (2, 1, 76, 1), (2, 2, 74, 1), (2, 3, 72, 1),
        (3, 0, 74, 3),
        (4, 0, 76, 1), (4, 1, 79, 1), (4, 2, 84, 1), (4, 3, 83, 1),
        (5, 0, 81, 2), (5, 2, 79, 1), (5, 3, 76, 1),
        (6, 0, 77, 1), (6, 1, 81, 1), (6, 2, 79, 1), (6, 3, 77, 1),
        (7, 0, 76, 2), (7, 2, 74, 2),
        (8, 0, 72, 1), (8, 1, 77, 1), (8, 2, 76, 1), (8, 3, 77, 1),
        (9, 0, 79, 2), (9, 2, 76, 2),
        (10, 0, 77, 1), (10, 1, 74, 1), (10, 2, 71, 1), (10, 3, 74, 1),
        (11, 0, 72, 3),
    ]
    lead, arp, bass, bed = p.layer(), p.layer(), p.layer(), p.layer()
    for bar, beat, m, beats in melody:
        vel = 0.85 + rng.uniform(-0.08, 0.08) + (0.1 if beat == 0 else 0.0)
        struck(lead, rate, p.at(bar, beat), midi_hz(m), vel, scaled(MARIMBA, 1.2 + 0.3 * beats))
        struck(lead, rate, p.at(bar, beat), midi_hz(m + 12), 0.12 * vel, [(1.0, 1.0, 0.25)])
    for bar, beat, root, quality, beats in chords:
        tones = chord_tones(root, quality)[:3]
        last = bar == 11
        for h in range(int(beats * 2)):
            if last and h > 0:
                break
            t = p.at(bar, beat + h * 0.5)
            m = tones[(0, 2, 1, 2)[h % 4]]
            struck(arp, rate, t, midi_hz(m), 0.5 + rng.uniform(-0.06, 0.06) + (0.1 if h % 2 == 0 else 0),
                   scaled(KALIMBA, 0.6 if not last else 2.0))
        length = p.beat * beats
        for bh in range(0, beats, 2):
            struck(bass, rate, p.at(bar, beat + bh), midi_hz(root - 12), 0.9, SOFT_BASS,
                   attack=0.012, dur=p.beat * (2 if not last else 3) - 0.05, release=0.12)
        for m in tones:
            pad(bed, rate, p.at(bar, beat), length if not last else p.beat * 2.5, midi_hz(m + 12),
                0.22, attack=0.25, release=0.6, rng=rng, shimmer=0.15)
    bed = biquad(bed, "lowpass", 1800.0, 0.707, rate)
    layers = [(lead, 0.55, 0.35), (arp, 0.30, 0.3), (bass, 0.32, 0.1), (bed, 0.30, 0.5)]
    return finish_loop(p, layers, wet_send=0.45, room=0.78, damp=0.45, fade_seconds=1.2), rate


def make_adventure():
    """Underwater, D dorian, 70 bpm, 8 bars: filtered slow pads, a bubbling arpeggio with
    watery echoes, a deep soft bass and scattered little bubbles."""
    p = Piece(bpm=70, bars=8)
    rate = p.rate
    rng = seeded("adventure")
    # (bass root, pad voicing): Dm9 Bbmaj7 Fmaj7 Cadd9 Gm9 Bbmaj7 Asus4 Dm9, voiced
    # without semitone clashes so the detuned pads stay clear
    chords = [(50, [53, 57, 60, 64]), (46, [58, 62, 65, 69]), (53, [57, 60, 64, 69]),
              (48, [55, 62, 64, 67]), (43, [55, 58, 62, 69]), (46, [58, 62, 65, 69]),
              (45, [57, 62, 64, 69]), (50, [53, 57, 62, 64])]
    pads, arp, bass, fizz = p.layer(), p.layer(), p.layer(), p.layer()
    bar_len = p.beat * 4
    for bar, (root, voiced) in enumerate(chords):
        last = bar == len(chords) - 1
        for m in voiced:
            pad(pads, rate, p.at(bar), bar_len * (0.55 if last else 1.0), midi_hz(m), 0.18,
                attack=0.9, release=1.3, rng=rng, detune_cents=7.0, shimmer=0.35,
                harmonics=((1, 1.0), (2, 0.18), (3, 0.07), (4, 0.03)))
        bass_dur = bar_len * (0.5 if last else 1.0) - 0.1
        struck(bass, rate, p.at(bar), midi_hz(root - 12 if root > 45 else root), 0.9,
               scaled(SOFT_BASS, 1.5), attack=0.08, dur=bass_dur, release=0.6)
        # rising arpeggio in triplet eighths, a few notes left out so it bubbles rather than ticks
        up = sorted(voiced)[:4] + [sorted(voiced)[0] + 12, sorted(voiced)[1] + 12]
        steps = 12 if not last else 3
        for s in range(steps):
            if s % 6 == 5 or (s > 0 and rng.random() < 0.15):
                continue
            m = up[s % 6] + 12
            bubble_note(arp, rate, p.at(bar, s / 3.0), midi_hz(m),
                        0.35 + rng.uniform(-0.08, 0.08), tau=0.30 if not last else 0.6)
        if not last:
            for _ in range(rng.randint(2, 4)):
                bubble_pop(fizz, rate, p.at(bar, rng.uniform(0.0, 3.8)),
                           rng.uniform(380.0, 820.0), rng.uniform(0.05, 0.12), rng.uniform(0.02, 0.04))
    # cutoff breathes slowly, one cycle every two bars, so the loop edges agree
    pads = sweeping_lowpass(pads, rate, lambda s: 900.0 + 450.0 * math.sin(TAU * s / (2 * bar_len)))
    arp = feedback_delay(arp, rate, p.beat * 0.75, feedback=0.35, mix=0.45, damp_hz=1800.0)
    arp = biquad(arp, "lowpass", 2600.0, 0.707, rate)
    fizz = biquad(fizz, "lowpass", 3000.0, 0.707, rate)
    layers = [(pads, 0.55, 0.6), (arp, 0.45, 0.6), (bass, 0.40, 0.15), (fizz, 0.35, 0.8)]
    return finish_loop(p, layers, wet_send=0.6, room=0.84, damp=0.55, fade_seconds=1.8), rate


def make_practice():
    """Calm and unobtrusive, G major, 80 bpm, 8 bars: mellow electric piano, soft bass and a
    sparse kalimba line that does not pull attention from typing."""
    p = Piece(bpm=80, bars=8)
    rate = p.rate
    rng = seeded("practice")
    # (bar, beat, bass root, voicing, beats): Gmaj9 Em9 Cmaj7 D6 Bm7 Em9 Am7 D7 Gmaj9
    chords = [(0, 0, 55, [59, 62, 66, 69], 4), (1, 0, 52, [55, 59, 62, 66], 4),
              (2, 0, 48, [55, 59, 64, 67], 4), (3, 0, 50, [57, 62, 66, 71], 4),
              (4, 0, 47, [57, 62, 66, 69], 4), (5, 0, 52, [55, 59, 62, 66], 4),
              (6, 0, 45, [55, 60, 64, 67], 2), (6, 2, 50, [57, 60, 66, 69], 2),
              (7, 0, 55, [59, 62, 66, 69], 4)]
    melody = [
        (0, 0, 71, 1), (0, 1, 74, 1), (0, 2, 78, 2),
        (1, 0, 79, 1.5), (1, 1.5, 78, 0.5), (1, 2, 74, 2),
        (2, 0, 76, 1), (2, 1, 79, 1), (2, 2, 83, 2),
        (3, 0, 81, 3), (3, 3, 78, 1),
        (4, 0, 78, 1.5), (4, 1.5, 76, 0.5), (4, 2, 74, 2),
        (5, 0, 71, 1), (5, 1, 74, 1), (5, 2, 79, 2),
        (6, 0, 76, 2), (6, 2, 78, 1), (6, 3, 81, 1),
        (7, 0, 79, 3),
    ]
    keys, bass, lead = p.layer(), p.layer(), p.layer()
    for bar, beat, root, voiced, beats in chords:
        last = bar == 7
        hits = [(0.0, beats)] if last else [(0.0, 1.4), (1.5, beats - 1.6)] if beats == 4 else [(0.0, 1.8)]
        for off, dur in hits:
            for m in voiced:
                electric_piano(keys, rate, p.at(bar, beat + off) + rng.uniform(0, 0.012),
                               p.beat * (dur if not last else 2.5), midi_hz(m),
                               0.20 * (1.0 if off == 0 else 0.7))
        pattern = [(0, 1.5), (1.5, 0.5), (2, 2)] if beats == 4 and not last else [(0, beats)]
        for off, dur in pattern:
            if last and off > 0:
                break
            struck(bass, rate, p.at(bar, beat + off), midi_hz(root - 12), 0.85, SOFT_BASS,
                   attack=0.015, dur=p.beat * (dur if not last else 2.5) - 0.06, release=0.15)
    for bar, beat, m, beats in melody:
        struck(lead, rate, p.at(bar, beat), midi_hz(m), 0.7 + rng.uniform(-0.06, 0.06),
               scaled(KALIMBA, 0.8 + 0.35 * beats))
    lead = biquad(lead, "lowpass", 3500.0, 0.707, rate)
    keys = biquad(keys, "lowpass", 2600.0, 0.707, rate)
    layers = [(keys, 0.50, 0.4), (bass, 0.34, 0.1), (lead, 0.40, 0.45)]
    return finish_loop(p, layers, wet_send=0.4, room=0.8, damp=0.5, fade_seconds=1.4), rate


# ---------------------------------------------------------------------------

def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2] / "assets" / "audio"
    written = []
    for theme, synth in CLICK_THEMES.items():
        for n in range(4):
            samples = synth(seeded(f"keys/{theme}/{n}"), FX_RATE)
            written.append(write_wav(root / "keys" / theme / f"key_{n}.wav", samples, FX_RATE))
    for name, make in (("wrong", make_wrong), ("complete", make_complete)):
        samples, rate = make()
        written.append(write_wav(root / "effects" / f"{name}.wav", samples, rate))
    for name, make in (("academy", make_academy), ("adventure", make_adventure),
                       ("practice", make_practice)):
        samples, rate = make()
        # the tail silence is already inside the loop's whole number of bars
        written.append(write_wav(root / "bgm" / f"{name}.wav", samples, rate, silence=0.0))
        print(f"  {name}: {len(samples) / rate:.2f} s", flush=True)
    total = sum(p.stat().st_size for p in written)
    print(f"wrote {len(written)} files, {total / 1e6:.2f} MB, to {root}")


if __name__ == "__main__":
    main(sys.argv)
