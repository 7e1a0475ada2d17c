"""Ground tiles and gimmicks (img/mapchip.png) and the things standing on them (img/objectchip.png).

Tiles are opaque 40 x 40 squares lit from the top left; objects have a transparent margin.
Directional cells are drawn once pointing down and turned, and then lit, so light stays consistent.
"""
import math
import random

from PIL import Image, ImageDraw

from .paint import (BLUE, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, INK, INK_SOFT, RED, STONE, STONE_DARK,
                    STONE_LIGHT, SWITCH_COLOURS, TEAL, TEAL_DARK, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, YELLOW,
                    Canvas, darker, lighter, mix, rgba, star_points)

SS = 6
FLOOR = (234, 216, 178)
FLOOR_DARK = (200, 176, 132)
TURN = {"down": 0, "right": 90, "up": 180, "left": 270}  # PIL turns counter-clockwise
WARP_HUES = [(232, 84, 84), (244, 158, 52), (236, 208, 60), (92, 190, 96), (70, 170, 226), (172, 112, 224)]


def turned(im, d):
    return im.rotate(TURN[d]) if TURN[d] else im


def bevel(im, light=0.28, dark=0.30, n=2):
    """Light the top and left edges, shade the bottom and right ones, and ink a 1 px seam."""
    im = im.copy()
    px = im.load()
    w, h = im.size
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if a == 0:
                continue
            e = min(x, y, w - 1 - x, h - 1 - y)
            if e >= n:
                continue
            k = (n - e) / n
            if x < n + 0 and x <= y or (y < n and y <= w - 1 - x):
                t = light * k
                r, g, b = [int(v + (255 - v) * t) for v in (r, g, b)]
            else:
                t = dark * k
                r, g, b = [int(v * (1 - t)) for v in (r, g, b)]
            px[x, y] = (r, g, b, a)
    return im


def speckle(c, base, seed, n=26, amp=16, rmin=0.6, rmax=1.6, box=(2, 2, 38, 38)):
    rnd = random.Random(seed)
    for _ in range(n):
        x = rnd.uniform(box[0], box[2])
        y = rnd.uniform(box[1], box[3])
        v = rnd.uniform(-amp, amp)
        col = tuple(max(0, min(255, int(ch + v))) for ch in base)
        c.circle(x, y, rnd.uniform(rmin, rmax), fill=col)


def floor_canvas(col=FLOOR, seed=3):
    c = Canvas(40, 40, SS, bg=rgba(col))
    speckle(c, col, seed)
    # flagstone seams: the tile reads as one slab with a worn corner
    c.line([(3, 33), (9, 37)], mix(col, INK, 0.18), 0.7)
    c.line([(30, 4), (36, 9)], mix(col, INK, 0.12), 0.6)
    return c


def floor(col=FLOOR, seed=3):
    return bevel(floor_canvas(col, seed).result())


def tile_floor():
    c = Canvas(40, 40, SS)
    a, b = (206, 214, 226), (176, 188, 208)
    for i in range(2):
        for j in range(2):
            c.rect(20 * i, 20 * j, 20 * i + 20, 20 * j + 20, fill=a if (i + j) % 2 == 0 else b)
    c.line([(20, 0), (20, 40)], (140, 150, 176), 0.8)
    c.line([(0, 20), (40, 20)], (140, 150, 176), 0.8)
    for i in range(2):
        for j in range(2):
            c.line([(20 * i + 3, 20 * j + 3), (20 * i + 8, 20 * j + 3)], WHITE + (150,), 0.8)
    return bevel(c.result(), 0.35, 0.35)


def wall():
    c = Canvas(40, 40, SS, bg=rgba((116, 100, 134)))
    top, front = (150, 136, 168), (96, 80, 114)
    c.rect(0, 0, 40, 31, fill=top)
    c.rect(0, 31, 40, 40, fill=front)
    # bricks on the top face
    seam = (116, 100, 136)
    for y in (10.5, 21):
        c.line([(1, y), (39, y)], seam, 0.9)
    for x, y0, y1 in ((13, 0, 10.5), (27, 0, 10.5), (7, 10.5, 21), (20, 10.5, 21), (33, 10.5, 21),
                      (13, 21, 31), (27, 21, 31)):
        c.line([(x, y0), (x, y1)], seam, 0.9)
    for x, y in ((3, 2.5), (16, 2.5), (30, 2.5), (9, 13), (23, 13), (3, 23.5), (16, 23.5), (30, 23.5)):
        c.line([(x, y), (x + 5, y)], lighter(top, 0.35), 0.8)
    c.line([(0, 31), (40, 31)], INK_SOFT, 1.0)
    for x in (10, 30):
        c.line([(x, 31), (x, 40)], darker(front, 0.2), 0.8)
    im = c.result()
    return bevel(im, 0.25, 0.35)


