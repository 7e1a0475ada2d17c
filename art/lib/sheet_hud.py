"""The play screen's own pictures: the HUD strip (img/main.png), the start banner
(img/stageeffect.png), and the result panel with the pause menu (img/stageclear.png)."""
from PIL import Image

from .paint import (GOLD, GOLD_DARK, GOLD_LIGHT, INK, INK_SOFT, PAPER, PAPER_DARK, PAPER_SHADE, RED, TEAL,
                    TEAL_DARK, WHITE, Canvas, darker, lighter, mix, paper_texture, rgba, star_points)
from .text import glyph_cell, gradient_text_cell, paper_panel, rank_badge

HUD_DIGIT = (255, 248, 226)


def main_cells():
    out = {"hud_panel": hud_panel()}
    for ry in (24, 48, 72, 96, 120):
        for d in range(10):
            out["digit_%d_%d" % (ry, d)] = glyph_cell(str(d), 15, 24, 19, HUD_DIGIT, 1.8, kind="sans_cond",
                                                       shadow=False)
    out["digit_24_10"] = _ten_cell()
    out["dash"] = glyph_cell("-", 15, 24, 19, HUD_DIGIT, 1.8, kind="sans_cond", shadow=False)
    return out


def _ten_cell():
    """World 10 in one 15 x 24 digit cell, as tall as the other digits (rows 3 to 20): a narrow
    "1" and "0" drawn as strokes, rather than the string shrunk to fit."""
    c = Canvas(15, 24, 8)
    top, bot = 4.6, 19.4
    # the ink first, one and a half pixels round every stroke, then the figures
    for col, grow in ((INK, 1.5), (HUD_DIGIT, 0.0)):
        w1 = 1.2 + grow
        c.rect(3.1 - w1, top - grow, 3.1 + w1, bot + grow, fill=col)
        c.poly([(3.1 + w1, top - grow), (3.1 - w1 - 1.6 - grow * 0.6, top + 2.8 - grow * 0.2),
                (3.1 - w1 - 1.6 - grow * 0.6, top + 4.6 + grow * 0.6), (3.1 - w1, top + 3.0 + grow)], fill=col)
        c.ellipse(10.4, (top + bot) / 2, 3.3 + grow, (bot - top) / 2 + grow, fill=col)
    c.ellipse(10.4, (top + bot) / 2, 1.3, (bot - top) / 2 - 2.4, fill=INK)
    return c.result()


def hud_panel():
    W, H = 80, 480
    tex = paper_texture(W, H, (96, 78, 122), 7, 71)
    c = Canvas(W, H, 4)
    c.img.paste(tex.resize((W * 4, H * 4)), (0, 0))
    c.rect(0, 0, 3, H, fill=INK)
    c.rect(3, 0, 5, H, fill=(150, 126, 176))

    def label(y, s):
        c.text(42, y, s, "sans_cond", 12, PAPER, anchor="mm", stroke=1.6, stroke_fill=INK)

    def well(x0, y0, x1, y1):
        c.rrect(x0, y0, x1, y1, 5, fill=(40, 30, 58), outline=(170, 148, 196), width=1.0)

    label(24, "STAGE")
    well(9, 36, 75, 68)
    label(86, "STARS")
    well(9, 98, 75, 130)
    c.poly(star_points(22, 114, 9, 4), fill=GOLD, outline=INK, width=0.9)
    label(158, "MOVES")
    well(13, 170, 75, 202)
    label(216, "BEST")
    well(13, 228, 75, 260)
    label(294, "TIME")
    well(13, 306, 75, 338)
    # a quill and the pause key at the foot of the strip
    c.line([(24, 440), (58, 378)], (250, 240, 226), 2.0)
    c.poly([(58, 378), (52, 392), (40, 410), (34, 420), (38, 404), (48, 388)], fill=RED, outline=INK, width=1.0)
    c.poly([(58, 378), (60, 392), (52, 408), (42, 420), (46, 404), (54, 390)], fill=lighter(RED, 0.25),
           outline=INK, width=1.0)
    c.line([(24, 440), (58, 378)], INK, 0.8)
    c.text(42, 454, "pause:", "sans_cond", 10, PAPER_SHADE, anchor="mm")
    c.text(42, 467, "R1 (S or Esc)", "sans_cond", 10, PAPER_SHADE, anchor="mm")
    return c.result()


def stageeffect_cells():
    W, H = 512, 149
    c = Canvas(W, H, 4)
    # a ribbon with folded tails
    band = (214, 78, 72)
    dark = darker(band, 0.4)
    c.poly([(6, 40), (70, 40), (70, 122), (6, 122), (26, 81)], fill=dark, outline=INK, width=2.0)
    c.poly([(506, 40), (442, 40), (442, 122), (506, 122), (486, 81)], fill=dark, outline=INK, width=2.0)
    c.poly([(48, 28), (464, 28), (464, 112), (48, 112)], fill=band, outline=INK, width=2.4)
    c.poly([(48, 112), (70, 122), (70, 112)], fill=darker(band, 0.6), outline=INK, width=1.4)
    c.poly([(464, 112), (442, 122), (442, 112)], fill=darker(band, 0.6), outline=INK, width=1.4)
    c.line([(52, 36), (460, 36)], lighter(band, 0.4), 2.0)
    c.line([(52, 104), (460, 104)], darker(band, 0.2), 2.0)
    for x in (64, 448):
        c.poly(star_points(x, 70, 10, 4.4), fill=GOLD, outline=INK, width=1.2)
    im = c.result()
    title = gradient_text_cell("STAGE START", 380, 64, 40, (255, 252, 236), (255, 214, 120), 3, "serif", dy=-2)
    im.alpha_composite(title, (66, 30))
    sub = glyph_cell("gather every star", 300, 26, 15, PAPER, 2.0, kind="serif_italic", shadow=False)
    im.alpha_composite(sub, (106, 120))
    return {"start_banner": im}


