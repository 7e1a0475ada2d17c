#!/usr/bin/env python3
"""Finds the fewest-moves solution of a stage file and writes it as a replay.

A tile-by-tile model of the heroine's rules for what the early worlds use: walking, stars, walls,
holes and sea, star blocks (TRIANGLE), belts, ice, springs, crumbling floors, warps and colour
switches, and crates on plain ground (walking into one sends it a tile ahead when that tile is free,
and she stays where she is). Walking steps cost a move; crate nudges, forced steps, bounces, warps,
turns and star blocks are free; a slide that a turn on ice sets off (SQUARE and a way, SQUARE held
on) is one move.
The model is only a guide for designing stages: the replay test plays the result through the game.

  tools/stage_solver.py stage/1-4.dat                 # the map, the best move count and the route
  tools/stage_solver.py stage/1-4.dat -o tests/replays/1-4.txt
  tools/stage_solver.py stage/1-4.dat --without triangle   # is the stage solvable without it?
"""
import argparse
import heapq
import itertools
import sys

COLS, ROWS = 14, 12
DOWN, LEFT, RIGHT, UP = 2, 4, 6, 8
DELTA = {DOWN: (1, 0), LEFT: (0, -1), RIGHT: (0, 1), UP: (-1, 0)}
KEY = {DOWN: "DOWN", LEFT: "LEFT", RIGHT: "RIGHT", UP: "UP"}
BELT_DIR = {3: DOWN, 4: LEFT, 5: RIGHT, 6: UP}
SPRING_FACING = {12: DOWN, 13: LEFT, 14: RIGHT, 15: UP}

SEA, WALL, HOLE, ICE, FLOOR, CRUMBLE = 0, 1, 2, 7, 10, 22
HEROINE, STAR_BLOCK, STAR, CRATE = 100, 101, 103, 108
NOTHING = 20

# Warps show as 5 to 9 (codes 23 to 27), switches by colour (off lowercase, on !?&$), colour blocks 1-4.
GROUND_CHAR = {0: "~", 1: "#", 2: "O", 3: "v", 4: "<", 5: ">", 6: "^", 7: "i", 10: ".", 11: ":",
               12: "D", 13: "L", 14: "R", 15: "U", 22: "x", 40: "r", 41: "!", 42: "b", 43: "?",
               44: "g", 45: "&", 46: "y", 47: "$", 50: "1", 52: "2", 54: "3", 56: "4",
               23: "5", 24: "6", 25: "7", 26: "8", 27: "9"}
THING_CHAR = {HEROINE: "@", STAR_BLOCK: "%", STAR: "*", CRATE: "C"}
# Crates are modelled only where nothing carries her into one and nothing but walls, sea and holes
# stops them.
CRATE_GROUND = (SEA, WALL, HOLE, FLOOR, 11, CRUMBLE)


def read_stage(path):
    codes = [int(t) for t in open(path).read().split()]
    if len(codes) != 2 * ROWS * COLS:
        sys.exit(f"{path}: {len(codes)} codes, want {2 * ROWS * COLS}")
    ground = [codes[r * COLS:(r + 1) * COLS] for r in range(ROWS)]
    things = [codes[(ROWS + r) * COLS:(ROWS + r + 1) * COLS] for r in range(ROWS)]
    return ground, things


def is_warp(code):
    return 23 <= code <= 34


def is_switch(code):
    return 40 <= code <= 47


def is_color_block(code):
    return code in (50, 52, 54, 56)


