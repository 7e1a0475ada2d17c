"""The game's sound effects, each a short recipe of synth.py parts, written as 16-bit mono WAV at
44.1 kHz into data/SE. Run through build.sh; `python3 effects.py OUTDIR [NAME...]` renders some.
"""

import math
import sys
from pathlib import Path

from synth import (SR, biquad, env_adsr, env_line, env_perc, fade_edges, fm_tone, highpass, karplus,
                   loudness, lowpass, midi_hz, mix, mix_into, multiply, normalise, note_number, remove_dc, rng,
                   scale, seconds, silence, sine, small_room, square_partials, svf, sweep_sine,
                   table_tone, triangle_partials, white, write_wav)


# Every effect is brought to this loudness (LUFS-like, over its active part; synth.loudness), so
# none stands out from the others; each recipe's own balance decides its timbre, not its level.
LOUDNESS = -20.0


def db(v):
    return 10 ** (v / 20.0)


def bell(freq, length, decay=0.35, index=2.5, ratio=3.5):
    n = seconds(length)
    return multiply(fm_tone(freq, n, ratio=ratio, index=index, index_decay=decay * 0.5),
                    env_perc(n, 0.002, decay))


def at(buf, xs, t, gain=1.0):
    mix_into(buf, xs, seconds(t), gain)


# ---- menus ---------------------------------------------------------------------------------------

def menufocus():
    """The cursor moves: a soft wooden tick with a short bright ping on top."""
    n = seconds(0.09)
    out = silence(n)
    ping = multiply(fm_tone(1760.0, n, ratio=2.0, index=1.2, index_decay=0.02), env_perc(n, 0.001, 0.025))
    body = multiply(sine(880.0, n), env_perc(n, 0.001, 0.018))
    click = multiply(biquad(white(seconds(0.006), rng(11)), "band", 3500, 1.2), env_perc(seconds(0.006), 0.0005, 0.002))
    mix_into(out, ping, 0, 0.6)
    mix_into(out, body, 0, 0.5)
    mix_into(out, click, 0, 0.4)
    return out


def book():
    """The world changes: a page turned over, a rustle that sweeps up and lands with a soft flap."""
    r = rng(21)
    n = seconds(0.42)
    noise = white(n, r)
    # grainy paper: noise amplitude-modulated by a random, smoothed flutter
    flutter = lowpass([abs(v) for v in white(n, rng(22))], 60.0)
    flutter = normalise(flutter, 1.0)
    sweep = [900.0 + 2600.0 * math.sin(math.pi * min(1.0, i / n * 1.2)) for i in range(n)]
    rustle = svf(noise, sweep, q=1.2, mode="band")
    shape = env_line(n, [(0, 0), (0.03, 0.5), (0.18, 1.0), (0.30, 0.55), (0.42, 0)])
    rustle = multiply(multiply(rustle, shape), [0.4 + 0.6 * f for f in flutter])
    out = silence(n)
    mix_into(out, rustle, 0, 1.0)
    flap_n = seconds(0.09)
    flap = multiply(lowpass(white(flap_n, rng(23)), 700.0), env_perc(flap_n, 0.003, 0.025))
    mix_into(out, flap, seconds(0.30), 1.6)
    return out


# ---- play ----------------------------------------------------------------------------------------

def floormake():
    """A push block sinks into the sea and becomes floor: a heavy plop, a splash, two bubbles."""
    n = seconds(0.75)
    out = silence(n)
    thud_n = seconds(0.25)
    thud = multiply(sweep_sine(170.0, 55.0, thud_n, 0.6), env_perc(thud_n, 0.002, 0.07))
    at(out, thud, 0.0, 1.0)
    sp_n = seconds(0.45)
    splash = svf(white(sp_n, rng(31)), [2500.0 - 1800.0 * i / sp_n for i in range(sp_n)], q=0.8, mode="band")
    splash = multiply(splash, env_line(sp_n, [(0, 0), (0.01, 1.0), (0.08, 0.5), (0.45, 0)]))
    at(out, splash, 0.01, 0.5)
    for t, f0, f1, g in ((0.16, 500.0, 900.0, 0.35), (0.30, 650.0, 1200.0, 0.25)):
        bn = seconds(0.07)
        bub = multiply(sweep_sine(f0, f1, bn, 0.5), env_perc(bn, 0.003, 0.025))
        at(out, bub, t, g)
    return small_room(out, size=0.5, damp=0.5, wet=0.6, tail=0.15)


