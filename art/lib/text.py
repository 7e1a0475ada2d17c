"""Digits, labels and small panels shared by the HUD, the result panel and the menus."""
from PIL import Image, ImageDraw

from .paint import (GOLD, GOLD_DARK, GOLD_LIGHT, INK, PAPER, PAPER_DARK, PAPER_SHADE, WHITE, Canvas, darker,
                    drop_shadow, font, lighter, mix, paper_texture, rgba, star_points)

RANK_COLOURS = {1: (232, 176, 40), 2: (96, 150, 214), 3: (84, 168, 96), 4: (226, 128, 56), 5: (150, 110, 130)}
RANK_WORDS = {1: "SUPERB", 2: "GREAT", 3: "GOOD", 4: "FAIR", 5: "CLEAR"}


def glyph_cell(s, w, h, size, fill=WHITE, stroke=2, stroke_col=INK, kind="sans", dy=0, ss=4, shadow=True,
               dx=0):
    """A string centred in a w x h transparent cell, letters filled with an ink outline."""
    c = Canvas(w, h, ss)
    f = font(kind, size * ss)
    l, t, r, b = f.getbbox(s, stroke_width=int(stroke * ss))
    x = (w * ss - (r - l)) / 2 - l + dx * ss
    y = (h * ss - (b - t)) / 2 - t + dy * ss
    if shadow:
        c.d.text((x + ss, y + ss * 1.2), s, font=f, fill=(20, 10, 30, 110), stroke_width=int(stroke * ss),
                 stroke_fill=(20, 10, 30, 110))
    c.d.text((x, y), s, font=f, fill=rgba(fill), stroke_width=int(stroke * ss), stroke_fill=rgba(stroke_col))
    return c.result()


def gradient_text_cell(s, w, h, size, top, bottom, stroke=2, kind="sans", dy=0, ss=4):
    """Like glyph_cell, with letters shaded from top to bottom."""
    c = Canvas(w, h, ss)
    f = font(kind, size * ss)
    l, t, r, b = f.getbbox(s, stroke_width=int(stroke * ss))
    x = (w * ss - (r - l)) / 2 - l
    y = (h * ss - (b - t)) / 2 - t + dy * ss
    mask = Image.new("L", c.img.size, 0)
    ImageDraw.Draw(mask).text((x, y), s, font=f, fill=255)
    outline = Image.new("L", c.img.size, 0)
    ImageDraw.Draw(outline).text((x, y), s, font=f, fill=255, stroke_width=int(stroke * ss), stroke_fill=255)
    sh = Image.new("RGBA", c.img.size, (20, 10, 30, 0))
    sh.putalpha(outline.point(lambda v: v * 110 // 255))
    c.img.alpha_composite(sh, (ss, int(ss * 1.2)))
    ink = Image.new("RGBA", c.img.size, rgba(INK))
    c.img.paste(ink, (0, 0), outline)
    grad = Image.new("RGBA", c.img.size)
    gy0, gy1 = int(y + t), int(y + b)
    px = grad.load()
    for yy in range(c.img.height):
        k = min(1, max(0, (yy - gy0) / max(1, gy1 - gy0)))
        col = rgba(mix(top, bottom, k))
        for xx in range(c.img.width):
            px[xx, yy] = col
    c.img.paste(grad, (0, 0), mask)
    return c.result()


def label_image(s, size, fill=PAPER, stroke=3, kind="serif", pad=4):
    return glyph_cell(s, int(font(kind, size).getlength(s)) + 2 * pad + 2 * stroke, int(size * 1.45), size, fill,
                      stroke, kind=kind)


def paper_panel(w, h, radius=14, border=3, base=PAPER, seed=5, inset=0, shadow=True, edge=INK):
    """A rounded paper card with an ink border, on a transparent w x h image."""
    tex = paper_texture(w, h, base, 9, seed)
    mask_c = Canvas(w, h, 4)
    mask_c.rrect(inset, inset, w - inset - (3 if shadow else 0), h - inset - (4 if shadow else 0), radius,
                 fill=WHITE)
    mask = mask_c.result().split()[3]
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if shadow:
        sh = Image.new("RGBA", (w, h), (20, 10, 30, 0))
        sh.putalpha(mask.point(lambda v: v * 100 // 255))
        out.alpha_composite(sh, (3, 4))
    card = tex.copy()
    card.putalpha(mask)
    out.alpha_composite(card)
    lc = Canvas(w, h, 4)
    x1, y1 = w - inset - (3 if shadow else 0), h - inset - (4 if shadow else 0)
    lc.rrect(inset + border / 2, inset + border / 2, x1 - border / 2, y1 - border / 2, radius - border / 2,
             outline=edge, width=border)
    lc.rrect(inset + border + 2.5, inset + border + 2.5, x1 - border - 2.5, y1 - border - 2.5,
             max(2, radius - border - 2), outline=mix(base, PAPER_DARK, 0.8), width=1.0)
    out.alpha_composite(lc.result())
    return out


def rank_badge(r, w, h, big=False, ss=5):
    """The rank as a small rosette (icons) or an ink stamp (result panel)."""
    col = RANK_COLOURS[r]
    c = Canvas(w, h, ss)
    cx, cy = w / 2, h / 2
    rad = min(w, h) / 2 - 1.5
    if big:
        # a round seal: serrated rim, a ring, the numeral and the word
        pts = star_points(cx, cy, rad, rad - 3.2, 24, rot=0)
        c.poly(pts, fill=col, outline=darker(col, 0.45), width=1.0)
        c.circle(cx, cy, rad - 5, fill=lighter(col, 0.25), outline=darker(col, 0.4), width=1.6)
        c.circle(cx, cy, rad - 8.5, outline=darker(col, 0.3), width=0.9)
        im = c.result()
        num = glyph_cell(str(r), w, h, int(rad * 1.05), WHITE, 2.4, darker(col, 0.55), dy=-4)
        word = glyph_cell(RANK_WORDS[r], w, h, 10, WHITE, 1.6, darker(col, 0.6), kind="sans_cond", dy=rad * 0.52,
                          shadow=False)
        im.alpha_composite(num)
        im.alpha_composite(word)
        return im
    # icon: a rosette with the numeral
    c.poly(star_points(cx, cy, rad, rad - 2.2, 12, rot=0), fill=col, outline=INK, width=0.9)
    c.circle(cx, cy, rad - 3.2, fill=lighter(col, 0.3), outline=darker(col, 0.4), width=0.8)
    im = c.result()
    im.alpha_composite(glyph_cell(str(r), w, h, int(rad * 1.25), WHITE, 1.8, darker(col, 0.6), dy=0.5,
                                  shadow=False))
    return im


def no_rank_badge(w, h, ss=5):
    c = Canvas(w, h, ss)
    cx, cy = w / 2, h / 2
    rad = min(w, h) / 2 - 1.5
    c.circle(cx, cy, rad - 2, fill=(236, 226, 204, 140), outline=(150, 136, 120), width=1.0)
    c.line([(cx - 4, cy), (cx + 4, cy)], (150, 136, 120), 1.6)
    return c.result()