def hole():
    c = floor_canvas(FLOOR, 11)
    c.rrect(4, 5, 36, 37, 9, fill=(70, 56, 70))
    c.rrect(5, 7, 35, 36, 8, fill=(36, 26, 44))
    c.ellipse(20, 24, 10, 8, fill=(16, 10, 24))
    c.line([(8, 8), (32, 8)], (110, 92, 100), 1.0)
    c.rrect(4, 5, 36, 37, 9, outline=INK, width=1.0)
    return bevel(c.result())


def spike():
    c = floor_canvas((214, 196, 170), 5)
    c.rrect(3, 3, 37, 37, 5, fill=(178, 84, 78), outline=INK, width=0.9)
    c.rrect(5, 5, 35, 35, 4, fill=(140, 60, 64))
    for cx, cy in ((12, 13), (28, 13), (12, 29), (28, 29), (20, 21)):
        r = 6.2 if (cx, cy) != (20, 21) else 6.8
        c.poly([(cx - r, cy + r * 0.7), (cx, cy - r * 1.05), (cx + r, cy + r * 0.7)], fill=(204, 206, 220),
               outline=INK, width=0.8)
        c.poly([(cx - r * 0.1, cy - r * 0.9), (cx + r * 0.85, cy + r * 0.6), (cx + r * 0.2, cy + r * 0.65)],
               fill=(150, 150, 172))
        c.line([(cx - r * 0.55, cy + r * 0.35), (cx - r * 0.12, cy - r * 0.6)], WHITE, 0.8)
    return bevel(c.result())


def belt(d):
    c = Canvas(40, 40, SS, bg=rgba((84, 84, 104)))
    c.rect(0, 0, 5, 40, fill=(150, 150, 170))
    c.rect(35, 0, 40, 40, fill=(150, 150, 170))
    for y in (6, 20, 34):
        c.circle(2.5, y, 1.2, fill=(96, 96, 118))
        c.circle(37.5, y, 1.2, fill=(96, 96, 118))
    c.rect(5, 0, 35, 40, fill=(70, 70, 90))
    for y in range(-4, 44, 8):
        c.line([(6, y), (34, y)], (58, 58, 76), 1.0)
    for y0 in (3, 21):  # two chevrons pointing down
        c.poly([(10, y0), (20, y0 + 8), (30, y0), (30, y0 + 6), (20, y0 + 14), (10, y0 + 6)],
               fill=(246, 200, 60), outline=INK, width=0.8)
    c.line([(5, 0), (5, 40)], INK, 0.8)
    c.line([(35, 0), (35, 40)], INK, 0.8)
    return bevel(turned(c.result(), d), 0.3, 0.3)


def ice():
    c = Canvas(40, 40, SS, bg=rgba((176, 226, 244)))
    c.poly([(0, 40), (0, 26), (26, 0), (40, 0), (40, 8), (8, 40)], fill=(204, 240, 252))
    for (x0, y0, x1, y1, w) in ((6, 15, 15, 6, 1.6), (9, 20, 20, 9, 0.8), (22, 36, 36, 22, 1.4),
                                (27, 36, 36, 27, 0.7)):
        c.line([(x0, y0), (x1, y1)], WHITE, w)
    c.line([(14, 30), (19, 26), (22, 28), (27, 24)], (140, 196, 220), 0.6)
    return bevel(c.result(), 0.5, 0.25)


