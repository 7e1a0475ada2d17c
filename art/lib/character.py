"""Kestra, the heroine, drawn from shapes so that the same figure serves the 40 x 60 walking cells,
her ink double and the large stage-select portraits.

All coordinates are in the 40 x 60 cell, feet on y 57; `scale` blows the whole figure up.
"""
import math

from PIL import Image

from .paint import INK, WHITE, Canvas, darker, lighter, mix, star_points

HEROINE = {
    "skin": (252, 218, 190), "skin_shade": (232, 176, 150), "hair": (132, 78, 46), "hair_dark": (92, 50, 30),
    "dress": (56, 150, 162), "dress_dark": (30, 98, 116), "collar": (250, 246, 236), "scarf": (246, 196, 64),
    "boots": (110, 66, 44), "feather": (224, 78, 66), "feather_tip": (255, 240, 226), "eye": INK,
    "line": INK, "blush": (246, 150, 150), "eye_glow": None,
}
DOUBLE = {
    "skin": (176, 160, 212), "skin_shade": (136, 118, 180), "hair": (52, 38, 84), "hair_dark": (30, 20, 52),
    "dress": (86, 58, 128), "dress_dark": (52, 32, 86), "collar": (150, 132, 196), "scarf": (120, 86, 170),
    "boots": (36, 26, 56), "feather": (60, 40, 96), "feather_tip": (160, 140, 210), "eye": (250, 70, 90),
    "line": (22, 14, 36), "blush": None, "eye_glow": (255, 110, 120),
}


class Pose:
    def __init__(self, d="down", step=0, arms="rest", swing=0.0, bob=0.0, face="normal", lean=0.0,
                 squash=1.0, sparkle=False, quill=False, mouth=None):
        self.d = d            # down, left, right, up
        self.step = step      # -1, 0, 1: which leg is forward/lifted
        self.arms = arms      # rest, swing, push, spread, raise, up, v, cheer
        self.swing = swing    # -1..1 arm swing while walking
        self.bob = bob        # vertical offset of the whole body (negative is up)
        self.face = face      # normal, blink, shut, o, x, happy, sad, dizzy, grit
        self.lean = lean      # horizontal body shift toward the facing (pixels)
        self.squash = squash  # < 1 crouch
        self.sparkle = sparkle
        self.quill = quill
        self.mouth = mouth


def _dx(d):
    return {"left": -1, "right": 1}.get(d, 0)


