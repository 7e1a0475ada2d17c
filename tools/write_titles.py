#!/usr/bin/env python3
"""Writes save/title.dat from art/titles/stage_titles.txt.

The game reads one line per stage: the name, one space, the description, in code page 932. A space
ends a field there, so the spaces inside a name or a description become the ideographic space
(0x81 0x40); a description keeps "\\n" (backslash, n) for its line breaks; an empty line ends a
world. Lines starting with # in the source are comments.

  tools/write_titles.py            # rewrite save/title.dat
  tools/write_titles.py --check    # fail when save/title.dat is not what the source gives
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "art", "titles", "stage_titles.txt")
TARGET = os.path.join(ROOT, "save", "title.dat")
FONT = os.path.join(ROOT, "data", "font.lfd")
NAME_WIDTH = 95    # pixels between two names on the stage select's row
LINE_WIDTH = 340   # pixels of the description panel
NAME_BYTES, DESCRIPTION_BYTES = 63, 255


def advances():
    adv = {}
    for line in open(FONT, encoding="utf-8"):
        m = re.match(r"char id=(\d+) .*xadvance=(-?\d+)", line)
        if m:
            adv[int(m.group(1))] = int(m.group(2))
    return adv


def width(text, adv):
    return sum(adv.get(ord(c), 0) for c in text)


def convert(source_lines):
    adv = advances()
    out, problems = [], []
    for number, raw in enumerate(source_lines, 1):
        line = raw.rstrip("\n")
        if line.startswith("#"):
            continue
        if not line.strip():
            out.append(b"")
            continue
        if line.count("\t") != 1:
            problems.append(f"line {number}: want name, one tab, description")
            continue
        name, description = (part.strip().replace(" ", "\u3000") for part in line.split("\t"))
        if width(name, adv) > NAME_WIDTH:
            problems.append(f"line {number}: name {width(name, adv)} px wide, over {NAME_WIDTH}")
        for row in description.split("\\n"):
            if width(row, adv) > LINE_WIDTH:
                problems.append(f"line {number}: description line {width(row, adv)} px, over {LINE_WIDTH}")
        name_bytes = name.encode("cp932")
        description_bytes = description.encode("cp932")
        shown = description_bytes.replace(b"\\n", b"\r\n")
        if len(name_bytes) > NAME_BYTES or len(shown) > DESCRIPTION_BYTES:
            problems.append(f"line {number}: too long for the game's fields")
        out.append(name_bytes + b" " + description_bytes)
    while out and out[-1] == b"":
        out.pop()
    return b"".join(line + b"\r\n" for line in out), problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    data, problems = convert(open(SOURCE, encoding="utf-8").readlines())
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    if args.check:
        current = open(TARGET, "rb").read() if os.path.exists(TARGET) else b""
        if current != data:
            print("save/title.dat is out of date; run tools/write_titles.py", file=sys.stderr)
            return 1
        return 0
    with open(TARGET, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
