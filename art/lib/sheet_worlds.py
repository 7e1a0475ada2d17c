"""The ten worlds' landscapes, on the next-world pictures, and the sea under the play field
(img/stagebg.png, 560 x 480 each, whose band from y 110 to 380 is also the stage select's world
picture), in which each landscape is mirrored.

Each world is a theme: a sky, a few layers of hills, water or ground, and its own props.
"""
import math
import random

from PIL import Image, ImageChops, ImageFilter

from .paint import (GOLD, GOLD_LIGHT, INK, PAPER, WHITE, Canvas, darker, lighter, mix, paper_texture, rgba,
                    star_points, vgradient)
from .text import glyph_cell, gradient_text_cell, paper_panel

WORLD_NAMES = ["Meadow Page", "Whispering Woods", "Amber Dunes", "Coral Coast", "Frost Hollow",
               "Crystal Caves", "Ember Peaks", "Cloud Garden", "Starlit Night", "The Last Chapter"]

THEMES = {
    1: dict(sky=[(0, (132, 196, 238)), (0.55, (204, 232, 240)), (1, (236, 240, 214))], sun=(440, 120, 34),
            hills=[((150, 196, 150), 250, 22), ((108, 176, 104), 300, 26), ((86, 152, 80), 360, 18)],
            ground=(120, 178, 96), clouds=True, props="flowers"),
    2: dict(sky=[(0, (150, 196, 170)), (0.6, (200, 226, 190)), (1, (180, 206, 150))], sun=None,
            hills=[((96, 146, 110), 220, 30), ((70, 120, 84), 280, 26), ((50, 96, 66), 350, 20)],
            ground=(60, 104, 62), clouds=False, props="trees"),
    3: dict(sky=[(0, (240, 170, 100)), (0.5, (250, 214, 150)), (1, (252, 232, 190))], sun=(150, 140, 40),
            hills=[((230, 176, 110), 260, 24), ((214, 150, 84), 310, 30), ((196, 128, 70), 370, 22)],
            ground=(208, 150, 90), clouds=False, props="cacti"),
    4: dict(sky=[(0, (104, 190, 230)), (0.5, (170, 224, 240)), (1, (220, 244, 240))], sun=(120, 110, 30),
            hills=[((150, 200, 196), 240, 12)], water=((60, 160, 200), (30, 110, 170), 250), ground=None,
            clouds=True, props="coral"),
    5: dict(sky=[(0, (150, 170, 214)), (0.6, (214, 226, 244)), (1, (240, 246, 252))], sun=None,
            hills=[((210, 222, 240), 230, 34), ((188, 204, 230), 290, 28), ((236, 242, 250), 350, 20)],
            ground=(238, 244, 252), clouds=False, props="pines", snow=True),
    6: dict(sky=[(0, (30, 24, 54)), (0.6, (56, 44, 92)), (1, (80, 60, 120))], sun=None,
            hills=[((70, 56, 110), 200, 40), ((54, 42, 90), 280, 34), ((40, 30, 70), 350, 26)],
            ground=(44, 34, 74), clouds=False, props="crystals", cave=True),
    7: dict(sky=[(0, (70, 30, 40)), (0.5, (170, 70, 50)), (1, (240, 140, 70))], sun=None,
            hills=[((110, 56, 56), 210, 60), ((80, 40, 44), 290, 40), ((56, 28, 36), 360, 24)],
            ground=(60, 30, 36), clouds=False, props="lava"),
    8: dict(sky=[(0, (170, 200, 250)), (0.5, (230, 220, 250)), (1, (252, 226, 236))], sun=(430, 130, 30),
            hills=[], ground=None, clouds=True, props="islands", cloudsea=True),
    9: dict(sky=[(0, (14, 16, 50)), (0.6, (40, 40, 100)), (1, (80, 70, 140))], sun=None, moon=(420, 120, 30),
            hills=[((40, 44, 90), 280, 22), ((28, 30, 66), 340, 18)], water=((40, 50, 110), (20, 24, 70), 330),
            ground=None, clouds=False, props="night", stars=True),
    10: dict(sky=[(0, (60, 40, 70)), (0.55, (120, 84, 110)), (1, (210, 170, 150))], sun=None,
             hills=[], ground=(90, 62, 70), clouds=False, props="library"),
}


