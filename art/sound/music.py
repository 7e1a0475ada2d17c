"""The game's six pieces of music, written as scores (score.py) for the instruments of
instruments.py, each rendered as one seamless loop of whole bars and encoded as Ogg Vorbis into
data/BGM. Run through build.sh; `python3 music.py OUTDIR [NAME...]` renders some.

    BGM02.ogg        the stage select: an easy-going walk in F with electric piano and vibraphone
    stageBGM01.ogg   worlds 1, 4, 8: a bright, bouncy tune in C for a square-wave lead
    stageBGM02.ogg   worlds 3, 6, 9: a thoughtful A minor of marimba ripples and a flute
    stageBGM03.ogg   worlds 2, 7: a jig in 6/8 and G for penny whistle and reeds
    stageBGM04.ogg   worlds 5, 10: a driving E minor with synth bass, stabs and a busy kit
    NextWorld.ogg    a new world opens: a broad brass anthem in B flat with timpani
"""

import math
import os
import subprocess
import sys
import tempfile
from array import array
from multiprocessing import Pool
from pathlib import Path

import instruments as ins
from score import Track, render
from synth import SR, remove_dc, write_wav

# ---- the stage select ----------------------------------------------------------------------------

def stage_select():
    t = Track("BGM02", bpm=92, steps_per_beat=4, beats_per_bar=4, bars=16)
    t.voice("ep", ins.epiano, gain=0.225, pan=-0.25, send=0.35)
    t.voice("vib", ins.vibes, gain=0.53, pan=0.2, send=0.45)
    t.voice("bass", ins.round_bass, gain=0.4, pan=0.0, send=0.05)
    t.voice("pad", ins.pad, gain=0.1, pan=0.0, send=0.5)
    t.voice("kick", ins.soft_kick, gain=0.98, send=0.05)
    t.voice("rim", ins.rim, gain=0.96, pan=0.15, send=0.25)
    t.voice("shaker", ins.shaker, gain=0.8, pan=0.35, send=0.15)
    prog = t.progression(
        "Fmaj7 | Em7:8 A7:8 | Dm7 | Cm7:8 F7:8 | Bbmaj7 | Am7 | Gm7 | C7sus:8 C7:8 |"
        "Fmaj7 | Em7:8 A7:8 | Dm7 | Cm7:8 F7:8 | Bbmaj7 | Bbm6 | Am7:8 D7:8 | Gm7:8 C7:8")
    t.comp("ep", prog, "x:6 x:2, r:2 x:4 x:2,", low=53, vel=0.6)
    t.pad("pad", prog, low=57, vel=0.6, split=True)
    t.bassline("bass", prog, "R:6 5:2 O:4 5:2 A:2", base=29, vel=0.85)
    melody = (
        "A4:4 C5:2 E5:2 D5:4 C5:4 | B4:6 G4:2 A4:4 C#5:4 | D5:6 F5:2 E5:4 D5:4 | C5:8 r:4 A4:2 C5:2 |"
        "D5:4 F5:4 A5:4 G5:2 F5:2 | E5:8 C5:4 A4:4 | Bb4:4 D5:4 F5:4 E5:2 D5:2 | C5:12 r:4 |"
        "A4:4 C5:2 E5:2 A5:4 G5:4 | G5:6 E5:2 C#5:4 E5:4 | F5:6 E5:2 D5:4 A4:4 | Bb4:4 A4:2 Bb4:2 Eb5:8 |"
        "D5:6 C5:2 D5:4 F5:4 | Db5:6 C5:2 Bb4:4 G4:4 | C5:8 F#5:4 E5:4 | D5:4 Bb4:4 G4:4 E4:4")
    t.melody("vib", melody, vel=0.75, echo=(6, 0.25))
    t.drums("kick", "x.......x.x..... " * 16, vel=0.8)
    t.drums("rim", "....x.......x..o " * 16, vel=0.7)
    t.drums("shaker", "o.x.o.x.o.x.o.xo " * 8, first_bar=8, vel=0.6)
    return t


# ---- worlds 1, 4, 8 ------------------------------------------------------------------------------

