"""The music's instruments and drums, built from synth.py parts. A pitched instrument takes a
frequency, the held length in samples and a velocity 0..1 and returns its samples, release tail
included; a drum takes a velocity (and a pitch for the timpani)."""

import math

from synth import (SR, biquad, normalise, env_adsr, env_perc, fm_tone, highpass, karplus, lowpass, mix, mix_into,
                   multiply, pulse_partials, rng, saw_partials, scale, seconds, sine, square_partials,
                   svf, sweep_sine, table_tone, triangle_partials, white)


def _held(n, release):
    return n + seconds(release)


# ---- pitched -------------------------------------------------------------------------------------

def epiano(freq, n, vel):
    """A soft electric piano: FM with a bright strike that mellows, and a faint tine."""
    total = _held(n, 0.35)
    body = fm_tone(freq, total, ratio=1.0, index=0.8 + 1.6 * vel, index_decay=0.25)
    tine = fm_tone(freq, total, ratio=14.0, index=0.5, index_decay=0.02)
    env = env_perc(total, 0.003, 0.9 + 300.0 / (freq + 200.0))
    rel = env_adsr(total, 0.001, 0.0, 1.0, 0.3, hold=n / SR)
    return multiply(multiply(mix(body, scale(tine, 0.12 * vel)), env), rel)


def vibes(freq, n, vel):
    """Vibraphone: a pure bar tone with its fourth partial, a slow tremolo and a long ring."""
    total = _held(n, 0.6)
    tone = mix(sine(freq, total), scale(sine(freq * 4.0, total), 0.15))
    tone = multiply(tone, env_perc(total, 0.002, 1.1))
    trem = [0.85 + 0.15 * math.sin(2 * math.pi * 4.5 * i / SR) for i in range(total)]
    strike = multiply(sine(freq * 10.0, total), env_perc(total, 0.0005, 0.01))
    rel = env_adsr(total, 0.001, 0.0, 1.0, 0.5, hold=n / SR)
    return multiply(multiply(mix(tone, scale(strike, 0.1)), trem), rel)


def marimba(freq, n, vel):
    """Marimba: a woody fundamental with a quick, bright fourth partial."""
    total = max(n, seconds(0.5))
    fund = multiply(sine(freq, total), env_perc(total, 0.002, 0.35))
    over = multiply(sine(freq * 3.93, total), env_perc(total, 0.001, 0.05))
    knock = multiply(sine(freq * 9.2, total), env_perc(total, 0.0005, 0.008))
    return mix(fund, scale(over, 0.35 * vel + 0.1), scale(knock, 0.1))


def bell(freq, n, vel):
    """A glockenspiel bell."""
    total = max(n, seconds(1.2))
    tone = fm_tone(freq, total, ratio=3.5, index=1.2 + vel, index_decay=0.15)
    return multiply(tone, env_perc(total, 0.001, 0.6))


def pluck(freq, n, vel):
    """A plucked nylon string."""
    total = _held(n, 0.15)
    s = karplus(freq, total, rng(int(freq * 10)), brightness=0.35 + 0.4 * vel, decay=0.997)
    s = lowpass(s, 2500.0 + 3000.0 * vel)
    return multiply(s, env_adsr(total, 0.001, 0.0, 1.0, 0.12, hold=n / SR))


def pizz(freq, n, vel):
    """A pizzicato double bass: a short, round pluck."""
    total = max(seconds(0.35), n)
    s = karplus(freq, total, rng(int(freq * 7)), brightness=0.2, decay=0.993)
    s = lowpass(s, 900.0)
    return multiply(s, env_perc(total, 0.003, 0.22))


def square_lead(freq, n, vel):
    """A chip-tune lead: a quarter-width pulse with delayed vibrato, softened at the top."""
    total = _held(n, 0.08)
    tone = table_tone(pulse_partials(40, 0.25), freq, total, vibrato=0.18, vib_rate=5.5, vib_delay=0.18)
    tone = lowpass(tone, 4200.0)
    return multiply(tone, env_adsr(total, 0.004, 0.12, 0.75, 0.07, hold=n / SR))


def flute(freq, n, vel):
    """A flute: nearly pure, with breath at the attack and a gentle vibrato."""
    total = _held(n, 0.12)
    tone = table_tone(((1, 1.0, 0.0), (2, 0.22, 0.4), (3, 0.07, 1.1)), freq, total,
                      vibrato=0.22, vib_rate=5.0, vib_delay=0.2)
    breath = svf(white(total, rng(int(freq))), freq * 2.0, q=2.0)
    breath = multiply(breath, env_perc(total, 0.01, 0.06))
    env = env_adsr(total, 0.035, 0.2, 0.85, 0.1, hold=n / SR)
    return multiply(mix(tone, scale(breath, 0.25)), env)


