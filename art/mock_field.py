"""Compose the play field of real stages from the built sheets, the way the play scene layers them
(world background, ground and gimmick tiles, objects, HUD, doppelgangers, heroine), to judge how
the tiles read on each world's background:

    /usr/bin/python3 art/mock_field.py OUTDIR [W-S ...]

Without stage names it draws one stage of every world (the one with the most sea inside its walls).
Each stage is drawn as it stands when it starts; nothing moves.
"""
import os
import sys

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMG = os.path.join(ROOT, "data", "img")
_cache = {}


def sheet(name):
    if name not in _cache:
        _cache[name] = Image.open(os.path.join(IMG, name)).convert("RGBA")
    return _cache[name]


def read_stage(path):
    """The 14 x 24 grid of codes (ground rows 0..11, things rows 12..23)."""
    with open(path) as f:
        text = f.read()
    width = max([len(line.split()) for line in text.split("\n")[:-1]] + [14])
    codes = [int(v) for v in text.split()]
    rows = [codes[i:i + width] for i in range(0, width * 24, width)]
    return [r + [0] * (width - len(r)) for r in rows]


def mapchip_cell(code):
    """Source (x, y, w, h) on mapchip.png of a ground code, or None when it draws nothing."""
    fixed = {1: (80, 0), 2: (320, 0), 7: (0, 40), 8: (360, 0), 10: (40, 0), 11: (120, 0), 22: (200, 40)}
    if code in fixed:
        return fixed[code] + (40, 40)
    if 3 <= code <= 6:
        return ((code + 1) * 40, 0, 40, 40)
    if 12 <= code <= 15:
        return (60 * 2 * (code - 12), 280, 40, 40)
    if 16 <= code <= 19:
        return ((code - 15) * 40, 40, 40, 40)
    if 23 <= code <= 34:
        return ((code - 23) * 40, 160, 40, 40)
    if 40 <= code <= 47:
        return ((code - 40) * 40, 80, 40, 40)
    if code in (50, 52, 54, 56):
        return ((code - 50) * 40, 120, 40, 40)
    return None


HAMMER_HEAD = {61: (40, 80), 62: (0, 40), 63: (80, 40), 64: (40, 0)}


def compose(world, grid):
    s = Image.new("RGBA", (640, 480), (0x5A, 0x5A, 0x78, 255))

    def quad(name, src, dst):
        x, y, w, h = src
        s.alpha_composite(sheet(name).crop((x, y, x + w, y + h)), dst)

    quad("stagebg.png", (560 * ((world - 1) % 3), 480 * ((world - 1) // 3), 560, 480), (0, 0))
    cells = [(r % 12, c, code, r >= 12) for r, row in enumerate(grid) for c, code in enumerate(row)]
    objects, doubles, heroine = [], [], []
    for r, c, code, things in cells:
        x, y = 40 * c, 40 * r
        if 61 <= code <= 64:
            quad("mapchip.png", (320, 160, 120, 120), (x, y))
            hx, hy = HAMMER_HEAD[code]
            objects.append(((40, 40, 40, 40), (x + hx, y + hy)))
        elif 201 <= code <= 208:
            quad("mapchip.png", (400, 0, 40, 40), (x, y))
        elif not things and mapchip_cell(code):
            quad("mapchip.png", mapchip_cell(code), (x, y))
        elif things:
            src = {101: (40, 0, 40, 40), 102: (0, 0, 40, 40), 103: (200, 0, 40, 40), 108: (160, 0, 40, 40)}
            if code in src:
                objects.append((src[code], (x, y)))
            elif 104 <= code <= 107:
                objects.append(((0, 80, 40, 40) if code < 106 else (120, 80, 40, 40), (x, y)))
            elif 115 <= code <= 122:
                objects.append(((0 if code < 119 else 114, 120, 38, 38), (x + 1, y + 1)))
            elif code in (110, 111):
                doubles.append((x, y - 19))
            elif code == 100:
                heroine.append((x, y - 19))
            elif mapchip_cell(code):
                quad("mapchip.png", mapchip_cell(code), (x, y))
    for src, dst in objects:
        quad("objectchip.png", src, dst)
    quad("main.png", (0, 0, 80, 480), (560, 0))
    for dst in doubles:
        quad("dopperukestra.png", (0, 0, 40, 60), dst)
    for dst in heroine:
        quad("kestra.png", (0, 0, 40, 60), dst)
    return s


def inner_sea(grid):
    """Sea cells with a non-sea cell somewhere to their left and right in their row."""
    n = 0
    for row in grid[:12]:
        solid = [i for i, v in enumerate(row) if v != 0]
        if solid:
            n += sum(1 for i in range(solid[0], solid[-1]) if row[i] == 0)
    return n


def default_stages():
    out = []
    for w in range(1, 11):
        best = None
        for st in range(1, 8):
            p = os.path.join(ROOT, "stage", "%d-%d.dat" % (w, st))
            if os.path.exists(p):
                score = inner_sea(read_stage(p))
                if best is None or score > best[0]:
                    best = (score, "%d-%d" % (w, st))
        out.append(best[1])
    return out


def main(out, names):
    os.makedirs(out, exist_ok=True)
    for name in names or default_stages():
        world = int(name.split("-")[0])
        im = compose(world, read_stage(os.path.join(ROOT, "stage", name + ".dat")))
        path = os.path.join(out, "field_%s.png" % name)
        im.convert("RGB").save(path)
        print("wrote", path)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/quillory_field", sys.argv[2:])
