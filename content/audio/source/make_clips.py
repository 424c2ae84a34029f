#!/usr/bin/env python3
"""Synthesises every sound of the game from code and writes them as WAV files.

Usage: python3 content/audio/source/make_clips.py [OUTPUT_DIR]
OUTPUT_DIR defaults to content/audio (the folder above this script). Python 3 standard
library only; the output is the same bytes on every run, so regenerating changes nothing
unless this recipe changed.

Every clip is mono, 22050 Hz, 16-bit. The two music clips loop seamlessly: their tones
repeat a whole number of times per loop, timed events wrap around the loop end, and the
noise beds are cross-faded into their own beginning.
"""

import math
import os
import struct
import sys
import wave

SR = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks


class Rng:
    """xorshift32: a small generator of our own so the noise never depends on the Python version."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self, low=-1.0, high=1.0):
        return low + (high - low) * (self.next() / 4294967295.0)


def samples(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * samples(seconds)


def noise(rng, seconds):
    return [rng.uniform() for _ in range(samples(seconds))]


def mix_into(target, source, start_seconds=0.0, gain=1.0, wrap=False):
    """Adds `source` into `target` from a start time; with `wrap` the tail comes round to the start."""
    start = samples(start_seconds)
    n = len(target)
    for i, value in enumerate(source):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        target[j] += value * gain
    return target


def multiply(signal, envelope):
    return [a * b for a, b in zip(signal, envelope)]


def decay_envelope(seconds, time_constant, attack=0.002):
    """A quick rise, then an exponential fall with the given time constant."""
    n = samples(seconds)
    rise = max(1, samples(attack))
    out = []
    for i in range(n):
        t = i / SR
        level = math.exp(-t / time_constant)
        if i < rise:
            level *= i / rise
        out.append(level)
    return out


def fade_edges(signal, fade_in=0.003, fade_out=0.02):
    n = len(signal)
    a, b = samples(fade_in), samples(fade_out)
    for i in range(min(a, n)):
        signal[i] *= i / a
    for i in range(min(b, n)):
        signal[n - 1 - i] *= i / b
    return signal


def sweep_tone(seconds, start_hz, end_hz, shape="sine", harmonics=1, curve="exp"):
    """A tone gliding from one pitch to another; `harmonics` > 1 adds partials at 1/k (saw-like)."""
    n = samples(seconds)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        if curve == "exp":
            f = start_hz * (end_hz / start_hz) ** x
        else:
            f = start_hz + (end_hz - start_hz) * x
        phase += TAU * f / SR
        if shape == "square":
            value = sum(math.sin(k * phase) / k for k in range(1, 2 * harmonics, 2))
        else:
            value = sum(math.sin(k * phase) / k for k in range(1, harmonics + 1))
        out.append(value)
    return out


def tone(seconds, hz, harmonics=1, rolloff=1.0, phase=0.0):
    """A steady tone with partials at amplitude 1/k**rolloff."""
    n = samples(seconds)
    partials = [(k, 1.0 / k ** rolloff) for k in range(1, harmonics + 1) if k * hz < SR / 2]
    return [
        sum(a * math.sin(k * (TAU * hz * i / SR + phase)) for k, a in partials) for i in range(n)
    ]


def modal(seconds, modes):
    """Sum of decaying sine modes: (frequency, amplitude, time constant) each. Bells and metal."""
    n = samples(seconds)
    out = [0.0] * n
    for hz, amplitude, time_constant in modes:
        if hz >= SR / 2:
            continue
        w = TAU * hz / SR
        for i in range(n):
            out[i] += amplitude * math.exp(-i / SR / time_constant) * math.sin(w * i)
    return out


class Biquad:
    """Second-order filter after the well-known audio-EQ cookbook formulas."""

    def __init__(self, kind, hz, q=0.707):
        self.kind = kind
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(hz, q)

    def set(self, hz, q):
        hz = min(max(hz, 10.0), SR * 0.45)
        w = TAU * hz / SR
        cw, alpha = math.cos(w), math.sin(w) / (2.0 * q)
        if self.kind == "lowpass":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        elif self.kind == "highpass":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        else:  # band pass with 0 dB peak
            b = [alpha, 0.0, -alpha]
        a0 = 1 + alpha
        self.b = [c / a0 for c in b]
        self.a = [-2 * cw / a0, (1 - alpha) / a0]

    def step(self, x):
        y = self.b[0] * x + self.b[1] * self.x1 + self.b[2] * self.x2 - self.a[0] * self.y1 - self.a[1] * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def filtered(signal, kind, hz, q=0.707):
    """Filters with a fixed cut-off, or a moving one when `hz` is a function of time in seconds."""
    moving = callable(hz)
    f = Biquad(kind, hz(0.0) if moving else hz, q)
    out = []
    for i, x in enumerate(signal):
        if moving and i % 32 == 0:
            f.set(hz(i / SR), q)
        out.append(f.step(x))
    return out


def normalized(signal, peak):
    top = max(1e-9, max(abs(x) for x in signal))
    return [x * peak / top for x in signal]


def looped_noise_bed(rng, loop_seconds, shape, crossfade=0.5):
    """A noise texture that joins its own start without a seam: the extra tail rendered past the
    loop end is cross-faded (equal power) over the loop's first samples."""
    n, fade = samples(loop_seconds), samples(crossfade)
    bed = shape(noise(rng, loop_seconds + crossfade))
    out = bed[:n]
    for i in range(fade):
        x = i / fade
        out[i] = bed[i] * math.sin(0.5 * math.pi * x) + bed[n + i] * math.cos(0.5 * math.pi * x)
    return out


