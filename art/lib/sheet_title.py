"""img/title.png: the title's backgrounds, intro panel, logo, menu labels and cursor, the records
page with its column heads and digits, the options with their items and volume cells, and the
panels of the two configuration pages."""
import math

from PIL import Image

from .character import HEROINE, Pose, draw
from .paint import (font, feather, GOLD, GOLD_DARK, GOLD_LIGHT, INK, INK_SOFT, PAPER, PAPER_DARK, PAPER_SHADE, RED, WHITE,
                    Canvas, clear_border, darker, lighter, mix, rgba, star_points, vgradient)
from .sheet_menus import COVER, COVER_DARK, cover_background, ring_cursor
from .sheet_worlds import landscape
from .text import glyph_cell, gradient_text_cell, paper_panel, rank_badge

LABEL_TOP, LABEL_BOTTOM = (255, 250, 232), (250, 200, 100)


def menu_background():
    im = vgradient(640, 480, None, None, stops=[(0, (40, 30, 70)), (0.6, (90, 70, 130)), (1, (150, 110, 150))])
    c = Canvas(640, 480, 2)
    import random
    rnd = random.Random(5)
    for _ in range(90):
        c.circle(rnd.uniform(0, 640), rnd.uniform(0, 480), rnd.choice([0.7, 1.0, 1.4]),
                 fill=(255, 246, 210, rnd.randint(90, 220)))
    for _ in range(10):
        x, y = rnd.uniform(0, 640), rnd.uniform(0, 480)
        c.poly(star_points(x, y, 5, 1.6, 4, rot=0), fill=(255, 240, 190, 200))
    im.alpha_composite(c.result())
    return im


def intro_panel():
    W, H = 576, 422
    pic = landscape(1, W, H, seed=3)
    c = Canvas(W, H, 3)
    # Kestra on the hill, her quill drawing an arc of stars over the meadow
    import random
    rnd = random.Random(9)
    for i in range(11):
        t = i / 10
        x = 470 - 300 * t
        y = 250 - 90 * math.sin(math.pi * t) + rnd.uniform(-8, 8)
        r = 5 + 6 * math.sin(math.pi * t)
        c.poly(star_points(x, y, r, r * 0.45, rot=-90 + 20 * i), fill=GOLD, outline=INK, width=1.2)
    c.ellipse(420, 360, 90, 16, fill=(70, 130, 70, 120))
    draw(c, Pose("down", arms="raise", face="happy", quill=True, sparkle=True), HEROINE, 334, 112, 4.3)
    pic.alpha_composite(c.result())
    # frame the picture as a page with rounded corners and an ink edge
    mask = Canvas(W, H, 3)
    mask.rrect(2, 2, W - 2, H, 24, fill=WHITE)
    pic.putalpha(mask.result().split()[3])
    e = Canvas(W, H, 3)
    e.rrect(3, 3, W - 3, H + 20, 22, outline=INK, width=4.0)
    e.rrect(9, 9, W - 9, H + 20, 18, outline=(255, 250, 230, 200), width=1.6)
    pic.alpha_composite(e.result())
    # the menu's keys, on a tag at the foot of the page, clear of the labels and of Kestra
    t = Canvas(W, H, 3)
    t.rrect(372, 386, 556, 412, 8, fill=(46, 36, 66, 200), outline=(255, 250, 230, 160), width=1.2)
    t.text(464, 399.5, "\u2191 \u2193: choose     \u25cb (X): select", "sans_cond", 12, PAPER, anchor="mm")
    pic.alpha_composite(t.result())
    return pic


