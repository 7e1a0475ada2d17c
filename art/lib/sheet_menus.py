"""The stage select's pictures: its background, cleared-count digits and world banners
(img/stageselect.png), its cursor, marks, arrows, rank icons and description panel
(img/stageselect_onchip.png), and the heroine's three portraits (img/st_kestra.png)."""
import math

from PIL import Image, ImageDraw, ImageFilter

from .character import HEROINE, Pose, draw
from .paint import (font, GOLD, GOLD_DARK, GOLD_LIGHT, INK, INK_SOFT, PAPER, PAPER_DARK, PAPER_SHADE, WHITE, Canvas,
                    clear_border, darker, lighter, mix, paper_texture, rgba, star_points, vgradient)
from .sheet_worlds import THEMES, WORLD_NAMES
from .text import glyph_cell, gradient_text_cell, no_rank_badge, paper_panel, rank_badge

COVER = (70, 50, 96)
COVER_DARK = (44, 30, 64)
WORLD_COLOURS = [(96, 170, 90), (54, 120, 80), (214, 140, 60), (50, 150, 200), (130, 160, 210), (130, 90, 200),
                 (200, 70, 50), (220, 140, 190), (60, 60, 140), (150, 90, 80)]


def cover_background(w=640, h=480, seed=3):
    """Dark book-cover leather with a gold-tooled border: the ground of every menu screen."""
    im = paper_texture(w, h, COVER, 8, seed)
    c = Canvas(w, h, 2)
    c.rect(0, 0, w, h, outline=COVER_DARK, width=10)
    c.rrect(10, 10, w - 10, h - 10, 12, outline=GOLD_DARK, width=2.0)
    c.rrect(15, 15, w - 15, h - 15, 9, outline=(150, 110, 60), width=1.0)
    for x, y in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        c.poly(star_points(x, y, 9, 3.6, 4, rot=0), fill=GOLD, outline=INK, width=1.0)
    im.alpha_composite(c.result())
    return im


def stageselect_background():
    im = cover_background(640, 480, 11)
    c = Canvas(640, 480, 2)
    # the band the world picture covers, and the foot under it
    c.rect(0, 104, 640, 416, fill=COVER_DARK)
    c.text(500, 22, "Cleared", "serif_italic", 15, PAPER_SHADE, anchor="mm")
    c.rrect(412, 30, 590, 96, 10, fill=(40, 28, 60), outline=GOLD_DARK, width=1.6)
    c.text(322, 460, "\u2190 \u2192: stage     \u2191: world     \u25cb (X): play     R1 (S or Esc): title",
           "sans_cond", 12, PAPER_SHADE, anchor="mm")
    im.alpha_composite(c.result())
    return im


def count_digit(s):
    return gradient_text_cell(s, 50, 55, 42, (255, 246, 200), (240, 170, 50), 3, "serif")


def world_banner(w):
    W, H = 236, 90
    col = WORLD_COLOURS[w - 1]
    c = Canvas(W, H, 4)
    c.poly([(4, 18), (232, 18), (222, 46), (232, 74), (4, 74), (14, 46)], fill=darker(col, 0.35), outline=INK,
           width=1.6)
    c.rrect(18, 8, 226, 82, 10, fill=col, outline=INK, width=2.0)
    c.rrect(22, 12, 222, 78, 8, outline=lighter(col, 0.45), width=1.2)
    # the medallion under the world-row cursor, which turns about (78, 56) of the banner
    c.circle(78, 56, 23, fill=GOLD, outline=INK, width=1.8)
    c.circle(78, 56, 18, fill=lighter(GOLD, 0.35), outline=GOLD_DARK, width=1.0)
    im = c.result()
    im.alpha_composite(glyph_cell(str(w), 50, 44, 24 if w < 10 else 20, WHITE, 2.4, darker(GOLD_DARK, 0.3),
                                  kind="serif", shadow=False), (53, 34))
    im.alpha_composite(glyph_cell("World %d" % w, 120, 26, 14, PAPER, 2, kind="serif_italic", shadow=False),
                      (106, 12))
    name = WORLD_NAMES[w - 1]
    words = name.split(" ")
    lines = [name] if len(words) == 1 else [" ".join(words[:-1]), words[-1]]
    for i, line in enumerate(lines):
        size = 17
        # the name keeps clear of the cursor's ring, which reaches x 112
        while size > 10 and font("serif", size).getlength(line) + 4 > 104:
            size -= 1
        y = 42 if len(lines) == 1 else 36 + 20 * i
        im.alpha_composite(glyph_cell(line, 106, 24, size, WHITE, 2, kind="serif", shadow=False), (114, y))
    return im