def arrow(d):
    c = floor_canvas(FLOOR, 17)
    c.rrect(5, 5, 35, 35, 6, fill=(246, 226, 190), outline=(214, 180, 130), width=0.8)
    pts = [(15, 7), (25, 7), (25, 19), (32, 19), (20, 33), (8, 19), (15, 19)]
    c.poly([(x + 0.8, y + 1.0) for x, y in pts], fill=(150, 110, 80, 120))
    c.poly(pts, fill=(232, 96, 62), outline=INK, width=0.9)
    c.line([(17, 9), (17, 19)], (250, 170, 130), 0.9)
    return bevel(turned(c.result(), d))


def crumble():
    col = (206, 178, 136)
    c = floor_canvas(col, 23)
    crack = darker(col, 0.45)
    for pts in ([(20, 0), (18, 9), (23, 15), (19, 24), (22, 40)], [(18, 9), (8, 12), (0, 10)],
                [(23, 15), (33, 18), (40, 15)], [(19, 24), (9, 30), (3, 40)], [(22, 31), (32, 34), (36, 40)]):
        c.line(pts, crack, 1.1)
    for x, y in ((6, 5), (31, 6), (30, 27), (9, 22)):
        c.poly([(x, y), (x + 4, y - 1), (x + 5, y + 3), (x + 1, y + 4)], fill=darker(col, 0.25))
    return bevel(c.result())


def generator(full):
    c = floor_canvas(FLOOR, 29)
    c.rrect(4, 4, 36, 36, 7, fill=(150, 146, 164), outline=INK, width=0.9)
    c.rrect(7, 7, 33, 33, 5, fill=(96, 92, 114))
    glow = (120, 220, 120) if not full else (150, 140, 150)
    c.rrect(9, 9, 31, 31, 4, fill=darker(glow, 0.45))
    c.rrect(11, 11, 29, 29, 3, fill=glow if not full else (120, 112, 124))
    # a little crate and a plus while it still makes blocks, a bar once it is at its limit
    c.rect(14, 15, 26, 26, fill=WOOD, outline=INK, width=0.7)
    c.line([(14, 20.5), (26, 20.5)], WOOD_DARK, 0.7)
    if not full:
        c.rect(25, 10, 31, 12, fill=WHITE)
        c.rect(27, 8, 29, 14, fill=WHITE)
    else:
        c.rect(9.5, 27, 30.5, 30, fill=(210, 80, 80), outline=INK, width=0.5)
    for x, y in ((6, 6), (34, 6), (6, 34), (34, 34)):
        c.circle(x, y, 1.1, fill=(200, 198, 214))
    return bevel(c.result())


def glyph(c, kind, cx, cy, r, fill, outline=INK, width=0.8):
    if kind == "red":
        c.circle(cx, cy, r, fill=fill, outline=outline, width=width)
    elif kind == "blue":
        c.rect(cx - r * 0.85, cy - r * 0.85, cx + r * 0.85, cy + r * 0.85, fill=fill, outline=outline, width=width)
    elif kind == "green":
        c.poly([(cx, cy - r * 1.05), (cx + r, cy + r * 0.75), (cx - r, cy + r * 0.75)], fill=fill, outline=outline,
               width=width)
    else:
        c.poly([(cx, cy - r * 1.1), (cx + r, cy), (cx, cy + r * 1.1), (cx - r, cy)], fill=fill, outline=outline,
               width=width)


def switch(colour, on):
    base, dark, light = SWITCH_COLOURS[colour]
    c = floor_canvas(FLOOR, 31)
    c.circle(20, 21, 15, fill=(130, 126, 146), outline=INK, width=0.9)
    c.circle(20, 21, 12.5, fill=(86, 82, 102))
    if on:
        # pressed flush, lit, with a glow ring
        c.circle(20, 21, 13.5, outline=light, width=1.4)
        c.circle(20, 22, 10.5, fill=base, outline=INK, width=0.9)
        c.circle(20, 22, 8, fill=light)
        glyph(c, colour, 20, 22, 4.6, WHITE, dark, 0.9)
    else:
        # standing proud, dull, with a shadow under it
        c.ellipse(20, 24, 10.5, 8.5, fill=(50, 46, 64))
        c.circle(20, 18, 10.5, fill=darker(base, 0.3), outline=INK, width=0.9)
        c.ellipse(17, 15, 5, 3, fill=mix(base, WHITE, 0.15))
        glyph(c, colour, 20, 18, 4.4, darker(base, 0.55), INK, 0.7)
    return bevel(c.result())


