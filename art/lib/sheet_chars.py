"""The heroine's cells (img/kestra.png) and her ink double's (img/dopperukestra.png)."""
import math

from .character import DOUBLE, HEROINE, Pose, cell, dizzy_stars, wisps
from .paint import INK, star_points

DIRS = ["down", "left", "right", "up"]
# four walking frames: contact, passing, contact with the other leg, passing
WALK = [dict(step=1, swing=1.0, bob=0.0), dict(step=0, swing=0.0, bob=-1.0),
        dict(step=-1, swing=-1.0, bob=0.0), dict(step=0, swing=0.0, bob=-1.0)]


def walk_cell(d, f, pal):
    w = WALK[f]
    return cell(Pose(d, step=w["step"], arms="swing", swing=w["swing"], bob=w["bob"],
                     face="blink" if (pal is HEROINE and f == 3 and d == "down") else "normal"), pal)


def heroine_cells():
    out = {}
    for d in DIRS:
        for f in range(4):
            out["walk_%s_%d" % (d, f)] = walk_cell(d, f, HEROINE)
        out["push_" + d] = cell(Pose(d, step=1, arms="push", lean=2.5, bob=0.6, face="grit", squash=0.96))
        out["forced_" + d] = cell(Pose(d, step=0, arms="spread", face="o", bob=-0.5), extra=_speed_lines(d))
        out["star_" + d] = cell(Pose(d, step=0, arms="raise", face="happy", quill=True, sparkle=True))
    # clear: turn to the front, crouch, leap, land, and the held cheer
    clear = [Pose("down", arms="rest", face="happy"),
             Pose("down", arms="rest", face="shut", squash=0.9, bob=1.5),
             Pose("down", arms="up", face="happy", bob=-6),
             Pose("down", arms="cheer", face="happy", bob=-2),
             Pose("down", arms="v", face="happy", mouth="open", quill=True, sparkle=True)]
    for i, p in enumerate(clear):
        out["clear_%d" % i] = cell(p, extra=_clear_sparkles(i))
    out.update(dying_cells())
    return out


def dying_cells():
    """Thirteen cells: the hit, a spin, the collapse, and she fades into motes."""
    seq = []
    seq.append(cell(Pose("down", arms="spread", face="x", bob=-2)))
    seq.append(cell(Pose("left", arms="spread", face="x", bob=-3)))
    seq.append(cell(Pose("up", arms="spread", face="x", bob=-3)))
    seq.append(cell(Pose("right", arms="spread", face="x", bob=-2)))
    seq.append(cell(Pose("down", arms="limp", face="dizzy", bob=0), extra=dizzy_stars(20, 9, 9, 0.0)))
    seq.append(cell(Pose("down", arms="limp", face="dizzy", bob=1, squash=0.92),
                    extra=dizzy_stars(20, 11, 9, 1.0)))
    seq.append(cell(Pose("down", arms="limp", face="dizzy", bob=2.5, squash=0.82),
                    extra=dizzy_stars(20, 14, 9, 2.0)))
    seq.append(cell(Pose("down", arms="limp", face="dizzy", bob=1, squash=0.8), rotate=30, lie=(20, 42), lie_scale=0.9,
                    extra=dizzy_stars(16, 24, 8, 3.0)))
    seq.append(cell(Pose("down", arms="limp", face="x", squash=0.8), rotate=70, lie=(20, 47), lie_scale=0.75))
    seq.append(cell(Pose("down", arms="limp", face="x", squash=0.8), rotate=88, lie=(20, 49), extra=dizzy_stars(8, 45, 7, 4.0)))
    for i, a in enumerate((0.7, 0.42, 0.18)):
        base = cell(Pose("down", arms="limp", face="shut", squash=0.8), rotate=88, lie=(20, 49), alpha=a, shadow=False)
        spark = _only_extra(wisps(7 + i, (i + 1) / 3.0, 20, 46))
        base.alpha_composite(spark)
        seq.append(base)
    return {"dying_%02d" % i: im for i, im in enumerate(seq)}


def _only_extra(fn):
    from .paint import Canvas
    c = Canvas(40, 60, 6)
    fn(c)
    return c.result()


def _speed_lines(d):
    def f(c):
        col = (255, 255, 255, 200)
        if d in ("left", "right"):
            k = 1 if d == "left" else -1
            x = 20 + k * 13
            for y in (36, 42, 48):
                c.line([(x, y), (x + k * 5, y)], col, 1.2)
        else:
            y = 12 if d == "down" else 50
            for x in (7, 33):
                c.line([(x, y), (x, y + (-5 if d == "down" else 5))], col, 1.2)
    return f


def _clear_sparkles(i):
    def f(c):
        if i >= 2:
            for (x, y, r) in ((5, 10, 2.6), (35, 14, 2.2), (33, 40, 1.8), (6, 36, 1.6))[: i]:
                c.poly(star_points(x, y, r, r * 0.42, 4, rot=0), fill=(255, 236, 120), outline=INK, width=0.5)
    return f


def double_cells():
    return {"walk_%s_%d" % (d, f): walk_cell(d, f, DOUBLE) for d in DIRS for f in range(4)}