def stageselect_cells():
    out = {"background": stageselect_background()}
    for d in range(10):
        out["count_digit_%d" % d] = count_digit(str(d))
    out["count_sep"] = count_digit("/")
    for w in range(1, 11):
        out["banner%02d" % w] = world_banner(w)
    return out


def ring_cursor(w, h, col=GOLD, points=8, inset=7, star=5.2, halo=None, star_col=None):
    """A turning ring of stars with an open middle: whatever lies under it stays legible. A halo
    (a colour) lays a soft light band just outside the ring, to part it from what it circles."""
    c = Canvas(w, h, 5)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - inset
    if halo:
        c.circle(cx, cy, r, outline=rgba(halo, 120), width=7.0)
    c.circle(cx, cy, r, outline=INK, width=4.2)
    c.circle(cx, cy, r, outline=col, width=2.4)
    for i in range(points):
        a = math.radians(360 * i / points)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        k = star if i % 2 == 0 else star * 0.65
        sc = star_col or col
        c.poly(star_points(x, y, k, k * 0.42, 4, rot=math.degrees(a)), fill=lighter(sc, 0.4) if i % 2 else sc,
               outline=INK, width=0.9)
    return clear_border(c.result(), 1)


def stage_mark(kind):
    """74 x 72, drawn 76 wide: centred under the cursor's turning point, small enough that the
    cursor's ring runs clear outside it. The game writes each stage's name across its mark, from
    21 (stages 1, 2, 5, 6) or 38 to 41 (stages 3, 4, 7) pixels down: the medal's face is dark, so
    the white names read on it over any world, and the state shows in its rim and emblem."""
    W, H = 74, 72
    c = Canvas(W, H, 5)
    cx, cy, r = 37, 37, 25
    # a soft dark ground behind the medal, under the names' band
    c.img.alpha_composite(_soft_plate(W, H, 5))
    c.ellipse(cx + 1, cy + 26, 16, 3.2, fill=(10, 0, 20, 110))
    if kind == "open":
        c.circle(cx, cy, r, fill=(206, 192, 164), outline=INK, width=2.0)
        c.circle(cx, cy, r - 4, fill=(44, 34, 60), outline=(120, 104, 90), width=1.2)
        c.poly(star_points(cx, cy, 13, 5.6), outline=(120, 106, 136), width=1.4)
    elif kind == "cleared":
        c.circle(cx, cy, r, fill=(150, 178, 220), outline=INK, width=2.0)
        c.circle(cx, cy, r - 4, fill=(30, 42, 76), outline=(90, 112, 160), width=1.2)
        tick = [(cx - 12, cy + 1), (cx - 3, cy + 10), (cx + 13, cy - 9)]
        c.line(tick, (16, 24, 44), 6.0)
        c.line(tick, (64, 142, 92), 3.6)
    else:
        c.poly(star_points(cx, cy, r + 2, r - 2, 16, rot=0), fill=GOLD, outline=INK, width=1.6)
        c.circle(cx, cy, r - 5, fill=(78, 52, 22), outline=GOLD_DARK, width=1.4)
        c.poly(star_points(cx, cy + 1, 14, 6), fill=(176, 124, 36), outline=(40, 26, 10), width=1.2)
        c.circle(cx - 9, cy - 11, 1.6, fill=GOLD_LIGHT)
    return clear_border(c.result(), 1)


def _soft_plate(w, h, ss):
    """A dark, feathered oval across the cell: it quiets a bright world picture behind the names
    where they run past the medal's rim."""
    mask = Image.new("L", (w * ss, h * ss), 0)
    ImageDraw.Draw(mask).rounded_rectangle([4 * ss, 16 * ss, (w - 4) * ss, (h - 7) * ss], radius=18 * ss, fill=175)
    mask = mask.filter(ImageFilter.GaussianBlur(2.5 * ss))
    plate = Image.new("RGBA", (w * ss, h * ss), (24, 16, 38, 0))
    plate.putalpha(mask)
    return plate