def colour_block(colour, solid):
    base, dark, light = SWITCH_COLOURS[colour]
    if not solid:
        # open: flat floor with a dashed outline where the block will stand, and a small sunken glyph
        c = floor_canvas(FLOOR, 37)
        for i in range(4):
            for k in range(3):
                t0, t1 = 4 + k * 11, 4 + k * 11 + 6
                for (a, b) in (((t0, 4), (t1, 4)), ((36, t0), (36, t1)), ((t0, 36), (t1, 36)), ((4, t0), (4, t1))):
                    c.line([a, b], base, 1.6)
        glyph(c, colour, 20, 20, 5.0, mix(FLOOR, base, 0.35), mix(base, INK, 0.3), 0.8)
        return bevel(c.result())
    # solid: a raised block with a front face, thick outline and an embossed glyph
    c = Canvas(40, 40, SS, bg=rgba(darker(base, 0.45)))
    c.rrect(1, 1, 39, 39, 3, fill=dark, outline=INK, width=1.0)
    c.rrect(2.5, 2, 37.5, 31, 3, fill=base)
    c.rrect(2.5, 2, 37.5, 8, 3, fill=light)
    c.rect(2.5, 6, 37.5, 8, fill=base)
    glyph(c, colour, 20, 18, 7.2, lighter(base, 0.55), INK, 1.0)
    for x in (8, 20, 32):
        c.line([(x, 33), (x, 37)], darker(dark, 0.25), 0.8)
    return bevel(c.result(), 0.2, 0.2)


def stone_plate(seed=41):
    col = (178, 170, 190)
    c = Canvas(40, 40, SS, bg=rgba(col))
    speckle(c, col, seed, 22, 12)
    return c


def warp_plate(i):
    """Warp of pair i (0..11): a stone plate with a swirling gate; round for 0..5, diamond for 6..11."""
    hue = WARP_HUES[i % 6]
    c = stone_plate(43 + i)
    c.rrect(2, 2, 38, 38, 5, fill=(150, 142, 164), outline=(112, 104, 130), width=0.8)
    _gate(c, 20, 20, hue, diamond=i >= 6, r=14.5)
    return bevel(c.result(), 0.3, 0.35)


def _gate(c, cx, cy, hue, diamond, r):
    dark = darker(hue, 0.55)
    if diamond:
        shape = lambda k: [(cx, cy - k), (cx + k, cy), (cx, cy + k), (cx - k, cy)]
        c.poly(shape(r), fill=INK)
        c.poly(shape(r - 1.2), fill=hue)
        c.poly(shape(r - 3.4), fill=dark)
        c.poly(shape(r - 6.0), fill=darker(hue, 0.75))
    else:
        c.circle(cx, cy, r - 1.5, fill=INK)
        c.circle(cx, cy, r - 2.7, fill=hue)
        c.circle(cx, cy, r - 4.9, fill=dark)
        c.circle(cx, cy, r - 7.4, fill=darker(hue, 0.75))
    # the swirl
    for k in range(3):
        a0 = k * 120
        pts = []
        for j in range(14):
            t = j / 13
            a = math.radians(a0 + t * 200)
            rr = (r - 5.5) * (1 - 0.75 * t) * (0.72 if diamond else 1.0)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        c.line(pts, lighter(hue, 0.55), 1.0)
    c.circle(cx, cy, 1.5, fill=lighter(hue, 0.8))