def logo():
    W, H = 587, 209
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    word = gradient_text_cell("Quillory", 540, 150, 112, (255, 246, 214), (246, 176, 60), 6, "serif_italic")
    im.alpha_composite(word, (20, 2))
    c = Canvas(W, H, 3)
    # a quill sweeping up from under the word
    feather(c, (170, 186), (360, 172), (566, 76), 24, RED, lw=2.0)
    for x, y, r in ((40, 40, 12), (520, 30, 10), (468, 174, 7)):
        c.poly(star_points(x, y, r, r * 0.45), fill=GOLD, outline=INK, width=1.4)
    under = c.result()
    under.alpha_composite(im)
    im = under
    sub = glyph_cell("a puzzle of stars and ink", 360, 30, 18, PAPER, 2.2, kind="serif_italic")
    im.alpha_composite(sub, (150, 172))
    return im


# Where the turning cursor stands in each label: it turns about (97 + 8 i, 247 + 60 i) on screen,
# and the labels come to rest at x 31 +- 1 plus 0, 10, 20 and 42, y 220 + 60 i.
LABEL_RING = [(66, 27), (64, 27), (62, 27), (48, 27)]
RING_R = 18


def menu_label(s, w, h, i):
    """The item's initial in a small roundel where the cursor turns, the rest of the word after
    it, so the cursor's ring circles the initial and lies on no letter."""
    cx, cy = LABEL_RING[i]
    c = Canvas(w, h, 4)
    c.circle(cx, cy, RING_R - 1, fill=(46, 36, 66, 150), outline=INK, width=2.6)
    c.circle(cx, cy, RING_R - 1, outline=GOLD_DARK, width=1.2)
    im = c.result()
    im.alpha_composite(gradient_text_cell(s[0], 2 * RING_R, 2 * RING_R, 26, LABEL_TOP, LABEL_BOTTOM, 2.4, "serif"),
                       (cx - RING_R, cy - RING_R + 1))
    rest = s[1:]
    x0 = cx + RING_R + 3
    size = 22
    while size > 16 and font("serif_cond", size).getlength(rest) + 6 > w - 2 - x0:
        size -= 1
    cell = gradient_text_cell(rest, w - x0 - 1, h - 2, size, LABEL_TOP, LABEL_BOTTOM, 2.4, "serif_cond")
    # left-aligned: the cell is the word's width plus its outline, from just after the ring
    bbox = cell.getbbox()
    word = cell.crop((bbox[0], 0, bbox[2], cell.height))
    # on the initial's baseline
    im.alpha_composite(word, (x0, cy - (h - 2) // 2 + 2))
    return clear_border(im, 1)


def records_background():
    im = cover_background(640, 480, 21)
    c = Canvas(640, 480, 2)
    c.text(40, 62, "Records", "serif_italic", 40, GOLD_LIGHT, anchor="lm", stroke=3, stroke_fill=INK)
    c.rrect(14, 140, 626, 458, 10, fill=(30, 20, 46, 230), outline=GOLD_DARK, width=1.6)
    # the game writes each name from y = 180 + 40 s, its capitals centred 8 pixels lower; the
    # stripes, the digits and the rank icons centre on that line too
    for s in range(7):
        y = 180 + 40 * s
        if s % 2 == 0:
            c.rect(18, y - 12, 622, y + 28, fill=(60, 44, 84, 200))
    heads = [(23, "Stage", "la"), (268, "Tries", "ma"), (348, "Clears", "ma"), (428, "Moves", "ma"),
             (497, "Rank", "ma"), (564, "Time", "ma")]
    for x, s, a in heads:
        c.text(x, 147, s, "serif", 16, GOLD_LIGHT, anchor=a, stroke=2, stroke_fill=INK)
    c.line([(20, 167), (620, 167)], GOLD_DARK, 1.2)
    c.text(320, 466, "\u2190 \u2192: world      \u25cb (X) or R1 (S): back", "sans_cond", 12, PAPER_SHADE,
           anchor="mm")
    im.alpha_composite(c.result())
    return im


def options_background():
    im = cover_background(640, 480, 31)
    c = Canvas(640, 480, 2)
    c.rrect(230, 60, 610, 420, 12, fill=(30, 20, 46, 160))
    for y in range(90, 420, 37):
        c.line([(300, y), (600, y)], (60, 44, 84), 1.0)
    # the options' keys; the configuration pages' top panel covers this band
    c.text(440, 30, "\u2191 \u2193: choose      \u2190 \u2192: change a volume", "sans_cond", 12, PAPER_SHADE,
           anchor="mm")
    c.text(440, 47, "\u25cb (X): open, or go back      R1 (S): back to the title", "sans_cond", 12,
           PAPER_SHADE, anchor="mm")
    im.alpha_composite(c.result())
    return im


def options_panel():
    """The five items, each an emblem inside the turning cursor's ring, which centres on
    (72, 97 + 75 i) of the panel, over a short word just under the ring."""
    W, H = 157, 450
    # the cell runs 10 pixels past the foot of the screen: the card ends above it, under the last word
    im = paper_panel(W, 440, 14, 3, seed=41)
    full = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    full.alpha_composite(im)
    c = Canvas(W, H, 4)
    c.text(78, 26, "Options", "serif_italic", 20, INK, anchor="mm")
    c.line([(22, 44), (134, 44)], PAPER_DARK, 1.2)
    cx = 72
    for i, (word, emblem) in enumerate((("Pad", _pad_emblem), ("Keys", _keys_emblem), ("Music", _note_emblem),
                                         ("Effects", _speaker_emblem), ("Back", _back_emblem))):
        cy = 97 + 75 * i
        emblem(c, cx, cy)
        c.text(cx, cy + 27, word, "serif_cond", 13, INK, anchor="mm")
    full.alpha_composite(c.result())
    return full


def _pad_emblem(c, x, y):
    c.rrect(x - 12, y - 6.5, x + 12, y + 6.5, 5.5, fill=INK_SOFT, outline=INK, width=1.2)
    c.rect(x - 9, y - 1, x - 3, y + 1, fill=PAPER)
    c.rect(x - 7, y - 3, x - 5, y + 3, fill=PAPER)
    c.circle(x + 5, y + 1.5, 1.8, fill=RED)
    c.circle(x + 8.5, y - 2, 1.8, fill=GOLD)


def _keys_emblem(c, x, y):
    c.rrect(x - 13, y - 6.5, x + 13, y + 6.5, 2.5, fill=INK_SOFT, outline=INK, width=1.2)
    for row, (n, dx) in enumerate(((5, 0), (4, 2))):
        for k in range(n):
            kx = x - 10.5 + dx + 4.4 * k
            ky = y - 4 + 4.0 * row
            c.rect(kx, ky, kx + 3, ky + 3, fill=PAPER)
    c.rect(x - 6, y + 3.6, x + 6, y + 5.2, fill=PAPER)


def _note_emblem(c, x, y):
    c.circle(x - 4, y + 4, 4.2, fill=GOLD, outline=INK, width=1.0)
    c.line([(x, y + 4), (x, y - 8)], INK, 1.8)
    c.line([(x, y - 8), (x + 7, y - 5)], INK, 1.8)


def _speaker_emblem(c, x, y):
    c.rect(x - 10, y - 3.5, x - 5, y + 3.5, fill=GOLD, outline=INK, width=1.0)
    c.poly([(x - 5, y - 3.5), (x + 2, y - 8), (x + 2, y + 8), (x - 5, y + 3.5)], fill=GOLD, outline=INK, width=1.0)
    c.arc(x + 3, y, 5, -50, 50, INK, 1.4)
    c.arc(x + 3, y, 9, -50, 50, INK, 1.4)


def _back_emblem(c, x, y):
    c.arc(x + 1, y + 1, 7, -90, 150, INK, 2.0)
    c.poly([(x - 11, y - 3), (x - 3, y - 9), (x - 3, y + 2)], fill=INK)


def volume_frame():
    """The digits of the two volumes centre on its rows 17 (music) and 89 (effects)."""
    W, H = 202, 105
    c = Canvas(W, H, 4)
    c.rrect(2, 2, W - 2, H - 2, 12, fill=(30, 20, 46, 220), outline=GOLD_DARK, width=2.0)
    c.line([(12, 53), (W - 12, 53)], (90, 70, 120), 1.2)
    # a note for the music row, a speaker for the effects row, both gold in ink on the dark box
    for col, wd in ((INK, 4.2), (GOLD, 2.0)):
        c.line([(28, 23), (28, 7)], col, wd)
        c.line([(28, 7.5), (36, 11)], col, wd)
    c.circle(23, 23, 5.2, fill=GOLD, outline=INK, width=1.0)
    c.rect(14, 84, 21, 94, fill=GOLD, outline=INK, width=1.0)
    c.poly([(21, 84), (30, 78), (30, 100), (21, 94)], fill=GOLD, outline=INK, width=1.0)
    c.arc(31, 89, 6, -50, 50, GOLD, 1.6)
    return c.result()


# Both configuration pages draw this one panel. The keyboard page's rows lie at 37-pixel steps from
# y 87 (its bar), the pad page's four at 36-pixel steps from y 234: the button names sit between
# the two, within 2 pixels of either bar's middle, and BACK between the two back bars (410, 417).
KEY_ROW_Y = [104, 141, 178, 215, 251, 287.5, 324, 360.5]
BACK_Y = 430.5
ROW_NAMES = [("UP", "\u2191"), ("DOWN", "\u2193"), ("RIGHT", "\u2192"), ("LEFT", "\u2190"),
             ("CIRCLE", "\u25cb"), ("TRIANGLE", "\u25b3"), ("SQUARE", "\u25a1"), ("R1", "")]
DEFAULT_KEYS = ["X", "Z", "V", "S"]


def config_left():
    W, H = 243, 449
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    # no drop shadow under it: the card runs to the foot of its cell, below the pad page's back bar
    im.alpha_composite(paper_panel(W, H, 14, 3, seed=51, base=(238, 226, 198), shadow=False))
    c = Canvas(W, H, 3)
    c.text(121, 34, "Button", "serif_italic", 18, INK, anchor="mm")
    c.line([(24, 54), (219, 54)], PAPER_DARK, 1.2)
    c.text(178, 70, "default key", "sans_cond", 10, INK_SOFT, anchor="mm")
    # the arrows are the keyboard page's alone: a pad moves with its stick or hat, so the pad page
    # leaves these four rows without numbers
    c.rrect(12, 88, 231, 232, 8, fill=(214, 198, 166, 150), outline=PAPER_DARK, width=1.0)
    c.text(178, 150, "keyboard", "sans_cond", 10, INK_SOFT, anchor="mm")
    c.text(178, 162, "page only", "sans_cond", 10, INK_SOFT, anchor="mm")
    c.text(178, 180, "a pad moves", "sans_cond", 10, INK_SOFT, anchor="mm")
    c.text(178, 192, "with its stick", "sans_cond", 10, INK_SOFT, anchor="mm")
    for r, (name, sym) in enumerate(ROW_NAMES):
        cy = KEY_ROW_Y[r]
        ink = INK_SOFT if r < 4 else INK
        if sym:
            c.text(38, cy, sym, "sans", 15, ink, anchor="mm")
        c.text(52, cy, name, "sans", 15, ink, anchor="lm")
        if r >= 4:
            c.rrect(166, cy - 9, 190, cy + 9, 4, fill=PAPER, outline=INK_SOFT, width=1.0)
            c.text(178, cy + 0.5, DEFAULT_KEYS[r - 4], "sans", 12, INK, anchor="mm")
    c.line([(24, 396), (219, 396)], PAPER_DARK, 1.2)
    c.text(52, BACK_Y, "BACK", "sans", 15, (150, 50, 50), anchor="lm")
    im.alpha_composite(c.result())
    return im


def config_top():
    W, H = 400, 83
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    im.alpha_composite(paper_panel(368, 80, 12, 3, seed=61, base=(112, 92, 142)), (4, 0))
    c = Canvas(W, H, 3)
    c.text(186, 22, "Controls", "serif_italic", 22, GOLD_LIGHT, anchor="mm", stroke=2, stroke_fill=INK)
    c.text(186, 47, "\u2191 \u2193 choose a row,  \u25a1 (V) on it, then press the new key",
           "sans_cond", 12, PAPER, anchor="mm")
    c.text(186, 63, "hold \u25a1 (V) on BACK to return", "sans_cond", 12, PAPER_SHADE, anchor="mm")
    im.alpha_composite(c.result())
    return im


def config_bar():
    """Frames a row from above and below and lies over its name; while the page waits it moves 60
    pixels right, so its star sits next to the number about to change. It has no left edge and no
    fill, so neither cuts nor greys a long name it slides over."""
    W, H = 243, 35
    c = Canvas(W, H, 4)
    # rows 6 and 28: on the pad page the back bar's lower rule still lies on the panel (to row 449)
    y0, y1, xr = 6, 28, W - 3
    # a warm glow along the inside of each rule, gone before the letters (rows 11 to 23)
    for i in range(3):
        for y in (y0 + 2 + i, y1 - 2 - i):
            c.line([(8, y), (xr - 11, y)], (255, 200, 70, 80 - 24 * i), 1.0)
    for y in (y0, y1):
        c.line([(8, y), (xr - 11, y)], INK, 3.8)
        c.line([(8, y), (xr - 11, y)], GOLD, 2.2)
    c.arc(xr - 11, 17, 11, -90, 90, INK, 3.8)
    c.arc(xr - 11, 17, 11, -90, 90, GOLD, 2.2)
    c.poly(star_points(W - 24, 17, 8, 3.4), fill=GOLD, outline=INK, width=1.0)
    im = c.result()
    # the rules fade in from the left over 40 pixels
    px = im.load()
    for x in range(48):
        k = min(1.0, max(0.0, (x - 6) / 40.0))
        for y in range(H):
            r, g, b, a = px[x, y]
            px[x, y] = (r, g, b, int(a * k))
    return im


def title_cells():
    out = {
        "menu_bg": menu_background(), "intro_panel": intro_panel(), "logo": logo(),
        "label_start": menu_label("Start", 141, 47, 0),
        "label_records": menu_label("Records", 154, 47, 1),
        "label_options": menu_label("Options", 147, 54, 2),
        "label_quit": clear_border(menu_label("Quit", 109, 47, 3), 2),
        # the ring runs on the labels' roundels, round their initials
        "cursor": ring_cursor(74, 74, inset=37 - RING_R, star=3.2),
        "config_bar": config_bar(),
        "records_bg": records_background(), "options_bg": options_background(), "options_panel": options_panel(),
        "volume_frame": volume_frame(),
        # drawn 3 pixels higher for the music than for the effects: its centre at 21.5 suits both rows
        "volume_after": glyph_cell("%", 30, 40, 17, LABEL_TOP, 1.8, kind="sans", shadow=False, dy=1.5),
        "config_left": config_left(), "config_top": config_top(),
    }
    for d in range(10):
        # each volume's digits keep inside the frame's border: the music row's centre 20 pixels
        # below the cells' top, the effects row's too
        out["volume_digit_%d" % d] = glyph_cell(str(d), 24, 40, 22, LABEL_TOP, 1.9, kind="sans", shadow=False,
                                                dy=0)
        out["record_digit_%d" % d] = glyph_cell(str(d), 21, 29, 18, LABEL_TOP, 1.8, kind="sans_cond", shadow=False,
                                                dy=-6.5)
    for r in range(1, 6):
        icon = Image.new("RGBA", (38, 33), (0, 0, 0, 0))
        # the icons' top row is also the Quit label's bottom row: it stays empty
        # drawn 5 pixels above the row: the badge centres 8 pixels below the row's top, with its name
        icon.alpha_composite(rank_badge(r, 26, 26), (6, 1))
        out["rank_icon_%d" % r] = icon
    return out
