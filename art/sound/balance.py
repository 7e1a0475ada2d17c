"""How loud each voice of a piece is against the whole, after a loudness weighting (a high-pass at
100 Hz and a lift above 2 kHz, as loudness meters weigh): a mixing aid, not part of the build.

    python3 balance.py stageBGM01.ogg
"""

import math
import sys

import music
from score import render
from synth import biquad


def weighted(xs):
    return biquad(biquad(xs, "high", 100.0, 0.5), "peak", 3000.0, 0.5, 4.0)


def rms(xs):
    return math.sqrt(sum(v * v for v in xs) / len(xs))


def main(name):
    track = music.TRACKS[name]()
    events = track.events
    left, _, _, _ = render(track)
    whole = rms(weighted(left))
    rows = []
    for voice in sorted(track.voices):
        track.events = [e for e in events if e[0] == voice]
        if track.events:
            l, _, _, _ = render(track)
            rows.append((20 * math.log10(rms(weighted(l)) / whole + 1e-12), voice))
    print(name + ": " + "  ".join("%s %.1f" % (v, d) for d, v in sorted(rows, reverse=True)))


if __name__ == "__main__":
    main(sys.argv[1])
