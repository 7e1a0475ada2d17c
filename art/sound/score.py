"""Writing music down: chords, melodies in a compact text, bass and comping patterns, drum grids,
and the rendering of a score into one sample-exact loop.

A melody is a line of tokens, `|` between bars (each bar is checked to be full):
    "E5:2 G5:2 C6:4 r:8 | ..."   pitch or r (rest), then :steps; a missing length repeats the last;
    "C4+E4+G4:16"                several pitches at once; ! after a token accents it, , softens it.
A chord line: "Fmaj7 | Em7:8 A7:8 | C/E"; a bar with one chord needs no length.
A drum grid: one character a step, `x` a hit, `X` an accent, `o` a ghost, `.` nothing; spaces and `|`
are ignored.
"""

import math

from synth import SR, midi_hz, mix_into, note_number

CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
    "m6": (0, 3, 7, 9), "6": (0, 4, 7, 9), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "7sus": (0, 5, 7, 10),
    "dim": (0, 3, 6), "m7b5": (0, 3, 6, 10), "add9": (0, 4, 7, 14), "m9": (0, 3, 7, 10, 14),
    "9": (0, 4, 7, 10, 14), "aug": (0, 4, 8),
}

PITCH_CLASS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def _pc(text):
    n = PITCH_CLASS[text[0]]
    for ch in text[1:]:
        n += 1 if ch == "#" else -1
    return n % 12


class Chord:
    def __init__(self, symbol):
        self.symbol = symbol
        main, _, bass = symbol.partition("/")
        k = 1
        while k < len(main) and main[k] in "#b":
            k += 1
        self.root = _pc(main[:k])
        self.shape = CHORD_SHAPES[main[k:]]
        self.bass = _pc(bass) if bass else self.root

    def pitch_classes(self):
        return [(self.root + i) % 12 for i in self.shape]

    def voicing(self, low):
        """The chord's tones in close position in the octave from `low` (a MIDI number) up."""
        notes = []
        for pc in self.pitch_classes():
            n = low + ((pc - low) % 12)
            notes.append(n)
        return sorted(set(notes))

    def tone(self, degree, octave_base):
        """A note of the chord for bass lines: R root (or slash bass), 3, 5, 7, O octave, in the
        octave starting at octave_base."""
        root = octave_base + ((self.bass - octave_base) % 12)
        true_root = octave_base + ((self.root - octave_base) % 12)
        if degree == "R":
            return root
        if degree == "O":
            return root + 12
        idx = {"3": 1, "5": 2, "7": 3}[degree]
        shape = self.shape if idx < len(self.shape) else self.shape + (12,)
        n = true_root + shape[min(idx, len(shape) - 1)]
        while n < root:
            n += 12
        return n


