#!/usr/bin/env python3
"""Finds the fewest-moves solution of a push-block stage and writes it as a replay.

A tile-by-tile model of what the push-block stages use: walking, stars, walls, holes and sea, spikes,
springs, arrows, warps, ice, belts, crumbling floors, star blocks (TRIANGLE) and push blocks
(CIRCLE): a pushed block slides until something stops it, fills the first sea it covers, breaks on
a spike (or on an obstacle right in front of it), turns on arrows, bounces back from a spring's
face, hands its motion to a resting block it runs into and is carried by warps. From ice she pushes
standing still (CIRCLE alone) or slides after the block (its way and CIRCLE at once: one move; a
block that a spring sends back finds her where her slide ended, and she steps aside if she can), and
a turn on the spot there (SQUARE and a way, SQUARE held on) sets her sliding that way for one move.
Walking steps cost a move; other pushes, forced steps, bounces, warps, turns and star blocks are
free. Each push is played out until everything rests before she acts again. Pushes the model cannot
tell (a block pushed into a block right in front of it) are left out. The model only guides the
design: the replay test plays the result through the game.

  tools/block_solver.py stage/2-1.dat                 # the map, the best move count and the route
  tools/block_solver.py stage/2-1.dat -o tests/replays/2-1.txt
  tools/block_solver.py stage/2-1.dat --without push  # is the stage solvable without pushing?
"""
import argparse
import heapq
import itertools
import sys

# The tile model both solvers share.
from stage_solver import Dead, inside, is_warp, opposite, read_stage, step

COLS, ROWS = 14, 12
DOWN, LEFT, RIGHT, UP = 2, 4, 6, 8
DELTA = {DOWN: (1, 0), LEFT: (0, -1), RIGHT: (0, 1), UP: (-1, 0)}
KEY = {DOWN: "DOWN", LEFT: "LEFT", RIGHT: "RIGHT", UP: "UP"}
BELT_DIR = {3: DOWN, 4: LEFT, 5: RIGHT, 6: UP}
SPRING_FACING = {12: DOWN, 13: LEFT, 14: RIGHT, 15: UP}
ARROW_DIR = {16: DOWN, 17: LEFT, 18: RIGHT, 19: UP}

SEA, WALL, HOLE, ICE, SPIKE, SPIKE_HIDDEN, FLOOR, TILE, CRUMBLE = 0, 1, 2, 7, 8, 9, 10, 11, 22
HEROINE, STAR_BLOCK, PUSH_BLOCK, STAR = 100, 101, 102, 103
NOTHING = 20

GROUND_CHAR = {0: "~", 1: "#", 2: "O", 3: "v", 4: "<", 5: ">", 6: "^", 7: "i", 8: "X", 9: "x", 10: ".",
               11: ":", 12: "D", 13: "L", 14: "R", 15: "U", 16: "s", 17: "w", 18: "e", 19: "n", 22: "c",
               23: "5", 24: "6", 25: "7", 26: "8", 27: "9"}
THING_CHAR = {HEROINE: "@", STAR_BLOCK: "%", PUSH_BLOCK: "B", STAR: "*"}


class Stage:
    def __init__(self, path, without=()):
        self.ground, self.things = read_stage(path)
        self.without = set(without)
        self.start = None
        stars, star_blocks, blocks = [], [], []
        for r in range(ROWS):
            for c in range(COLS):
                t = self.things[r][c]
                if t == HEROINE:
                    self.start = (r, c)
                elif t == STAR:
                    stars.append((r, c))
                elif t == STAR_BLOCK:
                    star_blocks.append((r, c))
                elif t == PUSH_BLOCK:
                    blocks.append((r, c))
                elif t != NOTHING:
                    sys.exit(f"thing code {t} at row {r} column {c} is not modelled")
                g = self.ground[r][c]
                if g not in GROUND_CHAR:
                    sys.exit(f"ground code {g} at row {r} column {c} is not modelled")
        if self.start is None:
            sys.exit("no heroine")
        self.stars = stars
        self.star_index = {p: i for i, p in enumerate(stars)}
        self.star_blocks0 = frozenset(star_blocks)
        self.blocks0 = frozenset(blocks)
        self.partner = {}
        warps = {}
        for r in range(ROWS):
            for c in range(COLS):
                if is_warp(self.ground[r][c]):
                    warps.setdefault(self.ground[r][c], []).append((r, c))
        for code, cells in warps.items():
            if len(cells) != 2:
                sys.exit(f"warp {code} has {len(cells)} ends")
            self.partner[cells[0]], self.partner[cells[1]] = cells[1], cells[0]

    def g(self, p):
        return self.ground[p[0]][p[1]]