def loop_frequency(hz, loop_seconds):
    """The pitch nearest `hz` that fits a whole number of cycles into the loop."""
    return round(hz * loop_seconds) / loop_seconds


# ---------------------------------------------------------------- music


def bg_high():
    """Chase music: a low tritone drone that breathes, a racing heartbeat and a thin high whine."""
    rng = Rng(101)
    length = 4.8  # eight beats at 100 per minute
    n = samples(length)
    out = [0.0] * n

    # Drone on A1 against D#2, each with a slightly detuned twin for a slow, uneasy beating.
    for hz, gain in ((55.0, 0.55), (55.0 + 1 / length, 0.4), (77.78, 0.35), (77.78 - 1 / length, 0.25)):
        f = loop_frequency(hz, length)
        partials = [(k, 1.0 / k) for k in range(1, 14)]
        for i in range(n):
            t = i / SR
            # Brightness swells twice per loop, like something breathing in the dark.
            bright = 0.55 + 0.45 * math.sin(TAU * 2 / length * t)
            value = 0.0
            for k, a in partials:
                value += a * (bright ** (k * 0.25)) * math.sin(TAU * f * k * t)
            out[i] += gain * value

    # Heartbeat: lub-dub on every beat, the tails wrapping round the loop end.
    beat = 60.0 / 100.0
    for b in range(8):
        for offset, gain in ((0.0, 1.0), (0.2, 0.65)):
            thump = multiply(sweep_tone(0.35, 70, 38), decay_envelope(0.35, 0.07, attack=0.004))
            mix_into(out, thump, b * beat + offset, gain * 3.0, wrap=True)

    # A thin, dissonant whine a minor second wide with a slow vibrato.
    whine_a, whine_b = loop_frequency(932.3, length), loop_frequency(987.8, length)
    vibrato = loop_frequency(0.8, length)
    for i in range(n):
        t = i / SR
        wobble = 3.0 * math.sin(TAU * vibrato * t)
        level = 0.5 + 0.5 * math.sin(TAU * 1 / length * t)
        out[i] += 0.05 * level * (math.sin(TAU * whine_a * t + wobble) + math.sin(TAU * whine_b * t - wobble))

    # Wind: band-passed noise whose centre wanders.
    wind = looped_noise_bed(
        rng, length, lambda x: filtered(x, "bandpass", lambda t: 500 + 300 * math.sin(TAU * t / 3.1), q=1.2)
    )
    mix_into(out, wind, 0.0, 0.5)
    return normalized(out, 0.7)


