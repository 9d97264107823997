#!/usr/bin/env python3
"""Solves and generates puzzle levels (assets/levels/puzzle/<World>/<NN>.txt).

  puzzle_levels.py solve FILE...      prints the shortest swipe sequence of each level
  puzzle_levels.py generate WORLD N   writes levels 1..N of a world from a fixed seed

The solver plays by the ball's rules: a swipe rolls the ball until the next block is a wall;
every floor block it crosses is painted; A/B doors teleport both ways and I sends to O, after
which doors rest until the ball hits a wall; a magnet stops the ball; hitting a spiked wall
loses. Plans never bring the ball to rest on a door.
"""
import random
import sys
from collections import deque

DIRS = {"R": (0, 1), "L": (0, -1), "U": (-1, 0), "D": (1, 0)}
WALLS = "#X"
FLOORS = ".SMABIO"


def parse(text):
    rows = [l.rstrip("\n").rstrip("\r") for l in text.split("\n")]
    rows = [r for r in rows if not r.startswith(";")]
    while rows and not rows[-1].strip(" -"):
        rows.pop()
    return rows


def cell(rows, r, c):
    if r < 0 or r >= len(rows) or c < 0 or c >= len(rows[r]):
        return " "
    ch = rows[r][c]
    return " " if ch == "-" else ch


def find(rows, ch):
    return [(r, c) for r in range(len(rows)) for c in range(len(rows[r])) if rows[r][c] == ch]


def paintable(rows):
    return [p for p in find(rows, ".") + find(rows, "S")]


def roll(rows, pos, doors_on, d, partner):
    """One swipe: (end, painted cells, doors_on) or None when it loses or runs off the board."""
    dr, dc = DIRS[d]
    r, c = pos
    painted = []
    for _ in range(400):
        nr, nc = r + dr, c + dc
        ch = cell(rows, nr, nc)
        if ch == " ":
            return None
        if ch == "X":
            return None
        if ch == "#":
            # Coming to rest on a door would send the ball on at the next swipe: not a plan.
            if cell(rows, r, c) in "ABIO":
                return None
            return (r, c), painted, True
        r, c = nr, nc
        if ch in "ABI" and doors_on:
            r, c = partner[ch]
            doors_on = False
            continue
        if ch == "M":
            return (r, c), painted, doors_on
        if ch in ".S":
            painted.append((r, c))
    return None


def solve(rows, limit=400000):
    partner = {}
    for a, b in (("A", "B"), ("B", "A"), ("I", "O")):
        if find(rows, a) and find(rows, b):
            partner[a] = find(rows, b)[0]
    cells = paintable(rows)
    index = {p: i for i, p in enumerate(cells)}
    start = find(rows, "S")[0]
    full = (1 << len(cells)) - 1
    first = (start, True, 1 << index[start])
    seen = {first: None}
    queue = deque([first])
    while queue:
        state = queue.popleft()
        pos, doors_on, mask = state
        if mask == full:
            path = []
            while seen[state]:
                state, d = seen[state]
                path.append(d)
            return "".join(reversed(path))
        for d in "RLUD":
            out = roll(rows, pos, doors_on, d, partner)
            if not out:
                continue
            end, painted, on = out
            m = mask
            for p in painted:
                m |= 1 << index[p]
            nxt = (end, on, m)
            if nxt not in seen:
                seen[nxt] = (state, d)
                if len(seen) > limit:
                    return None
                queue.append(nxt)
    return None


def doors_touch_walls(rows):
    for ch in "ABIO":
        for r, c in find(rows, ch):
            for dr, dc in DIRS.values():
                if cell(rows, r + dr, c + dc) in WALLS:
                    return True
    return False