def draw(c, pose, pal=HEROINE, ox=0.0, oy=0.0, scale=1.0, shadow=True):
    """Draw the figure onto Canvas c with the cell's top-left at (ox, oy)."""
    s = scale
    lw = 1.15 * (scale ** 0.62)
    L = pal["line"]

    def P(x, y):
        return (ox + x * s, oy + y * s)

    def pts(lst):
        return [P(x, y) for x, y in lst]

    d = pose.d
    side = d in ("left", "right")
    flip = -1 if d == "left" else 1
    cx = 20 + pose.lean * (_dx(d) if side else 0)
    by = pose.bob
    sq = pose.squash
    hip = 47
    body_top = 33 + (1 - sq) * 10 + by
    head_cy = 22 + (1 - sq) * 10 + by

    if shadow:
        c.ellipse(*P(20, 57.3), 10.5 * s, 2.4 * s, fill=(30, 20, 50, 70))

    # legs and boots
    def leg(x, lift, fwd=0.0):
        top = hip + by * 0.4
        bot = 56.5 - lift
        x0, x1 = x - 2.1, x + 2.1
        c.rrect(*P(x0 + fwd, top), *P(x1 + fwd, bot), 1.5 * s, fill=pal["skin_shade"] if False else pal["boots"],
                outline=L, width=lw)
        c.rrect(*P(x0 - 0.4 + fwd + (0.8 * flip if side else 0), bot - 3.2), *P(x1 + 0.4 + fwd
                + (0.8 * flip if side else 0), bot + 0.6), 1.3 * s, fill=darker(pal["boots"], 0.2), outline=L,
                width=lw)

    if side:
        a = pose.step * 4.2
        leg(cx - a * flip, 1.2 if pose.step else 0.0)  # the far leg, behind
        leg(cx + a * flip, 0.0)
    else:
        leg(cx - 3.2, 2.0 if pose.step == 1 else 0.0)
        leg(cx + 3.2, 2.0 if pose.step == -1 else 0.0)

    # arms behind the body in side view (far arm)
    def arm(sx, sy, hx, hy, front=True):
        sleeve = mix(pal["dress"], pal["dress_dark"], 0.45) if front else darker(pal["dress_dark"], 0.15)
        c.line(pts([(sx, sy), (hx, hy)]), L, 3.6 * s ** 0.95 + lw * 0.6)
        c.line(pts([(sx, sy), (hx, hy)]), sleeve, 3.6 * s ** 0.95 - lw * 0.9)
        c.circle(*P(hx, hy), 1.9 * s, fill=pal["skin"], outline=L, width=lw)

    sh_y = body_top + 2.5
    arms = pose.arms
    far, near = _arm_targets(pose, cx, sh_y, side, flip)
    if side and far:
        arm(*far, front=False)

    # dress: a bell from the shoulders to the hem
    hem = hip + 2.5 + by * 0.4
    half_top = 5.2 if not side else 4.6
    half_hem = 9.6 if not side else 8.2
    body = [(cx - half_top, body_top), (cx + half_top, body_top), (cx + half_hem, hem - 1),
            (cx + half_hem - 1.5, hem + 0.8), (cx - half_hem + 1.5, hem + 0.8), (cx - half_hem, hem - 1)]
    c.poly(pts(body), fill=pal["dress"], outline=L, width=lw)
    # shading fold and hem band
    c.poly(pts([(cx + 1.5, body_top + 3), (cx + half_top, body_top), (cx + half_hem, hem - 1),
                (cx + half_hem - 1.5, hem + 0.8), (cx + 3, hem + 0.8)]), fill=pal["dress_dark"])
    c.line(pts([(cx - half_hem + 1.0, hem - 1.6), (cx + half_hem - 1.0, hem - 1.6)]), lighter(pal["dress"], 0.45),
           0.9 * s)
    c.poly(pts(body), outline=L, width=lw)
    # scarf / collar
    if d != "up":
        c.poly(pts([(cx - 5.5, body_top - 0.5), (cx + 5.5, body_top - 0.5), (cx + 3.5, body_top + 3.2),
                    (cx, body_top + 4.6), (cx - 3.5, body_top + 3.2)]), fill=pal["collar"], outline=L, width=lw)
        if not side:
            c.poly(pts([(cx - 1.6, body_top + 3.2), (cx + 1.6, body_top + 3.2), (cx + 2.4, body_top + 8),
                        (cx, body_top + 7), (cx - 2.4, body_top + 8)]), fill=pal["scarf"], outline=L, width=lw * 0.8)
    else:
        c.rrect(*P(cx - 5.4, body_top - 0.8), *P(cx + 5.4, body_top + 2.6), 1.4 * s, fill=pal["scarf"],
                outline=L, width=lw)

    if near:
        arm(*near)
    if not side and far:
        arm(*far)

    # head
    hr = 12.6
    hx, hy = cx + (pose.lean * 0.4 * _dx(d) if side else 0), head_cy
    _feather(c, P, s, lw, pal, d, hx, hy, hr)
    # back hair mass
    c.ellipse(*P(hx, hy + 0.6), (hr + 0.9) * s, (hr + 0.3) * s, fill=pal["hair"], outline=L, width=lw)
    if d == "up":
        c.ellipse(*P(hx, hy), hr * s, hr * s, fill=pal["hair"])
        for k in (-5, 0, 5):
            c.line(pts([(hx + k * 0.9, hy - hr + 3), (hx + k * 1.2, hy + hr - 2)]), pal["hair_dark"], 0.8 * s)
        c.ellipse(*P(hx, hy + 0.6), (hr + 0.9) * s, (hr + 0.3) * s, outline=L, width=lw)
    else:
        # face
        fx = hx + (2.2 * flip if side else 0)
        c.ellipse(*P(fx, hy + 1.6), (hr - 2.2) * s, (hr - 2.6) * s, fill=pal["skin"])
        # bangs
        if side:
            bang = [(hx - hr * flip * 0.2, hy - hr - 0.2), (hx + hr * flip * 1.0, hy - 4), (hx + flip * 7.5, hy - 2.5),
                    (hx + flip * 4.5, hy - 5.2), (hx + flip * 2.5, hy - 1.8), (hx - flip * 1.0, hy - 5.6),
                    (hx - flip * 4.0, hy + 2), (hx - flip * hr, hy + 3)]
        else:
            bang = [(hx - hr - 0.6, hy + 3), (hx - hr + 1, hy - 6), (hx - 4, hy - hr + 0.5), (hx + 5, hy - hr + 0.8),
                    (hx + hr - 0.5, hy - 5), (hx + hr + 0.6, hy + 3), (hx + 8.5, hy - 2), (hx + 6.5, hy - 4.8),
                    (hx + 3.2, hy - 2.2), (hx + 0.5, hy - 5.5), (hx - 2.8, hy - 2.0), (hx - 6.5, hy - 5.2),
                    (hx - 8.8, hy - 1.5)]
        c.poly(pts(bang), fill=pal["hair"])
        c.line(pts([(hx - 3, hy - hr + 2.5), (hx + 4, hy - hr + 2.2)]), lighter(pal["hair"], 0.35), 1.0 * s)
        c.ellipse(*P(hx, hy + 0.6), (hr + 0.9) * s, (hr + 0.3) * s, outline=L, width=lw)
        _face(c, P, s, lw, pal, pose, hx, hy, side, flip)

    if pose.quill or pose.sparkle:
        _sparkle_hand(c, P, s, lw, pose, near or far)