def landscape(world, w=560, h=480, seed=0):
    t = THEMES[world]
    rnd = random.Random(world * 101 + seed)
    im = vgradient(w, h, None, None, stops=t["sky"])
    ss = 2
    c = Canvas(w, h, ss)
    kx = w / 560.0

    if t.get("stars"):
        for _ in range(140):
            x, y = rnd.uniform(0, w), rnd.uniform(0, 300)
            r = rnd.choice([0.6, 0.8, 1.0, 1.4])
            c.circle(x, y, r, fill=(255, 250, 220, rnd.randint(120, 255)))
        for _ in range(8):
            x, y = rnd.uniform(0, w), rnd.uniform(0, 260)
            c.poly(star_points(x, y, 4, 1.2, 4, rot=0), fill=(255, 246, 200))
    if t.get("sun"):
        sx, sy, sr = t["sun"]
        sx *= kx
        c.circle(sx, sy, sr + 14, fill=(255, 250, 220, 70))
        c.circle(sx, sy, sr, fill=(255, 240, 170), outline=(240, 190, 90), width=2)
    if t.get("moon"):
        mx, my, mr = t["moon"]
        mx *= kx
        c.circle(mx, my, mr + 16, fill=(255, 250, 210, 40))
        c.circle(mx, my, mr, fill=(252, 246, 214))
        c.circle(mx + 10, my - 6, mr - 4, fill=rgba(t["sky"][0][1]))
    if t.get("cave"):
        # stalactites hanging from a rocky ceiling
        pts = [(0, 0)]
        for i in range(0, 29):
            x = i * w / 28
            pts.append((x, 40 + rnd.uniform(0, 30) + (60 if i % 3 == 1 else 0)))
        pts.append((w, 0))
        c.poly(pts, fill=(22, 16, 40))
    if t.get("clouds"):
        for _ in range(6):
            x, y = rnd.uniform(0, w), rnd.uniform(60, 220)
            _cloud(c, x, y, rnd.uniform(0.7, 1.3), (255, 255, 255, 220))

    for i, (col, base, amp) in enumerate(t["hills"]):
        _hills(c, w, h, base, amp, col, rnd, i, jag=world == 7 or world == 5)

    if t.get("water"):
        top, bot, y0 = t["water"]
        wat = vgradient(w, h - y0, None, None, stops=[(0, top), (1, bot)])
        c.paste(wat, 0, y0)
        for k in range(40):
            x = rnd.uniform(0, w)
            y = rnd.uniform(y0 + 6, h)
            ln = rnd.uniform(10, 30)
            c.line([(x, y), (x + ln, y)], lighter(top, 0.4) + (150,), 1.4)
        if t.get("moon"):
            mx = t["moon"][0] * kx
            for k in range(10):
                y = y0 + 8 + k * 12
                c.line([(mx - 20 + k, y), (mx + 20 - k, y)], (252, 246, 214, 160), 2)
    if t.get("cloudsea"):
        for k in range(5):
            y = 300 + k * 40
            for i in range(9):
                _cloud(c, i * 72 * kx + rnd.uniform(-20, 20), y, 1.4, mix((255, 255, 255), (236, 214, 240), k / 5) +
                       (255,))
    if t["ground"]:
        g = t["ground"]
        pts = [(0, h)]
        for i in range(0, 41):
            x = i * w / 40
            pts.append((x, 400 + 8 * math.sin(i * 0.5 + world) + rnd.uniform(-2, 2)))
        pts.append((w, h))
        c.poly(pts, fill=g)
        if t.get("snow"):
            c.poly(pts, fill=(248, 250, 255))

    _props(c, t["props"], w, h, rnd)
    if t.get("snow"):
        for _ in range(120):
            c.circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.8, 2.0), fill=(255, 255, 255, 200))

    layer = c.result()
    if world == 7:  # smoke drifting from the peaks, soft
        smoke = Image.new("RGBA", (w, h), (70, 44, 54, 0))
        m = Image.new("L", (w, h), 0)
        from PIL import ImageDraw
        md = ImageDraw.Draw(m)
        for _ in range(4):
            x = rnd.uniform(40, w - 40)
            for k in range(5):
                r = 14 + k * 7
                md.ellipse([x + k * 10 - r, 150 - k * 26 - r, x + k * 10 + r, 150 - k * 26 + r], fill=120)
        smoke.putalpha(m.filter(ImageFilter.GaussianBlur(10)))
        im.alpha_composite(smoke)
    im.alpha_composite(layer)
    if world == 10:  # dusk in the reading room: a veil over the shelves, so the field reads first
        im = Image.blend(im, Image.new("RGBA", (w, h), (96, 70, 92, 255)), 0.3)
    # a little paper grain ties the pictures to the rest of the game
    grain = paper_texture(w, h, (128, 128, 128), 8, world).convert("RGB")
    im = Image.blend(im.convert("RGB"), Image.composite(im.convert("RGB"), grain, Image.new("L", (w, h), 235)),
                     1.0).convert("RGBA")
    return im