def hammer_base():
    """The 3 x 3 base: a stone platform, the head's track round its edge and the pivot in the middle.
    Its top row shares its pixels with the warps of pairs 31 to 33, which no stage uses, so it shows
    the track like the other edges."""
    W = 120
    col = (178, 170, 190)
    c = Canvas(W, W, SS, bg=rgba(col))
    speckle(c, col, 57, 70, 12, box=(2, 2, 118, 118))
    c.rrect(1, 1, 119, 119, 8, fill=(150, 142, 164), outline=(96, 88, 114), width=1.0)
    # the track: a groove through the eight outer tiles
    c.rrect(6, 6, 114, 114, 14, fill=(120, 112, 138))
    c.rrect(9, 9, 111, 111, 12, fill=(104, 96, 122))
    c.rrect(34, 34, 86, 86, 8, fill=(160, 152, 176), outline=(96, 88, 114), width=0.9)
    for t in (26, 60, 94):  # sleepers across the groove on the top and bottom tiles
        c.line([(t - 4, 12), (t + 4, 12)], (140, 132, 158), 1.0)
        c.line([(t - 4, 108), (t + 4, 108)], (140, 132, 158), 1.0)
    for y in (26, 60, 94):
        c.line([(8, y), (32, y)], (140, 132, 158), 1.4)
        c.line([(88, y), (112, y)], (140, 132, 158), 1.4)
    for x in (60,):
        c.line([(x, 8), (x, 32)], (140, 132, 158), 1.4)
        c.line([(x, 88), (x, 112)], (140, 132, 158), 1.4)
    # the pivot: a hub with four spokes toward the edge tiles
    for a in range(4):
        ang = math.radians(a * 90)
        c.line([(60, 60), (60 + 22 * math.cos(ang), 60 + 22 * math.sin(ang))], (90, 84, 104), 3.2)
    c.circle(60, 60, 10, fill=(212, 170, 70), outline=INK, width=1.0)
    c.circle(60, 60, 6, fill=(150, 110, 40))
    c.circle(58, 58, 2, fill=(255, 230, 150))
    im = c.result()
    return bevel(im, 0.3, 0.35)


def spring(d, f):
    c = floor_canvas(FLOOR, 61)
    c.rrect(4, 3, 36, 12, 3, fill=(120, 116, 140), outline=INK, width=0.9)  # the back plate
    ext = [0, 5, 9][f]
    pad_y = 22 + ext
    # coil from the plate to the pad
    top, bot = 11, pad_y - 1
    n = 4
    for i in range(n):
        y0 = top + (bot - top) * i / n
        y1 = top + (bot - top) * (i + 0.5) / n
        y2 = top + (bot - top) * (i + 1) / n
        c.line([(11, y0), (29, y1)], INK, 2.6)
        c.line([(29, y1), (11, y2)], INK, 2.6)
        c.line([(11, y0), (29, y1)], (220, 222, 236), 1.3)
        c.line([(29, y1), (11, y2)], (186, 188, 206), 1.3)
    c.rrect(5, pad_y, 35, pad_y + 7, 3, fill=(232, 88, 70), outline=INK, width=0.9)
    c.line([(8, pad_y + 2), (32, pad_y + 2)], (255, 170, 150), 0.9)
    if f == 2:
        for x in (8, 20, 32):
            c.line([(x, 37.5), (x, 39.5)], (255, 255, 255), 0.9)
    return bevel(turned(c.result(), d))


def mapchip_cells():
    out = {
        "floor": floor(), "wall": wall(), "tile_floor": tile_floor(), "hole": hole(), "spike": spike(),
        "generator_open": generator(False), "generator_full": generator(True), "ice": ice(),
        "crumble": crumble(),
    }
    for d in TURN:
        out["belt_" + d] = belt(d)
        out["arrow_" + d] = arrow(d)
        for f in range(3):
            out["spring_%s_%d" % (d, f)] = spring(d, f)
    for colour in SWITCH_COLOURS:
        out["switch_%s_off" % colour] = switch(colour, False)
        out["switch_%s_on" % colour] = switch(colour, True)
        out["cblock_%s_open" % colour] = colour_block(colour, False)
        out["cblock_%s_solid" % colour] = colour_block(colour, True)
    base = hammer_base()
    out["hammer_base"] = base
    for t in range(23, 35):
        i = t - 23
        if 31 <= t <= 33:
            out["warp_%d" % t] = base.crop((40 * (t - 31), 0, 40 * (t - 31) + 40, 40))
        else:
            out["warp_%d" % t] = warp_plate(i)
    return out


# ---- objects -------------------------------------------------------------------------------------

def push_block():
    c = Canvas(40, 40, SS)
    c.rrect(1.5, 2, 38.5, 39, 3, fill=(60, 40, 30, 90))
    c.rrect(1, 1, 39, 37.5, 3, fill=WOOD, outline=INK, width=1.0)
    c.rect(4, 4, 36, 34.5, fill=WOOD_LIGHT, outline=WOOD_DARK, width=0.8)
    for y in (11.5, 19.3, 27):
        c.line([(4.5, y), (35.5, y)], WOOD_DARK, 0.7)
    c.line([(5, 5), (35, 33.5)], WOOD_DARK, 2.6)
    c.line([(5, 5), (35, 33.5)], WOOD, 1.6)
    for x, y in ((4, 4), (36, 4), (4, 34.5), (36, 34.5)):
        c.circle(x, y, 1.4, fill=(120, 116, 130), outline=INK, width=0.5)
    return c.result()