def world_arrow(left, lit):
    W, H = 36, 50
    c = Canvas(W, H, 5)
    col = GOLD if lit else (190, 160, 110)
    if lit:
        c.circle(18, 25, 17, fill=(255, 236, 140, 110))
    pts = [(28, 6), (28, 44), (6, 25)] if left else [(8, 6), (8, 44), (30, 25)]
    c.poly(pts, fill=col, outline=INK, width=2.0)
    c.poly([(x * 0.6 + (17 if left else 17) * 0.4, y * 0.6 + 25 * 0.4) for x, y in pts],
           fill=lighter(col, 0.45))
    return clear_border(c.result(), 1)


def description_panel():
    W, H = 384, 103
    c = Canvas(W, H, 4)
    c.rrect(2, 2, W - 2, H - 2, 12, fill=(30, 20, 44, 215), outline=GOLD_DARK, width=2.0)
    c.rrect(7, 7, W - 7, H - 7, 8, outline=(110, 84, 140), width=1.0)
    c.line([(W - 60, H - 16), (W - 22, H - 30)], (230, 220, 200), 1.6)
    c.poly([(W - 22, H - 30), (W - 34, H - 22), (W - 30, H - 30)], fill=(220, 80, 70))
    return c.result()


def onchip_cells():
    out = {"cursor": ring_cursor(76, 72, col=(255, 250, 236), inset=6, star=4.8, halo=(255, 226, 120),
                                 star_col=GOLD),
           "mark_open": stage_mark("open"), "mark_cleared": stage_mark("cleared"),
           "mark_good": stage_mark("good"), "desc_panel": description_panel()}
    out["arrow_left"] = world_arrow(True, False)
    out["arrow_left_lit"] = world_arrow(True, True)
    out["arrow_right"] = world_arrow(False, False)
    out["arrow_right_lit"] = world_arrow(False, True)
    # The icons share the marks' top-left corner and the names run across the marks below
    # them, from 21 pixels down: each icon keeps to the top 20 rows of its cell, above the name.
    for r in range(1, 6):
        out["rank_%d" % r] = _corner_icon(rank_badge(r, 20, 20))
    out["rank_none"] = _corner_icon(no_rank_badge(20, 20))
    return out


def _corner_icon(badge):
    im = Image.new("RGBA", (38, 34), (0, 0, 0, 0))
    im.alpha_composite(badge, (7, 0))
    return im


def portrait(kind):
    W, H = 220, 370
    # a soft halo so she stands out from the world picture behind her
    halo = {"normal": (255, 244, 210), "cleared": (255, 226, 120), "failed": (170, 170, 210)}[kind]
    glow = Image.new("RGBA", (W, H), halo + (0,))
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).ellipse([30, 70, 190, 340], fill=110)
    glow.putalpha(mask.filter(ImageFilter.GaussianBlur(18)))
    c = Canvas(W, H, 3)
    c.img.alpha_composite(glow.resize((W * 3, H * 3), Image.BILINEAR))
    s = 5.0
    ox, oy = 110 - 20 * s, 48
    if kind == "normal":
        p = Pose("down", arms="rest", face="normal", mouth="smile")
    elif kind == "cleared":
        p = Pose("down", arms="v", face="happy", mouth="open", quill=True, sparkle=True)
    else:
        p = Pose("down", arms="limp", face="sad", mouth="frown", squash=0.97)
    draw(c, p, HEROINE, ox, oy, s)
    if kind == "cleared":
        for x, y, r in ((30, 70, 11), (188, 110, 9), (26, 250, 8), (196, 262, 10), (60, 30, 6)):
            c.poly(star_points(x, y, r, r * 0.42), fill=GOLD, outline=INK, width=1.2)
    if kind == "failed":
        # a tear and a little storm cloud
        c.ellipse(ox + 14 * s, oy + 29 * s, 1.6 * s, 2.6 * s, fill=(140, 200, 250), outline=INK, width=1.0)
        for dx, dy, r in ((0, 0, 16), (18, -6, 18), (34, 2, 14)):
            c.circle(150 + dx, 40 + dy, r, fill=(120, 120, 150), outline=INK, width=1.2)
        for x in (154, 168, 182):
            c.line([(x, 58), (x - 4, 70)], (140, 200, 250), 2.0)
    return c.result()


def portrait_cells():
    return {k: portrait(k) for k in ("normal", "cleared", "failed")}