def bouncy():
    t = Track("stageBGM01", bpm=124, steps_per_beat=4, beats_per_bar=4, bars=24)
    t.voice("lead", ins.square_lead, gain=0.36, pan=0.1, send=0.25)
    t.voice("pluck", ins.pluck, gain=0.77, pan=-0.35, send=0.3)
    t.voice("keys", ins.epiano, gain=0.31, pan=0.3, send=0.3)
    t.voice("bass", ins.round_bass, gain=0.25, send=0.03)
    t.voice("bell", ins.bell, gain=0.23, pan=0.4, send=0.5)
    t.voice("kick", ins.kick, gain=0.91, send=0.03)
    t.voice("clap", ins.clap, gain=1.08, pan=0.05, send=0.3)
    t.voice("hat", ins.hat, gain=0.88, pan=0.3, send=0.05)
    t.voice("ohat", ins.open_hat, gain=0.59, pan=0.3, send=0.1)
    a = "C | G/B | Am | F | C | G/B | F | G"
    b = "F | G | Em | Am | Dm7 | G | C | C7"
    a2 = "C | G/B | Am | F | C | G/B | F | G7"
    prog_a = t.progression(a, 0)
    prog_b = t.progression(b, 8)
    prog_a2 = t.progression(a2, 16)
    mel_a = ("E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 C6:4 | D6:2 B5:2 G5:2 D5:2 B5:4 G5:4 |"
             "C6:2 A5:2 E5:2 A5:2 C6:2 B5:2 A5:4 | A5:4 F5:2 C5:2 F5:4 r:4 |"
             "E5:2 G5:2 C6:2 G5:2 E6:4 D6:2 C6:2 | B5:4 G5:2 B5:2 D6:4 B5:4 |"
             "A5:2 C6:2 A5:2 F5:2 G5:2 A5:2 F5:4 | ")
    mel_b = ("A5:6 G5:2 F5:4 C5:4 | D5:6 E5:2 F5:4 G5:4 | G5:6 F5:2 E5:4 B4:4 | C5:4 E5:4 A5:8 |"
             "F5:6 E5:2 D5:4 A5:4 | G5:4 F5:2 E5:2 D5:4 B4:4 | C5:2 E5:2 G5:2 C6:2 E6:4 C6:4 |"
             "Bb5:8 G5:4 E5:4")
    t.melody("lead", mel_a + "G5:8 D5:2 E5:2 F5:2 G5:2", 0, vel=0.8, echo=(3, 0.3))
    t.melody("lead", mel_b, 8, vel=0.8, echo=(3, 0.3))
    t.melody("lead", mel_a + "G5:4 F5:2 D5:2 B4:4 G4:4", 16, vel=0.8, echo=(3, 0.3))
    t.melody("bell", mel_b, 8, vel=0.5, transpose=12)
    whole = prog_a + prog_b + prog_a2
    for prog in (prog_a, prog_a2):
        t.comp("keys", prog, "r:2 x:2 r:2 x:2 r:2 x:2 r:2 x:2", low=60, vel=0.55)
        t.bassline("bass", prog, "R:2 O:2 R:2 O:2 5:2 O:2 R:2 A:2", base=36, vel=0.8, context=whole)
    t.arpeggio("pluck", prog_b, [0, 1, 2, 3, 4, 3, 2, 1], step_len=1, low=60, vel=0.5)
    t.bassline("bass", prog_b, "R:4 5:2 R:2 O:4 5:4", base=36, vel=0.8)
    t.drums("kick", "x...x...x...x... " * 24, vel=0.85)
    t.drums("clap", "....x.......x... " * 24, vel=0.7)
    t.drums("hat", "o.x.o.x.o.x.o.xx " * 8, vel=0.6)
    t.drums("hat", "..x...x...x...x. " * 8, first_bar=8, vel=0.6)
    t.drums("ohat", "..x...x...x...x. " * 8, first_bar=8, vel=0.6)
    t.drums("hat", "o.x.o.x.o.x.o.xx " * 8, first_bar=16, vel=0.6)
    return t


# ---- worlds 3, 6, 9 ------------------------------------------------------------------------------