def _cloud(c, x, y, k, col):
    for dx, dy, r in ((0, 0, 16), (18, -8, 20), (38, 0, 16), (20, 6, 16), (-14, 6, 10), (52, 6, 10)):
        c.circle(x + dx * k, y + dy * k, r * k, fill=col)


def _hills(c, w, h, base, amp, col, rnd, i, jag=False):
    pts = [(0, h)]
    ph = rnd.uniform(0, 6)
    f1, f2 = rnd.uniform(0.008, 0.016), rnd.uniform(0.02, 0.04)
    n = 80
    for k in range(n + 1):
        x = k * w / n
        y = base - amp * (math.sin(x * f1 + ph) * 0.7 + math.sin(x * f2 + ph * 2) * 0.3)
        if jag:
            y -= amp * 0.5 * abs(math.sin(x * 0.03 + ph)) ** 3 * 2
        pts.append((x, y))
    pts.append((w, h))
    c.poly(pts, fill=col)
    c.line(pts[1:-1], lighter(col, 0.18), 1.5)


def _props(c, kind, w, h, rnd):
    if kind == "flowers":
        for _ in range(60):
            x, y = rnd.uniform(0, w), rnd.uniform(404, h)
            col = rnd.choice([(250, 250, 250), (250, 210, 80), (240, 130, 160), (200, 150, 240)])
            c.circle(x, y, 2.2, fill=col)
            c.circle(x, y, 0.8, fill=(250, 200, 60))
        for _ in range(5):
            x = rnd.uniform(20, w - 20)
            _tree(c, x, 300 + rnd.uniform(-10, 20), 0.7, (70, 140, 70), (120, 84, 56))
    elif kind == "trees":
        for layer, (k, col) in enumerate(((0.8, (70, 120, 84)), (1.0, (46, 96, 62)), (1.3, (34, 74, 48)))):
            for _ in range(10):
                x = rnd.uniform(-20, w + 20)
                _pine(c, x, 250 + layer * 60 + rnd.uniform(-10, 10), k, col)
        for _ in range(30):  # fireflies
            c.circle(rnd.uniform(0, w), rnd.uniform(120, 420), 1.6, fill=(250, 250, 160, 200))
    elif kind == "cacti":
        for _ in range(6):
            x, y = rnd.uniform(20, w - 20), rnd.uniform(330, 430)
            k = rnd.uniform(0.6, 1.1)
            col = (96, 150, 90)
            c.rrect(x - 5 * k, y - 40 * k, x + 5 * k, y, 5 * k, fill=col)
            c.rrect(x - 16 * k, y - 28 * k, x - 10 * k, y - 12 * k, 3 * k, fill=col)
            c.rrect(x - 16 * k, y - 16 * k, x - 4 * k, y - 11 * k, 2 * k, fill=col)
            c.rrect(x + 10 * k, y - 34 * k, x + 16 * k, y - 18 * k, 3 * k, fill=col)
            c.rrect(x + 4 * k, y - 22 * k, x + 16 * k, y - 17 * k, 2 * k, fill=col)
        for _ in range(2):
            x = rnd.uniform(80, w - 80)
            c.poly([(x - 40, 262), (x, 200), (x + 40, 262)], fill=(222, 170, 104))
            c.poly([(x, 200), (x + 40, 262), (x + 8, 262)], fill=(200, 146, 86))
    elif kind == "coral":
        for _ in range(14):
            x, y = rnd.uniform(0, w), rnd.uniform(380, h)
            col = rnd.choice([(240, 120, 130), (250, 170, 110), (200, 120, 200)])
            for k in range(5):
                a = math.radians(-90 + rnd.uniform(-50, 50))
                ln = rnd.uniform(14, 30)
                c.line([(x, y), (x + ln * math.cos(a), y + ln * math.sin(a))], col + (220,), 3.2)
        for _ in range(12):
            x, y = rnd.uniform(0, w), rnd.uniform(270, 460)
            c.ellipse(x, y, 6, 3, fill=(250, 200, 90, 200))
            c.poly([(x - 6, y), (x - 11, y - 4), (x - 11, y + 4)], fill=(250, 200, 90, 200))
        for _ in range(3):
            x = rnd.uniform(40, w - 40)
            c.poly([(x - 6, 250), (x + 6, 250), (x + 4, 205), (x - 2, 205)], fill=(140, 100, 70))
            for a in (-150, -110, -70, -30):
                r = math.radians(a)
                c.line([(x + 1, 205), (x + 1 + 30 * math.cos(r), 205 + 16 * math.sin(r) + 14)], (60, 150, 80), 4)
    elif kind == "pines":
        for layer, k in enumerate((0.8, 1.0, 1.2)):
            for _ in range(7):
                x = rnd.uniform(-20, w + 20)
                y = 250 + layer * 55 + rnd.uniform(-8, 8)
                _pine(c, x, y, k, (80, 120, 130))
                _pine(c, x, y - 3, k * 0.8, (240, 246, 255), snowcap=True)
    elif kind == "crystals":
        for _ in range(18):
            x, y = rnd.uniform(0, w), rnd.uniform(220, h)
            k = rnd.uniform(0.5, 1.4)
            col = rnd.choice([(150, 220, 250), (210, 150, 250), (250, 150, 210), (150, 250, 200)])
            for dx, hh, ww in ((-8, 30, 6), (0, 46, 8), (9, 26, 6)):
                cx = x + dx * k
                c.poly([(cx - ww * k, y), (cx - ww * k * 0.7, y - hh * k), (cx, y - (hh + 10) * k),
                        (cx + ww * k * 0.7, y - hh * k), (cx + ww * k, y)], fill=col + (220,))
                c.poly([(cx, y - (hh + 10) * k), (cx + ww * k * 0.7, y - hh * k), (cx + ww * k, y), (cx, y)],
                       fill=darker(col, 0.25) + (220,))
            c.circle(x, y - 20 * k, 30 * k, fill=col + (30,))
    elif kind == "lava":
        for k in range(6):
            y = 410 + k * 12
            c.rect(0, y, w, y + 12, fill=mix((250, 120, 50), (200, 50, 40), k / 6))
        for _ in range(40):
            c.circle(rnd.uniform(0, w), rnd.uniform(412, h), rnd.uniform(2, 5), fill=(255, 220, 110, 200))
        for _ in range(40):
            c.circle(rnd.uniform(0, w), rnd.uniform(100, 400), rnd.uniform(0.8, 1.8), fill=(255, 190, 90, 200))
    elif kind == "islands":
        for _ in range(5):
            x, y = rnd.uniform(40, w - 40), rnd.uniform(160, 300)
            k = rnd.uniform(0.6, 1.2)
            c.poly([(x - 40 * k, y), (x + 40 * k, y), (x + 16 * k, y + 30 * k), (x - 6 * k, y + 40 * k),
                    (x - 24 * k, y + 24 * k)], fill=(170, 130, 120))
            c.ellipse(x, y, 42 * k, 8 * k, fill=(130, 200, 120))
            _tree(c, x + 10 * k, y - 2, 0.45 * k, (110, 180, 110), (130, 90, 70))
    elif kind == "night":
        for _ in range(4):
            x = rnd.uniform(30, w - 30)
            c.rect(x - 12, 250, x + 12, 300, fill=(26, 28, 62))
            c.poly([(x - 16, 252), (x, 232), (x + 16, 252)], fill=(26, 28, 62))
            c.rect(x - 4, 266, x + 4, 276, fill=(250, 220, 120))
    elif kind == "library":
        # towering bookshelves, books and floating pages of ink
        for i in range(0, 8):
            x0 = i * 74 - 10
            top = 120 + (i % 3) * 30
            c.rect(x0, top, x0 + 66, 420, fill=(80, 50, 50))
            for sh in range(top + 10, 410, 34):
                bx = x0 + 4
                while bx < x0 + 60:
                    bw = rnd.uniform(5, 10)
                    col = rnd.choice([(170, 60, 60), (60, 100, 150), (80, 140, 90), (200, 160, 70), (130, 80, 150)])
                    bh = rnd.uniform(20, 30)
                    # spines muted toward the wood, so the shelves stay behind the field's tiles
                    c.rect(bx, sh + 30 - bh, bx + bw, sh + 30, fill=mix(darker(col, 0.2), (80, 50, 50), 0.45))
                    bx += bw + 0.8
                c.rect(x0, sh + 30, x0 + 66, sh + 34, fill=(60, 36, 36))
        for _ in range(14):
            x, y = rnd.uniform(0, w), rnd.uniform(60, 380)
            a = rnd.uniform(-0.5, 0.5)
            pts = [(-9, -6), (9, -6), (9, 6), (-9, 6)]
            pts = [(x + px * math.cos(a) - py * math.sin(a), y + px * math.sin(a) + py * math.cos(a)) for px, py in pts]
            c.poly(pts, fill=(250, 240, 214, 230))
            c.line([pts[0], pts[1]], (200, 180, 150), 0.8)
        c.circle(w * 0.5, 110, 50, fill=(255, 240, 180, 40))