class Sim:
    """One action played out on a copy of the dynamic state."""

    def __init__(self, stage, state):
        self.s = stage
        self.pos, self.stars, self.blocks, self.star_blocks, self.filled, self.broken = state
        self.frames = 0  # frames after the keys, for the replay's waits
        self.last_dir = None
        self.aside = None  # the way she steps out of a block's way while it waits on a spring
        self.bounced = False
        self.glide_frames = 0  # frames of her slide after the block, when it comes back

    def state(self):
        return (self.pos, self.stars, self.blocks, self.star_blocks, self.filled, self.broken)

    def ground(self, p):
        if p in self.filled:
            return FLOOR
        if p in self.broken:
            return SEA
        return self.s.g(p)

    def solid(self, p):
        """Stops the heroine; springs are handled by the caller."""
        if not inside(p):
            return True
        g = self.ground(p)
        return g in (SEA, WALL, HOLE, SPIKE, SPIKE_HIDDEN) or p in self.blocks or p in self.star_blocks

    def leave(self, p):
        if self.s.g(p) == CRUMBLE and p not in self.filled:
            self.broken = self.broken | {p}

    def enter(self, p):
        i = self.s.star_index.get(p)
        if i is not None and self.stars >> i & 1:
            self.stars &= ~(1 << i)
            return self.stars == 0
        return False

    def move_to(self, p, q):
        self.leave(p)
        self.pos = q
        return self.enter(q)

    def arrive(self, p, d):
        g = self.ground(p)
        if is_warp(g):
            q = self.s.partner[p]
            if q in self.blocks:
                raise Dead()
            self.pos = q
            return self.enter(q)
        if g in BELT_DIR:
            return self.forced(p, BELT_DIR[g])
        if g == ICE:
            return self.forced(p, d)
        return False

    def forced(self, p, e):
        for _ in range(400):
            self.last_dir = e
            q = step(p, e)
            if self.solid(q) or (inside(q) and self.ground(q) in SPRING_FACING):
                if self.ground(p) in BELT_DIR:
                    raise Dead()
                self.pos = p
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
                self.pos = p
                return False
            if self.solid(q):
                self.pos = p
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
        p = self.pos
        q = step(p, d)
        self.last_dir = d
        if not inside(q):
            return None
        gq = self.ground(q)
        if gq in SPRING_FACING and q not in self.blocks:
            if "spring" in self.s.without or SPRING_FACING[gq] != opposite(d):
                return None
            return 0, self.bounce(p, SPRING_FACING[gq])
        if self.solid(q):
            return None
        if self.move_to(p, q):
            return 1, True
        self.frames = 0
        return 1, self.arrive(q, d)

    def slide(self, b, d, fresh, on_bounce=None):
        """Block at b sets off moving d; fresh while it is still just pushed or just relaunched.
        on_bounce(blocks) runs while the block waits on a spring, with every block where it stands."""
        blocks = set(self.blocks - {b})
        cur = b
        seen = set()
        bounced = False
        for _ in range(1000):
            key = (cur, d, fresh)
            if key in seen:
                raise Dead()  # slides for ever
            seen.add(key)
            nxt = step(cur, d)
            if not inside(nxt):
                self.blocks = frozenset(blocks)  # gone over the edge
                return
            g = self.ground(nxt)
            if g in (WALL,) or nxt in self.star_blocks:
                if not fresh:
                    blocks.add(cur)
                self.blocks = frozenset(blocks)
                return
            if g in (SPIKE, SPIKE_HIDDEN):
                self.blocks = frozenset(blocks)
                return
            if g in SPRING_FACING:
                if SPRING_FACING[g] == opposite(d):
                    if on_bounce is not None and not bounced:
                        on_bounce(frozenset(blocks | {cur}))
                    self.frames += 61
                    d = SPRING_FACING[g]
                    fresh = True
                    bounced = True
                    self.bounced = True
                    continue
                if not fresh:
                    blocks.add(cur)
                self.blocks = frozenset(blocks)
                return
            if nxt in blocks:
                if fresh:
                    raise Dead()  # a train of blocks: not modelled
                blocks.add(cur)
                self.blocks = frozenset(blocks)
                blocks.remove(nxt)
                cur = nxt
                continue
            if nxt == self.pos:
                if not bounced or self.aside is not None:
                    raise Dead()  # runs her over
                self.step_aside(d)
            self.frames += 5
            cur = nxt
            fresh = False
            if g == SEA:
                self.filled = self.filled | {cur}
                self.blocks = frozenset(blocks)
                return
            if g in ARROW_DIR:
                d = ARROW_DIR[g]
            elif is_warp(g):
                cur = self.s.partner[cur]
                if cur in blocks or cur == self.pos:
                    raise Dead()
        raise Dead()

    def step_aside(self, d):
        """While the block waits on the spring she steps off its line, one step to a side."""
        for e in ((UP, DOWN) if d in (LEFT, RIGHT) else (LEFT, RIGHT)):
            q = step(self.pos, e)
            g = self.ground(q) if inside(q) else WALL
            if not self.solid(q) and g not in SPRING_FACING and g not in BELT_DIR and g != ICE \
                    and not is_warp(g) and q not in self.s.star_index:
                self.aside = e
                self.pos = q
                self.leave(step(q, opposite(e)))
                return
        raise Dead()

    def push(self, d, on_ice=False):
        if "push" in self.s.without:
            return None
        g = self.ground(self.pos)
        if g in BELT_DIR or (g == ICE and not on_ice):
            return None
        b = step(self.pos, d)
        if b not in self.blocks:
            return None
        self.last_dir = d
        self.frames = 12
        self.slide(b, d, True)
        self.frames = max(self.frames + 6, 14)
        return (1, False) if self.aside else (0, False)

    def still(self, d):
        """From ice, CIRCLE alone: she stays where she stands (she has come to rest there)."""
        if self.ground(self.pos) != ICE:
            return None
        return self.push(d, on_ice=True)

    def glide(self, d):
        """From ice, the way and CIRCLE at once: she slides after the block, slower than it, and
        stops behind wherever it came to rest, on the floor it made, or on the first tile that is
        not ice. One move. A block that comes back at her from a spring is not modelled."""
        if "push" in self.s.without or self.ground(self.pos) != ICE:
            return None
        b = step(self.pos, d)
        if b not in self.blocks:
            return None
        self.last_dir = d
        self.frames = 12
        glided = []

        def follow(blocks):
            # The block waits on the spring: she slides after it and stops before it comes back.
            kept, self.blocks = self.blocks, blocks
            self.glide_frames = self.frames
            glided.append(self.forced(self.pos, d))
            self.glide_frames, self.frames = 12 + self.frames - self.glide_frames, self.glide_frames
            self.blocks = kept

        self.slide(b, d, True, follow)
        if glided:
            if glided[0]:
                return 1, True
            self.frames += 6
            return (2 if self.aside else 1), False
        self.frames = 12
        return 1, self.forced(self.pos, d)

    def turn(self, d):
        """Standing on ice, SQUARE and a way: a turn on the spot that the ice carries on as a slide.
        It counts one move while SQUARE is still held when the first tile is crossed; the replay
        holds it, so a quick tap that slides for nothing is left out."""
        if self.ground(self.pos) != ICE:
            return None
        q = step(self.pos, d)
        self.last_dir = d
        if self.solid(q) or (inside(q) and self.ground(q) in SPRING_FACING):
            return None
        self.frames = 0
        return 1, self.forced(self.pos, d)

    def triangle(self, d):
        if "triangle" in self.s.without:
            return None
        g = self.ground(self.pos)
        if g == ICE or g in BELT_DIR:
            return None
        q = step(self.pos, d)
        self.last_dir = d
        if q in self.star_blocks:
            self.star_blocks = self.star_blocks - {q}
            return 0, False
        if not inside(q) or self.ground(q) != FLOOR or q in self.blocks:
            return None
        i = self.s.star_index.get(q)
        if i is not None and self.stars >> i & 1:
            return None
        self.star_blocks = self.star_blocks | {q}
        return 0, False