def whistle(freq, n, vel):
    """A penny whistle for the jig: quick attack, a little chiff, light vibrato."""
    total = _held(n, 0.06)
    tone = table_tone(((1, 1.0, 0.0), (2, 0.12, 0.0), (3, 0.05, 0.0)), freq, total,
                      vibrato=0.15, vib_rate=6.0, vib_delay=0.25)
    chiff = multiply(svf(white(total, rng(int(freq) + 3)), freq * 3.0, q=3.0), env_perc(total, 0.002, 0.02))
    env = env_adsr(total, 0.012, 0.08, 0.8, 0.05, hold=n / SR)
    return multiply(mix(tone, scale(chiff, 0.3)), env)


def _saw_stack(freq, total, cents, count=40):
    out = None
    for c in cents:
        f = freq * 2 ** (c / 1200.0)
        v = table_tone(saw_partials(count), f, total, phase=(c * 0.137) % 1.0)
        out = v if out is None else mix(out, v)
    return scale(out, 1.0 / len(cents))


def pad(freq, n, vel):
    """A warm pad of detuned saws under a low-pass, slow to swell and to fade."""
    total = _held(n, 0.9)
    tone = _saw_stack(freq, total, (-9.0, 0.0, 8.0), count=30)
    tone = lowpass(lowpass(tone, 1500.0), 2200.0)
    return multiply(tone, env_adsr(total, 0.35, 0.5, 0.8, 0.85, hold=n / SR))


def strings(freq, n, vel):
    """A string section: detuned saws with vibrato, brighter than the pad."""
    total = _held(n, 0.6)
    a = table_tone(saw_partials(40), freq * 2 ** (-6 / 1200), total, vibrato=0.12, vib_rate=5.2, vib_delay=0.1)
    b = table_tone(saw_partials(40), freq * 2 ** (6 / 1200), total, vibrato=0.12, vib_rate=4.7, vib_delay=0.15,
                   phase=0.31)
    tone = lowpass(lowpass(mix(a, b), 2600.0), 3400.0)
    return multiply(tone, env_adsr(total, 0.18, 0.4, 0.85, 0.55, hold=n / SR))


def brass(freq, n, vel):
    """Brass: a saw whose low-pass opens with the attack and settles, with a little pitch scoop."""
    total = _held(n, 0.18)
    glide = [1.0 - 0.02 * math.exp(-i / (0.03 * SR)) for i in range(total)]
    tone = table_tone(saw_partials(40), freq, total, vibrato=0.1, vib_rate=5.0, vib_delay=0.3, glide=glide)
    peak = 800.0 + 3200.0 * vel
    cutoff = [500.0 + peak * (min(1.0, i / (0.05 * SR)) * (0.55 + 0.45 * math.exp(-i / (0.25 * SR))))
              for i in range(total)]
    tone = lowpass(lowpass(tone, cutoff), cutoff)
    return multiply(tone, env_adsr(total, 0.03, 0.3, 0.8, 0.15, hold=n / SR))


def stab(freq, n, vel):
    """A short synth-brass stab for the driving track."""
    total = _held(n, 0.1)
    tone = _saw_stack(freq, total, (-7.0, 7.0))
    cutoff = [600.0 + 4000.0 * math.exp(-i / (0.08 * SR)) for i in range(total)]
    tone = lowpass(tone, cutoff)
    return multiply(tone, env_adsr(total, 0.004, 0.15, 0.5, 0.08, hold=n / SR))


def round_bass(freq, n, vel):
    """A round bass: triangle and sine, a soft thump at the start."""
    total = _held(n, 0.06)
    tone = mix(table_tone(triangle_partials(9), freq, total), scale(sine(freq, total), 0.6))
    tone = lowpass(tone, 700.0)
    return multiply(tone, env_adsr(total, 0.004, 0.25, 0.7, 0.05, hold=n / SR))


def saw_bass(freq, n, vel):
    """A driving synth bass: a saw with a quickly closing filter on every note."""
    total = _held(n, 0.03)
    tone = table_tone(saw_partials(30), freq, total)
    cutoff = [220.0 + (900.0 + 900.0 * vel) * math.exp(-i / (0.06 * SR)) for i in range(total)]
    tone = lowpass(lowpass(tone, cutoff), cutoff)
    sub = scale(sine(freq, total), 0.5)
    return multiply(mix(tone, sub), env_adsr(total, 0.002, 0.1, 0.8, 0.025, hold=n / SR))


def accordion(freq, n, vel):
    """Reeds for the jig's off-beat chords: two slightly beating pulse waves."""
    total = _held(n, 0.05)
    a = table_tone(pulse_partials(24, 0.4), freq, total)
    b = table_tone(pulse_partials(24, 0.4), freq * 1.004, total, phase=0.5)
    tone = lowpass(mix(a, b), 2500.0)
    return multiply(tone, env_adsr(total, 0.015, 0.1, 0.7, 0.04, hold=n / SR))


# ---- drums ---------------------------------------------------------------------------------------

