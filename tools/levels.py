#!/usr/bin/env python3
"""Checks the level assets and plays them with a greedy bot player to tune difficulty.

    tools/levels.py [--seeds N] [--show] [--markdown] [LEVEL.json ...]

With no files it takes every content/levels/*.json and content/GameSettings.json.
Exit status 1 when any file has an error; warnings do not fail the run.
The rules mirror the game's move logic: the runner slides to a wall or the edge,
each bot makes one random slide per move (shunning the runner's row and column
with probability suicideChance), and figures that meet during the animated
slides are caught.
"""
import argparse
import glob
import json
import math
import os
import random
import re
import statistics
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIELDS = ("levelSize", "startPos", "walls", "bots")
# Portrait phone screen: the camera fits the width, so wide or shallow grids look tiny.
WIDTH_RANGE = (5, 9)
DEPTH_RANGE = (6, 14)
MOVE_DIRS = ((0, 1), (0, -1), (-1, 0), (1, 0))  # up, down, left, right, as in the game
# Centre distance below which the runner's trigger meets a bot's collider (runner at
# scale 1.2 and bots at 0.7 of a unit cell); neighbours one cell apart never touch.
CONTACT = 0.9
SWIPE_CAP = 200


class LevelError(Exception):
    pass


def _cell(value, where):
    if not isinstance(value, dict):
        raise LevelError(f"{where}: expected an object {{\"x\": int, \"y\": int}}, got {json.dumps(value)}")
    extra = sorted(set(value) - {"x", "y"})
    if extra:
        raise LevelError(f"{where}: unknown field {extra[0]!r}")
    out = []
    for axis in ("x", "y"):
        v = value.get(axis)
        if type(v) is not int:
            raise LevelError(f"{where}.{axis}: expected an integer, got {json.dumps(v)}")
        if not -2**31 <= v < 2**31:
            raise LevelError(f"{where}.{axis}: {v} does not fit a 32-bit integer")
        out.append(v)
    return tuple(out)


def _cells(doc, field):
    value = doc.get(field, [])
    if not isinstance(value, list):
        raise LevelError(f"{field}: expected a list of cells, got {json.dumps(value)}")
    return [_cell(c, f"{field}[{i}]") for i, c in enumerate(value)]


class Level:
    def __init__(self, name, size, start, walls, bots):
        self.name, self.size, self.start = name, size, start
        self.walls, self.bots = walls, bots
        self.wall_set = frozenset(walls)

    def inside(self, c):
        return 0 <= c[0] < self.size[0] and 0 <= c[1] < self.size[1]

    def is_free(self, c):
        return self.inside(c) and c not in self.wall_set

    def slide(self, src, d):
        cur = src
        while self.is_free((cur[0] + d[0], cur[1] + d[1])):
            cur = (cur[0] + d[0], cur[1] + d[1])
        return cur


def read_json(path):
    """The file's JSON; raises LevelError with the line and column when it is not valid."""
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except json.JSONDecodeError as e:
        raise LevelError(f"line {e.lineno} column {e.colno}: not valid JSON ({e.msg})") from None


