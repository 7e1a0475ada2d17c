"""Checks the rendered sounds and music the way an ear would be asked to: level, clipping, offset,
clean edges, one common loudness for the effects and, for the music, a loop point without a jump.
Prints one line a file and exits non-zero when a file fails.

    python3 check.py DATA_DIR
"""

import math
import subprocess
import sys
import tempfile
from pathlib import Path

from effects import LOUDNESS
from synth import loudness, read_wav

EDGE_LIMIT = 0.002        # first and last sample of an effect: at rest (about -54 dBFS)
PEAK_LIMIT = 0.98         # no sample closer to full scale than this
DC_LIMIT = 0.002
LOUDNESS_TOLERANCE = 0.5  # LU either side of the effects' common loudness
LOOP_NEIGHBOURHOOD = 2000  # samples either side of the loop point, played end then start
LOOP_JUMP_FACTOR = 1.5     # the step across the loop point may be at most this many times the
                           # largest step between neighbouring samples around it


def dbfs(v):
    return 20 * math.log10(v) if v > 0 else -120.0


def stats(ch):
    n = len(ch)
    peak = max(abs(v) for v in ch)
    rms = math.sqrt(sum(v * v for v in ch) / n)
    dc = sum(ch) / n
    clipped = sum(1 for v in ch if abs(v) >= 32767 / 32768)
    return peak, rms, dc, clipped


def check_effect(path):
    chans, rate = read_wav(path)
    problems = []
    ch = chans[0]
    peak, rms, dc, clipped = stats(ch)
    if len(chans) != 1:
        problems.append("not mono")
    if rate not in (44100, 22050):
        problems.append("rate %d" % rate)
    if peak > PEAK_LIMIT or clipped:
        problems.append("clips")
    if abs(dc) > DC_LIMIT:
        problems.append("offset %.4f" % dc)
    if abs(ch[0]) > EDGE_LIMIT or abs(ch[-1]) > EDGE_LIMIT:
        problems.append("edge %.4f/%.4f" % (ch[0], ch[-1]))
    loud = loudness(ch, rate)
    if abs(loud - LOUDNESS) > LOUDNESS_TOLERANCE:
        problems.append("loudness %.1f, the effects' is %.1f" % (loud, LOUDNESS))
    line = "%-22s %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS  loudness %6.1f  dc %+.5f  edges %+.5f %+.5f" % (
        "SE/" + path.name, len(ch) / rate, dbfs(peak), dbfs(rms), loud, dc, ch[0], ch[-1])
    return line, problems


def decode_ogg(path, out):
    subprocess.run(["oggdec", "-Q", "-o", str(out), str(path)], check=True)
    return read_wav(out)


def check_music(path, expect_frames=None):
    with tempfile.TemporaryDirectory() as tmp:
        chans, rate = decode_ogg(path, Path(tmp) / "x.wav")
    problems = []
    frames = len(chans[0])
    seconds = frames / rate
    if not 30.0 <= seconds <= 90.0:
        problems.append("length %.1f s" % seconds)
    if expect_frames is not None and frames != expect_frames:
        problems.append("%d frames, rendered %d" % (frames, expect_frames))
    worst_peak = 0.0
    jumps = []
    rms_all = []
    for ch in chans:
        peak, rms, dc, clipped = stats(ch)
        worst_peak = max(worst_peak, peak)
        rms_all.append(rms)
        if clipped:
            problems.append("clips")
        if abs(dc) > DC_LIMIT:
            problems.append("offset %.4f" % dc)
        # the loop as it plays: the end, then the start again
        k = LOOP_NEIGHBOURHOOD
        seq = ch[-k:] + ch[:k]
        steps = [abs(seq[i + 1] - seq[i]) for i in range(len(seq) - 1)]
        jump = steps[k - 1]
        around = max(steps[:k - 1] + steps[k:])
        jumps.append((jump, around))
        if jump > LOOP_JUMP_FACTOR * around:
            problems.append("loop jump %.4f (largest step around it %.4f)" % (jump, around))
    line = "%-22s %5.1f s  peak %6.1f dBFS  rms %6.1f dBFS  loop step/largest around %s" % (
        "BGM/" + path.name, seconds, dbfs(worst_peak), dbfs(sum(rms_all) / len(rms_all)),
        " ".join("%.4f/%.4f" % j for j in jumps))
    return line, problems


def main(data):
    data = Path(data)
    failed = False
    for path in sorted((data / "SE").glob("*.wav")):
        line, problems = check_effect(path)
        print(line + ("  FAIL: " + ", ".join(problems) if problems else ""))
        failed |= bool(problems)
    for path in sorted((data / "BGM").glob("*.ogg")):
        line, problems = check_music(path)
        print(line + ("  FAIL: " + ", ".join(problems) if problems else ""))
        failed |= bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "data"))