class Track:
    def __init__(self, name, bpm, steps_per_beat, beats_per_bar, bars):
        self.name = name
        self.bpm = bpm
        self.steps_per_beat = steps_per_beat
        self.steps_per_bar = steps_per_beat * beats_per_bar
        self.bars = bars
        self.step_seconds = 60.0 / bpm / steps_per_beat
        self.total_steps = self.steps_per_bar * bars
        self.frames = int(round(self.total_steps * self.step_seconds * SR))
        self.events = []   # (instrument, start step, length in steps, midi or None, velocity, pan, send)
        self.voices = {}   # instrument name -> (function, gain, pan, send)

    def seconds(self):
        return self.frames / SR

    def voice(self, name, function, gain=1.0, pan=0.0, send=0.2):
        self.voices[name] = (function, gain, pan, send)

    def note(self, voice, step, length, pitch, vel=0.8, pan=None, send=None, gain=1.0):
        self.events.append((voice, step, length, pitch, vel * gain, pan, send))

    def bar(self, index):
        return index * self.steps_per_bar

    # ---- reading texts ---------------------------------------------------------------------------

    def progression(self, text, first_bar=0):
        """[(start step, length, Chord)] from a chord line."""
        out = []
        for b, bar in enumerate(text.split("|")):
            tokens = bar.split()
            step = self.bar(first_bar + b)
            for tok in tokens:
                sym, _, length = tok.partition(":")
                n = int(length) if length else self.steps_per_bar
                out.append((step, n, Chord(sym)))
                step += n
            if step != self.bar(first_bar + b + 1):
                raise ValueError("%s: chord bar %d is %d steps" % (self.name, first_bar + b, step - self.bar(first_bar + b)))
        return out

    def melody(self, voice, text, first_bar=0, vel=0.8, transpose=0, echo=None, pan=None, send=None,
               gain=1.0):
        """Writes a melody line; echo=(steps, gain) adds a quieter repeat panned the other way."""
        length = self.steps_per_beat
        for b, bar in enumerate(text.split("|")):
            step = self.bar(first_bar + b)
            for tok in bar.split():
                accent = 1.0
                if tok.endswith("!"):
                    accent, tok = 1.2, tok[:-1]
                elif tok.endswith(","):
                    accent, tok = 0.65, tok[:-1]
                names, _, n = tok.partition(":")
                if n:
                    length = int(n)
                if names != "r":
                    for name in names.split("+"):
                        p = note_number(name) + transpose
                        v = min(1.0, vel * accent)
                        self.note(voice, step, length, p, v, pan, send, gain)
                        if echo:
                            steps, g = echo
                            epan = -(pan if pan is not None else self.voices[voice][2]) or 0.4
                            self.note(voice, step + steps, length, p, v * g, epan, send, gain)
                step += length
            if step != self.bar(first_bar + b + 1):
                raise ValueError("%s: melody bar %d is %d steps" % (self.name, first_bar + b, step - self.bar(first_bar + b)))

    def drums(self, voice, grid, first_bar=0, vel=0.8, repeat=1, pan=None, send=None):
        cells = [c for c in grid if c not in " |"]
        if len(cells) % self.steps_per_bar:
            raise ValueError("%s: drum grid of %d steps" % (self.name, len(cells)))
        level = {"x": 1.0, "X": 1.25, "o": 0.5}
        for r in range(repeat):
            base = self.bar(first_bar) + r * len(cells)
            for i, c in enumerate(cells):
                if c in level:
                    self.note(voice, base + i, 1, None, min(1.0, vel * level[c]), pan, send)

    # ---- patterns over chords --------------------------------------------------------------------

    def pad(self, voice, prog, low=53, vel=0.6, split=False):
        """Each chord held for its length, voiced close from `low`; split spreads the voices."""
        for step, n, chord in prog:
            notes = chord.voicing(low)
            for k, p in enumerate(notes):
                pan = None
                if split and len(notes) > 1:
                    pan = -0.5 + k / (len(notes) - 1)
                self.note(voice, step, n, p, vel, pan)

    def comp(self, voice, prog, rhythm, low=55, vel=0.6):
        """Chords struck on a rhythm repeated over each bar: tokens 'x:3' hit for 3 steps, 'r:2' rest."""
        pattern = []
        pos = 0
        for tok in rhythm.split():
            accent = 1.2 if tok.endswith("!") else 0.7 if tok.endswith(",") else 1.0
            kind, _, n = tok.rstrip("!,").partition(":")
            n = int(n)
            if kind == "x":
                pattern.append((pos, n, accent))
            pos += n
        if pos != self.steps_per_bar:
            raise ValueError("%s: comp rhythm of %d steps" % (self.name, pos))
        for step, n, chord in prog:
            bar_start = step - step % self.steps_per_bar
            for off, length, accent in pattern:
                s = bar_start + off
                if step <= s < step + n:
                    for p in chord.voicing(low):
                        self.note(voice, s, min(length, step + n - s), p, min(1.0, vel * accent))

    def bassline(self, voice, prog, pattern, base=36, vel=0.8, context=None):
        """A bass pattern of tokens 'R:4 5:2 O:2', restarted at each chord, cut to the chord's
        length; 'A' is a chromatic approach from below to the next chord's bass, looked up in
        context (the whole piece's chords) when given, else in prog, wrapping round."""
        def following(k, step, n):
            if context:
                at = (step + n) % self.total_steps
                for s, _, c in context:
                    if s == at:
                        return c
            return prog[(k + 1) % len(prog)][2]

        tokens = []
        for tok in pattern.split():
            deg, _, n = tok.partition(":")
            accent = 1.15 if deg.endswith("!") else 0.7 if deg.endswith(",") else 1.0
            tokens.append((deg.rstrip("!,"), int(n), accent))
        for k, (step, n, chord) in enumerate(prog):
            nxt = following(k, step, n)
            pos = 0
            for deg, length, accent in tokens:
                if pos >= n:
                    break
                length = min(length, n - pos)
                if deg != "r":
                    if deg == "A":
                        target = nxt.tone("R", base)
                        p = target - 1
                    else:
                        p = chord.tone(deg, base)
                    self.note(voice, step + pos, length, p, min(1.0, vel * accent))
                pos += length

    def arpeggio(self, voice, prog, order, step_len=1, low=60, vel=0.6, octaves=2):
        """Chord tones in the given order of indices (into the chord spread over `octaves`),
        one every step_len steps, restarting with each chord."""
        for step, n, chord in prog:
            tones = []
            for o in range(octaves):
                tones += [p + 12 * o for p in chord.voicing(low)]
            for i in range(0, n, step_len):
                idx = order[(i // step_len) % len(order)]
                accent = 1.0 if (step + i) % self.steps_per_beat == 0 else 0.75
                self.note(voice, step + i, step_len, tones[idx % len(tones)], vel * accent)


# ---- rendering -----------------------------------------------------------------------------------

def _pan_gains(pan):
    theta = (pan + 1.0) * math.pi / 4.0
    return math.cos(theta), math.sin(theta)


def render(track):
    """Renders the score as one period of a loop: every note lands at its sample, and what rings
    past the end wraps round to the start. Returns (dry L, dry R, send L, send R)."""
    L = track.frames
    dry = [[0.0] * L, [0.0] * L]
    send = [[0.0] * L, [0.0] * L]
    cache = {}
    step_samples = track.step_seconds * SR
    for voice, step, length, pitch, vel, pan, snd in track.events:
        fn, gain, vpan, vsend = track.voices[voice]
        pan = vpan if pan is None else pan
        snd = vsend if snd is None else snd
        start = int(round(step * step_samples))
        n = max(1, int(round((step + length) * step_samples)) - start)
        key = (voice, pitch, n if pitch is not None else 0, round(vel, 3))
        samples = cache.get(key)
        if samples is None:
            if pitch is None:
                samples = fn(vel)
            else:
                samples = fn(midi_hz(pitch), n, vel)
            cache[key] = samples
        gl, gr = _pan_gains(pan)
        g = gain * vel if pitch is not None else gain
        mix_into(dry[0], samples, start, g * gl, wrap=True)
        mix_into(dry[1], samples, start, g * gr, wrap=True)
        if snd > 0:
            mix_into(send[0], samples, start, g * gl * snd, wrap=True)
            mix_into(send[1], samples, start, g * gr * snd, wrap=True)
    return dry[0], dry[1], send[0], send[1]