def bg_normal():
    """Menu and exploring music: a soft A-minor pad, a few far-off bell notes and quiet air."""
    rng = Rng(202)
    length = 6.4
    n = samples(length)
    out = [0.0] * n

    # Pad: A2, C3, E3 and A3, each a pair detuned by one beat per loop, swelling out of step.
    pad = ((110.0, 0.0), (130.81, 1.3), (164.81, 2.6), (220.0, 3.9))
    for hz, phase in pad:
        for detune in (-1 / length, 1 / length):
            f = loop_frequency(hz, length) + detune
            for i in range(n):
                t = i / SR
                swell = 0.6 + 0.4 * math.sin(TAU * t / length + phase)
                out[i] += 0.22 * swell * (
                    math.sin(TAU * f * t) + 0.3 * math.sin(TAU * 2 * f * t) + 0.1 * math.sin(TAU * 3 * f * t)
                )

    # Bells: inharmonic partials, long decays, wrapped so the last one rings into the first.
    for start, hz in ((0.4, 659.26), (2.5, 440.0), (4.4, 523.25), (5.3, 493.88)):
        bell = modal(3.0, [(hz, 1.0, 0.9), (hz * 2.76, 0.35, 0.4), (hz * 5.40, 0.15, 0.2), (hz * 0.5, 0.3, 1.2)])
        mix_into(out, bell, start, 0.28, wrap=True)

    air = looped_noise_bed(rng, length, lambda x: filtered(filtered(x, "lowpass", 700), "highpass", 120))
    mix_into(out, air, 0.0, 0.35)
    return normalized(out, 0.6)


# ---------------------------------------------------------------- effects


def alert():
    """Alarm sting: a harsh two-tone klaxon, three high-low rounds."""
    out = []
    for k in range(6):
        hz = 740.0 if k % 2 == 0 else 554.0
        segment = multiply(sweep_tone(0.18, hz, hz * 0.98, "square", harmonics=6), decay_envelope(0.18, 0.5, 0.005))
        out += fade_edges(segment, 0.004, 0.01)
    out += silence(0.12)
    return normalized(out, 0.85)


def brick_rolling():
    """Stone grinding over stone: a low rumble with a scatter of clattering grit."""
    rng = Rng(303)
    length = 1.6
    rumble = filtered(filtered(noise(rng, length), "lowpass", 180), "lowpass", 250)
    rumble = multiply(rumble, [0.7 + 0.3 * math.sin(TAU * 7.0 * i / SR) for i in range(len(rumble))])
    out = normalized(rumble, 1.0)
    t = 0.0
    while t < length - 0.1:
        grain_len = rng.uniform(0.02, 0.07)
        grain = filtered(noise(rng, grain_len), "bandpass", rng.uniform(400, 1600), q=2.0)
        grain = multiply(grain, decay_envelope(grain_len, grain_len / 4))
        mix_into(out, normalized(grain, 1.0), t, rng.uniform(0.15, 0.5) * (1 - t / length))
        t += rng.uniform(0.015, 0.09)
    envelope = [min(1.0, i / samples(0.08)) * (1 - i / len(out)) ** 0.7 for i in range(len(out))]
    return normalized(multiply(out, envelope), 0.9)


def door_open():
    """A latch click, then a long wooden creak made of stick-slip pulses through body resonances."""
    rng = Rng(404)
    length = 1.4
    out = silence(length)
    click = multiply(filtered(noise(rng, 0.02), "highpass", 2500), decay_envelope(0.02, 0.004))
    mix_into(out, click, 0.0, 0.8)

    pulses = silence(length - 0.12)
    t, n = 0.0, len(pulses)
    while True:
        x = t / (length - 0.12)
        rate = 45 + 70 * math.sin(math.pi * x) + 15 * math.sin(TAU * 3.3 * t)  # the hinge catches and slips
        t += 1.0 / rate * (1 + rng.uniform(-0.08, 0.08))
        i = samples(t)
        if i >= n:
            break
        pulses[i] += 1.0
    creak = [0.0] * n
    for hz, q, gain in ((620, 9, 1.0), (1350, 12, 0.6), (2400, 14, 0.3)):
        mix_into(creak, filtered(pulses, "bandpass", hz, q), 0.0, gain)
    swell = [math.sin(math.pi * i / n) ** 0.6 for i in range(n)]
    mix_into(out, normalized(multiply(creak, swell), 1.0), 0.1, 0.9)
    return normalized(fade_edges(out), 0.85)


