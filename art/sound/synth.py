"""A small synthesiser in plain Python: oscillators, envelopes, noise, filters and mixing on lists
of floats at 44.1 kHz. Shared by the sound effects (effects.py) and the music (music.py).

Everything is deterministic: noise comes from seeded generators, so a rebuild gives the same bytes.
"""

import math
import random
import struct
import sys
import wave
from array import array
from itertools import repeat
from operator import add, mul

SR = 44100
TWO_PI = 2.0 * math.pi
TABLE_BITS = 13
TABLE_SIZE = 1 << TABLE_BITS
TABLE_MASK = TABLE_SIZE - 1


def seconds(n):
    return int(round(n * SR))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C4' is 60, 'F#3' 54, 'Bb2' 46."""
    n = NOTE_INDEX[name[0].upper()]
    i = 1
    while i < len(name) and name[i] in "#b":
        n += 1 if name[i] == "#" else -1
        i += 1
    return n + 12 * (int(name[i:]) + 1)


# ---- buffers -------------------------------------------------------------------------------------

def silence(n):
    return [0.0] * n


def scale(xs, g):
    return list(map(mul, xs, repeat(g)))


def multiply(xs, ys):
    return list(map(mul, xs, ys))


def mix_into(buf, xs, at=0, gain=1.0, wrap=False):
    """Adds xs * gain into buf from index at. With wrap, what passes the end comes in at the start:
    the buffer is one period of a loop."""
    n = len(buf)
    if gain != 1.0:
        xs = scale(xs, gain)
    if wrap:
        at %= n
        while xs:
            room = n - at
            part, xs = xs[:room], xs[room:]
            buf[at:at + len(part)] = map(add, buf[at:at + len(part)], part)
            at = 0
        return
    end = min(n, at + len(xs))
    if end > at:
        buf[at:end] = map(add, buf[at:end], xs[:end - at])


def mix(*parts):
    n = max(len(p) for p in parts)
    out = silence(n)
    for p in parts:
        mix_into(out, p)
    return out


def peak(xs):
    return max((abs(v) for v in xs), default=0.0)


def normalise(xs, target):
    p = peak(xs)
    return scale(xs, target / p) if p > 0 else list(xs)