def color_of(code):
    """0..3 for the colour of a switch or colour block."""
    return ((code - 40) // 2) if is_switch(code) else (code - 50) // 2


class Stage:
    def __init__(self, path, without=()):
        self.ground, self.things = read_stage(path)
        self.without = set(without)
        self.start = None
        stars, blocks, crates = [], [], []
        for r in range(ROWS):
            for c in range(COLS):
                t = self.things[r][c]
                if t == HEROINE:
                    self.start = (r, c)
                elif t == STAR:
                    stars.append((r, c))
                elif t == STAR_BLOCK:
                    blocks.append((r, c))
                elif t == CRATE:
                    crates.append((r, c))
                elif t != NOTHING:
                    sys.exit(f"thing code {t} at row {r} column {c} is not modelled")
        if self.start is None:
            sys.exit("no heroine")
        for r in range(ROWS):
            for c in range(COLS):
                g = self.ground[r][c]
                if not (g in GROUND_CHAR or is_warp(g)):
                    sys.exit(f"ground code {g} at row {r} column {c} is not modelled")
        self.stars = stars
        self.star_index = {p: i for i, p in enumerate(stars)}
        self.blocks0 = frozenset(blocks)
        self.crates0 = frozenset(crates)
        if crates and any(g not in CRATE_GROUND for row in self.ground for g in row):
            sys.exit("crates are modelled only on walls, sea, holes, floors and crumbling floors")
        self.partner = {}
        warps = {}
        for r in range(ROWS):
            for c in range(COLS):
                g = self.ground[r][c]
                if is_warp(g):
                    warps.setdefault(g, []).append((r, c))
        for code, cells in warps.items():
            if len(cells) != 2:
                sys.exit(f"warp {code} has {len(cells)} ends")
            self.partner[cells[0]], self.partner[cells[1]] = cells[1], cells[0]
        self.switches0 = 0
        for r in range(ROWS):
            for c in range(COLS):
                g = self.ground[r][c]
                if is_switch(g) and g % 2 == 1:
                    self.switches0 |= 1 << color_of(g)

    def g(self, p):
        return self.ground[p[0]][p[1]]


def where(p):
    return f"row {p[0]} column {p[1]}"


def inside(p):
    return 0 <= p[0] < ROWS and 0 <= p[1] < COLS


def step(p, d):
    return (p[0] + DELTA[d][0], p[1] + DELTA[d][1])


def opposite(d):
    return 10 - d


class Dead(Exception):
    pass


class Sim:
    """One move played out on a copy of the dynamic state."""

    def __init__(self, stage, state):
        self.s = stage
        self.pos, self.facing, self.stars, self.blocks, self.broken, self.switches, self.crates = state
        self.frames = 0  # frames of carried moves after the walk, for the replay's waits
        self.last_dir = None  # the way she last moved: the way she faces after the move
        self.note = ""

    def ground(self, p):
        return SEA if p in self.broken else self.s.g(p)

    def solid(self, p):
        """Stops every walker and every forced step; springs are handled by the caller."""
        if not inside(p):
            return True
        g = self.ground(p)
        if g in (SEA, WALL, HOLE) or p in self.blocks or p in self.crates:
            return True
        if is_color_block(g) and self.switches >> color_of(g) & 1:
            return True
        return False

    def leave(self, p):
        if self.s.g(p) == CRUMBLE:
            self.broken = self.broken | {p}

    def enter(self, p):
        """Touches on arrival: stars, switches. Returns True when the stage is cleared."""
        i = self.s.star_index.get(p)
        if i is not None and self.stars >> i & 1:
            self.stars &= ~(1 << i)
            if self.stars == 0:
                return True
        g = self.s.g(p)
        if is_switch(g):
            self.switches ^= 1 << color_of(g)
        return False

    def move_to(self, p, q):
        self.leave(p)
        self.pos = q
        return self.enter(q)

    def arrive(self, p, d):
        """She has just come onto p moving d, standing."""
        g = self.ground(p)
        if is_warp(g):
            q = self.s.partner[p]
            self.pos = q
            if self.enter(q):
                return True
            self.facing = None
            return False
        if g in BELT_DIR:
            return self.forced(p, BELT_DIR[g])
        if g == ICE:
            return self.forced(p, d)
        self.facing = None
        return False

    def forced(self, p, e):
        for _ in range(400):
            self.last_dir = e
            q = step(p, e)
            if self.solid(q) or (inside(q) and self.ground(q) in SPRING_FACING):
                if self.ground(p) in BELT_DIR:
                    raise Dead()  # a belt pressing her into a wall: avoid in stages
                self.pos, self.facing = p, e
                return False
            self.frames += 10
            if self.move_to(p, q):
                return True
            g = self.ground(q)
            if is_warp(g):
                return self.arrive(q, e)
            if g in BELT_DIR:
                e = BELT_DIR[g]
            elif g != ICE:
                self.facing = None
                return False
            p = q
        raise Dead()

    def bounce(self, p, f):
        for _ in range(400):
            self.last_dir = f
            q = step(p, f)
            if inside(q) and self.ground(q) in SPRING_FACING and not self.solid(q):
                if SPRING_FACING[self.ground(q)] == opposite(f):
                    f = opposite(f)
                    continue
                self.pos, self.facing = p, (f if self.ground(p) == ICE else None)
                return False
            if self.solid(q):
                self.pos, self.facing = p, (f if self.ground(p) == ICE else None)
                return False
            self.frames += 5
            if self.move_to(p, q):
                return True
            g = self.ground(q)
            if is_warp(g):
                q2 = self.s.partner[q]
                self.pos = q2
                if self.enter(q2):
                    return True
                q = q2
            elif g in BELT_DIR:
                return self.forced(q, BELT_DIR[g])
            p = q
        raise Dead()

    def walk(self, d):
        """Returns (cost, cleared) or None when the walk changes nothing."""
        p = self.pos
        q = step(p, d)
        self.last_dir = d
        if not inside(q):
            return None
        gq = self.ground(q)
        if q in self.crates:
            r = step(q, d)
            if self.solid(r) or r == p:
                return None
            self.crates = self.crates - {q} | {r}
            self.note = f"nudges the crate to {where(r)}"
            return 0, False
        if gq in SPRING_FACING and not self.solid(q):
            if "spring" in self.s.without or SPRING_FACING[gq] != opposite(d):
                return None
            return 0, self.bounce(p, SPRING_FACING[gq])
        if self.solid(q):
            return None
        if self.move_to(p, q):
            return 1, True
        return 1, self.arrive(q, d)

    def turn(self, d):
        """Standing on ice, SQUARE and a way: a turn on the spot that the ice carries on as a slide.
        It counts one move while SQUARE is still held when the first tile is crossed; the replay
        holds it, so a quick tap that slides for nothing is left out. (A turn into something that
        stops her at once only turns her; the star block rule covers that.)"""
        if self.ground(self.pos) != ICE:
            return None
        q = step(self.pos, d)
        self.last_dir = d
        if self.solid(q) or (inside(q) and self.ground(q) in SPRING_FACING):
            return None
        return 1, self.forced(self.pos, d)

    def triangle(self, d):
        if "triangle" in self.s.without:
            return None
        # On ice she faces a new way only by turning into something that stops her at once.
        if self.ground(self.pos) == ICE and self.facing != d:
            q = step(self.pos, d)
            if not (self.solid(q) or (inside(q) and self.ground(q) in SPRING_FACING)):
                return None
        q = step(self.pos, d)
        if q in self.blocks:
            self.blocks = self.blocks - {q}
            self.note = f"takes away the star block at {where(q)}"
            return 0, False
        if not inside(q) or self.ground(q) != FLOOR or q in self.blocks or q in self.crates:
            return None
        i = self.s.star_index.get(q)
        if i is not None and self.stars >> i & 1:
            return None
        self.blocks = self.blocks | {q}
        self.note = f"makes a star block at {where(q)}"
        return 0, False

    def state(self):
        return (self.pos, self.facing, self.stars, self.blocks, self.broken, self.switches, self.crates)


def solve(stage, max_made=3, limit=2_000_000):
    start = (stage.start, None, (1 << len(stage.stars)) - 1, stage.blocks0, frozenset(), stage.switches0,
             stage.crates0)
    best = {start: 0}
    back = {start: None}
    tie = itertools.count()
    heap = [(0, next(tie), start)]
    while heap:
        cost, _, st = heapq.heappop(heap)
        if best.get(st, 1 << 30) < cost:
            continue
        if st[2] == 0:
            route = []
            while back[st] is not None:
                st, action = back[st]
                route.append(action)
            return cost, route[::-1]
        if len(best) > limit:
            sys.exit("search too large")
        for kind, d in itertools.product(("walk", "turn", "triangle"), (DOWN, LEFT, RIGHT, UP)):
            sim = Sim(stage, st)
            try:
                result = getattr(sim, kind)(d)
            except Dead:
                continue
            if result is None:
                continue
            step_cost, cleared = result
            if len(sim.blocks - stage.blocks0) > max_made:
                continue
            nxt = sim.state()
            if cleared:
                nxt = (sim.pos, None, 0, frozenset(), frozenset(), 0, frozenset())
            c = cost + step_cost
            if c < best.get(nxt, 1 << 30):
                best[nxt] = c
                back[nxt] = (st, (kind, d, sim.pos, step_cost, sim.frames, sim.last_dir, sim.note))
                heapq.heappush(heap, (c, next(tie), nxt))
    return None, None


def show(stage):
    lines = []
    for r in range(ROWS):
        row = ""
        for c in range(COLS):
            t = stage.things[r][c]
            g = stage.ground[r][c]
            ch = THING_CHAR.get(t) or GROUND_CHAR.get(g, "?")
            row += ch
        lines.append(row)
    return "\n".join(lines)


def replay(route):
    """Keys per run of frames, each with a comment on where it leaves her. A walk holds its key one
    frame longer than its steps (the first frame of a press is not yet held), then every key is up
    long enough for a carried move to end; a run into a spring holds the key only until the bounce
    has begun; a turn for TRIANGLE holds SQUARE and presses the direction."""
    out = []
    facing = DOWN
    i = 0
    while i < len(route):
        kind, d, end, cost, frames, last, note = route[i]
        if kind == "turn":
            out += ["SQUARE 2", f"SQUARE+{KEY[d]} 1".ljust(16) + f"# turns and slides to {where(end)}",
                    "SQUARE 12", f"- {max(frames - 8, 1)}"]
        elif kind == "walk" and note:
            out += [f"{KEY[d]} 2".ljust(16) + f"# {note}", "- 10"]
        elif kind == "walk" and cost == 0:
            out += [f"{KEY[d]} 2".ljust(16) + f"# a spring throws her to {where(end)}", f"- {frames + 4}"]
        elif kind == "walk":
            n = 1
            while frames == 0 and i + n < len(route) and route[i + n][0] == "walk" and \
                    route[i + n][1] == d and route[i + n][3] == 1 and route[i + n][4] == 0:
                n += 1
            kind, d, end, cost, frames, last, note = route[i + n - 1]
            steps = f"{n} step{'s' if n > 1 else ''}"
            carried = f", carried on to {where(end)}" if frames else f" to {where(end)}"
            out.append(f"{KEY[d]} {1 + 10 * n}".ljust(16) + f"# {steps}{carried}")
            out.append(f"- {frames + 4}" if frames else "- 1")
            i += n - 1
        else:
            if facing != d:
                out += ["SQUARE 2", f"SQUARE+{KEY[d]} 1".ljust(16) + f"# turns {KEY[d].lower()}", "- 1"]
            out += [f"TRIANGLE 1".ljust(16) + f"# {note}", "- 6"]
            last = d
        facing = last
        i += 1
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("stage")
    ap.add_argument("-o", "--output", help="write the replay here")
    ap.add_argument("--without", action="append", default=[], choices=["triangle", "spring"])
    ap.add_argument("--max-made", type=int, default=3, help="star blocks made and standing at once")
    args = ap.parse_args()
    stage = Stage(args.stage, args.without)
    print(show(stage))
    cost, route = solve(stage, args.max_made)
    if cost is None:
        print("no solution")
        return 1
    print(f"best: {cost} moves")
    print(" ".join(f"{a[0][0]}{KEY[a[1]][0]}" for a in route))
    if args.output:
        with open(args.output, "w") as f:
            f.write(f"# {args.stage}: {cost} moves, found by tools/stage_solver.py\n")
            f.write("\n".join(replay(route)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