def thoughtful():
    t = Track("stageBGM02", bpm=96, steps_per_beat=4, beats_per_bar=4, bars=16)
    t.voice("marimba", ins.marimba, gain=0.34, pan=-0.2, send=0.35)
    t.voice("flute", ins.flute, gain=0.3, pan=0.15, send=0.45)
    t.voice("pad", ins.pad, gain=0.113, send=0.6)
    t.voice("bell", ins.bell, gain=0.28, pan=0.45, send=0.7)
    t.voice("bass", ins.round_bass, gain=0.3, send=0.05)
    t.voice("kick", ins.soft_kick, gain=0.94, send=0.05)
    t.voice("shaker", ins.shaker, gain=0.28, pan=-0.3, send=0.2)
    t.voice("rim", ins.rim, gain=1.36, pan=0.3, send=0.4)
    prog = t.progression(
        "Am | Am | Fmaj7 | G | Am | Em/G | Fmaj7 | Esus4:8 E:8 |"
        "Dm9 | Am/C | Bm7b5 | E7 | Fmaj7 | G | Am | Am")
    t.arpeggio("marimba", prog, [0, 2, 1, 2, 3, 2, 1, 2], step_len=2, low=57, vel=0.6)
    t.pad("pad", prog, low=52, vel=0.6, split=True)
    t.bassline("bass", prog, "R:10 5:2 R:4", base=33, vel=0.75)
    melody = (
        "r:8 E5:4 A5:4 | B5:6 C6:2 B5:4 A5:4 | G5:8 E5:4 C5:4 | D5:12 r:4 |"
        "r:4 E5:4 A5:4 C6:4 | B5:8 G5:4 E5:4 | A5:6 G5:2 F5:4 E5:4 | E5:8 G#5:8 |"
        "F5:6 E5:2 D5:4 E5:4 | C5:8 E5:4 A5:4 | D6:6 C6:2 B5:4 A5:4 | G#5:8 B5:4 D6:4 |"
        "C6:6 B5:2 A5:4 G5:4 | B5:6 A5:2 G5:4 D5:4 | E5:16 | r:16")
    t.melody("flute", melody, vel=0.8)
    t.melody("bell", "r:16 | r:16 | r:16 | r:16 | r:16 | r:16 | r:16 | r:16 |"
             "A6:8 F6:8 | E6:16 | F6:8 D6:8 | E6:16 | E6:8 C6:8 | D6:8 B5:8 | A5:16 | r:16", vel=0.6)
    t.drums("kick", "x.........x..... " * 16, vel=0.7)
    t.drums("shaker", "o.o.x.o.o.o.x.o. " * 16, vel=0.6)
    t.drums("rim", "............x... " * 8, first_bar=8, vel=0.6)
    return t


# ---- worlds 2, 7 ---------------------------------------------------------------------------------

def jig():
    t = Track("stageBGM03", bpm=104, steps_per_beat=3, beats_per_bar=2, bars=32)
    t.voice("whistle", ins.whistle, gain=0.23, pan=0.1, send=0.3)
    t.voice("bell", ins.bell, gain=0.062, pan=-0.4, send=0.5)
    t.voice("reeds", ins.accordion, gain=0.124, pan=-0.3, send=0.25)
    t.voice("pizz", ins.pizz, gain=1.08, pan=0.0, send=0.1)
    t.voice("pluck", ins.pluck, gain=0.75, pan=0.4, send=0.3)
    t.voice("drum", ins.bodhran, gain=0.71, send=0.1)
    t.voice("shaker", ins.shaker, gain=0.33, pan=0.3, send=0.15)
    a = "G | G | C | D | G | Em | C:3 D:3 | G"
    b = "Em | Em | C | G | Am | D | G/B:3 C:3 | D"
    progs = [t.progression(a, 0), t.progression(a, 8), t.progression(b, 16), t.progression(b, 24)]
    mel_a = ("G5:2 B5:1 D6:2 B5:1 | A5:1 G5:1 F#5:1 G5:3 | E5:2 G5:1 C6:2 E5:1 | F#5:1 E5:1 D5:1 A5:3 |"
             "B5:2 D6:1 G6:2 D6:1 | E6:1 D6:1 B5:1 G5:3 | E5:1 G5:1 C6:1 A5:1 F#5:1 D5:1 | ")
    mel_b = ("B5:2 E6:1 B5:2 G5:1 | A5:1 B5:1 G5:1 E5:3 | G5:2 C6:1 G5:2 E5:1 | D5:1 G5:1 B5:1 D6:3 |"
             "C6:2 A5:1 E5:2 A5:1 | F#5:1 A5:1 D6:1 C6:3 | B5:1 A5:1 G5:1 E5:1 G5:1 C6:1 | A5:3 F#5:1 E5:1 D5:1")
    t.melody("whistle", mel_a + "G5:3 r:3", 0, vel=0.8)
    t.melody("whistle", mel_a + "G5:1 A5:1 B5:1 D6:3", 8, vel=0.8)
    t.melody("whistle", mel_b, 16, vel=0.8)
    t.melody("whistle", mel_b, 24, vel=0.8)
    t.melody("bell", mel_b, 24, vel=0.55, transpose=12)
    for k, prog in enumerate(progs):
        t.bassline("pizz", prog, "R:3 5:3", base=31, vel=0.85)
        t.comp("reeds", prog, "r:1 x:1 x:1, r:1 x:1 x:1,", low=55, vel=0.6)
        if k >= 2:
            t.arpeggio("pluck", prog, [0, 1, 2], step_len=1, low=67, vel=0.45)
    t.drums("drum", "X..x.. x..o.o " * 16, vel=0.8)
    t.drums("shaker", "xoo xoo " * 32, vel=0.5)
    return t