def _tree(c, x, y, k, leaf, trunk):
    c.rect(x - 4 * k, y - 20 * k, x + 4 * k, y + 20 * k, fill=trunk)
    for dx, dy, r in ((0, -34, 22), (-16, -22, 16), (16, -22, 16)):
        c.circle(x + dx * k, y + dy * k, r * k, fill=leaf)
    c.circle(x - 6 * k, y - 40 * k, 8 * k, fill=lighter(leaf, 0.2))


def _pine(c, x, y, k, col, snowcap=False):
    if not snowcap:
        c.rect(x - 3 * k, y, x + 3 * k, y + 14 * k, fill=darker(col, 0.4))
    for i in range(3):
        wdt = (22 - i * 5) * k
        yy = y - i * 14 * k
        if snowcap:
            c.poly([(x - wdt * 0.45, yy - 12 * k), (x, yy - 26 * k), (x + wdt * 0.45, yy - 12 * k)], fill=col)
        else:
            c.poly([(x - wdt, yy), (x, yy - 26 * k), (x + wdt, yy)], fill=col)


# What lies under the play field: the sea of every world. A cell with no tile shows it, and it must
# read at once as water (or, in three worlds, as a drop into nothing), never as ground: it is darker
# and more saturated than every tile, its ripples or motes show in every 40 x 40 cell, and the
# world's landscape appears only as a dim reflection in it (or far below), which keeps the world
# recognisable in the stage select's picture.
#   kind: "water" (ripples, the landscape mirrored) or "void" (motes, the landscape far below)
#   deep: the colour at the top and bottom of the cell; refl: how much of the landscape shows
FIELD = {
    1: dict(kind="water", deep=((42, 108, 156), (24, 68, 120)), refl=0.40, glint=(236, 248, 255),
            petals=True),
    2: dict(kind="water", deep=((30, 86, 80), (14, 50, 52)), refl=0.60, glint=(220, 250, 180),
            fireflies=True),
    3: dict(kind="water", deep=((22, 116, 150), (14, 72, 112)), refl=0.45, glint=(255, 226, 150),
            sun=True),
    4: dict(kind="water", deep=((22, 96, 156), (10, 48, 108)), refl=0.50, glint=(230, 250, 255),
            depths=True),
    5: dict(kind="water", deep=((48, 78, 120), (26, 42, 80)), refl=0.48, glint=(240, 248, 255), snow=True),
    6: dict(kind="water", deep=((30, 34, 76), (12, 12, 40)), refl=0.60, glint=(190, 240, 255), crystals=True),
    7: dict(kind="void", deep=((34, 12, 20), (96, 30, 20)), refl=0.0, mote=(255, 170, 80)),
    8: dict(kind="void", deep=((46, 86, 168), (24, 52, 128)), refl=0.0, mote=(255, 255, 255), clouds=True),
    9: dict(kind="water", deep=((20, 26, 66), (8, 10, 36)), refl=0.60, glint=(252, 246, 214), moon=True),
    10: dict(kind="void", deep=((36, 26, 54), (14, 10, 26)), refl=0.0, mote=(250, 240, 214), ink=True),
}


