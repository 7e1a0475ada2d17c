"""img/title.png: the title's backgrounds, intro panel, logo, menu labels and cursor, the records
page with its column heads and digits, the options with their items and volume cells, and the
panels of the two configuration pages."""
import math

from PIL import Image

from .character import HEROINE, Pose, draw
from .paint import (feather, GOLD, GOLD_DARK, GOLD_LIGHT, INK, INK_SOFT, PAPER, PAPER_DARK, PAPER_SHADE, RED, WHITE,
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


def menu_label(s, w, h, size=30):
    im = gradient_text_cell(s, w, h, size, LABEL_TOP, LABEL_BOTTOM, 3, "serif")
    return clear_border(im, 1)


def records_background():
    im = cover_background(640, 480, 21)
    c = Canvas(640, 480, 2)
    c.text(40, 62, "Records", "serif_italic", 40, GOLD_LIGHT, anchor="lm", stroke=3, stroke_fill=INK)
    c.rrect(14, 140, 626, 458, 10, fill=(30, 20, 46, 230), outline=GOLD_DARK, width=1.6)
    # the game writes each name from y = 180 + 40 s, its letters centred 9 pixels lower; the
    # stripes, the digits and the rank icons centre on that line too
    for s in range(7):
        y = 180 + 40 * s
        if s % 2 == 0:
            c.rect(18, y - 10, 622, y + 30, fill=(60, 44, 84, 200))
    heads = [(23, "Stage", "la"), (268, "Tries", "ma"), (348, "Clears", "ma"), (428, "Moves", "ma"),
             (497, "Rank", "ma"), (564, "Time", "ma")]
    for x, s, a in heads:
        c.text(x, 147, s, "serif", 16, GOLD_LIGHT, anchor=a, stroke=2, stroke_fill=INK)
    c.line([(20, 167), (620, 167)], GOLD_DARK, 1.2)
    c.text(320, 466, "Left / Right: world      Confirm / R1: back", "sans_cond", 11, PAPER_SHADE, anchor="mm")
    im.alpha_composite(c.result())
    return im


def options_background():
    im = cover_background(640, 480, 31)
    c = Canvas(640, 480, 2)
    c.rrect(230, 60, 610, 420, 12, fill=(30, 20, 46, 160))
    for y in range(90, 420, 37):
        c.line([(300, y), (600, y)], (60, 44, 84), 1.0)
    im.alpha_composite(c.result())
    return im


def options_panel():
    """The five items, each an emblem over a short word, small enough to sit inside the turning
    cursor, which centres on (72, 97 + 75 i) of the panel."""
    W, H = 157, 450
    im = paper_panel(W, H - 1, 14, 3, seed=41)
    full = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    full.alpha_composite(im)
    c = Canvas(W, H, 4)
    c.text(78, 26, "Options", "serif_italic", 20, INK, anchor="mm")
    c.line([(22, 44), (134, 44)], PAPER_DARK, 1.2)
    cx = 72
    for i, (word, emblem) in enumerate((("Pad", _pad_emblem), ("Keys", _keys_emblem), ("Music", _note_emblem),
                                         ("Effects", _speaker_emblem), ("Back", _back_emblem))):
        cy = 97 + 75 * i
        emblem(c, cx, cy - 11)
        c.text(cx, cy + 9, word, "serif_cond", 14, INK, anchor="mm")
    full.alpha_composite(c.result())
    return full


def _pad_emblem(c, x, y):
    c.rrect(x - 14, y - 7, x + 14, y + 7, 6, fill=INK_SOFT, outline=INK, width=1.2)
    c.rect(x - 10, y - 1, x - 4, y + 1, fill=PAPER)
    c.rect(x - 8, y - 3, x - 6, y + 3, fill=PAPER)
    c.circle(x + 6, y + 1.5, 1.8, fill=RED)
    c.circle(x + 9.5, y - 2, 1.8, fill=GOLD)


def _keys_emblem(c, x, y):
    c.rrect(x - 15, y - 7, x + 15, y + 7, 2.5, fill=INK_SOFT, outline=INK, width=1.2)
    for row, (n, dx) in enumerate(((6, 0), (5, 2))):
        for k in range(n):
            kx = x - 12 + dx + 4.4 * k
            ky = y - 4.5 + 4.2 * row
            c.rect(kx, ky, kx + 3, ky + 3, fill=PAPER)
    c.rect(x - 7, y + 3.5, x + 7, y + 5.5, fill=PAPER)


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
    W, H = 202, 105
    c = Canvas(W, H, 4)
    c.rrect(2, 2, W - 2, H - 2, 12, fill=(30, 20, 46, 220), outline=GOLD_DARK, width=2.0)
    c.line([(12, 52), (W - 12, 52)], (90, 70, 120), 1.2)
    # a note for the music row, a speaker for the effects row
    c.circle(24, 28, 6, fill=GOLD, outline=INK, width=1.0)
    c.line([(29, 28), (29, 8)], INK, 2.2)
    c.line([(29, 8), (38, 12)], INK, 2.2)
    c.rect(14, 80, 22, 92, fill=GOLD, outline=INK, width=1.0)
    c.poly([(22, 80), (32, 72), (32, 100), (22, 92)], fill=GOLD, outline=INK, width=1.0)
    c.arc(32, 86, 6, -50, 50, GOLD, 1.6)
    return c.result()


def config_left():
    W, H = 243, 449
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    im.alpha_composite(paper_panel(W, H, 14, 3, seed=51, base=(238, 226, 198)))
    c = Canvas(W, H, 3)
    c.text(121, 40, "Button", "serif_italic", 18, INK, anchor="mm")
    c.line([(24, 64), (219, 64)], PAPER_DARK, 1.2)
    names = ["UP", "DOWN", "RIGHT", "LEFT", "CIRCLE", "TRIANGLE", "SQUARE", "R1"]
    for r, s in enumerate(names):
        cy = 104 + 37 * r
        c.text(30, cy, s, "sans", 17, INK, anchor="lm")
    c.text(30, 428, "BACK", "sans", 17, (150, 50, 50), anchor="lm")
    im.alpha_composite(c.result())
    return im


def config_top():
    W, H = 400, 83
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    im.alpha_composite(paper_panel(368, 80, 12, 3, seed=61, base=(112, 92, 142)), (4, 0))
    c = Canvas(W, H, 3)
    c.text(186, 24, "Controls", "serif_italic", 22, GOLD_LIGHT, anchor="mm", stroke=2, stroke_fill=INK)
    c.text(186, 50, "SQUARE on a row, then the new key or button", "sans_cond", 12, PAPER, anchor="mm")
    c.text(186, 65, "hold SQUARE on BACK to return", "sans_cond", 11, PAPER_SHADE, anchor="mm")
    im.alpha_composite(c.result())
    return im


def config_bar():
    """Lies over a row name; while the page waits it moves 60 pixels right, over the name's end,
    so its star sits at the right, next to the number about to change, never on the name."""
    W, H = 243, 35
    c = Canvas(W, H, 4)
    c.rrect(2, 2, W - 2, H - 2, 10, fill=(255, 214, 90, 48), outline=GOLD_DARK, width=2.0)
    c.rrect(4.5, 4.5, W - 4.5, H - 4.5, 8, outline=(255, 246, 200, 150), width=1.0)
    c.poly(star_points(W - 21, 17.5, 7, 3), fill=GOLD, outline=INK, width=1.0)
    return c.result()


def title_cells():
    out = {
        "menu_bg": menu_background(), "intro_panel": intro_panel(), "logo": logo(),
        "label_start": menu_label("Start", 141, 47),
        "label_records": menu_label("Records", 154, 47),
        "label_options": menu_label("Options", 147, 54),
        "label_quit": clear_border(menu_label("Quit", 109, 47), 2),
        "cursor": ring_cursor(74, 74),
        "config_bar": config_bar(),
        "records_bg": records_background(), "options_bg": options_background(), "options_panel": options_panel(),
        "volume_frame": volume_frame(),
        "volume_after": glyph_cell("%", 30, 40, 22, LABEL_TOP, 2.2, kind="sans", shadow=False),
        "config_left": config_left(), "config_top": config_top(),
    }
    for d in range(10):
        out["volume_digit_%d" % d] = glyph_cell(str(d), 24, 40, 30, LABEL_TOP, 2.4, kind="sans", shadow=False)
        out["record_digit_%d" % d] = glyph_cell(str(d), 21, 29, 20, LABEL_TOP, 2.0, kind="sans_cond", shadow=False,
                                                dy=-5)
    for r in range(1, 6):
        icon = Image.new("RGBA", (38, 33), (0, 0, 0, 0))
        # the icons' top row is also the Quit label's bottom row: it stays empty
        icon.alpha_composite(rank_badge(r, 38, 30), (0, 1))
        out["rank_icon_%d" % r] = icon
    return out