def clasprig_on():
    """The backpack powering up: a rising electric sweep over a hum, capped by a bright ping."""
    rng = Rng(505)
    sweep = sweep_tone(0.55, 140, 950, harmonics=5)
    rise = [(i / len(sweep)) ** 0.8 for i in range(len(sweep))]
    out = multiply(sweep, rise)
    hum = multiply(tone(0.55, 120, harmonics=7, rolloff=0.7), [0.25] * samples(0.55))
    mix_into(out, hum)
    fizz = multiply(filtered(noise(rng, 0.55), "highpass", 3000), rise)
    mix_into(out, fizz, 0.0, 0.12)
    out += silence(0.3)
    ping = modal(0.3, [(1900, 1.0, 0.08), (3800, 0.3, 0.04)])
    mix_into(out, ping, 0.55, 0.9)
    return normalized(fade_edges(out, 0.01), 0.85)


def clasprig_shoot():
    """A hand launched: a pneumatic thunk, an air whoosh falling in pitch and a springy zip."""
    rng = Rng(606)
    length = 0.45
    out = silence(length)
    whoosh = filtered(noise(rng, length), "bandpass", lambda t: 3200 * (0.2 ** (t / length)), q=1.5)
    mix_into(out, multiply(whoosh, decay_envelope(length, 0.1, 0.005)), 0.0, 2.0)
    thunk = multiply(sweep_tone(0.08, 120, 60), decay_envelope(0.08, 0.02))
    mix_into(out, thunk, 0.0, 0.9)
    zip_ = multiply(sweep_tone(0.25, 900, 280, harmonics=3), decay_envelope(0.25, 0.07))
    mix_into(out, zip_, 0.01, 0.35)
    return normalized(fade_edges(out), 0.9)


def hand_hit_touch():
    """A hand slapping onto something: a short bright smack over a small thud."""
    rng = Rng(707)
    out = silence(0.2)
    smack = multiply(filtered(noise(rng, 0.06), "lowpass", 2500), decay_envelope(0.06, 0.012))
    mix_into(out, smack, 0.0, 1.0)
    thud = multiply(sweep_tone(0.1, 190, 120), decay_envelope(0.1, 0.025))
    mix_into(out, thud, 0.0, 0.6)
    return normalized(fade_edges(out, 0.001), 0.85)


def hand_hit_hold():
    """A hand grabbing hold: a heavier thud and a short wet squelch as it sticks."""
    rng = Rng(808)
    out = silence(0.35)
    thud = multiply(sweep_tone(0.15, 140, 80), decay_envelope(0.15, 0.04))
    mix_into(out, thud, 0.0, 1.0)
    squelch = filtered(noise(rng, 0.2), "bandpass", lambda t: 900 - 2500 * t, q=4.0)
    squelch = multiply(squelch, [math.sin(math.pi * i / samples(0.2)) for i in range(samples(0.2))])
    mix_into(out, normalized(squelch, 1.0), 0.03, 0.6)
    return normalized(fade_edges(out, 0.001), 0.85)


def grimble_footstep():
    """One heavy step of the monster, exactly 0.8 s long so that looping it paces the walk."""
    rng = Rng(909)
    out = silence(0.8)
    thump = multiply(sweep_tone(0.4, 62, 34, harmonics=2), decay_envelope(0.4, 0.09, 0.006))
    mix_into(out, thump, 0.01, 1.0)
    crunch = multiply(filtered(noise(rng, 0.12), "lowpass", 900), decay_envelope(0.12, 0.025))
    mix_into(out, crunch, 0.01, 0.5)
    scuff = multiply(filtered(noise(rng, 0.15), "bandpass", 600, q=1.0), decay_envelope(0.15, 0.05, 0.03))
    mix_into(out, scuff, 0.12, 0.15)
    assert len(out) == 17640
    return normalized(fade_edges(out, 0.001, 0.05), 0.9)


def grimble_growl():
    """A throaty growl: a rough, jittering voice at about 70 Hz shaped by open vowel formants."""
    rng = Rng(1010)
    length = 1.6
    n = samples(length)
    voice = []
    phase, jitter = 0.0, 0.0
    for i in range(n):
        t = i / SR
        if i % 200 == 0:
            jitter = rng.uniform(-6, 6)
        f = 68 + 14 * math.sin(math.pi * t / length) + jitter
        phase = (phase + f / SR) % 1.0
        rasp = 0.6 + 0.4 * math.sin(TAU * 27 * t)  # the throat flutters
        voice.append((2 * phase - 1) * rasp)
    shaped = [0.0] * n
    for hz, q, gain in ((320, 4, 1.0), (720, 5, 0.8), (1150, 6, 0.45), (2500, 6, 0.15)):
        mix_into(shaped, filtered(voice, "bandpass", hz, q), 0.0, gain)
    breath = filtered(noise(rng, length), "bandpass", 900, q=0.8)
    mix_into(shaped, breath, 0.0, 0.15)
    envelope = [min(1.0, t / 0.25) * min(1.0, (length - t) / 0.5) for t in (i / SR for i in range(n))]
    return normalized(multiply(shaped, envelope), 0.9)


