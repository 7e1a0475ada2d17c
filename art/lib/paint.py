"""Shared palette, fonts and a supersampled drawing canvas for every sheet.

Shapes are drawn at SS times the final size and box-filtered down, which gives clean edges
without a vector renderer. Coordinates passed to Canvas are in final pixels (floats allowed).
"""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

# One palette for the whole game: ink outlines on warm paper, with clear saturated accents.
INK = (46, 36, 66)
INK_SOFT = (84, 70, 110)
PAPER = (248, 238, 214)
PAPER_SHADE = (226, 208, 172)
PAPER_DARK = (186, 160, 118)
WHITE = (255, 255, 255)
GOLD = (250, 200, 60)
GOLD_DARK = (196, 128, 30)
GOLD_LIGHT = (255, 238, 150)
RED = (222, 76, 70)
RED_DARK = (150, 40, 46)
ORANGE = (240, 146, 58)
YELLOW = (246, 212, 70)
YELLOW_DARK = (178, 132, 20)
GREEN = (92, 178, 88)
GREEN_DARK = (44, 110, 60)
TEAL = (54, 160, 164)
TEAL_DARK = (26, 96, 112)
BLUE = (70, 122, 214)
BLUE_DARK = (36, 64, 140)
VIOLET = (146, 96, 196)
VIOLET_DARK = (88, 52, 130)
PINK = (236, 128, 168)
STONE = (168, 160, 176)
STONE_LIGHT = (206, 200, 212)
STONE_DARK = (104, 96, 120)
WOOD = (190, 128, 72)
WOOD_LIGHT = (226, 172, 110)
WOOD_DARK = (120, 72, 40)
SLATE = (90, 90, 120)  # the screen's clear colour

SWITCH_COLOURS = {  # base, dark, light
    "red": (RED, RED_DARK, (255, 160, 150)),
    "blue": (BLUE, BLUE_DARK, (160, 196, 255)),
    "green": (GREEN, GREEN_DARK, (176, 236, 160)),
    "yellow": (YELLOW, YELLOW_DARK, (255, 244, 170)),
}

_FONT_FILES = {
    "sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "sans_cond": "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "serif": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "serif_italic": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf",
    "serif_cond": "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Bold.ttf",
    "round": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
}
_font_cache = {}


def font(kind, size):
    key = (kind, int(size))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(_FONT_FILES[kind], int(size))
    return _font_cache[key]


def rgba(c, a=255):
    if len(c) == 4:
        return c
    return (c[0], c[1], c[2], a)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0), t)


