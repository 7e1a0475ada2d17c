"""Every rectangle the game draws from, per sheet: the backbone of the picture build.

Each row is (sheet, name, x, y, w, h, what it shows). The painters in art/lib fill these rows;
build.py checks that every row has a painter and writes the table the asset test reads.
"""

# Sheet sizes: each just large enough for its regions.
SHEETS = {
    "title.png": (2048, 1012),
    "kestra.png": (800, 240),
    "dopperukestra.png": (160, 240),
    "stagebg.png": (1680, 1920),
    "mapchip.png": (480, 320),
    "objectchip.png": (440, 160),
    "main.png": (260, 480),
    "stageeffect.png": (512, 149),
    "stageclear.png": (1024, 556),
    "st_kestra.png": (660, 370),
    "stageselect.png": (944, 805),
    "stageselect_onchip.png": (384, 209),
}
for _w in range(1, 11):
    SHEETS["nextworld%02d.png" % _w] = (640, 480)

DIRS = ["down", "left", "right", "up"]  # sheet rows of the walkers, in this order
COLOURS = ["red", "blue", "green", "yellow"]  # switch/block pairs 40/50, 42/52, 44/54, 46/56


def _heroine():
    rows = []
    for r, d in enumerate(DIRS):
        v = 60 * r
        for f in range(4):
            rows.append(("kestra.png", "walk_%s_%d" % (d, f), 40 * f, v, 40, 60,
                         "heroine walking %s, frame %d (frame 0 is also her standing pose)" % (d, f)))
        rows.append(("kestra.png", "push_" + d, 160, v, 40, 60, "heroine pushing / swinging, " + d))
        rows.append(("kestra.png", "forced_" + d, 200, v, 40, 60, "heroine carried by belt or ice, " + d))
        rows.append(("kestra.png", "star_" + d, 240, v, 40, 60, "heroine raising a star block, " + d))
    for f in range(5):
        rows.append(("kestra.png", "clear_%d" % f, 280 + 40 * f, 60, 40, 60, "clear pose, frame %d" % f))
    for f in range(13):
        rows.append(("kestra.png", "dying_%02d" % f, 280 + 40 * f, 0, 40, 60, "dying, frame %d" % f))
    return rows


def _doppelganger():
    rows = []
    for r, d in enumerate(DIRS):
        for f in range(4):
            rows.append(("dopperukestra.png", "walk_%s_%d" % (d, f), 40 * f, 60 * r, 40, 60,
                         "doppelganger walking %s, frame %d (frame 0 also standing)" % (d, f)))
    return rows