def _wavy(im, amp, period, phase=0.0):
    """Each 2-pixel row shifted sideways along a sine, wrapping round: a reflection on moving water."""
    out = Image.new("RGBA", im.size)
    w, h = im.size
    for y in range(0, h, 2):
        dx = int(round(amp * math.sin(y / period * 2 * math.pi + phase)))
        strip = im.crop((0, y, w, min(h, y + 2)))
        out.paste(strip, (dx, y))
        out.paste(strip, (dx - w if dx > 0 else dx + w, y))
    return out


def _ripples(c, w, h, rnd, light, dark, step=(26, 17)):
    """Short crescent strokes on a jittered grid, a light crest over a dark trough, so that any
    40 x 40 cell holds a few of them."""
    sx, sy = step
    for gy in range(-1, h // sy + 2):
        for gx in range(-1, w // sx + 2):
            x = gx * sx + (sx / 2 if gy % 2 else 0) + rnd.uniform(-7, 7)
            y = gy * sy + rnd.uniform(-5, 5)
            ln = rnd.uniform(9, 18)
            bow = rnd.uniform(1.4, 2.6)
            pts = [(x - ln / 2 + ln * t / 6, y - bow * math.sin(math.pi * t / 6)) for t in range(7)]
            c.line([(px, py + 1.6) for px, py in pts], dark, 1.3)
            c.line(pts, light, 1.1)


def _glitter(c, rnd, cx, cy, rx, ry, n, col):
    """Light broken on ripples: short strokes of random length scattered round (cx, cy), thinning
    out with the distance, never a solid shape (which would read as a sandbank)."""
    for _ in range(n):
        u, v = rnd.gauss(0, 0.5), rnd.gauss(0, 0.5)
        x, y = cx + u * rx, cy + v * ry
        near = max(0.0, 1.0 - (u * u + v * v))
        ln = rnd.uniform(2, 7) * (0.5 + near)
        c.line([(x - ln / 2, y), (x + ln / 2, y - 0.6)], col + (int(50 + 110 * near),), rnd.uniform(0.8, 1.5))


def field_backdrop(world, w=560, h=480):
    f = FIELD[world]
    rnd = random.Random(500 + world)
    top, bot = f["deep"]
    im = vgradient(w, h, top, bot)
    if f["refl"]:
        # the world's landscape mirrored in the water, wavering, dimmed and tinted by the deep
        land = landscape(world, w, h).transpose(Image.FLIP_TOP_BOTTOM)
        land = _wavy(land, 3.0, 23.0, world).filter(ImageFilter.GaussianBlur(1.6))
        # seen through the water's own colour: the shapes stay, the light goes
        lit = vgradient(w, h, lighter(top, 0.35), lighter(bot, 0.35))
        im = Image.blend(im, ImageChops.multiply(land.convert("RGB"), lit.convert("RGB")).convert("RGBA"),
                         f["refl"])
    elif world == 7 or world == 10:
        # far below: the landscape as a faint glow at the bottom of a drop
        land = landscape(world, w, h).filter(ImageFilter.GaussianBlur(6))
        im = Image.blend(im, Image.blend(land, im, 0.6), 0.22)
    c = Canvas(w, h, 3)
    if f.get("depths"):  # coral and fish shadows deep under the surface
        for _ in range(10):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            c.ellipse(x, y, rnd.uniform(30, 60), rnd.uniform(10, 22), fill=(8, 30, 80, 70))
        for _ in range(8):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            c.ellipse(x, y, 7, 3, fill=(10, 36, 86, 110))
            c.poly([(x - 7, y), (x - 12, y - 4), (x - 12, y + 4)], fill=(10, 36, 86, 110))
    if f.get("clouds"):  # the sky under the garden: clouds drifting far below, small and faint
        puffs = Canvas(w, h, 3)
        for _ in range(16):
            x, y = rnd.uniform(-20, w), rnd.uniform(0, h)
            _cloud(puffs, x, y, rnd.uniform(0.35, 0.7), (200, 218, 250))
        puffs = puffs.result()
        puffs.putalpha(puffs.getchannel("A").point(lambda a: a * 40 // 255))
        c.paste(puffs, 0, 0)
    if f.get("sun"):  # the desert sun's glitter on the oasis: sparks thickest under the sun
        sx, sy = THEMES[world]["sun"][0] * w / 560.0, h - THEMES[world]["sun"][1]
        _glitter(c, rnd, sx, sy, 130, 70, 120, (255, 220, 140))
    if f["kind"] == "water":
        light = mix(lighter(top, 0.45), f["glint"], 0.35) + (150,)
        dark = darker(bot, 0.35) + (120,)
        _ripples(c, w, h, rnd, light, dark)
        for _ in range(70):  # glints where a ripple catches the light
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            c.poly(star_points(x, y, rnd.uniform(1.6, 2.8), 0.6, 4, rot=0), fill=f["glint"] + (170,))
    else:
        # a drop into nothing: slow streaks rising past and motes drifting, no ripples
        for _ in range(90):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            ln = rnd.uniform(8, 22)
            c.line([(x, y), (x, y + ln)], f["mote"] + (rnd.randint(28, 60),), rnd.uniform(0.8, 1.6))
        for _ in range(160):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            c.circle(x, y, rnd.uniform(0.6, 1.6), fill=f["mote"] + (rnd.randint(90, 200),))
    if f.get("ink"):  # stray letters sinking into the ink
        for _ in range(40):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            ch = rnd.choice("QUILLORYaeknrstw")
            c.text(x, y, ch, "serif_italic", rnd.uniform(9, 15), (250, 240, 214, rnd.randint(50, 90)))
    if f.get("petals"):  # blossom drifting on the pond
        for _ in range(34):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            col = rnd.choice([(250, 250, 250), (250, 210, 80), (240, 150, 176), (210, 170, 240)])
            a = rnd.uniform(0, math.pi)
            c.ellipse(x, y, 2.4, 1.4, fill=col + (190,))
            c.ellipse(x + 2.2 * math.cos(a), y + 1.2 * math.sin(a), 2.0, 1.2, fill=col + (150,))
    if f.get("fireflies"):
        for _ in range(26):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            c.circle(x, y, 3.2, fill=(250, 250, 160, 50))
            c.circle(x, y, 1.3, fill=(250, 250, 170, 220))
    if f.get("snow"):
        for _ in range(110):
            c.circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.7, 1.7), fill=(255, 255, 255, 190))
    if f.get("crystals"):  # crystal light mirrored in the lake: slim coloured glints
        for _ in range(30):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            col = rnd.choice([(150, 220, 250), (210, 150, 250), (250, 150, 210), (150, 250, 200)])
            c.line([(x - 6, y), (x + 6, y)], col + (120,), 1.2)
    if f.get("moon"):  # the moon's glitter on the sea
        mx = THEMES[9]["moon"][0] * w / 560.0
        _glitter(c, rnd, mx, h * 0.5, 40, h * 0.6, 160, (252, 246, 214))
    im.alpha_composite(c.result())
    # the edges fall a little deeper, so the field's frame reads as open water too
    vig = Image.new("L", (w, h), 0)
    from PIL import ImageDraw
    ImageDraw.Draw(vig).rectangle([0, 0, w - 1, h - 1], outline=90, width=18)
    vig = vig.filter(ImageFilter.GaussianBlur(14))
    shade = Image.new("RGBA", (w, h), rgba(darker(bot, 0.5)))
    shade.putalpha(vig)
    im.alpha_composite(shade)
    return im.convert("RGB").convert("RGBA")


def stagebg_cells():
    return {"world%02d" % w: field_backdrop(w) for w in range(1, 11)}


def nextworld_cells(w):
    """The picture after world w has six cleared stages: world w + 1 opens (after 10, the end)."""
    nxt = w + 1 if w < 10 else 10
    im = landscape(nxt, 640, 480, seed=7)
    im = Image.blend(im, Image.new("RGBA", im.size, (40, 30, 60, 255)), 0.18)
    card = paper_panel(500, 210, 22, 4, seed=200 + w)
    im.alpha_composite(card, (70, 130))
    sizes = (30, 28)
    if w < 9:
        head = "A new world opens!"
        line2 = "World %d" % nxt
        line3 = WORLD_NAMES[nxt - 1]
    elif w == 9:
        # the tenth world also asks for ranks, so this picture may come while it stays shut
        head = "One world left!"
        line2 = "The Last Chapter opens with twenty"
        line3 = "stages of worlds 1-9 at rank 1 or 2"
        sizes = (21, 21)
    else:
        head = "Every world is yours!"
        line2 = "The Last Chapter"
        line3 = "is written. Well done!"
    im.alpha_composite(gradient_text_cell(head, 480, 70, 38, (255, 236, 120), (236, 130, 40), 3, "serif_italic"),
                      (80, 148))
    im.alpha_composite(glyph_cell(line2, 460, 50, sizes[0], (255, 252, 240), 3, kind="serif"), (90, 214))
    im.alpha_composite(glyph_cell(line3, 460, 50, sizes[1], (255, 252, 240), 3, kind="serif_italic"), (90, 258))
    c = Canvas(640, 480, 3)
    rnd = random.Random(w)
    for _ in range(14):
        x, y = rnd.uniform(30, 610), rnd.uniform(20, 460)
        if 60 < x < 580 and 120 < y < 350:
            continue
        r = rnd.uniform(5, 11)
        c.poly(star_points(x, y, r, r * 0.45), fill=GOLD, outline=INK, width=1.0)
    im.alpha_composite(c.result())
    foot = glyph_cell("press \u25cb (X) to go on", 400, 30, 17, (255, 250, 236), 2, kind="serif_italic")
    im.alpha_composite(foot, (120, 420))
    return {"picture": im}