class Canvas:
    """An RGBA drawing surface in final-pixel coordinates, rendered at ss times the size.

    Translucent colours are blended over what is already drawn (ImageDraw alone would replace
    the pixels), by drawing them on a small layer and compositing it.
    """

    def __init__(self, w, h, ss=4, bg=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), bg)
        self.d = ImageDraw.Draw(self.img)

    def _prim(self, pts, pad, colours, fn):
        """fn(draw, ox, oy) draws with pixel coordinates shifted by (-ox, -oy)."""
        if all(c is None or len(c) < 4 or c[3] == 255 for c in colours):
            fn(self.d, 0, 0)
            return
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        x0 = max(0, int(min(xs) - pad - 2))
        y0 = max(0, int(min(ys) - pad - 2))
        x1 = min(self.img.width, int(max(xs) + pad + 3))
        y1 = min(self.img.height, int(max(ys) + pad + 3))
        if x1 <= x0 or y1 <= y0:
            return
        layer = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        fn(ImageDraw.Draw(layer), x0, y0)
        self.img.alpha_composite(layer, (x0, y0))

    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def _box(self, x0, y0, x1, y1):
        s = self.ss
        return [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1]

    def _wd(self, outline, width):
        return max(1, int(round(width * self.ss))) if outline else 0

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0):
        b = self._box(x0, y0, x1, y1)
        wd = self._wd(outline, width)
        self._prim([(b[0], b[1]), (b[2], b[3])], wd, [_c(fill), _c(outline)],
                   lambda d, ox, oy: d.rectangle([b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy], fill=_c(fill),
                                                 outline=_c(outline), width=wd))

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=1.0):
        b = self._box(x0, y0, x1, y1)
        wd = self._wd(outline, width)
        self._prim([(b[0], b[1]), (b[2], b[3])], wd, [_c(fill), _c(outline)],
                   lambda d, ox, oy: d.rounded_rectangle([b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy],
                                                         radius=r * self.ss, fill=_c(fill), outline=_c(outline),
                                                         width=wd))

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=1.0):
        b = self._box(cx - rx, cy - ry, cx + rx, cy + ry)
        if b[2] < b[0] or b[3] < b[1]:
            return
        wd = self._wd(outline, width)
        self._prim([(b[0], b[1]), (b[2], b[3])], wd, [_c(fill), _c(outline)],
                   lambda d, ox, oy: d.ellipse([b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy], fill=_c(fill),
                                               outline=_c(outline), width=wd))

    def circle(self, cx, cy, r, fill=None, outline=None, width=1.0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def poly(self, pts, fill=None, outline=None, width=1.0):
        if fill is not None:
            p = self._p(pts)
            self._prim(p, 1, [_c(fill)],
                       lambda d, ox, oy: d.polygon([(x - ox, y - oy) for x, y in p], fill=_c(fill)))
        if outline is not None:
            self.line(list(pts) + [pts[0]], outline, width, closed=True)

    def line(self, pts, fill, width=1.0, closed=False):
        p = self._p(pts)
        w = max(1, int(round(width * self.ss)))
        r = w / 2.0
        ends = p if closed else [p[0], p[-1]]

        def fn(d, ox, oy):
            q = [(x - ox, y - oy) for x, y in p]
            d.line(q, fill=_c(fill), width=w, joint="curve")
            for x, y in ends:  # round caps
                d.ellipse([x - ox - r, y - oy - r, x - ox + r, y - oy + r], fill=_c(fill))
        self._prim(p, w, [_c(fill)], fn)

    def arc(self, cx, cy, r, a0, a1, fill, width=1.0):
        pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
               for a in _frange(a0, a1, 64)]
        self.line(pts, fill, width)

    def text(self, x, y, s, fnt_kind, size, fill, anchor="la", stroke=0, stroke_fill=None, spacing=0):
        f = font(fnt_kind, size * self.ss)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        d.text((x * self.ss, y * self.ss), s, font=f, fill=_c(fill), anchor=anchor,
               stroke_width=int(stroke * self.ss), stroke_fill=_c(stroke_fill))
        self.img.alpha_composite(layer)

    def text_width(self, s, fnt_kind, size):
        return font(fnt_kind, size * self.ss).getlength(s) / self.ss

    def paste(self, im, x, y):
        """Composite a final-size image (scaled up) at final-pixel position."""
        big = im.resize((im.width * self.ss, im.height * self.ss), Image.BICUBIC)
        self.img.alpha_composite(big, (int(x * self.ss), int(y * self.ss)))

    def result(self):
        return self.img.resize((self.w, self.h), Image.BOX)


def _c(c):
    if c is None:
        return None
    return rgba(c)


def _frange(a, b, n):
    return [a + (b - a) * i / (n - 1) for i in range(n)]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def bezier(p0, p1, p2, n=24):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]) for t in [i / (n - 1) for i in range(n)]]


def feather(c, base, bend, tip, width, colour, line=INK, lw=1.5, tipcol=(255, 240, 228)):
    """A quill: a curved shaft from base to tip with a vane wider on one side and two notches."""
    shaft = bezier(base, bend, tip, 40)
    left, right = [], []
    for i in range(1, len(shaft)):
        t = i / (len(shaft) - 1)
        x0, y0 = shaft[i - 1]
        x1, y1 = shaft[i]
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        env = math.sin(math.pi * min(1.0, max(0.0, (t - 0.18) / 0.82))) ** 0.8 if t > 0.18 else 0
        notch = 0.55 if abs(t - 0.45) < 0.03 or abs(t - 0.7) < 0.025 else 1.0
        left.append((x1 + nx * width * env * notch, y1 + ny * width * env * notch))
        right.append((x1 - nx * width * 0.62 * env, y1 - ny * width * 0.62 * env))
    vane = left + list(reversed(right))
    c.poly(vane, fill=colour, outline=line, width=lw)
    k = int(len(left) * 0.72)
    c.poly(left[k:] + list(reversed(right[k:])), fill=tipcol)
    c.poly(vane, outline=line, width=lw)
    for j in range(3, len(left) - 3, 5):  # barbs
        c.line([shaft[j + 1], left[j]], darker(colour, 0.25), lw * 0.5)
    c.line(shaft, (250, 246, 236), lw * 1.2)
    c.line(shaft[:10], line, lw * 0.5)