def _arm_targets(pose, cx, sh_y, side, flip):
    """(shoulder x, y, hand x, y) of the far and the near arm."""
    a = pose.arms
    d = pose.d
    if side:
        sx = cx
        if a in ("rest", "swing"):
            sw = pose.swing * 4.5
            return (sx, sh_y, sx - sw * flip, sh_y + 9), (sx, sh_y, sx + sw * flip, sh_y + 9)
        if a == "push":
            return (sx, sh_y, sx + 8.5 * flip, sh_y + 4), (sx, sh_y, sx + 9.5 * flip, sh_y + 5.5)
        if a == "spread":
            return (sx, sh_y, sx - 7 * flip, sh_y + 1), (sx, sh_y, sx + 7.5 * flip, sh_y - 1)
        if a == "raise":
            return (sx, sh_y, sx - 2 * flip, sh_y + 9), (sx, sh_y, sx + 6.5 * flip, sh_y - 8)
        if a in ("up", "cheer", "v"):
            return (sx, sh_y, sx - 3 * flip, sh_y - 9), (sx, sh_y, sx + 3 * flip, sh_y - 9)
        if a == "limp":
            return (sx, sh_y, sx - 1.5 * flip, sh_y + 9.5), (sx, sh_y, sx + 1.5 * flip, sh_y + 9.5)
    l, r = cx - 5.2, cx + 5.2
    if a in ("rest", "limp"):
        return (l, sh_y, l - 2.6, sh_y + 9), (r, sh_y, r + 2.6, sh_y + 9)
    if a == "swing":
        sw = pose.swing * 2.2
        return (l, sh_y, l - 2.8, sh_y + 9 - sw), (r, sh_y, r + 2.8, sh_y + 9 + sw)
    if a == "push":
        if d == "up":
            return (l, sh_y, l - 1.0, sh_y - 6), (r, sh_y, r + 1.0, sh_y - 6)
        return (l, sh_y, l + 2.2, sh_y + 7.5), (r, sh_y, r - 2.2, sh_y + 7.5)
    if a == "spread":
        return (l, sh_y, l - 8, sh_y + 1), (r, sh_y, r + 8, sh_y + 1)
    if a == "raise":
        return (l, sh_y, l - 2.6, sh_y + 9), (r, sh_y, r + 5.5, sh_y - 9)
    if a in ("up", "cheer"):
        return (l, sh_y, l - 6, sh_y - 9), (r, sh_y, r + 6, sh_y - 9)
    if a == "v":
        return (l, sh_y, l - 2.6, sh_y + 9), (r, sh_y, r + 7, sh_y - 7)
    return (l, sh_y, l - 2.6, sh_y + 9), (r, sh_y, r + 2.6, sh_y + 9)