# ---- worlds 5, 10 --------------------------------------------------------------------------------

def driving():
    t = Track("stageBGM04", bpm=136, steps_per_beat=4, beats_per_bar=4, bars=32)
    t.voice("lead", ins.square_lead, gain=0.27, pan=0.15, send=0.25)
    t.voice("strings", ins.strings, gain=0.067, pan=-0.1, send=0.45)
    t.voice("stab", ins.stab, gain=0.155, pan=-0.3, send=0.3)
    t.voice("bass", ins.saw_bass, gain=0.19, send=0.02)
    t.voice("pluck", ins.pluck, gain=1, pan=0.45, send=0.35)
    t.voice("kick", ins.kick, gain=0.55, send=0.02)
    t.voice("snare", ins.snare, gain=0.56, pan=0.05, send=0.25)
    t.voice("hat", ins.hat, gain=0.45, pan=0.3, send=0.05)
    t.voice("ohat", ins.open_hat, gain=0.41, pan=0.3, send=0.1)
    t.voice("ltom", ins.low_tom, gain=0.4, pan=-0.3, send=0.2)
    t.voice("crash", ins.crash, gain=0.25, pan=-0.2, send=0.3)
    intro = "Em | Em | C | D | Em | Em | C | B7"
    verse = "Em | C | Am | B7 | Em | C | Am | B7"
    bridge = "C | D | Bm | Em | C | D | F#7 | B7"
    progs = [t.progression(intro, 0), t.progression(verse, 8), t.progression(bridge, 16),
             t.progression(verse, 24)]
    for prog in progs:
        t.bassline("bass", prog, "R!:1 R,:1 O:1 R,:1 R!:1 R,:1 5:1 R,:1 R!:1 R,:1 O:1 R,:1 7:1 R,:1 5:1 R,:1",
                   base=28, vel=0.85)
    t.comp("stab", progs[0], "r:2 x:2 r:4 r:2 x:2 r:2 x:2", low=55, vel=0.7)
    t.arpeggio("pluck", progs[0], [0, 2, 4, 2, 1, 3, 5, 3], step_len=2, low=64, vel=0.5)
    t.comp("stab", progs[1], "x:2 r:4 x:2 r:4 x:2 r:2", low=55, vel=0.5)
    t.comp("stab", progs[3], "x:2 r:4 x:2 r:4 x:2 r:2", low=55, vel=0.5)
    t.pad("strings", progs[2], low=55, vel=0.7, split=True)
    t.pad("strings", progs[3], low=55, vel=0.5, split=True)
    verse_mel = ("E5:3 G5:3 B5:2 A5:2 G5:2 F#5:2 G5:2 | E5:6 r:2 G5:2 A5:2 B5:4 |"
                 "C6:3 B5:3 A5:2 E5:4 A5:4 | F#5:6 D#5:2 B4:8 |"
                 "E5:3 G5:3 B5:2 E6:4 D6:2 B5:2 | C6:6 B5:2 G5:4 E5:4 |"
                 "A5:3 C6:3 E6:2 D6:2 C6:2 B5:4 | B5:8 A5:2 G5:2 F#5:2 D#5:2")
    t.melody("lead", verse_mel, 8, vel=0.8, echo=(3, 0.28))
    t.melody("lead", verse_mel, 24, vel=0.85, echo=(3, 0.28))
    t.melody("strings", "G5:8 E5:8 | F#5:8 A5:8 | B5:12 D6:4 | E6:8 B5:8 | C6:8 G5:8 | D6:8 A5:8 |"
             "A#5:8 C#6:8 | D#6:8 B5:8", 16, vel=0.8, gain=1.3)
    t.drums("kick", "x...x...x...x... " * 7 + "x...x...x.x.x.x. ", vel=0.9)
    t.drums("kick", "x..x..x.x..x..x. " * 8, first_bar=8, vel=0.9)
    t.drums("kick", "x...x...x...x... " * 8, first_bar=16, vel=0.9)
    t.drums("kick", "x..x..x.x..x..x. " * 8, first_bar=24, vel=0.9)
    t.drums("snare", "....x.......x... " * 7 + "....x.......xoxx ", vel=0.75)
    for first in (8, 16, 24):
        t.drums("snare", "....x..o....x... " * 7 + "....x...xxxxXXXX ", first_bar=first, vel=0.75)
    t.drums("hat", "xoxoxoxoxoxoxoxo " * 32, vel=0.55)
    t.drums("ohat", "..x...x...x...x. " * 8, first_bar=16, vel=0.5)
    t.drums("ltom", "................ " * 15 + "........x.x.x.x. ", first_bar=16, vel=0.7)
    for first in (0, 8, 16, 24):
        t.drums("crash", "x............... ", first_bar=first, vel=0.8)
    return t