def fade_edges(xs, fade_in=0.002, fade_out=0.01):
    """Raised-cosine edges so that a sound starts and ends at rest: no click at either end."""
    xs = list(xs)
    a = max(1, seconds(fade_in))
    b = max(1, seconds(fade_out))
    n = len(xs)
    for i in range(min(a, n)):
        xs[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        xs[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return xs


def remove_dc(xs):
    """A gentle high-pass at 20 Hz: takes any offset out without touching what is heard."""
    a = 1.0 - TWO_PI * 20.0 / SR
    out = [0.0] * len(xs)
    prev_x = prev_y = 0.0
    for i, x in enumerate(xs):
        prev_y = x - prev_x + a * prev_y
        prev_x = x
        out[i] = prev_y
    return out


# ---- envelopes -----------------------------------------------------------------------------------

def env_adsr(n, attack=0.005, decay=0.1, sustain=0.7, release=0.1, hold=None):
    """Attack (linear), decay (exponential) to sustain until hold, then an exponential release
    that reaches silence by the end of n samples. hold defaults to n minus the release."""
    out = [0.0] * n
    a = max(1, seconds(attack))
    r = max(1, seconds(release))
    h = n - r if hold is None else min(n, seconds(hold))
    dk = math.exp(-1.0 / max(1.0, decay * SR / 5.0)) if decay > 0 else 0.0
    level = 0.0
    gap = 1.0 - sustain
    for i in range(min(h, n)):
        if i < a:
            level = i / a
        else:
            gap *= dk
            level = sustain + gap
        out[i] = level
    start = level
    length = n - h
    for j in range(max(0, length)):
        # exponential to -60 dB, with a linear taper so that the last sample is 0
        t = j / length
        out[h + j] = start * math.exp(-6.9 * t) * (1.0 - t)
    return out


def env_perc(n, attack=0.002, decay=0.2):
    """A struck envelope: quick rise, exponential fall with time constant `decay` seconds, tapered
    to 0 at the end."""
    out = [0.0] * n
    a = max(1, seconds(attack))
    k = math.exp(-1.0 / max(1.0, decay * SR))
    level = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            level *= k
            out[i] = level
    taper = min(n, seconds(0.004))
    for i in range(taper):
        out[n - 1 - i] *= i / taper
    return out


def env_line(n, points):
    """Piecewise-linear envelope through (time in seconds, value) points."""
    out = [0.0] * n
    pts = [(seconds(t), v) for t, v in points]
    for (t0, v0), (t1, v1) in zip(pts, pts[1:]):
        span = max(1, t1 - t0)
        for i in range(max(0, t0), min(n, t1)):
            out[i] = v0 + (v1 - v0) * (i - t0) / span
    last_t, last_v = pts[-1]
    for i in range(max(0, last_t), n):
        out[i] = last_v
    return out


# ---- oscillators ---------------------------------------------------------------------------------

_tables = {}


def harmonic_table(partials):
    """One cycle of a sum of sines: partials is a tuple of (harmonic, amplitude, phase)."""
    key = tuple(partials)
    t = _tables.get(key)
    if t is None:
        t = [0.0] * TABLE_SIZE
        for h, amp, ph in partials:
            w = TWO_PI * h / TABLE_SIZE
            for i in range(TABLE_SIZE):
                t[i] += amp * math.sin(w * i + ph)
        _tables[key] = t
    return t


def limited(partials, freq, top=15000.0):
    """Only the partials below `top` Hz: band-limited so high notes do not alias."""
    return tuple(p for p in partials if p[0] * freq < top) or partials[:1]


def saw_partials(count):
    return tuple((k, (1.0 if k % 2 else -1.0) / k, 0.0) for k in range(1, count + 1))


def square_partials(count):
    return tuple((k, 1.0 / k, 0.0) for k in range(1, count + 1, 2))


def pulse_partials(count, width):
    return tuple((k, math.sin(math.pi * k * width) / k, 0.0) for k in range(1, count + 1))


def triangle_partials(count):
    return tuple((k, ((-1) ** ((k - 1) // 2)) / (k * k), 0.0) for k in range(1, count + 1, 2))


def table_tone(partials, freq, n, vibrato=0.0, vib_rate=5.0, vib_delay=0.0, phase=0.0, glide=None):
    """A wavetable tone of n samples. vibrato is the depth in semitones; glide is a list of per-sample
    frequency factors (a pitch envelope) or None."""
    t = harmonic_table(limited(partials, freq * (max(glide) if glide else 1.0)))
    if not vibrato and glide is None:
        inc = freq * TABLE_SIZE / SR
        p0 = phase * TABLE_SIZE
        return [t[int(p0 + i * inc) & TABLE_MASK] for i in range(n)]
    out = [0.0] * n
    p = phase * TABLE_SIZE
    base = freq * TABLE_SIZE / SR
    vd = seconds(vib_delay)
    vw = TWO_PI * vib_rate / SR
    depth = (2.0 ** (vibrato / 12.0)) - 1.0
    for i in range(n):
        f = base
        if glide is not None:
            f *= glide[i]
        if vibrato and i > vd:
            ramp = min(1.0, (i - vd) / (0.3 * SR))
            f *= 1.0 + depth * ramp * math.sin(vw * i)
        out[i] = t[int(p) & TABLE_MASK]
        p += f
    return out


def sine(freq, n, phase=0.0):
    return table_tone(((1, 1.0, 0.0),), freq, n, phase=phase)


def sweep_sine(f0, f1, n, curve=1.0):
    """A sine gliding from f0 to f1 (exponentially; curve bends the path)."""
    out = [0.0] * n
    p = 0.0
    ratio = f1 / f0
    for i in range(n):
        x = (i / n) ** curve
        f = f0 * ratio ** x
        out[i] = math.sin(p)
        p += TWO_PI * f / SR
    return out


def fm_tone(freq, n, ratio=1.0, index=2.0, index_decay=0.3, feedback=0.0, detune=0.0):
    """Two-operator FM: a sine carrier at freq phase-modulated by a sine at freq * ratio whose
    index falls from `index` with time constant index_decay seconds."""
    out = [0.0] * n
    wc = TWO_PI * freq * (1.0 + detune) / SR
    wm = TWO_PI * freq * ratio / SR
    k = math.exp(-1.0 / max(1.0, index_decay * SR))
    idx = index
    pm = 0.0
    prev = 0.0
    sin = math.sin
    for i in range(n):
        m = sin(wm * i + feedback * prev)
        prev = m
        out[i] = sin(wc * i + idx * m)
        idx *= k
    return out


def karplus(freq, n, rng, brightness=0.5, decay=0.996):
    """A plucked string: a burst of noise in a delay line of one period, averaged each pass."""
    period = max(2, int(round(SR / freq)))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    # soften the burst so that the attack is not a hiss
    for _ in range(int(3 * (1.0 - brightness)) + 1):
        line = [0.5 * (line[i] + line[i - 1]) for i in range(period)]
    mean = sum(line) / period
    line = [v - mean for v in line]
    out = [0.0] * n
    idx = 0
    b = 0.5 + 0.5 * brightness
    for i in range(n):
        cur = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = decay * (b * cur + (1.0 - b) * nxt)
        out[i] = cur
        idx = (idx + 1) % period
    return out


# ---- noise and filters ---------------------------------------------------------------------------

def white(n, rng):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(n)]


def lowpass(xs, cutoff):
    """One-pole low-pass; cutoff is a number in Hz or a per-sample list."""
    out = [0.0] * len(xs)
    y = 0.0
    if isinstance(cutoff, (int, float)):
        a = 1.0 - math.exp(-TWO_PI * cutoff / SR)
        for i, x in enumerate(xs):
            y += a * (x - y)
            out[i] = y
        return out
    for i, x in enumerate(xs):
        a = 1.0 - math.exp(-TWO_PI * cutoff[i] / SR)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(xs, cutoff):
    lp = lowpass(xs, cutoff)
    return list(map(lambda a, b: a - b, xs, lp))


def svf(xs, cutoff, q=0.7, mode="band"):
    """State-variable filter (two integrators, run twice per sample for stability). cutoff in Hz or
    a per-sample list; mode 'low', 'band' or 'high'."""
    out = [0.0] * len(xs)
    low = band = 0.0
    damp = 1.0 / q
    fixed = isinstance(cutoff, (int, float))
    f = 2.0 * math.sin(math.pi * min(cutoff, SR / 6.0) / (2 * SR)) if fixed else 0.0
    for i, x in enumerate(xs):
        if not fixed:
            f = 2.0 * math.sin(math.pi * min(cutoff[i], SR / 6.0) / (2 * SR))
        for _ in range(2):
            high = x - low - damp * band
            band += f * high
            low += f * band
        out[i] = low if mode == "low" else band if mode == "band" else high
    return out


def biquad(xs, kind, freq, q=0.707, gain_db=0.0):
    """RBJ biquad: 'low', 'high', 'band', 'peak'."""
    w = TWO_PI * freq / SR
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2 * q)
    A = 10 ** (gain_db / 40.0)
    if kind == "low":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    elif kind == "high":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    elif kind == "band":
        b = [alpha, 0.0, -alpha]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    else:
        b = [1 + alpha * A, -2 * cw, 1 - alpha * A]
        a = [1 + alpha / A, -2 * cw, 1 - alpha / A]
    return _filter(xs, b, a)


def _filter(xs, b, a):
    """Runs a second-order section with the coefficients b (zeros) and a (poles)."""
    b0, b1, b2 = (v / a[0] for v in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    out = [0.0] * len(xs)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(xs):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def echo(xs, delay, feedback, wet, tail=0.0):
    """A feedback delay, lengthened by `tail` seconds so the repeats can die away."""
    d = seconds(delay)
    n = len(xs) + seconds(tail)
    out = list(xs) + [0.0] * (n - len(xs))
    line = [0.0] * n
    for i in range(n):
        back = line[i - d] if i >= d else 0.0
        line[i] = (xs[i] if i < len(xs) else 0.0) + feedback * back
        out[i] += wet * back
    return out


def small_room(xs, size=0.6, damp=0.4, wet=0.25, tail=0.4, rng_seed=7):
    """A compact Schroeder reverb (four combs, two all-passes) for short effects."""
    n = len(xs) + seconds(tail)
    src = list(xs) + [0.0] * (n - len(xs))
    combs = [int(d * size) for d in (1557, 1617, 1491, 1422)]
    fb = 0.78
    acc = [0.0] * n
    for d in combs:
        line = [0.0] * d
        idx = 0
        lp = 0.0
        for i in range(n):
            y = line[idx]
            lp = y * (1 - damp) + lp * damp
            line[idx] = src[i] + fb * lp
            acc[i] += y
            idx += 1
            if idx == d:
                idx = 0
    for d in (225, 556):
        line = [0.0] * d
        idx = 0
        out = [0.0] * n
        for i in range(n):
            b = line[idx]
            v = acc[i] + 0.5 * b
            line[idx] = v
            out[i] = b - 0.5 * v
            idx += 1
            if idx == d:
                idx = 0
        acc = out
    return list(map(lambda d, w: d + wet * 0.25 * w, src, acc))


def soft_clip(xs, drive=1.0):
    t = math.tanh
    return [t(drive * x) / drive for x in xs] if drive > 0 else list(xs)


# ---- files ---------------------------------------------------------------------------------------

def to_pcm16(xs):
    pcm = array("h", [max(-32767, min(32767, int(round(v * 32767.0)))) for v in xs])
    if sys.byteorder != "little":
        pcm.byteswap()
    return pcm.tobytes()


def write_wav(path, channels, rate=SR):
    """channels: a list of equally long float lists in -1..1, written as 16-bit PCM."""
    n = len(channels[0])
    if len(channels) == 1:
        data = to_pcm16(channels[0])
    else:
        inter = [0.0] * (n * len(channels))
        for c, ch in enumerate(channels):
            inter[c::len(channels)] = ch
        data = to_pcm16(inter)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


def read_wav(path):
    """Back to float lists per channel, for the checks."""
    with wave.open(str(path), "rb") as w:
        ch = w.getnchannels()
        width = w.getsampwidth()
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    assert width == 2, "16-bit only"
    values = struct.unpack("<%dh" % (len(raw) // 2), raw)
    return [list(v / 32768.0 for v in values[c::ch]) for c in range(ch)], rate


def rng(seed):
    return random.Random(seed)


# ---- loudness ------------------------------------------------------------------------------------

LOUDNESS_BLOCK = 0.05  # seconds: short blocks, since an effect may last under a tenth of a second


def _k_weight(xs, rate=SR):
    """The K-weighting of loudness meters: a +4 dB shelf above about 1.7 kHz (the head's effect),
    then a high-pass near 38 Hz; lows count less and presence more, as heard."""
    A = 10 ** (3.999843853973347 / 40.0)
    w = TWO_PI * 1681.974450955533 / rate
    cw, alpha, sa = math.cos(w), math.sin(w) / (2 * 0.7071752369554196), math.sqrt(A)
    shelf_b = [A * ((A + 1) + (A - 1) * cw + 2 * sa * alpha), -2 * A * ((A - 1) + (A + 1) * cw),
               A * ((A + 1) + (A - 1) * cw - 2 * sa * alpha)]
    shelf_a = [(A + 1) - (A - 1) * cw + 2 * sa * alpha, 2 * ((A - 1) - (A + 1) * cw),
               (A + 1) - (A - 1) * cw - 2 * sa * alpha]
    w = TWO_PI * 38.13547087602444 / rate
    cw, alpha = math.cos(w), math.sin(w) / (2 * 0.5003270373238773)
    hp_b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    hp_a = [1 + alpha, -2 * cw, 1 - alpha]
    return _filter(_filter(xs, shelf_b, shelf_a), hp_b, hp_a)


def loudness(xs, rate=SR):
    """Loudness of an effect over its active part, in LUFS-like units: the K-weighted mean square
    in 50 ms blocks (75 % overlap), averaged over the blocks that pass the gates of a loudness
    meter (above -70, and no more than 10 LU under the mean of those), as -0.691 + 10 log10."""
    k = _k_weight(xs, rate)
    n = max(1, int(round(LOUDNESS_BLOCK * rate)))
    hop = max(1, n // 4)
    sq = [v * v for v in k]
    blocks = []
    for start in range(0, max(1, len(sq) - n + 1), hop):
        seg = sq[start:start + n]
        blocks.append(sum(seg) / len(seg))

    def lufs(ms):
        return -0.691 + 10 * math.log10(ms) if ms > 0 else -120.0

    loud = [b for b in blocks if lufs(b) > -70.0]
    if not loud:
        return -120.0
    gate = lufs(sum(loud) / len(loud)) - 10.0
    active = [b for b in loud if lufs(b) > gate]
    return lufs(sum(active) / len(active))