def load_level(path):
    """Returns (level, warnings); raises LevelError naming the field at fault."""
    doc = read_json(path)
    if not isinstance(doc, dict):
        raise LevelError("expected a JSON object with the fields " + ", ".join(FIELDS))
    extra = sorted(set(doc) - set(FIELDS))
    if extra:
        raise LevelError(f"unknown field {extra[0]!r}")
    for field in ("levelSize", "startPos"):
        if field not in doc:
            raise LevelError(f"{field}: missing")
    size = _cell(doc["levelSize"], "levelSize")
    if size[0] <= 0 or size[1] <= 0:
        raise LevelError(f"levelSize: must be positive, got {size[0]}x{size[1]}")
    if not WIDTH_RANGE[0] <= size[0] <= WIDTH_RANGE[1]:
        raise LevelError(f"levelSize.x: {size[0]} is outside the portrait range {WIDTH_RANGE[0]}..{WIDTH_RANGE[1]}")
    if not DEPTH_RANGE[0] <= size[1] <= DEPTH_RANGE[1]:
        raise LevelError(f"levelSize.y: {size[1]} is outside the portrait range {DEPTH_RANGE[0]}..{DEPTH_RANGE[1]}")
    start = _cell(doc["startPos"], "startPos")
    walls, bots = _cells(doc, "walls"), _cells(doc, "bots")
    level = Level(os.path.splitext(os.path.basename(path))[0], size, start, walls, bots)

    def check_inside(c, where):
        if not level.inside(c):
            raise LevelError(f"{where}: ({c[0]}, {c[1]}) is outside the {size[0]}x{size[1]} grid")

    seen = {}
    for i, w in enumerate(walls):
        check_inside(w, f"walls[{i}]")
        if w in seen:
            raise LevelError(f"walls[{i}]: ({w[0]}, {w[1]}) repeats walls[{seen[w]}]")
        seen[w] = i
    check_inside(start, "startPos")
    if start in level.wall_set:
        raise LevelError(f"startPos: ({start[0]}, {start[1]}) is a wall")
    if not bots:
        raise LevelError("bots: a level needs at least one bot, or it can never be won")
    taken = {start: "startPos"}
    for i, b in enumerate(bots):
        where = f"bots[{i}]"
        check_inside(b, where)
        if b in level.wall_set:
            raise LevelError(f"{where}: ({b[0]}, {b[1]}) is a wall")
        if b in taken:
            raise LevelError(f"{where}: ({b[0]}, {b[1]}) is already used by {taken[b]}")
        taken[b] = where
    return level, reachability_warnings(level)


def reachability_warnings(level):
    """Cells the runner can never pass through are hiding places for bots."""
    stops, todo, covered = {level.start}, [level.start], {level.start}
    while todo:
        src = todo.pop()
        for d in MOVE_DIRS:
            cur = src
            while level.is_free((cur[0] + d[0], cur[1] + d[1])):
                cur = (cur[0] + d[0], cur[1] + d[1])
                covered.add(cur)
            if cur not in stops:
                stops.add(cur)
                todo.append(cur)
    free = {(x, y) for x in range(level.size[0]) for y in range(level.size[1])} - level.wall_set
    warnings = []
    for i, b in enumerate(level.bots):
        if b not in covered:
            warnings.append(f"bots[{i}]: ({b[0]}, {b[1]}) starts on a cell the runner never crosses")
    hidden = sorted(free - covered)
    if hidden:
        warnings.append("cells the runner never crosses: " + " ".join(f"({x}, {y})" for x, y in hidden))
    return warnings


def load_settings(path):
    doc = read_json(path)
    if not isinstance(doc, dict):
        raise LevelError("expected a JSON object")
    limits = {
        "difficulty": (int, None, None),
        "StepDuration": (float, 0.0, None),
        # Far shorter swipes normalise to a zero direction and would never end a slide.
        "SwipeLength": (float, 0.01, None),
        "suicideChance": (float, 0.0, 1.0),
        "botTimeout": (float, 0.0, None),
    }
    extra = sorted(set(doc) - set(limits))
    if extra:
        raise LevelError(f"unknown field {extra[0]!r}")
    for field, (kind, low, high) in limits.items():
        if field not in doc:
            raise LevelError(f"{field}: missing")
        v = doc[field]
        ok = type(v) is int if kind is int else type(v) in (int, float) and math.isfinite(v)
        if not ok:
            raise LevelError(f"{field}: expected {'an integer' if kind is int else 'a number'}, got {json.dumps(v)}")
        if (low is not None and v < low) or (high is not None and v > high):
            bounds = f"at least {low}" if high is None else f"within {low}..{high}"
            raise LevelError(f"{field}: {v} must be {bounds}")
    return doc