# ---- the next world ------------------------------------------------------------------------------

def anthem():
    t = Track("NextWorld", bpm=84, steps_per_beat=4, beats_per_bar=4, bars=12)
    t.voice("brass", ins.brass, gain=0.28, pan=0.1, send=0.45)
    t.voice("horns", ins.brass, gain=0.17, pan=-0.3, send=0.5)
    t.voice("strings", ins.strings, gain=0.083, send=0.55)
    t.voice("bass", ins.round_bass, gain=0.3, send=0.1)
    t.voice("bell", ins.bell, gain=0.25, pan=0.45, send=0.7)
    t.voice("timp", ins.timpani_note, gain=0.91, send=0.35)
    t.voice("crash", ins.crash, gain=0.54, pan=0.2, send=0.4)
    t.voice("swell", ins.swell, gain=0.46, pan=-0.1, send=0.4)
    t.voice("snare", ins.snare, gain=0.79, pan=-0.1, send=0.4)
    prog = t.progression("Bb | F/A | Gm | Eb | Bb/D | Eb | Cm7 | F | Eb | F7/Eb | Dm7:8 Gm7:8 | Cm7:8 F7:8")
    melody = ("F4:4 Bb4:4 D5:6 C5:2 | C5:8 A4:4 F4:4 | G4:4 Bb4:4 D5:4 G5:4 | G5:8 F5:4 Eb5:4 |"
              "D5:6 F5:2 Bb5:8 | G5:6 F5:2 Eb5:4 G5:4 | F5:8 Eb5:4 C5:4 | F5:12 r:4 |"
              "Eb5:4 G5:4 Bb5:6 G5:2 | A5:8 C6:4 A5:4 | A5:6 F5:2 Bb5:6 G5:2 | C6:4 Bb5:2 A5:2 G5:4 F5:4")
    t.melody("brass", melody, vel=0.85)
    # the horns answer a sixth below, on the chord's tones
    t.melody("horns", "D4:4 F4:4 Bb4:6 A4:2 | A4:8 F4:4 C4:4 | D4:4 G4:4 Bb4:4 D5:4 | Eb5:8 Bb4:4 G4:4 |"
             "Bb4:6 D5:2 F5:8 | Eb5:6 Bb4:2 G4:4 Eb5:4 | C5:8 G4:4 Eb4:4 | A4:12 r:4 |"
             "Bb4:4 Eb5:4 G5:6 Eb5:2 | F5:8 A5:4 F5:4 | F5:6 D5:2 G5:6 D5:2 | G5:4 G5:2 F5:2 Eb5:4 C5:4",
             vel=0.7)
    t.pad("strings", prog, low=50, vel=0.7, split=True)
    t.bassline("bass", prog, "R:8 5:4 R:4", base=34, vel=0.8)
    # timpani on the bass of each bar's chord, rolling into the half-way point and the loop
    for bar in range(12):
        at = t.bar(bar)
        chord = next(c for s, n, c in prog if s <= at < s + n)
        pitch = chord.tone("R", 34)
        hits = [(0, 0.9), (8, 0.7)] if bar not in (7, 11) else [(0, 0.9), (8, 0.5), (9, 0.4), (10, 0.5),
                                                                 (11, 0.5), (12, 0.6), (13, 0.7), (14, 0.8),
                                                                 (15, 1.0)]
        for off, vel in hits:
            t.note("timp", at + off, 1, pitch, vel)
    t.melody("bell", "r:16 | F6:2 A6:2 C7:4 r:8 | r:16 | G6:2 Bb6:2 Eb7:4 r:8 | r:16 | G6:2 Bb6:2 Eb7:4 r:8 |"
             "r:16 | A6:2 C7:2 F7:4 r:8 | r:16 | A6:2 C7:2 Eb7:4 r:8 | r:16 | r:16", vel=0.55)
    t.drums("snare", "................ " * 11 + "....o.o.oxoxxxxX ", vel=0.6)
    t.drums("crash", "x............... ", 0, vel=0.9)
    t.drums("crash", "x............... ", 8, vel=0.6)
    # the swell ends on the downbeat of the loop's first bar
    swell_steps = int(round(1.4 / t.step_seconds))
    t.note("swell", t.total_steps - swell_steps, 1, None, 0.8)
    return t