def kick(vel):
    n = seconds(0.32)
    body = multiply(sweep_sine(150.0, 46.0, n, 0.35), env_perc(n, 0.001, 0.12))
    click = multiply(highpass(white(seconds(0.004), rng(1)), 2000.0), env_perc(seconds(0.004), 0.0002, 0.001))
    out = scale(body, 1.0)
    mix_into(out, click, 0, 0.25)
    return scale(normalise(out, 1.0), vel)


def soft_kick(vel):
    n = seconds(0.28)
    body = multiply(sweep_sine(110.0, 50.0, n, 0.4), env_perc(n, 0.004, 0.1))
    return scale(normalise(lowpass(body, 400.0), 1.0), vel)


def snare(vel):
    n = seconds(0.22)
    tone = multiply(sweep_sine(240.0, 180.0, n), env_perc(n, 0.001, 0.04))
    noise = multiply(biquad(white(n, rng(2)), "band", 3200.0, 0.6), env_perc(n, 0.001, 0.07))
    return scale(normalise(mix(scale(tone, 0.5), scale(noise, 0.9)), 1.0), vel)


def rim(vel):
    n = seconds(0.06)
    tone = multiply(fm_tone(1700.0, n, ratio=1.48, index=1.5, index_decay=0.005), env_perc(n, 0.0003, 0.012))
    return scale(normalise(tone, 1.0), vel)


def clap(vel):
    """Three quick bursts of band-passed noise, the last one ringing a little."""
    n = seconds(0.25)
    src = biquad(white(n, rng(3)), "band", 1400.0, 1.0)
    env = [0.0] * n
    for t, tau, span in ((0.0, 0.004, 0.011), (0.011, 0.004, 0.011), (0.022, 0.05, 0.25)):
        s = seconds(t)
        for i in range(s, min(n, s + seconds(span))):
            env[i] += math.exp(-(i - s) / (tau * SR))
    taper = seconds(0.01)
    for i in range(taper):
        env[n - 1 - i] *= i / taper
    return scale(normalise(multiply(src, env), 1.0), vel)


def hat(vel):
    n = seconds(0.05)
    src = highpass(highpass(white(n, rng(4)), 7000.0), 7000.0)
    return scale(normalise(multiply(src, env_perc(n, 0.0005, 0.012)), 1.0), vel)


def open_hat(vel):
    n = seconds(0.3)
    src = highpass(highpass(white(n, rng(5)), 6500.0), 6500.0)
    return scale(normalise(multiply(src, env_perc(n, 0.001, 0.09)), 1.0), vel)


def shaker(vel):
    n = seconds(0.07)
    src = highpass(white(n, rng(6)), 5000.0)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return scale(normalise(multiply(src, env), 1.0), vel)


def tom(vel, freq=110.0):
    n = seconds(0.4)
    body = multiply(sweep_sine(freq * 1.5, freq, n, 0.3), env_perc(n, 0.002, 0.14))
    return scale(normalise(body, 1.0), vel)


def low_tom(vel):
    return tom(vel, 90.0)


def mid_tom(vel):
    return tom(vel, 130.0)


def crash(vel):
    n = seconds(1.8)
    src = highpass(white(n, rng(7)), 4000.0)
    ring = multiply(fm_tone(3100.0, n, ratio=1.41, index=4.0, index_decay=0.5), env_perc(n, 0.001, 0.4))
    return scale(normalise(multiply(mix(src, scale(ring, 0.15)), env_perc(n, 0.001, 0.55)), 1.0), vel)


def swell(vel):
    """A cymbal swell, rising to its end: placed so that it ends on a downbeat."""
    n = seconds(1.4)
    src = highpass(white(n, rng(8)), 3500.0)
    env = [(i / n) ** 2.5 for i in range(n)]
    taper = seconds(0.01)
    for i in range(taper):
        env[n - 1 - i] *= i / taper
    return scale(normalise(multiply(src, env), 1.0), vel)


def timpani(vel, freq=58.27):
    n = seconds(1.6)
    body = mix(sine(freq, n), scale(sine(freq * 1.5, n), 0.4), scale(sine(freq * 1.98, n), 0.25))
    body = multiply(body, env_perc(n, 0.004, 0.5))
    hitn = multiply(lowpass(white(seconds(0.05), rng(9)), 900.0), env_perc(seconds(0.05), 0.001, 0.012))
    out = list(body)
    mix_into(out, hitn, 0, 0.4)
    return scale(normalise(out, 1.0), vel)


def timpani_note(freq, n, vel):
    """The timpani as a pitched voice: tuned to the chord's bass."""
    return timpani(1.0, freq)


def bodhran(vel):
    n = seconds(0.3)
    body = multiply(sweep_sine(120.0, 75.0, n, 0.4), env_perc(n, 0.002, 0.09))
    skin = multiply(lowpass(white(seconds(0.03), rng(10)), 1500.0), env_perc(seconds(0.03), 0.001, 0.008))
    out = list(body)
    mix_into(out, skin, 0, 0.4)
    return scale(normalise(out, 1.0), vel)