def getstar():
    """A star is taken: a quick rising arpeggio of round bells and a faint sparkle on top. Warm
    rather than bright: the bells sit an octave lower on harmonic partials, the sparkle is soft."""
    r = rng(41)
    n = seconds(0.7)
    out = silence(n)
    for k, name in enumerate(("E5", "G#5", "B5", "E6")):
        at(out, bell(midi_hz(note_number(name)), 0.45, decay=0.2, index=1.1, ratio=2.0), 0.045 * k, 0.5)
    for k in range(4):
        f = midi_hz(note_number("E6")) * (1.5 + 0.5 * r.random())
        at(out, bell(f, 0.12, decay=0.04, index=0.4, ratio=2.0), 0.14 + 0.04 * k + 0.01 * r.random(),
           0.06 * (1.0 - k / 5))
    return small_room(lowpass(out, 4500.0), size=0.7, damp=0.5, wet=0.45, tail=0.25)


def stageclear():
    """The last star: a short bright fanfare that lands on a full major chord."""
    beat = 0.13
    n = seconds(2.2)
    out = silence(n)
    notes = (("C5", 0, 1), ("E5", 1, 1), ("G5", 2, 1), ("C6", 3, 3))
    for name, start, length in notes:
        f = midi_hz(note_number(name))
        ln = seconds(beat * length + 0.35)
        lead = table_tone(square_partials(15), f, ln, vibrato=0.15 if length > 1 else 0.0, vib_delay=0.15)
        lead = lowpass(lead, 5000.0)
        lead = multiply(lead, env_adsr(ln, 0.006, 0.1, 0.6, 0.3))
        at(out, lead, start * beat, 0.35)
    chord_t = 3 * beat
    for name in ("C4", "G4", "C5", "E5", "G5"):
        f = midi_hz(note_number(name))
        cn = seconds(1.6)
        tone = multiply(fm_tone(f, cn, ratio=1.0, index=1.5, index_decay=0.4), env_adsr(cn, 0.01, 0.4, 0.5, 0.9))
        at(out, tone, chord_t, 0.18)
    for k, name in enumerate(("G6", "C7", "E7", "G7")):
        at(out, bell(midi_hz(note_number(name)), 0.6, decay=0.25, index=1.2), chord_t + 0.05 + 0.06 * k, 0.12)
    cym_n = seconds(1.2)
    cym = multiply(highpass(white(cym_n, rng(51)), 5000.0), env_perc(cym_n, 0.002, 0.35))
    at(out, cym, chord_t, 0.12)
    return small_room(out, size=0.8, damp=0.3, wet=0.5, tail=0.3)


def spring():
    """A spring throws the heroine back: a springy boing that wobbles and settles."""
    n = seconds(0.5)
    glide = [1.0 + 0.35 * math.exp(-i / (0.12 * SR)) * math.sin(2 * math.pi * 18.0 * i / SR) +
             0.5 * math.exp(-i / (0.03 * SR)) for i in range(n)]
    tone = table_tone(triangle_partials(9), 220.0, n, glide=glide)
    tone = multiply(tone, env_perc(n, 0.002, 0.16))
    twang = multiply(fm_tone(440.0, n, ratio=1.5, index=3.0, index_decay=0.05), env_perc(n, 0.001, 0.05))
    return mix(scale(tone, 0.8), scale(twang, 0.3))


def warp():
    """A warp moves something: a swirling rise that vanishes upwards."""
    n = seconds(0.6)
    out = silence(n)
    for k, (f0, f1) in enumerate(((300.0, 1800.0), (450.0, 2700.0), (303.0, 1830.0))):
        s = sweep_sine(f0, f1, n, 0.8)
        lfo = [0.6 + 0.4 * math.sin(2 * math.pi * (14.0 + 5 * k) * i / SR) for i in range(n)]
        mix_into(out, multiply(s, lfo), 0, 0.33)
    out = multiply(out, env_line(n, [(0, 0), (0.04, 1.0), (0.35, 0.7), (0.6, 0)]))
    air = svf(white(n, rng(61)), [800 + 5000 * i / n for i in range(n)], q=2.0, mode="band")
    air = multiply(air, env_line(n, [(0, 0), (0.3, 0.4), (0.6, 0)]))
    mix_into(out, air, 0, 0.5)
    return small_room(out, size=0.6, damp=0.2, wet=0.5, tail=0.2)