def _min_gap(p0, pv, q0, qv, ends):
    """Smallest distance between two piecewise-linear paths over [0, max(ends)]."""
    # p0/q0: start positions, pv/qv: unit velocities, ends: (runner end, bot end) times.
    cuts = sorted({0.0, *ends})
    best = math.inf
    for a, b in zip(cuts, cuts[1:] or [0.0]):
        def pos(o, v, end, t):
            t = min(t, end)
            return (o[0] + v[0] * t, o[1] + v[1] * t)
        pa, qa = pos(p0, pv, ends[0], a), pos(q0, qv, ends[1], a)
        rv = ((pv[0] if a < ends[0] else 0) - (qv[0] if a < ends[1] else 0),
              (pv[1] if a < ends[0] else 0) - (qv[1] if a < ends[1] else 0))
        dx, dy = pa[0] - qa[0], pa[1] - qa[1]
        vv = rv[0] ** 2 + rv[1] ** 2
        t = 0.0 if vv == 0 else min(max(-(dx * rv[0] + dy * rv[1]) / vv, 0.0), b - a)
        best = min(best, math.hypot(dx + rv[0] * t, dy + rv[1] * t))
    return best


class Game:
    """One play-through of a level with the game's bot rules."""

    def __init__(self, level, suicide, rng):
        self.level, self.suicide, self.rng = level, suicide, rng
        self.runner, self.bots = level.start, list(level.bots)

    def bot_target(self, src, d):
        r, cur = self.runner, src
        while True:
            nxt = (cur[0] + d[0], cur[1] + d[1])
            if not self.level.is_free(nxt) or nxt in self.bots:
                break
            if nxt == r:
                return src
            cur = nxt
        u = self.rng.random()
        if u < self.suicide and (cur[1] == r[1] or cur[0] == r[0]):
            return src
        return cur

    def move(self, d):
        """Plans the bots, slides the runner and returns how many bots were caught."""
        before = list(self.bots)
        for i, src in enumerate(self.bots):
            target, k = src, 13
            while target == src:
                step = MOVE_DIRS[k - 4] if 4 <= k <= 7 else self.rng.choice(MOVE_DIRS)
                target = self.bot_target(src, step)
                k -= 1
                if k == 3:
                    break
            self.bots[i] = target
        src = self.runner
        dest = self.level.slide(src, d)
        if dest == src:
            return 0
        self.runner = dest
        run_len = abs(dest[0] - src[0]) + abs(dest[1] - src[1])
        kept = []
        for old, new in zip(before, self.bots):
            length = abs(new[0] - old[0]) + abs(new[1] - old[1])
            bv = ((new[0] - old[0]) / length, (new[1] - old[1]) / length) if length else (0, 0)
            if _min_gap(src, d, old, bv, (run_len, length)) >= CONTACT:
                kept.append(new)
        caught = len(self.bots) - len(kept)
        self.bots = kept
        return caught

    def greedy_dir(self, samples=6):
        """The slide with the most expected catches, judged by trying each one against
        sampled bot replies; the bots it leaves in line break ties, so the player
        heads where the bots are going rather than where they were. With nothing in
        reach it wanders half the time, as a person does once a chase goes in circles."""
        moves = [d for d in MOVE_DIRS if self.level.slide(self.runner, d) != self.runner]
        best, best_key = None, None
        for d in moves:
            caught = lined = 0
            for _ in range(samples):
                trial = Game(self.level, self.suicide, random.Random(self.rng.random()))
                trial.runner, trial.bots = self.runner, list(self.bots)
                caught += trial.move(d)
                lined += trial.bots_in_line()
            key = (caught, lined, self.rng.random())
            if best_key is None or key > best_key:
                best, best_key = d, key
        if best_key is not None and best_key[0] == 0 and self.rng.random() < 0.5:
            return self.rng.choice(moves)
        return best or MOVE_DIRS[0]

    def bots_in_line(self):
        bots = set(self.bots)
        count = 0
        for d in MOVE_DIRS:
            cur = self.runner
            while self.level.is_free((cur[0] + d[0], cur[1] + d[1])):
                cur = (cur[0] + d[0], cur[1] + d[1])
                count += cur in bots
        return count

    def play(self):
        for swipe in range(1, SWIPE_CAP + 1):
            self.move(self.greedy_dir())
            if not self.bots:
                return swipe
        return None