def result_panel():
    im = Image.new("RGBA", (640, 480), (0, 0, 0, 0))
    card = paper_panel(360, 420, 18, 3, seed=81)
    im.alpha_composite(card, (30, 30))
    title = gradient_text_cell("Stage Clear!", 330, 70, 40, (255, 236, 120), (236, 140, 40), 3, "serif_italic")
    im.alpha_composite(title, (42, 56))
    c = Canvas(640, 480, 4)
    for x, y, r in ((62, 70, 8), (360, 66, 7), (352, 122, 5)):
        c.poly(star_points(x, y, r, r * 0.45), fill=GOLD, outline=INK, width=1.0)
    c.line([(70, 140), (350, 140)], PAPER_DARK, 1.4)
    # wells behind the fixed digit places
    for y in (170, 240):
        c.rrect(192, y - 5, 298, y + 33, 7, fill=(74, 60, 96), outline=INK, width=1.4)
    c.rrect(206, 308, 316, 404, 10, fill=(238, 224, 194), outline=PAPER_DARK, width=1.4)
    c.text(178, 184, "Time", "serif", 22, INK, anchor="rm")
    c.text(178, 254, "Moves", "serif", 22, INK, anchor="rm")
    c.text(178, 357, "Rank", "serif", 22, INK, anchor="rm")
    c.text(306, 188, "s", "serif_italic", 16, INK_SOFT, anchor="lm")
    c.line([(70, 414), (350, 414)], PAPER_DARK, 1.0)
    c.text(210, 429, "\u25cb (X): go on", "serif_italic", 17, INK_SOFT, anchor="mm")
    im.alpha_composite(c.result())
    return im


def pause_title():
    W, H = 356, 216
    c = Canvas(W, H, 4)
    # a sign hanging on two cords from the top of the screen
    for x in (80, 276):
        c.line([(x, 0), (x, 70)], INK, 3.0)
        c.line([(x, 0), (x, 70)], (200, 170, 120), 1.4)
    im = c.result()
    im.alpha_composite(paper_panel(326, 150, 20, 3, base=(112, 92, 142), seed=91), (12, 58))
    t = gradient_text_cell("Paused", 300, 70, 46, (255, 250, 232), (255, 206, 110), 3, "serif_italic")
    im.alpha_composite(t, (26, 72))
    # the menu covers the sign from y 167; the keys go just above it
    c3 = Canvas(W, H, 4)
    c3.text(178, 152, "\u2191 \u2193: choose      \u25cb (X): confirm", "sans_cond", 12, PAPER, anchor="mm",
            stroke=1.2, stroke_fill=INK)
    im.alpha_composite(c3.result())
    c2 = Canvas(W, H, 4)
    for x in (80, 276):
        c2.circle(x, 72, 5, fill=GOLD, outline=INK, width=1.2)
    im.alpha_composite(c2.result())
    return im


def pause_menu():
    """The three items at 72-pixel steps, centred on the cursor bar, which stands at y 157, 229
    and 301 over the menu's top at 167."""
    W, H = 366, 209
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    im.alpha_composite(paper_panel(W, H, 16, 3, seed=93))
    for i, s in enumerate(("Resume", "Stage select", "Retry")):
        cy = 28 + 72 * i
        t = glyph_cell(s, 300, 48, 28, INK, 0, kind="serif", shadow=False)
        im.alpha_composite(t, (31, cy - 24))
    c = Canvas(W, H, 4)
    for y in (64, 136):
        c.line([(40, y), (322, y)], PAPER_DARK, 1.2)
    im.alpha_composite(c.result())
    return im


def pause_bar():
    """384 wide from the menu's left edge: the bar keeps to the menu's 363 visible pixels, from 12
    to 60 of its height, so it frames each item inside the menu; the rest stays clear. It lies
    over the item's word, so its middle stays clear too: any tint there would grey the ink."""
    W, H = 384, 64
    c = Canvas(W, H, 4)
    x0, x1, y0, y1 = 3, 360, 16, 60
    # a warm glow just inside the frame, gone well before the letters
    for i in range(4):
        c.rrect(x0 + 2 + i, y0 + 2 + i, x1 - 2 - i, y1 - 2 - i, 12 - i, outline=(255, 206, 80, 70 - 16 * i),
                width=1.0)
    c.rrect(x0, y0, x1, y1, 14, outline=INK, width=5.0)
    c.rrect(x0, y0, x1, y1, 14, outline=GOLD, width=3.0)
    c.rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 13, outline=GOLD_LIGHT, width=0.8)
    # a pointer star at each end
    for x in (x0 + 19, x1 - 19):
        c.poly(star_points(x, (y0 + y1) / 2, 10, 4.4), fill=GOLD, outline=INK, width=1.2)
    return c.result()


def stageclear_cells():
    out = {"result_panel": result_panel(), "pause_title": pause_title(), "pause_menu": pause_menu(),
           "pause_bar": pause_bar()}
    for d in range(10):
        out["sec_digit_%d" % d] = glyph_cell(str(d), 30, 28, 25, HUD_DIGIT, 2.2, kind="sans", shadow=False)
        out["move_digit_%d" % d] = glyph_cell(str(d), 30, 28, 25, HUD_DIGIT, 2.2, kind="sans", shadow=False)
    for r in range(1, 6):
        out["stamp_%d" % r] = rank_badge(r, 81, 75, big=True)
    return out
