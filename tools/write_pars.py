#!/usr/bin/env python3
"""Writes save/rank.dat, the par of every stage, from the recorded solutions in tests/replays.

A replay's first line names its move count ("# stage/1-4.dat: 14 moves"), the fewest we know. The
par is one more: rank 1 needs fewer moves than the par, so the best known solution earns it and a
solution one move longer earns rank 2. A stage without a replay gets 0 (no par).

  tools/write_pars.py            # rewrite save/rank.dat
  tools/write_pars.py --check    # fail when save/rank.dat is not what the replays give
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPLAYS = os.path.join(ROOT, "tests", "replays")
TARGET = os.path.join(ROOT, "save", "rank.dat")
WORLDS, STAGES = 10, 7


def best_moves(world, stage):
    path = os.path.join(REPLAYS, f"{world}-{stage}.txt")
    if not os.path.exists(path):
        return None
    first = open(path, encoding="utf-8").readline()
    m = re.match(rf"# stage/{world}-{stage}\.dat: (\d+) moves\b", first)
    if not m:
        sys.exit(f"{path}: the first line must be '# stage/{world}-{stage}.dat: N moves ...'")
    return int(m.group(1))


def pars_text():
    lines = []
    for world in range(1, WORLDS + 1):
        for stage in range(1, STAGES + 1):
            moves = best_moves(world, stage)
            lines.append(str(moves + 1 if moves is not None else 0))
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only compare with save/rank.dat")
    args = ap.parse_args()
    text = pars_text()
    if args.check:
        current = open(TARGET, encoding="ascii").read() if os.path.exists(TARGET) else ""
        if current != text:
            sys.exit("save/rank.dat is not what tests/replays gives: run tools/write_pars.py")
        return
    with open(TARGET, "w", encoding="ascii", newline="") as out:
        out.write(text)


if __name__ == "__main__":
    main()