def hairamake():
    """A star block appears or goes: a twinkle of bell grains over a soft airy swell."""
    r = rng(71)
    n = seconds(0.45)
    out = silence(n)
    scale_notes = [note_number(x) for x in ("C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7")]
    t = 0.0
    for k in range(7):
        note = scale_notes[r.randrange(len(scale_notes))] if k else scale_notes[2]
        at(out, bell(midi_hz(note), 0.25, decay=0.08, index=1.5, ratio=2.0), t, 0.3 - 0.02 * k)
        t += 0.035 + 0.015 * r.random()
    swell = multiply(svf(white(n, rng(72)), [2500.0 + 4000.0 * i / n for i in range(n)], q=4.0),
                     env_line(n, [(0, 0), (0.08, 0.6), (0.45, 0)]))
    mix_into(out, swell, 0, 0.2)
    return small_room(out, size=0.5, damp=0.3, wet=0.4, tail=0.15)


def tonkachimove():
    """The hammer is set swinging: a wooden creak and a heavy whoosh through the air."""
    n = seconds(0.55)
    out = silence(n)
    cn = seconds(0.09)
    creak = multiply(karplus(140.0, cn, rng(81), brightness=0.3, decay=0.99), env_perc(cn, 0.002, 0.04))
    at(out, creak, 0.0, 0.6)
    knock = multiply(sweep_sine(320.0, 180.0, seconds(0.06)), env_perc(seconds(0.06), 0.001, 0.015))
    at(out, knock, 0.0, 0.7)
    wn = seconds(0.45)
    cutoff = [300.0 + 1500.0 * math.sin(math.pi * i / wn) ** 2 for i in range(wn)]
    whoosh = svf(white(wn, rng(82)), cutoff, q=1.5, mode="band")
    whoosh = multiply(whoosh, env_line(wn, [(0, 0), (0.22, 1.0), (0.45, 0)]))
    at(out, whoosh, 0.08, 0.9)
    return out


def gameover():
    """The heroine is caught: a sad descending phrase, the last note drooping."""
    out = silence(seconds(1.5))
    phrase = (("G4", 0.0, 0.18), ("F#4", 0.2, 0.18), ("F4", 0.4, 0.18), ("E4", 0.6, 0.7))
    for name, t, length in phrase:
        f = midi_hz(note_number(name))
        ln = seconds(length + 0.15)
        glide = None
        if length > 0.5:
            glide = [1.0 - 0.06 * max(0.0, (i / ln - 0.3) / 0.7) ** 2 for i in range(ln)]
        tone = table_tone(square_partials(11), f, ln, vibrato=0.3 if glide else 0.0, vib_rate=6.0,
                          vib_delay=0.1, glide=glide)
        tone = lowpass(tone, 2400.0)
        tone = multiply(tone, env_adsr(ln, 0.01, 0.1, 0.7, 0.15 if length < 0.5 else 0.45))
        at(out, tone, t, 0.5)
        bn = ln
        bass = multiply(sine(f / 2, bn), env_adsr(bn, 0.01, 0.1, 0.6, 0.2))
        at(out, bass, t, 0.25)
    return small_room(out, size=0.7, damp=0.4, wet=0.35, tail=0.2)


def floor_break():
    """A crumbling floor gives way: a dull crunch and grit settling. A stage may break twenty-odd
    of them, so every part is rounded: soft attacks, nothing above the low presence range."""
    r = rng(91)
    n = seconds(0.5)
    out = silence(n)
    cn = seconds(0.07)
    crunch = multiply(lowpass(biquad(white(cn, rng(92)), "band", 700.0, 0.7), 2200.0), env_perc(cn, 0.003, 0.02))
    at(out, crunch, 0.0, 1.0)
    tn = seconds(0.18)
    thump = multiply(sweep_sine(110.0, 55.0, tn), env_perc(tn, 0.004, 0.05))
    at(out, thump, 0.0, 0.5)
    t = 0.04
    while t < 0.4:
        gn = seconds(0.015 + 0.02 * r.random())
        grain = multiply(biquad(white(gn, r), "band", 500.0 + 900.0 * r.random(), 0.9), env_perc(gn, 0.004, 0.007))
        at(out, grain, t, 0.8 * (1.0 - t / 0.45))
        t += 0.02 + 0.05 * r.random()
    return lowpass(out, 3000.0)


def enemydie():
    """An enemy is beaten: a pop and a squeak falling away."""
    n = seconds(0.4)
    out = silence(n)
    pop = multiply(sweep_sine(900.0, 200.0, seconds(0.05)), env_perc(seconds(0.05), 0.001, 0.015))
    at(out, pop, 0.0, 0.8)
    sn = seconds(0.3)
    squeak = table_tone(square_partials(9), 1.0, sn,
                        glide=[1400.0 * (0.35 ** (i / sn)) for i in range(sn)])
    squeak = multiply(lowpass(squeak, 4000.0), env_adsr(sn, 0.005, 0.1, 0.6, 0.15))
    at(out, squeak, 0.03, 0.4)
    return out


