"""Compose a few 640 x 480 screens from the built sheets, the way the game lays them out, to judge
the pictures together: /usr/bin/python3 art/mock_screens.py OUTDIR
(Text that the game draws with its bitmap font is stood in for by DejaVu, white.)"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMG = os.path.join(ROOT, "data", "img")
FONT = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12)
_cache = {}


def sheet(name):
    if name not in _cache:
        _cache[name] = Image.open(os.path.join(IMG, name)).convert("RGBA")
    return _cache[name]


def quad(screen, name, src, dst, angle=0.0):
    x, y, w, h = src
    im = sheet(name).crop((x, y, x + w, y + h))
    if (dst[2], dst[3]) != (w, h):
        im = im.resize((dst[2], dst[3]), Image.BILINEAR)
    if angle:
        big = Image.new("RGBA", (im.width * 2, im.height * 2), (0, 0, 0, 0))
        big.alpha_composite(im, (im.width // 2, im.height // 2))
        big = big.rotate(angle, resample=Image.BILINEAR)
        screen.alpha_composite(big, (dst[0] - im.width // 2, dst[1] - im.height // 2))
        return
    screen.alpha_composite(im, (dst[0], dst[1]) if dst[0] >= 0 and dst[1] >= 0 else (0, 0))


def text(screen, x, y, s):
    d = ImageDraw.Draw(screen)
    for i, line in enumerate(s.split("\n")):
        d.text((x, y + 16 * i), line, font=FONT, fill=(255, 255, 255, 255), stroke_width=1,
               stroke_fill=(30, 20, 40, 255))


def blank():
    return Image.new("RGBA", (640, 480), (0x5A, 0x5A, 0x78, 255))


GROUND = [
    "00000000000000",
    "01111111111110",
    "01aaaaaa11aa10",
    "01aCaaBa1HIa10",
    "01aaaaaa3aaa10",
    "01aa2aaa3a7710",
    "01aaaaaaaa7710",
    "01aEFaaaaaaa10",
    "01aaaaGaaJaK10",
    "01aaaaaaaaaa10",
    "01111111111110",
    "00000000000000",
]
TILE = {"1": (80, 0), "a": (40, 0), "2": (320, 0), "3": (200, 0), "7": (0, 40), "C": (0, 80), "B": (40, 80),
        "E": (40, 120), "F": (0, 120), "G": (200, 40), "H": (0, 160), "I": (40, 160), "J": (80, 40),
        "K": (0, 280)}


def play_screen(paused=False, cleared=False):
    s = blank()
    quad(s, "stagebg.png", (0, 0, 560, 480), (0, 0, 560, 480))
    for r, row in enumerate(GROUND):
        for col, ch in enumerate(row):
            if ch in TILE:
                quad(s, "mapchip.png", TILE[ch] + (40, 40), (col * 40, r * 40, 40, 40))
    quad(s, "mapchip.png", (320, 160, 120, 120), (400, 320, 120, 120))
    for (x, y), src in (((120, 120), (0, 0)), ((160, 200), (40, 0)), ((240, 240), (200, 0)),
                        ((360, 80), (280, 0)), ((80, 320), (0, 80)), ((440, 360), (40, 40)),
                        ((320, 160), (160, 0))):
        quad(s, "objectchip.png", src + (40, 40), (x, y, 40, 40))
    quad(s, "objectchip.png", (0, 120, 38, 38), (122, 362, 38, 38))
    quad(s, "objectchip.png", (152, 120, 38, 38), (280, 82, 38, 38))
    quad(s, "main.png", (0, 0, 80, 480), (560, 0, 80, 480))
    for d, dst in ((3, (593, 102)), (1, (572, 40)), (3, (612, 40))):
        quad(s, "main.png", (80 + 15 * d, 48 if dst[1] == 102 else 24, 15, 24), dst + (15, 24))
    quad(s, "main.png", (245, 24, 15, 24), (592, 40, 15, 24))
    for row, y, v in ((72, 174, 12), (96, 232, 9), (120, 310, 47)):
        for i, dd in enumerate((v // 100, (v % 100) // 10, v % 10)):
            quad(s, "main.png", (80 + 15 * dd, row, 15, 24), (580 + 18 * i, y, 15, 24))
    quad(s, "dopperukestra.png", (40, 120, 40, 60), (200, 280 - 19, 40, 60))
    quad(s, "kestra.png", (0, 0, 40, 60) if not cleared else (440, 60, 40, 60), (160, 160 - 19, 40, 60))
    if cleared:
        quad(s, "stageclear.png", (0, 0, 640, 480), (0, 0, 640, 480))
        for row, y, v in ((0, 170, 47), (28, 240, 12)):
            for i, dd in enumerate((v // 100, (v % 100) // 10, v % 10)):
                quad(s, "stageclear.png", (640 + 30 * dd, row, 30, 28), (200 + 30 * i, y, 30, 28))
        quad(s, "stageclear.png", (87 * 3, 480, 81, 75), (220, 320, 81, 75))
    if paused:
        quad(s, "stageclear.png", (640, 56, 356, 216), (0, 0, 356, 216))
        quad(s, "stageclear.png", (640, 272, 366, 209), (100, 167, 366, 209))
        quad(s, "stageclear.png", (640, 481, 384, 64), (100, 157 + 72, 384, 64))
    return s


def banner_screen():
    s = play_screen()
    quad(s, "stageeffect.png", (0, 0, 512, 149), (64, 200, 512, 149))
    return s


def stage_select(world=3, cursor=4, portrait=0):
    s = blank()
    quad(s, "stageselect.png", (0, 0, 640, 480), (0, 0, 640, 480))
    quad(s, "stagebg.png", (560 * ((world - 1) % 3), 110 + 480 * ((world - 1) // 3), 560, 270), (0, 110, 640, 300))
    quad(s, "stageselect.png", (236 * ((world - 1) % 4), 535 + 90 * ((world - 1) // 4), 236, 90), (40, 10, 236, 90))
    quad(s, "stageselect_onchip.png", (298, 0, 36, 50), (2, 48, 36, 50))
    quad(s, "stageselect_onchip.png", (334, 50, 36, 50), (289, 48, 36, 50))
    quad(s, "st_kestra.png", (220 * portrait, 0, 220, 370), (420, 90, 220, 370))
    marks = [(224, 2), (150, 4), (224, 1), (76, 0), (76, 0), (150, 3), (76, 0)]
    for st in range(1, 8):
        x, y = 50 * st - 27, 170 if st % 2 else 260
        m, r = marks[st - 1]
        quad(s, "stageselect_onchip.png", (m, 0, 74, 72), (x, y, 76, 72))
        quad(s, "stageselect_onchip.png", (38 * (5 - r) if r else 190, 72, 38, 34), (x, y, 38, 34))
    for st, (x, y) in enumerate(((11, 190), (51, 280), (111, 210), (151, 297), (211, 190), (251, 280), (311, 210))):
        text(s, x, y, "Stage %d" % (st + 1))
    quad(s, "stageselect_onchip.png", (0, 106, 384, 103), (40, 350, 384, 103))
    text(s, 62, 358, "Push the crate onto the warp and\nlet the belt carry it to the star.")
    x, y = 50 * cursor - 27, 170 if cursor % 2 else 260
    quad(s, "stageselect_onchip.png", (0, 0, 76, 72), (x, y, 76, 72), angle=25)
    quad(s, "stageselect.png", (144 + 50 * 4, 480, 50, 55), (420, 36, 50, 55))
    quad(s, "stageselect.png", (644, 480, 50, 55), (475, 36, 50, 55))
    quad(s, "stageselect.png", (494, 480, 50, 55), (530, 36, 50, 55))
    return s


def title_menu(item=1):
    s = blank()
    quad(s, "title.png", (0, 0, 640, 480), (0, 0, 640, 480))
    quad(s, "title.png", (0, 480, 576, 422), (60, 58, 576, 422))
    quad(s, "title.png", (640, 0, 587, 209), (10, 0, 587, 209))
    mx = 32
    quad(s, "title.png", (640, 209, 141, 47), (mx, 220, 141, 47))
    quad(s, "title.png", (640, 256, 154, 47), (mx + 10, 280, 154, 47))
    quad(s, "title.png", (640, 303, 147, 54), (mx + 20, 340, 147, 54))
    quad(s, "title.png", (640, 357, 109, 47), (mx + 42, 400, 109, 47))
    quad(s, "title.png", (794, 209, 74, 74), (60 + 8 * item, 210 + 60 * item, 74, 74), angle=20)
    return s


def records():
    s = blank()
    quad(s, "title.png", (1408, 0, 640, 480), (0, 0, 640, 480))
    quad(s, "stageselect.png", (0, 535, 236, 90), (300, 20, 236, 90))
    recs = [(5, 1, 14, 2, 63), (12, 3, 22, 4, 140), (1, 1, 9, 1, 30), (0, 0, 0, 0, 0), (2, 0, 0, 0, 0),
            (0, 0, 0, 0, 0), (0, 0, 0, 0, 0)]
    for st in range(7):
        y = 180 + 40 * st
        text(s, 23, y, "Stage %d" % (st + 1))
        t, c, m, r, sec = recs[st]

        def digits(v, xs):
            ds = [v // 100, (v % 100) // 10, v % 10][-len(xs):] if len(xs) == 3 else [v // 10, v % 10]
            for dd, x in zip(ds, xs):
                quad(s, "title.png", (640 + 21 * dd, 436, 21, 29), (x, y, 21, 29))
        if t:
            digits(t, [248, 266])
        if c:
            digits(c, [328, 346])
        if m:
            digits(m, [400, 418, 436])
        if r:
            quad(s, "title.png", (830 - 38 * r, 403, 38, 33), (478, y - 5, 38, 33))
        if sec:
            digits(sec, [536, 554, 572])
    return s


def options(item=2):
    s = blank()
    quad(s, "title.png", (1408, 480, 640, 480), (0, 0, 640, 480))
    quad(s, "title.png", (576, 480, 157, 450), (40, 40, 157, 450))
    quad(s, "title.png", (794, 209, 74, 74), (75, 100 + 75 * item, 74, 74), angle=10)
    quad(s, "title.png", (976, 520, 202, 105), (255, 271, 202, 105))
    for v, y, ay in ((70, 268, 265), (100, 340, 340)):
        for i, dd in enumerate((v // 100, (v % 100) // 10, v % 10)):
            quad(s, "title.png", (976 + 24 * dd, 480, 24, 40), (300 + 26 * i, y, 24, 40))
        quad(s, "title.png", (1216, 480, 30, 40), (378, ay, 30, 40))
    return s


def config(pad=False, cursor=2):
    s = blank()
    quad(s, "title.png", (1408, 480, 640, 480), (0, 0, 640, 480))
    quad(s, "title.png", (733, 480, 243, 449), (30, 0, 243, 449))
    quad(s, "title.png", (576, 929, 400, 83), (270, 0, 400, 83))
    if pad:
        for r, v in enumerate((1, 0, 3, 7)):
            text(s, 320, 246 + 36 * r, str(v))
        quad(s, "title.png", (749, 357, 243, 35), (27, 234 + 36 * cursor, 243, 35))
    else:
        for r, v in enumerate((200, 208, 205, 203, 45, 44, 47, 31)):
            text(s, 330, 95 + 37 * r, str(v))
        quad(s, "title.png", (749, 357, 243, 35), (25, 87 + 37 * cursor, 243, 35))
    return s


def nextworld(w=3):
    s = play_screen(cleared=True)
    quad(s, "nextworld%02d.png" % w, (0, 0, 640, 480), (0, 0, 640, 480))
    return s


def main(out):
    os.makedirs(out, exist_ok=True)
    shots = {"play": play_screen(), "play_banner": banner_screen(), "play_paused": play_screen(paused=True),
             "play_cleared": play_screen(cleared=True), "stage_select": stage_select(),
             "stage_select_w9": stage_select(9, 5, 1), "title": title_menu(), "records": records(),
             "options": options(), "config_keys": config(), "config_pad": config(True, 1),
             "nextworld": nextworld()}
    for k, im in shots.items():
        im.convert("RGB").save(os.path.join(out, k + ".png"))
        print("wrote", os.path.join(out, k + ".png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/quillory_mock")