def _stagebg():
    rows = []
    for w in range(1, 11):
        x, y = 560 * ((w - 1) % 3), 480 * ((w - 1) // 3)
        rows.append(("stagebg.png", "world%02d" % w, x, y, 560, 480,
                     "world %d background behind the field; y 110..380 is the stage select picture" % w))
    return rows


def _mapchip():
    m = "mapchip.png"
    rows = [
        (m, "floor", 40, 0, 40, 40, "floor"),
        (m, "wall", 80, 0, 40, 40, "wall"),
        (m, "tile_floor", 120, 0, 40, 40, "tile floor"),
    ]
    for i, d in enumerate(DIRS):
        rows.append((m, "belt_" + d, 160 + 40 * i, 0, 40, 40, "conveyor moving " + d))
    rows += [
        (m, "hole", 320, 0, 40, 40, "hole"),
        (m, "spike", 360, 0, 40, 40, "spike block"),
        (m, "generator_open", 400, 0, 40, 40, "push-block generator below its limit"),
        (m, "generator_full", 440, 0, 40, 40, "push-block generator at its limit"),
        (m, "ice", 0, 40, 40, 40, "ice"),
    ]
    for i, d in enumerate(DIRS):
        rows.append((m, "arrow_" + d, 40 + 40 * i, 40, 40, 40, "arrow floor pointing " + d))
    rows.append((m, "crumble", 200, 40, 40, 40, "crumbling floor"))
    for i, c in enumerate(COLOURS):
        rows.append((m, "switch_%s_off" % c, 80 * i, 80, 40, 40, "%s switch, off" % c))
        rows.append((m, "switch_%s_on" % c, 80 * i + 40, 80, 40, 40, "%s switch, on" % c))
        rows.append((m, "cblock_%s_open" % c, 80 * i, 120, 40, 40, "%s colour block, open" % c))
        rows.append((m, "cblock_%s_solid" % c, 80 * i + 40, 120, 40, 40, "%s colour block, solid" % c))
    for t in range(23, 35):
        rows.append((m, "warp_%d" % t, (t - 23) * 40, 160, 40, 40,
                     "warp of pair %d" % t + (" (the hammer base's top row; no stage uses it)" if 31 <= t <= 33 else "")))
    rows.append((m, "hammer_base", 320, 160, 120, 120, "hammer gimmick base, 3 x 3 tiles"))
    for i, d in enumerate(DIRS):
        for f in range(3):
            rows.append((m, "spring_%s_%d" % (d, f), 120 * i + 40 * f, 280, 40, 40,
                         "spring facing %s, frame %d (0 rest, 2 fully sprung)" % (d, f)))
    return rows


def _objectchip():
    o = "objectchip.png"
    rows = [
        (o, "push_block", 0, 0, 40, 40, "push block"),
        (o, "star_block", 40, 0, 40, 40, "star block"),
        (o, "carried_block", 160, 0, 40, 40, "carried block"),
    ]
    for f in range(6):
        rows.append((o, "star_%d" % f, 200 + 40 * f, 0, 40, 40, "star, frame %d" % f))
    rows.append((o, "hammer_head", 40, 40, 40, 40, "hammer head"))
    for f in range(3):
        rows.append((o, "pacer_left_%d" % f, 40 * f, 80, 40, 40,
                     "back-and-forth enemy walking down or left, frame %d" % f))
    for f in range(3):
        rows.append((o, "pacer_right_%d" % f, 120 + 40 * f, 80, 40, 40,
                     "back-and-forth enemy walking right or up, frame %d" % f))
    for f in range(3):
        rows.append((o, "follower_left_%d" % f, 38 * f, 120, 38, 38, "left-hand wall follower, frame %d" % f))
    for f in range(3):
        rows.append((o, "follower_right_%d" % f, 114 + 38 * f, 120, 38, 38,
                     "right-hand wall follower, frame %d" % f))
    return rows


def _main():
    rows = [("main.png", "hud_panel", 0, 0, 80, 480, "HUD panel with its labels")]
    for ry, what in ((24, "world/stage"), (48, "stars"), (72, "moves"), (96, "best"), (120, "seconds")):
        for d in range(10):
            rows.append(("main.png", "digit_%d_%d" % (ry, d), 80 + 15 * d, ry, 15, 24,
                         "HUD %s digit %d" % (what, d)))
    rows.append(("main.png", "digit_24_10", 230, 24, 15, 24, "HUD world 10"))
    rows.append(("main.png", "dash", 245, 24, 15, 24, "HUD dash between world and stage"))
    return rows


def _stageeffect():
    return [("stageeffect.png", "start_banner", 0, 0, 512, 149, "start banner crossing the screen")]


def _stageclear():
    s = "stageclear.png"
    rows = [(s, "result_panel", 0, 0, 640, 480, "result panel with time, moves and rank labels")]
    for d in range(10):
        rows.append((s, "sec_digit_%d" % d, 640 + 30 * d, 0, 30, 28, "result seconds digit %d" % d))
        rows.append((s, "move_digit_%d" % d, 640 + 30 * d, 28, 30, 28, "result moves digit %d" % d))
    rows += [
        (s, "pause_title", 640, 56, 356, 216, "pause menu title panel"),
        (s, "pause_menu", 640, 272, 366, 209, "pause menu: resume, stage select, retry"),
        (s, "pause_bar", 640, 481, 384, 64, "pause menu cursor bar"),
    ]
    for r in range(1, 6):
        rows.append((s, "stamp_%d" % r, 87 * (5 - r), 480, 81, 75, "rank stamp %d" % r))
    return rows


def _portraits():
    return [("st_kestra.png", n, 220 * i, 0, 220, 370, "portrait, " + n)
            for i, n in enumerate(["normal", "cleared", "failed"])]


def _nextworld():
    return [("nextworld%02d.png" % w, "picture", 0, 0, 640, 480, "next-world picture after world %d" % w)
            for w in range(1, 11)]


def _stageselect():
    s = "stageselect.png"
    rows = [(s, "background", 0, 0, 640, 480, "stage select background")]
    for d in range(10):
        rows.append((s, "count_digit_%d" % d, 144 + 50 * d, 480, 50, 55, "cleared-count digit %d" % d))
    rows.append((s, "count_sep", 644, 480, 50, 55, "cleared-count separator"))
    for w in range(1, 11):
        rows.append((s, "banner%02d" % w, 236 * ((w - 1) % 4), 535 + 90 * ((w - 1) // 4), 236, 90,
                     "world %d banner" % w))
    return rows


def _onchip():
    o = "stageselect_onchip.png"
    rows = [
        (o, "cursor", 0, 0, 76, 72, "rotating stage cursor"),
        (o, "mark_open", 76, 0, 74, 72, "stage mark, not cleared"),
        (o, "mark_cleared", 150, 0, 74, 72, "stage mark, cleared with rank 3 or worse"),
        (o, "mark_good", 224, 0, 74, 72, "stage mark, cleared with rank 1 or 2"),
        (o, "arrow_left", 298, 0, 36, 50, "world arrow left"),
        (o, "arrow_left_lit", 334, 0, 36, 50, "world arrow left, lit"),
        (o, "arrow_right", 298, 50, 36, 50, "world arrow right"),
        (o, "arrow_right_lit", 334, 50, 36, 50, "world arrow right, lit"),
    ]
    for r in range(1, 6):
        rows.append((o, "rank_%d" % r, 38 * (5 - r), 72, 38, 34, "rank icon %d" % r))
    rows.append((o, "rank_none", 190, 72, 38, 34, "no rank yet"))
    rows.append((o, "desc_panel", 0, 106, 384, 103, "description panel"))
    return rows


def _title():
    t = "title.png"
    rows = [
        (t, "menu_bg", 0, 0, 640, 480, "main-menu background"),
        (t, "intro_panel", 0, 480, 576, 422, "intro panel"),
        (t, "logo", 640, 0, 587, 209, "logo"),
        (t, "label_start", 640, 209, 141, 47, "menu label Start"),
        (t, "label_records", 640, 256, 154, 47, "menu label Records"),
        (t, "label_options", 640, 303, 147, 54, "menu label Options"),
        (t, "label_quit", 640, 357, 109, 47, "menu label Quit"),
        (t, "cursor", 794, 209, 74, 74, "rotating menu cursor"),
        (t, "config_bar", 749, 357, 243, 35, "configuration-page highlight bar"),
        (t, "records_bg", 1408, 0, 640, 480, "records background with column heads"),
        (t, "options_bg", 1408, 480, 640, 480, "options and configuration background"),
        (t, "options_panel", 576, 480, 157, 450, "options items"),
        (t, "volume_frame", 976, 520, 202, 105, "frame behind the two volumes"),
        (t, "volume_after", 1216, 480, 30, 40, "cell after each volume"),
        (t, "config_left", 733, 480, 243, 449, "configuration pages: row names"),
        (t, "config_top", 576, 929, 400, 83, "configuration pages: top panel"),
    ]
    for d in range(10):
        rows.append((t, "volume_digit_%d" % d, 976 + 24 * d, 480, 24, 40, "volume digit %d" % d))
    for d in range(10):
        rows.append((t, "record_digit_%d" % d, 640 + 21 * d, 436, 21, 29, "record digit %d" % d))
    for r in range(1, 6):
        rows.append((t, "rank_icon_%d" % r, 830 - 38 * r, 403, 38, 33, "records rank icon %d" % r))
    return rows


REGIONS = (_title() + _heroine() + _doppelganger() + _stagebg() + _mapchip() + _objectchip() + _main()
           + _stageeffect() + _stageclear() + _portraits() + _nextworld() + _stageselect() + _onchip())


def regions_of(sheet):
    return [r for r in REGIONS if r[0] == sheet]