def star_block():
    # Violet, with a pale embossed star: a block to stand against, not a gold star to collect.
    c = Canvas(40, 40, SS)
    c.rrect(1.5, 2, 38.5, 39, 5, fill=(40, 30, 60, 90))
    c.rrect(1, 1, 39, 37.5, 5, fill=(122, 98, 190), outline=INK, width=1.0)
    c.rrect(3.5, 3.5, 36.5, 35, 4, fill=(148, 124, 212))
    c.rrect(3.5, 28, 36.5, 35, 4, fill=(100, 78, 164))
    c.poly(star_points(20, 18.5, 12.5, 5.4), fill=(232, 222, 255), outline=INK, width=0.9)
    c.poly(star_points(20, 18.5, 7, 3.0), fill=WHITE)
    c.line([(5, 6), (11, 6)], WHITE, 1.0)
    return c.result()


def carried_block():
    c = Canvas(40, 40, SS)
    c.rrect(1.5, 2, 38.5, 39, 6, fill=(20, 40, 60, 90))
    c.rrect(1, 1, 39, 37.5, 6, fill=TEAL, outline=INK, width=1.0)
    c.rrect(4, 4, 36, 34.5, 4, fill=lighter(TEAL, 0.25))
    c.circle(20, 19.5, 7.5, fill=TEAL_DARK)
    for a in range(4):  # four arrows: it goes wherever it is pushed, one tile
        ang = math.radians(90 * a)
        ux, uy = math.cos(ang), math.sin(ang)
        tx, ty = 20 + 14 * ux, 19.5 + 14 * uy
        bx, by = 20 + 8.5 * ux, 19.5 + 8.5 * uy
        px, py = -uy, ux
        c.poly([(tx, ty), (bx + px * 4.2, by + py * 4.2), (bx - px * 4.2, by - py * 4.2)], fill=WHITE,
               outline=INK, width=0.7)
    c.circle(20, 19.5, 3, fill=WHITE, outline=INK, width=0.7)
    return c.result()


def star_frame(f):
    c = Canvas(40, 40, SS)
    scale = [1.0, 0.94, 0.88, 0.84, 0.88, 0.94][f]
    rot = -90 + [0, 6, 12, 0, -12, -6][f]
    r = 15.5 * scale
    c.ellipse(20, 35.5, 9 * scale, 2.2, fill=(60, 40, 20, 70))
    c.poly(star_points(20, 19, r + 1.6, (r + 1.6) * 0.46, rot=rot), fill=(255, 246, 190, 120))
    c.poly(star_points(20, 19, r, r * 0.45, rot=rot), fill=GOLD, outline=INK, width=1.0)
    c.poly(star_points(19, 17.5, r * 0.55, r * 0.24, rot=rot), fill=GOLD_LIGHT)
    c.circle(16.5, 15, 1.4, fill=WHITE)
    glints = [(33, 7), (8, 9), (33, 29), (6, 28), (20, 2), (35, 17)]
    gx, gy = glints[f]
    k = 3.2
    c.poly(star_points(gx, gy, k, k * 0.3, 4, rot=0), fill=WHITE, outline=(250, 200, 80), width=0.5)
    return c.result()


def hammer_head():
    c = Canvas(40, 40, SS)
    c.ellipse(21, 36, 13, 3, fill=(20, 10, 30, 90))
    c.circle(20, 19.5, 16, fill=(84, 84, 104), outline=INK, width=1.2)
    c.circle(20, 19.5, 12.5, fill=(110, 110, 134))
    c.arc(20, 19.5, 14.2, 0, 360, GOLD_DARK, 2.0)
    c.arc(20, 19.5, 14.2, 190, 300, GOLD, 1.2)
    c.circle(14.5, 13.5, 4.2, fill=(170, 170, 196))
    c.circle(13.5, 12.5, 1.8, fill=WHITE)
    for a in range(4):
        ang = math.radians(45 + 90 * a)
        c.circle(20 + 8 * math.cos(ang), 19.5 + 8 * math.sin(ang), 1.4, fill=(70, 70, 90))
    return c.result()