def simulate(level, suicide, seeds):
    results = [Game(level, suicide, random.Random(seed)).play() for seed in range(seeds)]
    won = sorted(r for r in results if r is not None)
    if not won:
        return None, None, 0.0
    p90 = won[min(len(won) - 1, int(len(won) * 0.9))]
    return statistics.mean(won), p90, len(won) / seeds


def render(level):
    rows = []
    for y in reversed(range(level.size[1])):
        row = ""
        for x in range(level.size[0]):
            c = (x, y)
            row += "#" if c in level.wall_set else "R" if c == level.start else "b" if c in level.bots else "."
        rows.append("  " + row)
    return "\n".join(rows)


def order_warnings(paths):
    stems = [os.path.splitext(os.path.basename(p))[0] for p in paths]
    numbered = [(int(m.group(1)), s) for s in stems if (m := re.fullmatch(r"Level(\d+)", s))]
    warnings = [f"{s}: name does not follow LevelNN" for s in stems if not re.fullmatch(r"Level\d+", s)]
    if [s for _, s in sorted(numbered)] != sorted(s for _, s in numbered):
        warnings.append("level names sort out of play order; zero-pad the numbers")
    return warnings


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("files", nargs="*", help="level files (default: content/levels/*.json)")
    ap.add_argument("--settings", default=os.path.join(ROOT, "content", "GameSettings.json"))
    ap.add_argument("--seeds", type=int, default=100, help="play-throughs per level")
    ap.add_argument("--show", action="store_true", help="draw each level (R runner, b bot, # wall)")
    ap.add_argument("--markdown", action="store_true", help="print the table as Markdown")
    args = ap.parse_args(argv)

    paths = args.files or sorted(glob.glob(os.path.join(ROOT, "content", "levels", "*.json")))
    if not paths:
        print("no level files found", file=sys.stderr)
        return 1
    errors = 0
    try:
        suicide = load_settings(args.settings)["suicideChance"]
    except (OSError, LevelError) as e:
        print(f"error: {args.settings}: {e}", file=sys.stderr)
        return 1

    for w in order_warnings(paths):
        print(f"warning: {w}", file=sys.stderr)
    rows = []
    for path in sorted(paths):
        try:
            level, warnings = load_level(path)
        except (OSError, LevelError) as e:
            print(f"error: {path}: {e}", file=sys.stderr)
            errors += 1
            continue
        for w in warnings:
            print(f"warning: {path}: {w}", file=sys.stderr)
        mean, p90, rate = simulate(level, suicide, args.seeds)
        rows.append((level, mean, p90, rate))
        if args.show:
            print(f"{level.name}:\n{render(level)}")

    head = ("level", "size", "walls", "bots", "swipes", "p90", "won")
    table = [head] + [(lv.name, f"{lv.size[0]}x{lv.size[1]}", str(len(lv.walls)), str(len(lv.bots)),
                       "-" if m is None else f"{m:.1f}", "-" if p is None else str(p), f"{r:.0%}")
                      for lv, m, p, r in rows]
    if args.markdown:
        for i, row in enumerate(table):
            print("| " + " | ".join(row) + " |")
            if i == 0:
                print("|" + "---|" * len(row))
    else:
        widths = [max(len(r[i]) for r in table) for i in range(len(head))]
        for row in table:
            print("  ".join(c.rjust(w) for c, w in zip(row, widths)))
    print(f"{len(rows)} levels, {errors} with errors; suicideChance {suicide}, {args.seeds} seeds, "
          f"at most {SWIPE_CAP} swipes each")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