def _feather(c, P, s, lw, pal, d, hx, hy, hr):
    # the quill tucked into her hair, over the right ear (from the viewer in front view)
    if d == "left":
        base, tip = (hx + 7, hy - 7), (hx + 15, hy - 17)
    elif d == "right":
        base, tip = (hx - 7, hy - 7), (hx - 15, hy - 17)
    elif d == "up":
        base, tip = (hx - 7, hy - 7), (hx - 13, hy - 18)
    else:
        base, tip = (hx + 7, hy - 7), (hx + 13, hy - 18)
    bx, by = base
    tx, ty = tip
    ang = math.atan2(ty - by, tx - bx)
    nx, ny = -math.sin(ang), math.cos(ang)
    ln = math.hypot(tx - bx, ty - by)
    vane = []
    for i in range(0, 11):
        t = i / 10
        w = 3.4 * math.sin(math.pi * min(1, t * 1.15)) + 0.2
        vane.append((bx + (tx - bx) * t + nx * w, by + (ty - by) * t + ny * w))
    for i in range(10, -1, -1):
        t = i / 10
        w = 2.4 * math.sin(math.pi * min(1, t * 1.15)) + 0.2
        vane.append((bx + (tx - bx) * t - nx * w, by + (ty - by) * t - ny * w))
    c.poly([P(x, y) for x, y in vane], fill=pal["feather"], outline=pal["line"], width=lw)
    # light tip and the shaft
    tipv = [p for p in vane if math.hypot(p[0] - tx, p[1] - ty) < ln * 0.3]
    if len(tipv) >= 3:
        c.poly([P(x, y) for x, y in tipv] + [P(tx, ty)], fill=pal["feather_tip"])
    c.line([P(bx, by), P(tx, ty)], pal["line"], 0.7 * s)


def _face(c, P, s, lw, pal, pose, hx, hy, side, flip):
    f = pose.face
    eye = pal["eye"]
    ey = hy + 2.6
    if side:
        xs = [hx + flip * 6.0]
    else:
        xs = [hx - 4.6, hx + 4.6]
    for ex in xs:
        if f in ("normal", "o", "sad", "grit") or (f == "happy" and False):
            c.ellipse(*P(ex, ey), 1.6 * s, 2.4 * s, fill=eye)
            if pal["eye_glow"]:
                c.ellipse(*P(ex, ey), 0.9 * s, 1.4 * s, fill=pal["eye_glow"])
            else:
                c.circle(*P(ex + 0.5, ey - 1.0), 0.65 * s, fill=WHITE)
            if f == "sad":
                c.line([P(ex - 1.8, ey - 3.6), P(ex + 1.8, ey - 4.4 if ex < hx else ey - 2.8)], eye, 0.7 * s)
        elif f in ("blink", "shut"):
            c.line([P(ex - 1.7, ey + 0.3), P(ex + 1.7, ey + 0.3)], eye, 0.9 * s)
        elif f == "happy":
            c.arc(*P(ex, ey + 1.0), 1.9 * s, 200, 340, eye, 0.9 * s)
        elif f == "grit":
            c.line([P(ex - 1.8, ey - 0.8), P(ex + 1.8, ey + 0.4 if ex < hx else ey - 2)], eye, 0.9 * s)
        elif f in ("x", "dizzy"):
            k = 1.5
            c.line([P(ex - k, ey - k), P(ex + k, ey + k)], eye, 0.85 * s)
            c.line([P(ex - k, ey + k), P(ex + k, ey - k)], eye, 0.85 * s)
    # cheeks
    if pal["blush"] and not side and f not in ("x", "dizzy"):
        for ex in xs:
            c.ellipse(*P(ex + (-1.5 if ex < hx else 1.5), ey + 3.2), 1.6 * s, 0.9 * s,
                      fill=pal["blush"] + (150,))
    # mouth
    mx = hx + (flip * 4.8 if side else 0)
    my = hy + 7.4
    m = pose.mouth or {"o": "o", "x": "o", "dizzy": "wave", "happy": "open", "sad": "frown",
                       "grit": "flat"}.get(f, "smile")
    if m == "smile":
        c.arc(*P(mx, my - 1.0), 1.3 * s, 30, 150, pal["line"], 0.7 * s)
    elif m == "open":
        c.ellipse(*P(mx, my), 1.7 * s, 1.3 * s, fill=(180, 60, 70), outline=pal["line"], width=0.6 * s)
    elif m == "o":
        c.ellipse(*P(mx, my), 1.1 * s, 1.3 * s, fill=(120, 40, 60), outline=pal["line"], width=0.6 * s)
    elif m == "frown":
        c.arc(*P(mx, my + 1.0), 1.3 * s, 210, 330, pal["line"], 0.7 * s)
    elif m == "flat":
        c.line([P(mx - 1.4, my), P(mx + 1.4, my)], pal["line"], 0.7 * s)
    elif m == "wave":
        c.line([P(mx - 1.8, my), P(mx - 0.6, my - 0.6), P(mx + 0.6, my + 0.4), P(mx + 1.8, my - 0.2)],
               pal["line"], 0.6 * s)