def mace_hit():
    """The mace striking: a crack, a low thud and a ringing, out-of-tune metal clang."""
    rng = Rng(1111)
    out = silence(0.9)
    crack = multiply(filtered(noise(rng, 0.03), "highpass", 1200), decay_envelope(0.03, 0.006))
    mix_into(out, crack, 0.0, 1.0)
    thud = multiply(sweep_tone(0.2, 110, 55), decay_envelope(0.2, 0.05))
    mix_into(out, thud, 0.0, 0.9)
    f0 = 212.0
    ring = modal(0.9, [(f0 * r, a, tc) for r, a, tc in ((1.0, 0.6, 0.35), (2.32, 0.5, 0.25), (3.87, 0.4, 0.18), (5.43, 0.3, 0.12), (7.11, 0.2, 0.08))])
    mix_into(out, ring, 0.002, 0.6)
    return normalized(fade_edges(out, 0.0005), 0.9)


def password_tap():
    """A keypad press: a tiny click and a clean short beep."""
    rng = Rng(1212)
    out = silence(0.12)
    beep = fade_edges(tone(0.09, 1320, harmonics=2, rolloff=2.0), 0.004, 0.02)
    mix_into(out, beep, 0.005, 0.8)
    click = multiply(filtered(noise(rng, 0.004), "highpass", 3000), decay_envelope(0.004, 0.001))
    mix_into(out, click, 0.0, 0.5)
    return normalized(fade_edges(out, 0.0005), 0.8)