def carve(rng, height, width, segments):
    grid = [["#"] * width for _ in range(height)]
    reserved = set()
    r, c = rng.randrange(1, height - 1), rng.randrange(1, width - 1)
    start = (r, c)
    grid[r][c] = "."
    for _ in range(segments * 6):
        if segments <= 0:
            break
        d = rng.choice("RLUD")
        dr, dc = DIRS[d]
        length = rng.randint(1, max(height, width))
        path = []
        ok = True
        for k in range(1, length + 1):
            p = (r + dr * k, c + dc * k)
            if not (0 < p[0] < height - 1 and 0 < p[1] < width - 1) or p in reserved:
                ok = False
                break
            path.append(p)
        stop = (r + dr * (length + 1), c + dc * (length + 1))
        if not ok or not (0 <= stop[0] < height and 0 <= stop[1] < width):
            continue
        if grid[stop[0]][stop[1]] == ".":
            continue
        for p in path:
            grid[p[0]][p[1]] = "."
        reserved.add(stop)
        r, c = path[-1]
        segments -= 1
    grid[start[0]][start[1]] = "S"
    return grid


def trim(grid):
    """Walls that touch no floor become empty, so the board shows its shape."""
    h, w = len(grid), len(grid[0])
    out = [row[:] for row in grid]
    for r in range(h):
        for c in range(w):
            if grid[r][c] not in WALLS:
                continue
            near = any(
                0 <= r + dr < h and 0 <= c + dc < w and grid[r + dr][c + dc] in FLOORS
                for dr in (-1, 0, 1) for dc in (-1, 0, 1))
            if not near:
                out[r][c] = " "
    rows = ["".join(row).rstrip() for row in out]
    while rows and not rows[0]:
        rows.pop(0)
    while rows and not rows[-1]:
        rows.pop()
    indent = min(len(r) - len(r.lstrip(" ")) for r in rows if r)
    return [r[indent:] for r in rows]


def place(rng, grid, ch, count):
    spots = [(r, c) for r in range(len(grid)) for c in range(len(grid[r])) if grid[r][c] == "."]
    rng.shuffle(spots)
    for p in spots[:count]:
        grid[p[0]][p[1]] = ch


def spike(rng, grid, count):
    spots = [(r, c) for r in range(1, len(grid) - 1) for c in range(1, len(grid[r]) - 1)
             if grid[r][c] == "#"]
    rng.shuffle(spots)
    for p in spots[:count]:
        grid[p[0]][p[1]] = "X"


def generate(world, level, rng):
    kinds = {"Main": "", "Main2": "D", "Main3": "DM", "Main4": "DMX"}[world]
    for _ in range(5000):
        h = rng.randint(6, 10) if level < 5 else rng.randint(8, 14)
        w = rng.randint(6, 8) if level < 5 else rng.randint(7, 10)
        grid = carve(rng, h, w, 4 + level)
        if "D" in kinds and level % 2 == 0:
            place(rng, grid, "A", 1)
            place(rng, grid, "B", 1)
        if "D" in kinds and level % 2 == 1 and level > 2:
            place(rng, grid, "I", 1)
            place(rng, grid, "O", 1)
        if "M" in kinds and level % 3 != 1:
            place(rng, grid, "M", 1)
        if "X" in kinds:
            spike(rng, grid, 2 + level // 3)
        rows = trim(grid)
        if any(sum(ch in FLOORS for ch in row) for row in rows) < 1:
            continue
        pairs_ok = all(bool(find(rows, a)) == bool(find(rows, b)) for a, b in ("AB", "IO"))
        if not pairs_ok:
            continue
        floors = len(paintable(rows))
        if floors < 8 + level * 2:
            continue
        solution = solve(rows)
        if solution and len(solution) >= 3 + level // 2 and len(solution) <= 14:
            return rows, solution
    raise SystemExit("no level found for %s %d" % (world, level))


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "solve":
        for name in sys.argv[2:]:
            rows = parse(open(name).read())
            print(name, solve(rows) or "UNSOLVABLE")
        return
    if len(sys.argv) == 5 and sys.argv[1] == "generate":
        world, count, folder = sys.argv[2], int(sys.argv[3]), sys.argv[4]
        rng = random.Random("quarvelin-" + world)
        for level in range(1, count + 1):
            rows, solution = generate(world, level, rng)
            with open("%s/%02d.txt" % (folder, level), "w") as f:
                f.write("; solution: %s\n" % solution)
                f.write("\n".join(rows) + "\n")
            print(world, level, solution)
        return
    print(__doc__)
    sys.exit(2)


if __name__ == "__main__":
    main()