def switch():
    """A colour switch toggles: a mechanical click-clack with a short ping."""
    n = seconds(0.22)
    out = silence(n)
    for t, f, g in ((0.0, 2600.0, 1.0), (0.045, 1900.0, 0.7)):
        cn = seconds(0.02)
        click = multiply(biquad(white(cn, rng(int(f))), "band", f, 2.0), env_perc(cn, 0.0003, 0.004))
        at(out, click, t, g)
    pn = seconds(0.17)
    ping = multiply(fm_tone(1318.5, pn, ratio=2.0, index=0.8, index_decay=0.03), env_perc(pn, 0.002, 0.05))
    at(out, ping, 0.045, 0.3)
    return out


def hit():
    """A push block crushes a doppelganger: a solid thump with a squashy tail."""
    n = seconds(0.35)
    out = silence(n)
    tn = seconds(0.2)
    thump = multiply(sweep_sine(220.0, 50.0, tn, 0.5), env_perc(tn, 0.001, 0.06))
    at(out, thump, 0.0, 1.0)
    sn = seconds(0.18)
    squash = svf(white(sn, rng(111)), [1500.0 - 1100.0 * i / sn for i in range(sn)], q=3.0, mode="band")
    squash = multiply(squash, env_perc(sn, 0.003, 0.05))
    at(out, squash, 0.005, 0.6)
    return out


def blockpush():
    """The heroine pushes a block: a short stone scrape and a low shove. Heard often: keep it soft."""
    n = seconds(0.26)
    out = silence(n)
    scrape = biquad(white(n, rng(121)), "band", 600.0, 1.0)
    grain = lowpass([abs(v) for v in white(n, rng(122))], 120.0)
    grain = normalise(grain, 1.0)
    scrape = multiply(multiply(scrape, grain), env_line(n, [(0, 0), (0.02, 1.0), (0.16, 0.6), (0.26, 0)]))
    mix_into(out, scrape, 0, 0.8)
    sn = seconds(0.1)
    shove = multiply(sweep_sine(120.0, 80.0, sn), env_perc(sn, 0.004, 0.035))
    mix_into(out, shove, 0, 0.8)
    return out


def crash():
    """A push block breaks: a hard impact, shards flying and clattering down."""
    r = rng(131)
    n = seconds(0.9)
    out = silence(n)
    imp_n = seconds(0.2)
    impact = multiply(sweep_sine(160.0, 45.0, imp_n, 0.5), env_perc(imp_n, 0.001, 0.06))
    at(out, impact, 0.0, 1.0)
    bn = seconds(0.4)
    burst = multiply(highpass(white(bn, rng(132)), 1500.0), env_perc(bn, 0.001, 0.08))
    at(out, burst, 0.0, 0.7)
    t = 0.04
    while t < 0.8:
        f = 2500.0 + 4500.0 * r.random()
        gn = seconds(0.04 + 0.06 * r.random())
        shard = multiply(fm_tone(f, gn, ratio=1.41, index=2.0, index_decay=0.01), env_perc(gn, 0.0005, 0.012))
        at(out, shard, t, 0.35 * (1.0 - t / 0.85))
        t += 0.015 + 0.07 * r.random() * (0.3 + t)
    return small_room(out, size=0.6, damp=0.4, wet=0.35, tail=0.15)


EFFECTS = {
    "menufocus.wav": menufocus,
    "book.wav": book,
    "floormake.wav": floormake,
    "GetStar.wav": getstar,
    "stageclear.wav": stageclear,
    "spring.wav": spring,
    "warp.wav": warp,
    "HairaMake.wav": hairamake,
    "tonkachimove.wav": tonkachimove,
    "gameover.wav": gameover,
    "break.wav": floor_break,
    "enemydie.wav": enemydie,
    "switch.wav": switch,
    "hit.wav": hit,
    "blockpush.wav": blockpush,
    "crash.wav": crash,
}


def finish(samples):
    """Centre, fade both ends to rest, and bring the effect to the common loudness."""
    samples = remove_dc(samples)
    # trailing near-silence is cut, then both ends are faded
    end = len(samples)
    while end > 1 and abs(samples[end - 1]) < 1e-4:
        end -= 1
    samples = fade_edges(samples[:end + seconds(0.005)], 0.001, 0.012)
    return scale(samples, db(LOUDNESS - loudness(samples)))


def render(outdir, names=None):
    outdir = Path(outdir)
    outdir.mkdir(parents=True, exist_ok=True)
    for name, make in EFFECTS.items():
        if names and name not in names:
            continue
        write_wav(outdir / name, [finish(make())])
        print("  SE/" + name)


if __name__ == "__main__":
    render(sys.argv[1], set(sys.argv[2:]))