def solve(stage, max_made=2, limit=3_000_000):
    start = (stage.start, (1 << len(stage.stars)) - 1, stage.blocks0, stage.star_blocks0, frozenset(),
             frozenset())
    best = {start: 0}
    back = {start: None}
    tie = itertools.count()
    heap = [(0, 0, next(tie), start)]
    while heap:
        cost, actions, _, st = heapq.heappop(heap)
        if best.get(st, 1 << 30) < cost:
            continue
        if st[1] == 0:
            route = []
            while back[st] is not None:
                st, action = back[st]
                route.append(action)
            return cost, route[::-1]
        if len(best) > limit:
            sys.exit("search too large")
        for kind, d in itertools.product(("walk", "push", "still", "glide", "turn", "triangle"),
                                         (DOWN, LEFT, RIGHT, UP)):
            sim = Sim(stage, st)
            try:
                result = getattr(sim, kind)(d)
            except Dead:
                continue
            if result is None:
                continue
            step_cost, cleared = result
            if len(sim.star_blocks - stage.star_blocks0) > max_made:
                continue
            nxt = sim.state()
            if cleared:
                nxt = (sim.pos, 0, frozenset(), frozenset(), frozenset(), frozenset())
            c = cost + step_cost
            if c < best.get(nxt, 1 << 30):
                best[nxt] = c
                back[nxt] = (st, (kind, d, sim.pos, step_cost, sim.frames, sim.last_dir, sim.aside,
                                  sim.glide_frames))
                heapq.heappush(heap, (c, actions + 1, next(tie), nxt))
    return None, None