def vgradient(w, h, top, bottom, stops=None):
    """A vertical gradient image; stops is an optional list of (t, colour)."""
    if stops is None:
        stops = [(0.0, top), (1.0, bottom)]
    col = []
    for y in range(h):
        t = y / max(1, h - 1)
        c = stops[-1][1]
        for i in range(len(stops) - 1):
            if stops[i][0] <= t <= stops[i + 1][0]:
                t0, c0 = stops[i]
                t1, c1 = stops[i + 1]
                c = mix(c0, c1, (t - t0) / max(1e-9, t1 - t0))
                break
        col.append(rgba(c))
    im = Image.new("RGBA", (1, h))
    im.putdata(col)
    return im.resize((w, h), Image.NEAREST)


def paper_texture(w, h, base=PAPER, amount=10, seed=1, blur=1.2):
    """Soft mottled paper: the ground colour with low-frequency and fine noise."""
    rnd = random.Random(seed)
    small = Image.new("L", (max(1, w // 6), max(1, h // 6)))
    small.putdata([rnd.randint(0, 255) for _ in range(small.width * small.height)])
    noise = small.resize((w, h), Image.BICUBIC).filter(ImageFilter.GaussianBlur(blur))
    fine = Image.new("L", (w, h))
    fine.putdata([rnd.randint(0, 255) for _ in range(w * h)])
    # v = (noise - 128) * amount / 128 + (fine - 128) * 0.35 * amount / 128, applied to every channel
    k1 = amount / 128.0
    k2 = amount * 0.35 / 128.0
    n = ImageChops.add(noise.point(lambda v: int(128 + (v - 128) * k1)),
                       fine.point(lambda v: int(128 + (v - 128) * k2)), 1.0, -128)
    im = Image.new("RGB", (w, h), tuple(base[:3]))
    up = n.point(lambda v: max(0, v - 128) * 1)
    down = n.point(lambda v: max(0, 128 - v) * 1)
    im = ImageChops.subtract(ImageChops.add(im, Image.merge("RGB", [up] * 3)), Image.merge("RGB", [down] * 3))
    return im.convert("RGBA")


def _cl(v):
    return max(0, min(255, int(round(v))))


def drop_shadow(im, dx=2, dy=3, blur=2.5, colour=(20, 10, 30), alpha=0.45):
    """The image over a soft shadow of its own alpha, same size (the shadow may be cut at edges)."""
    a = im.split()[3].point(lambda v: int(v * alpha))
    sh = Image.new("RGBA", im.size, rgba(colour, 0))
    sh.putalpha(a)
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", im.size, (0, 0, 0, 0))
    out.alpha_composite(sh, (dx, dy)) if dx >= 0 and dy >= 0 else out.alpha_composite(sh)
    out.alpha_composite(im)
    return out


def with_alpha(im, factor):
    a = im.split()[3].point(lambda v: int(v * factor))
    out = im.copy()
    out.putalpha(a)
    return out


def outlined_text_image(s, kind, size, fill, stroke_col=INK, stroke=3, pad=6, shadow=True):
    """Text as its own image: filled letters with an ink outline and a soft shadow."""
    f = font(kind, size)
    l, t, r, b = f.getbbox(s, stroke_width=stroke)
    w, h = r - l + 2 * pad, b - t + 2 * pad
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.text((pad - l, pad - t), s, font=f, fill=rgba(fill), stroke_width=stroke, stroke_fill=rgba(stroke_col))
    if shadow:
        im = drop_shadow(im, 2, 2, 1.5, alpha=0.5)
    return im


def fit_into(im, w, h, align="center"):
    """Scale an image down (never up) to fit w x h and centre it on a transparent w x h image."""
    k = min(1.0, w / im.width, h / im.height)
    if k < 1.0:
        im = im.resize((max(1, int(im.width * k)), max(1, int(im.height * k))), Image.LANCZOS)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if align == "left":
        x = 0
    elif align == "right":
        x = w - im.width
    else:
        x = (w - im.width) // 2
    out.alpha_composite(im, (x, (h - im.height) // 2))
    return out


def clear_border(im, n=1):
    """Make the outermost n pixels transparent: a margin for stretched or rotated cells."""
    out = im.copy()
    px = out.load()
    w, h = out.size
    for y in range(h):
        for x in range(w):
            if x < n or y < n or x >= w - n or y >= h - n:
                px[x, y] = (0, 0, 0, 0)
    return out