def pacer(f, facing):
    """The back-and-forth enemy: an ink blot on little legs, looking the way it walks."""
    c = Canvas(40, 40, SS)
    k = -1 if facing == "left" else 1
    bob = [0, -1.2, 0][f]
    sq = [1.0, 0.95, 1.04][f]
    c.ellipse(20, 36, 12, 2.6, fill=(20, 10, 30, 90))
    # legs
    for i, lx in enumerate((13, 20, 27)):
        ph = (f + i) % 3
        lift = [0, 1.8, 0.6][ph]
        c.line([(lx, 28 + bob), (lx + k * (ph - 1) * 1.6, 35 - lift)], INK, 2.0)
    body = [(20 + 14 * sq * math.cos(a) + 1.2 * math.sin(5 * a), 21 + bob + 11.5 / sq * math.sin(a)
             + 0.9 * math.cos(7 * a)) for a in [i * 2 * math.pi / 40 for i in range(40)]]
    c.poly(body, fill=(56, 44, 84), outline=INK, width=1.1)
    c.ellipse(15 - k * 2, 15 + bob, 5, 2.6, fill=(96, 84, 130))
    # horns
    c.poly([(12, 12 + bob), (9, 5 + bob), (16, 10 + bob)], fill=(56, 44, 84), outline=INK, width=0.9)
    c.poly([(28, 12 + bob), (31, 5 + bob), (24, 10 + bob)], fill=(56, 44, 84), outline=INK, width=0.9)
    ex = 20 + k * 4.5
    for dx in (-3.6, 3.6):
        c.ellipse(ex + dx, 20 + bob, 3.2, 3.6, fill=WHITE, outline=INK, width=0.6)
        c.circle(ex + dx + k * 1.2, 20.6 + bob, 1.6, fill=(220, 40, 60))
    c.line([(ex - 3.5, 26.5 + bob), (ex + 3.5, 26.5 + bob)], (240, 240, 250), 0.9)
    c.line([(ex - 2, 26.5 + bob), (ex - 1.2, 28 + bob), (ex - 0.4, 26.5 + bob)], (240, 240, 250), 0.7)
    c.line([(ex + 0.4, 26.5 + bob), (ex + 1.2, 28 + bob), (ex + 2, 26.5 + bob)], (240, 240, 250), 0.7)
    return c.result()


def follower(f, hand):
    """A wall follower: a spinning pinwheel wisp; blue keeps a wall on its left, orange on its right."""
    c = Canvas(38, 38, SS)
    col = (86, 150, 240) if hand == "left" else (244, 136, 52)
    dark = darker(col, 0.45)
    spin = (1 if hand == "right" else -1) * 40 * f
    cx = cy = 19
    c.circle(cx, cy, 14.5, fill=lighter(col, 0.55) + (90,))
    for i in range(3):
        a0 = math.radians(spin + 120 * i)
        pts = [(cx, cy)]
        for j in range(12):
            t = j / 11
            a = a0 + (1 if hand == "right" else -1) * t * 1.6
            r = 15.5 * math.sin(math.pi * (0.15 + 0.85 * t)) + 2 if j < 11 else 4
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        c.poly(pts, fill=col, outline=INK, width=0.9)
    c.circle(cx, cy, 7.2, fill=dark, outline=INK, width=0.9)
    c.circle(cx, cy, 4.8, fill=WHITE)
    c.circle(cx + 0.8, cy + 0.4, 2.4, fill=INK)
    c.circle(cx - 0.6, cy - 1.2, 0.9, fill=WHITE)
    return c.result()


def objectchip_cells():
    out = {"push_block": push_block(), "star_block": star_block(), "carried_block": carried_block(),
           "hammer_head": hammer_head()}
    for f in range(6):
        out["star_%d" % f] = star_frame(f)
    for f in range(3):
        out["pacer_left_%d" % f] = pacer(f, "left")
        out["pacer_right_%d" % f] = pacer(f, "right")
        out["follower_left_%d" % f] = follower(f, "left")
        out["follower_right_%d" % f] = follower(f, "right")
    return out