def password_wrong():
    """A wrong code: a low, gritty two-step buzz falling in pitch."""
    out = []
    for hz, seconds in ((220.0, 0.2), (165.0, 0.28)):
        buzz = fade_edges(sweep_tone(seconds, hz, hz, "square", harmonics=9), 0.005, 0.03)
        out += buzz + silence(0.03)
    grit = [1.0 if (i // 90) % 2 == 0 else 0.75 for i in range(len(out))]
    return normalized(multiply(out, grit), 0.8)


def switch():
    """A heavy toggle switch: the lever's snap and the contact's click a moment later."""
    rng = Rng(1313)
    out = silence(0.18)
    for start, hz, gain in ((0.0, 2600, 1.0), (0.055, 3400, 0.7)):
        snap = multiply(filtered(noise(rng, 0.004), "highpass", 2000), decay_envelope(0.004, 0.0008))
        mix_into(out, snap, start, gain)
        ping = modal(0.03, [(hz, 1.0, 0.006), (hz * 1.7, 0.4, 0.004)])
        mix_into(out, ping, start, 0.5 * gain)
    body = multiply(tone(0.05, 180), decay_envelope(0.05, 0.012))
    mix_into(out, body, 0.0, 0.4)
    return normalized(fade_edges(out, 0.0005), 0.85)


# ---------------------------------------------------------------- dread


def ambience():
    """The depot's own sound between cues: mains hum, drips in the dark and a train rumbling past
    somewhere far off. Loops seamlessly, and never falls silent, so the place is never dead."""
    rng = Rng(1414)
    length = 6.0
    n = samples(length)
    out = [0.0] * n

    # Mains hum: 50 Hz and its odd harmonics, with a slow flutter like a tired transformer.
    hum_hz = loop_frequency(50.0, length)
    flutter = loop_frequency(0.5, length)
    for i in range(n):
        t = i / SR
        level = 0.8 + 0.2 * math.sin(TAU * flutter * t)
        out[i] += 0.22 * level * sum(math.sin(TAU * hum_hz * k * t) / k for k in (1, 2, 3, 5))

    # Drips: short falling plinks at uneven times, each ringing off in a wet room.
    for start in (0.7, 2.3, 2.9, 4.6, 5.4):
        hz = rng.uniform(1400, 2300)
        plink = multiply(sweep_tone(0.25, hz, hz * 0.6), decay_envelope(0.25, 0.04, 0.001))
        mix_into(out, plink, start, rng.uniform(0.25, 0.45), wrap=True)

    # A train far away: a low rumble that swells in and dies away, once a loop.
    train = 4.5
    rumble = normalized(filtered(filtered(noise(rng, train), "lowpass", 120), "lowpass", 160), 1.0)
    rumble = multiply(rumble, [math.sin(math.pi * i / samples(train)) ** 2 for i in range(samples(train))])
    mix_into(out, rumble, 1.5, 0.7, wrap=True)

    air = looped_noise_bed(rng, length, lambda x: filtered(filtered(x, "lowpass", 500), "highpass", 80))
    mix_into(out, air, 0.0, 0.3)
    return normalized(out, 0.6)


def grimble_breath():
    """The monster's breathing: a wet, rasping in-breath and a long out-breath, 2.4 s a cycle."""
    rng = Rng(1515)
    length = 2.4
    n = samples(length)
    breath = noise(rng, length)
    shaped = [0.0] * n
    for hz, q, gain in ((450, 3, 1.0), (1100, 4, 0.6), (2600, 5, 0.25)):
        mix_into(shaped, filtered(breath, "bandpass", hz, q), 0.0, gain)
    envelope = []
    for i in range(n):
        t = i / SR
        if t < 0.9:  # in: rising then caught
            level = math.sin(math.pi * t / 0.9) ** 1.5
        elif t < 1.05:
            level = 0.0
        else:  # out: longer, heavier
            level = 1.3 * math.sin(math.pi * (t - 1.05) / 1.3) ** 1.2 if t < 2.35 else 0.0
        rasp = 0.7 + 0.3 * math.sin(TAU * 31 * t)
        envelope.append(level * rasp)
    return normalized(fade_edges(multiply(shaped, envelope), 0.01, 0.04), 0.85)


def heartbeat():
    """A pounding heart, lub-dub at 80 beats a minute; one beat a loop."""
    length = 0.75
    out = silence(length)
    for offset, gain in ((0.0, 1.0), (0.22, 0.7)):
        thump = multiply(sweep_tone(0.3, 75, 40), decay_envelope(0.3, 0.06, attack=0.004))
        mix_into(out, thump, offset, gain, wrap=True)
    return normalized(out, 0.9)


def stinger():
    """It has seen you: a hit and a shrieking cluster of detuned high tones that bends down."""
    rng = Rng(1616)
    length = 1.4
    out = silence(length)
    hit = multiply(filtered(noise(rng, 0.3), "lowpass", 400), decay_envelope(0.3, 0.08))
    mix_into(out, normalized(hit, 1.0), 0.0, 0.9)
    boom = multiply(sweep_tone(0.6, 90, 35), decay_envelope(0.6, 0.15))
    mix_into(out, boom, 0.0, 0.8)
    for hz in (1244.5, 1318.5, 1396.9, 1864.7):
        shriek = sweep_tone(1.3, hz, hz * 0.8, harmonics=4)
        shriek = multiply(shriek, decay_envelope(1.3, 0.45, attack=0.02))
        mix_into(out, shriek, 0.02, 0.18)
    return normalized(fade_edges(out, 0.001, 0.1), 0.9)


CLIPS = {
    "Bg_High": bg_high,
    "Bg_Normal": bg_normal,
    "Alert": alert,
    "Brick_Rolling": brick_rolling,
    "Door_Open": door_open,
    "Clasprig_On": clasprig_on,
    "Clasprig_Shoot": clasprig_shoot,
    "HandHit_Touch": hand_hit_touch,
    "HandHit_Hold": hand_hit_hold,
    "Grimble_Foostep": grimble_footstep,
    "Grimble_Growl": grimble_growl,
    "Mace_Hit": mace_hit,
    "PasswordTap": password_tap,
    "PasswordWrong": password_wrong,
    "Switch": switch,
    "Ambience": ambience,
    "Grimble_Breath": grimble_breath,
    "Heartbeat": heartbeat,
    "Stinger": stinger,
}


def write_wav(path, signal):
    frames = struct.pack("<%dh" % len(signal), *(max(-32767, min(32767, int(round(x * 32767)))) for x in signal))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(SR)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    os.makedirs(folder, exist_ok=True)
    for name, make in CLIPS.items():
        signal = make()
        write_wav(os.path.join(folder, name + ".wav"), signal)
        print("%-16s %6.3f s" % (name, len(signal) / SR))


if __name__ == "__main__":
    main()