TRACKS = {
    "BGM02.ogg": stage_select,
    "stageBGM01.ogg": bouncy,
    "stageBGM02.ogg": thoughtful,
    "stageBGM03.ogg": jig,
    "stageBGM04.ogg": driving,
    "NextWorld.ogg": anthem,
}

REVERB = ["reverb", "-w", "60", "45", "85", "100", "18", "0"]  # wet only; reverberance, damping, room, depth, pre-delay
TARGET_RMS = 10 ** (-17.5 / 20)
KNEE = 0.55
CEILING = 0.84  # about -1.5 dBFS, so that the encoded stream cannot clip


def reverb_loop(left, right, tmp):
    """The send bus through sox's reverb as a loop: two periods go in, the second comes out, so the
    tail of the loop's end rings on into its start."""
    n = len(left)
    inter = array("f", [0.0]) * (4 * n)
    inter[0:2 * n:2] = array("f", left)
    inter[1:2 * n:2] = array("f", right)
    inter[2 * n::2] = array("f", left)
    inter[2 * n + 1::2] = array("f", right)
    src, dst = Path(tmp) / "send.f32", Path(tmp) / "wet.f32"
    with open(src, "wb") as f:
        inter.tofile(f)
    fmt = ["-t", "f32", "-r", str(SR), "-c", "2"]
    subprocess.run(["sox", "-R", "-V1", *fmt, str(src), *fmt, str(dst), *REVERB], check=True)
    wet = array("f")
    with open(dst, "rb") as f:
        wet.frombytes(f.read())
    if sys.byteorder != "little":
        wet.byteswap()
    return list(wet[2 * n:4 * n:2]), list(wet[2 * n + 1:4 * n:2])


def loop_dc_free(xs):
    """Takes any offset out with a gentle high-pass that, like the reverb, runs over two periods
    so that its state at the loop's start is the state its end leaves."""
    return remove_dc(xs + xs)[len(xs):]


def master(channels):
    """One gain to the loudness the game's music sits at, and a soft knee so that no peak passes
    the ceiling. Sample by sample, so the loop stays a loop."""
    n = sum(len(c) for c in channels)
    rms = math.sqrt(sum(v * v for c in channels for v in c) / n)
    gain = TARGET_RMS / rms
    room = CEILING - KNEE
    tanh = math.tanh

    def shape(v):
        v *= gain
        a = abs(v)
        if a <= KNEE:
            return v
        a = KNEE + room * tanh((a - KNEE) / room)
        return a if v > 0 else -a

    return [[shape(v) for v in c] for c in channels]


def build(name, outdir):
    track = TRACKS[name]()
    dl, dr, sl, sr = render(track)
    with tempfile.TemporaryDirectory() as tmp:
        wl, wr = reverb_loop(sl, sr, tmp)
        left = [a + b for a, b in zip(dl, wl)]
        right = [a + b for a, b in zip(dr, wr)]
        left, right = master([loop_dc_free(left), loop_dc_free(right)])
        wav = Path(tmp) / "mix.wav"
        write_wav(wav, [left, right])
        serial = sum(ord(c) for c in name)  # a fixed stream serial: the same bytes on every build
        subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", str(serial), "-t", track.name,
                        "-o", str(Path(outdir) / name), str(wav)], check=True)
    return "  BGM/%s  %d bars at %g bpm, %.2f s, %d frames" % (name, track.bars, track.bpm, track.seconds(),
                                                            track.frames)


def _build(args):
    return build(*args)


def main(outdir, names):
    Path(outdir).mkdir(parents=True, exist_ok=True)
    todo = [n for n in TRACKS if not names or n in names]
    with Pool(min(len(todo), os.cpu_count() or 1)) as pool:
        for line in pool.imap(_build, [(n, outdir) for n in todo]):
            print(line)


if __name__ == "__main__":
    main(sys.argv[1], set(sys.argv[2:]))