def _sparkle_hand(c, P, s, lw, pose, arm):
    if not arm:
        return
    hx, hy = arm[2], arm[3]
    # the quill in her hand, and a star at its tip
    tx, ty = hx + 1.5, hy - 5.5
    c.line([P(hx, hy + 0.5), P(tx, ty)], (250, 246, 236), 1.4 * s)
    c.line([P(hx, hy + 0.5), P(tx, ty)], INK, 0.5 * s)
    if pose.sparkle:
        c.poly([P(x, y) for x, y in star_points(tx + 0.5, ty - 2.5, 4.6, 2.0)], fill=(255, 226, 90),
               outline=INK, width=0.8 * s)


def cell(pose, pal=HEROINE, w=40, h=60, scale=1.0, ss=6, alpha=1.0, rotate=0.0, extra=None, shadow=True,
         lie=(20, 46), lie_scale=0.7):
    """One finished cell image. rotate turns the figure (degrees, counter-clockwise), shrunk by
    lie_scale, about its middle, which is then put at lie (so a fallen figure fits the tile)."""
    c = Canvas(w, h, ss)
    if rotate:
        fig = Canvas(w, h, ss)
        k = lie_scale
        draw(fig, pose, pal, 20 * (1 - k), 40 * (1 - k), k, shadow=False)
        im = fig.img.rotate(rotate, resample=Image.BICUBIC, center=(20 * ss, 40 * ss),
                            translate=((lie[0] - 20) * ss, (lie[1] - 40) * ss))
        if shadow:
            c.ellipse(lie[0], 56.5, 15, 2.6, fill=(30, 20, 50, 70))
        c.img.alpha_composite(im)
    else:
        draw(c, pose, pal, 0, 0, scale, shadow=shadow)
    if extra:
        extra(c)
    im = c.result()
    if alpha < 1.0:
        a = im.split()[3].point(lambda v: int(v * alpha))
        im.putalpha(a)
    return im


def dizzy_stars(cx, cy, r, phase, n=3, size=2.6):
    def f(c):
        for i in range(n):
            a = phase + i * 2 * math.pi / n
            x, y = cx + r * math.cos(a), cy + r * 0.45 * math.sin(a)
            c.poly(star_points(x, y, size, size * 0.45), fill=(255, 222, 90), outline=INK, width=0.6)
    return f


def wisps(seed, t, cx=20, cy=40):
    """Little ink-and-star motes rising as she fades away."""
    import random
    rnd = random.Random(seed)

    def f(c):
        for i in range(9):
            x = cx + rnd.uniform(-12, 12)
            y0 = cy + rnd.uniform(-14, 14)
            y = y0 - t * rnd.uniform(6, 16)
            r = rnd.uniform(0.9, 2.0) * (1.2 - 0.5 * t)
            col = (255, 226, 110) if i % 3 == 0 else mix((56, 150, 162), (255, 255, 255), 0.3)
            if i % 3 == 0:
                c.poly(star_points(x, y, r * 1.6, r * 0.7), fill=col + (int(255 * (1 - 0.6 * t)),))
            else:
                c.circle(x, y, r, fill=col + (int(230 * (1 - 0.6 * t)),))
    return f