def show(stage):
    lines = []
    for r in range(ROWS):
        row = ""
        for c in range(COLS):
            t = stage.things[r][c]
            g = stage.ground[r][c]
            row += THING_CHAR.get(t) or GROUND_CHAR.get(g, "?")
        lines.append(row)
    return "\n".join(lines)


def replay(route):
    """Keys per run of frames. A walk holds its key one frame longer than its steps (the first frame
    of a press is not yet held); a push walks into the block (which only turns her to it) and
    presses CIRCLE, then waits until every block rests."""
    out = []
    facing = DOWN
    i = 0
    while i < len(route):
        kind, d, end, cost, frames, last, aside, _ = route[i]
        if kind == "walk" and cost == 0:
            out += [f"{KEY[d]} 2", f"- {frames + 4}"]
        elif kind == "walk":
            n = 1
            while frames == 0 and i + n < len(route) and route[i + n][0] == "walk" and \
                    route[i + n][1] == d and route[i + n][3] == 1 and route[i + n][4] == 0:
                n += 1
            frames = route[i + n - 1][4]
            out.append(f"{KEY[d]} {1 + 10 * n}")
            out.append(f"- {frames + 4}" if frames else "- 1")
            i += n - 1
        elif kind == "turn":
            out += ["SQUARE 2", f"SQUARE+{KEY[d]} 1", "SQUARE 12", f"- {max(frames - 8, 1)}"]
        elif kind == "glide" and aside:
            her = route[i][7]
            out += [f"{KEY[d]} 1", f"{KEY[d]}+CIRCLE 1", f"- {her + 2}", f"{KEY[aside]} 11",
                    f"- {max(frames - her - 11, 1) + 6}"]
            last = aside
        elif kind == "glide":
            out += [f"{KEY[d]} 1", f"{KEY[d]}+CIRCLE 1", f"- {frames + 4}"]
        elif kind == "still":
            if facing != d:
                out += ["SQUARE 2", f"SQUARE+{KEY[d]} 1", "- 12"]
            out += ["CIRCLE 1", f"- {frames}"]
        elif kind == "push":
            if facing != d:
                out += [f"{KEY[d]} 2", "- 1"]
            if aside:
                out += ["CIRCLE 1", "- 12", f"{KEY[aside]} 11", f"- {max(frames - 23, 1)}"]
                last = aside
            else:
                out += ["CIRCLE 1", f"- {frames}"]
        else:
            if facing != d:
                out += ["SQUARE 2", f"SQUARE+{KEY[d]} 1", "- 1"]
            out += ["TRIANGLE 1", "- 6"]
        facing = last
        i += 1
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("stage")
    ap.add_argument("-o", "--output", help="write the replay here")
    ap.add_argument("--without", action="append", default=[], choices=["triangle", "spring", "push"])
    ap.add_argument("--max-made", type=int, default=2, help="star blocks made and standing at once")
    args = ap.parse_args()
    stage = Stage(args.stage, args.without)
    print(show(stage))
    cost, route = solve(stage, args.max_made)
    if cost is None:
        print("no solution")
        return 1
    print(f"best: {cost} moves")
    print(" ".join(f"{a[0][0]}{KEY[a[1]][0]}{a[2]}" + (f"aside{KEY[a[6]][0]}" if a[6] else "") for a in route))
    if args.output:
        with open(args.output, "w") as f:
            f.write(f"# {args.stage}: {cost} moves\n")
            f.write("\n".join(replay(route)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
