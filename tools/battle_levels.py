#!/usr/bin/env python3
"""Writes the hundred battle levels (assets/battle/levels.txt) and the gun kinds
(assets/battle/guns.txt).

Usage: tools/battle_levels.py [ASSET_DIR] [--check] [--report FILE]

The curve (docs/levels.md, "Battle: the curve"):

- Levels 1-30 keep the fields of the curve designed before (tools/battle_levels.py of that
  curve proved them in its model of the battle): a field that grows from 14 bricks on two rows,
  the elements from two to four, bricks a gun of the player's kills in one to two shots.
- From level 31 the bricks wear armour a gun must pierce: Defence 99, so the starter gun (100 a
  hit) scratches them for 1 and a bought gun (140 and up, the element wheel on top) kills at a
  shot, its automatic guns and the bullet a skill drag fires too. The field is sparse (a brick
  every third or fourth cell of seven or eight rows), so that the skills, which clear a row, a
  column or an element, need several drags for it and every brick the guns kill saves time.
  LevelTime is 18 s: a skill used under Challenge is back 10-15 s after its use, so a player
  without a gun that kills gets one round of the four skills and runs out of time. The rises
  are slow enough (TimeUp 6 s for seven rows, 9.5 s for eight) that no brick reaches the top
  bar in 18 s.
- The elements of levels 31-100 keep to those the player's Steel gun is not weak against
  (Water, Earth, Steel, one of them leading); every fourth level is led by Fire bricks, which a
  Water gun from the diamond page pierces at ×1.5 (and a Steel gun hardly). Wood, which the
  starter gun hits ×1.5, stays out.
- The star times come from the human bot's runs on seeds 1-20 (tools/battle_runs.py writes
  them to tools/battle_runs.txt, measured on these very levels): three stars for a finish as
  quick as the third quickest run with the policy's gear under either rule, quicker than every
  run with the starter gun under the game's own rule from level 31 on; two stars up to the
  median run under Challenge.
- Level 1 pays 1000 gold, every other win 3000 (levels 21-100 pay level 2's by the game's rule).

--check writes nothing: it fails unless the files in ASSET_DIR are what this script writes.
--report FILE writes what the design saw for every level. Running the script again gives the
same files byte for byte.
"""

import hashlib
import math
import os
import statistics
import sys

COLUMNS, ROWS = 7, 10
ELEMENTS = ["Fire", "Water", "Earth", "Wood", "Steel"]  # the order of the "counts" line
TIER_DAMAGE = {1: 100, 2: 140, 3: 190, 4: 250}


# --- the rewards of levels 1-20 (Time_bonus, Gold, Diamond) ---
def reward(n):
    """Level 1 pays 1000 gold; every other win pays 3000, two gold a second left and a diamond
    (two on every fifth level up to 20): levels 21-100 pay level 2's by the game's rule, and
    levels 2-20 pay the same, so that no level pays less than the one before it. At that rate
    the bot's economy buys Steel tier 2 around level 5 and tier 4 around level 45."""
    if n == 1:
        return (1.0, 1000, 1)
    return (2.0, 3000, 2 if n % 5 == 0 else 1)


# --- start grids ---
SHAPES = [
    "rows", "pyramid", "valley", "stairs", "towers", "chequer", "arch", "wall", "zigzag",
    "gaps", "stairs_down", "diamond", "bridge", "split", "crown", "cave", "notch",
    "battlements",
]


def shape_grid(shape, h):
    """The start grid of a shape `h` rows high (row 0 lowest; the top row h - 1 stays at least
    five rises from the top bar)."""
    g = [[0] * COLUMNS for _ in range(ROWS)]

    def column(c, top, bottom=0):
        for r in range(bottom, max(bottom, top)):
            g[r][c] = 1

    for c in range(COLUMNS):
        mid = abs(c - 3)
        if shape in ("rows", "chequer", "gaps"):
            column(c, h)
        elif shape == "pyramid":
            column(c, max(1, h - mid))
        elif shape == "valley":
            column(c, max(1, h - 3 + mid))
        elif shape == "stairs":
            column(c, max(1, round(1 + (h - 1) * c / 6)))
        elif shape == "stairs_down":
            column(c, max(1, round(h - (h - 1) * c / 6)))
        elif shape == "towers":
            column(c, h if c % 2 == 0 else max(1, h - 2))
        elif shape == "wall":
            column(c, h if mid >= 2 else max(1, h - 2))
        elif shape == "zigzag":
            column(c, h if c % 3 == 0 else max(1, h - 1))
        elif shape == "arch":  # a span over an empty middle
            column(c, h, 0 if mid >= 2 else max(1, h - 2))
        elif shape == "diamond":
            column(c, max(1, h - mid), 1 if mid == 3 else 0)
        elif shape == "bridge":  # the lowest and the highest row, and pillars at the edges
            if mid == 3 or mid == 0:
                column(c, h)
            else:
                column(c, 1)
                column(c, h, h - 1)
        elif shape == "split":  # two blocks with an empty column between them
            if c != 3:
                column(c, h)
        elif shape == "crown":  # full, and every other cell of a row above
            column(c, h - 1 if c % 2 else h)
        elif shape == "cave":  # full around a hollow in the middle
            column(c, h)
            if mid <= 1 and h >= 3:
                for r in range(1, h - 1):
                    g[r][c] = 0
        elif shape == "notch":  # full with a corner cut from the top
            column(c, h - 2 if c >= 5 else h)
        elif shape == "battlements":  # the odd columns stand two rows higher
            column(c, h if c % 2 else max(1, h - 2))
    if shape == "chequer":  # every other cell above the lowest row
        for r in range(1, h):
            for c in range(COLUMNS):
                if (r + c) % 2 == 1:
                    g[r][c] = 0
    if shape == "gaps":  # one hole in each row above the lowest
        for r in range(1, h):
            g[r][(2 * r + 1) % COLUMNS] = 0
    return g


# --- element mixes ---
def counts_for(n, bricks):
    """Bricks per element (Fire Water Earth Wood Steel) of level n: two elements at first, up to
    five from level 45, each level led by one of them; Fire, which the Steel gun hurts least,
    comes in from level 6 on (first at 7)."""
    if n == 1:
        weights = {"Wood": 2, "Steel": 1}
    else:
        kinds = 2 if n < 10 else 3 if n < 25 else 4 if n < 45 else 5
        order = [ELEMENTS[(2 * n + k) % 5] for k in range(5)]
        if n < 6:
            order.remove("Fire")
        chosen = order[:kinds]
        weights = {e: 1 for e in chosen}
        weights[chosen[0]] = 3 if n % 3 == 0 else 2
    total = sum(weights.values())
    share = {e: bricks * w / total for e, w in weights.items()}
    out = {e: int(share.get(e, 0)) for e in ELEMENTS}
    # The bricks the shares leave over go to the largest remainders.
    rest = sorted(weights, key=lambda e: (-(share[e] - out[e]), ELEMENTS.index(e)))
    for k in range(bricks - sum(out.values())):
        out[rest[k % len(rest)]] += 1
    return [out[e] for e in ELEMENTS]


# --- levels 1-30: the fields of the curve designed before ---
# HP, Defence and LevelTime of each level (its shape, elements and rises follow from the
# functions above).
EARLY = {
    1: (90, 0, 32), 2: (95, 0, 32), 3: (100, 0, 33), 4: (104, 1, 33), 5: (109, 1, 40),
    6: (89, 1, 34), 7: (93, 1, 35), 8: (97, 1, 35), 9: (107, 2, 36), 10: (101, 2, 58),
    11: (186, 3, 37), 12: (164, 3, 39), 13: (178, 4, 38), 14: (146, 4, 41), 15: (165, 4, 39),
    16: (169, 5, 39), 17: (192, 5, 45), 18: (189, 5, 40), 19: (195, 5, 44), 20: (142, 6, 41),
    21: (255, 8, 42), 22: (248, 9, 44), 23: (234, 9, 43), 24: (257, 10, 43), 25: (295, 11, 44),
    26: (279, 11, 48), 27: (306, 12, 45), 28: (251, 13, 45), 29: (332, 14, 48), 30: (310, 14, 46),
}
ARMOURED = 31  # the first level of armoured bricks


def height_of(n):
    """Rows of the start grid: two up to level 8, then three, four from 23."""
    return 2 if n <= 8 else 3 if n <= 22 else 4


def time_up_of(n):
    """Seconds between two rises: 4.5 at level 1 down to 3.9 at level 100."""
    t = (n - 1) / 99.0
    return round(4.5 - 0.6 * t, 2)


def pick_shape(n):
    """The shape of level n: the next in turn (the first two levels are plain rows) whose grid,
    a row lower or higher than the level's height, holds about the level's bricks."""
    target = 14 + 30 * (1 - math.exp(-n / 45.0))
    first = (n * 7) % len(SHAPES) if n > 2 else 0
    h = height_of(n)
    for k in range(len(SHAPES)):
        shape = SHAPES[(first + k) % len(SHAPES)]
        top = 5 if shape == "split" else 6  # two full blocks six rows high rise too soon
        options = [shape_grid(shape, r) for r in range(max(2, h - 1), min(top, h + 1) + 1)]
        grid = min(options, key=lambda g: (abs(sum(map(sum, g)) - target), sum(map(sum, g))))
        if abs(sum(map(sum, grid)) - target) <= 0.2 * target:
            if n % 2:  # odd levels see the shape the other way round
                grid = [row[::-1] for row in grid]
            return shape, grid
    return "rows", shape_grid("rows", h)


def early(n):
    shape, grid = pick_shape(n)
    hp, defence, level_time = EARLY[n]
    return dict(n=n, grid=grid, counts=counts_for(n, sum(map(sum, grid))), hp=hp,
                defence=defence, time_up=time_up_of(n), level_time=level_time, shape=shape)


# --- levels 31-100: armoured bricks on a sparse field ---
ARMOUR = 99  # the starter gun deals 1 a hit on a brick it is not strong against
ARMOURED_TIME = 18  # under a second round of Challenge skills (10-15 s after the first)


# A sparse field: "slant3", seven rows with a brick on every third cell along a slant (rising
# every 6 s), or "slant4", eight rows with one on every fourth (rising every 9.5 s); `k` says
# where the slant starts, `mirror` turns it the other way.
FIELDS = [(family, k, mirror) for family, ks in (("slant3", 3), ("slant4", 4))
          for k in range(ks) for mirror in (0, 1)]
FIELDS_FILE = "tools/battle_fields.txt"


def default_field(n):
    """Odd levels a slant3, even ones a slant4, the start and the way turning with the level."""
    if n % 2:
        return ("slant3", (n // 2) % 3, (n // 2) % 2)
    return ("slant4", (n // 2) % 4, (n // 2) % 2)


def read_fields(path):
    """{level: (family, k, mirror)} of tools/battle_fields.txt (tools/battle_search.py chose
    them by play); {} when the file is missing."""
    out = {}
    if not os.path.exists(path):
        return out
    with open(path) as f:
        for line in f:
            w = line.split(";")[0].split()
            if len(w) == 4 and w[0].isdigit():
                out[int(w[0])] = (w[1], int(w[2]), int(w[3]))
    return out


def sparse_grid(field):
    family, k, mirror = field
    g = [[0] * COLUMNS for _ in range(ROWS)]
    for r in range(7 if family == "slant3" else 8):
        for c in range(COLUMNS):
            col = COLUMNS - 1 - c if mirror else c
            if family == "slant3" and (col + 2 * r) % 3 == k:
                g[r][c] = 1
            if family == "slant4" and (3 * col + r) % 4 == k:
                g[r][c] = 1
    return g


def armoured_counts(n, bricks):
    """Water, Earth and Steel bricks in equal shares (the bricks left over go to one of them in
    turn); every fourth level Fire, Water and Steel. No element holds more than a third of the
    field, so that the skill that clears an element clears no more than a third."""
    kinds = ("Fire", "Water", "Steel") if n % 4 == 0 else ("Water", "Earth", "Steel")
    first = n % 3
    weights = {kinds[(first + k) % 3]: 1 for k in range(3)}
    total = sum(weights.values())
    share = {e: bricks * w / total for e, w in weights.items()}
    out = {e: int(share.get(e, 0)) for e in ELEMENTS}
    rest = [kinds[(first + k) % 3] for k in range(3)]
    for k in range(bricks - sum(out.values())):
        out[rest[k % len(rest)]] += 1
    return [out[e] for e in ELEMENTS]


def armoured(n, field=None):
    field = field or default_field(n)
    grid = sparse_grid(field)
    seven = field[0] == "slant3"
    # Ten of the starter gun's hits up to level 47, twenty at level 100 (any bought gun kills at
    # a shot; the automatic guns, which fire a random share of their damage, less often).
    hp = 10 if n < 48 else 10 + round(10 * (n - 48) / 52)
    return dict(n=n, grid=grid, counts=armoured_counts(n, sum(map(sum, grid))), hp=hp,
                defence=ARMOUR, time_up=6 if seven else 9.5, level_time=ARMOURED_TIME,
                shape="%s/%d/%d" % field)


# --- the star times, from the human bot's runs ---
def read_runs(path):
    """{(level, rule, gear): [finish or None]}, the digest and the seeds of tools/battle_runs.txt;
    None when the file is missing."""
    if not os.path.exists(path):
        return None
    runs, digest = {}, None
    with open(path) as f:
        for line in f:
            w = line.split(";")[0].split()
            if not w:
                continue
            if w[0] == "digest":
                digest = w[1]
            elif w[0].isdigit():
                runs[(int(w[0]), w[1], w[2])] = [
                    None if x in ("T", "L", "-") else float(x) for x in w[3:]]
    return runs, digest


FRAME = 1.0 / 60.0


def kth(values, k):
    v = sorted(x for x in values if x is not None)
    return v[min(k, len(v)) - 1] if v else None


def star_times(d, runs):
    """Sets LevelTime2Star and LevelTime3Star (the seconds left at the win) from the runs."""
    n, level_time = d["n"], d["level_time"]

    def judged(run):
        # The stars are judged on the time left a frame before the battle's end the runs give.
        return [None if x is None else x - FRAME for x in run]

    policy = judged(runs[(n, "default", "policy")]), judged(runs[(n, "challenge", "policy")])
    starter = [x for x in judged(runs[(n, "default", "starter")]) if x is not None]
    wins = [x for run in policy for x in run if x is not None]

    def quickest(k):
        return max(kth(run, k) or level_time for run in policy)

    t3 = quickest(3)
    if n >= ARMOURED and starter and min(starter) <= t3:
        t3 = quickest(2)  # a tenth of the runs, where the third would give the starter gun three
        if min(starter) <= t3:
            # No time gives both: the starter gun gets none, the bought gear fewer than a tenth.
            below = [x for x in wins if x < min(starter)]
            t3 = max(below) if below else min(starter) - 0.5
    # Half way to the next finish any run made, at most half a second on.
    later = [x for x in wins + starter if x > t3]
    t3 = t3 + min(0.5, (min(later) - t3) / 2) if later else t3 + 0.5
    ch = sorted(x for x in policy[1] if x is not None)
    t2 = max(t3 + 1.0, (statistics.median(ch) if ch else t3) + 0.5)
    t2 = min(t2, level_time - 0.5)
    three = round(level_time - t3, 3)
    two = max(0.0, min(three, round(level_time - t2, 3)))
    d.update(two=two, three=three, t3=t3, t2=t2)


def fallback_star_times(d):
    """Before the levels were measured: three stars for 10 s, two for 15."""
    d.update(two=max(0, d["level_time"] - 15), three=max(0, d["level_time"] - 10), t3=10, t2=15)


def designs_of(fields):
    """The hundred levels with the fields chosen (star times not yet measured)."""
    designs = [early(n) if n < ARMOURED else armoured(n, fields.get(n)) for n in range(1, 101)]
    for d in designs:
        fallback_star_times(d)
    return designs


def build(runs_path, fields_path):
    designs = designs_of(read_fields(fields_path))
    digest = play_digest(levels_text(designs, star=False))
    loaded = read_runs(runs_path)
    fresh = loaded is not None and loaded[1] == digest
    if fresh:
        for d in designs:
            star_times(d, loaded[0])
    return designs, fresh, digest


def record(d, star=True):
    """The level's record; without `star`, the star times left out (for the digest)."""
    n = d["n"]
    lines = ["level %d" % n, "counts " + " ".join(map(str, d["counts"]))]
    if n <= 20:
        lines.append("reward %g %d %d" % reward(n))
    lines.append("tough %d %d" % (d["hp"], d["defence"]))
    timing = "timing %g %d" % (d["time_up"], d["level_time"])
    lines.append(timing + (" %g %g" % (d["two"], d["three"]) if star else " 0 0"))
    for r in reversed(range(ROWS)):
        lines.append("".join(str(v) for v in d["grid"][r]))
    return "\n".join(lines) + "\n"


def levels_text(designs, star=True):
    return LEVELS_HEAD + "".join("\n" + record(d, star) for d in designs)


LEVELS_HEAD = """\
; The hundred battle levels, one record each.
;   counts  Fire Water Earth Wood Steel: bricks of each element (cells beyond them get Fire)
;   reward  Time_bonus Gold Diamond: what a win pays (levels 1-20; 21-100 pay level 2's)
;   tough   HP Defence of every brick
;   timing  TimeUp LevelTime LevelTime2Star LevelTime3Star, in seconds (the star times are
;           the seconds still left at the win)
;   then the start grid, top row (9, under the top bar: always empty) first: 1 = a brick.
; Written by tools/battle_levels.py (the curve is in docs/levels.md).
"""

GUNS_HEAD = """\
; The gun kinds: name Material Damage Skill Skill_Loading_Time Gun_Power_Time Level.
; Each tier is worth its price in the shop: tier 1 deals 100 a hit, tier 2 140, tier 3 190 and
; tier 4 250 (before the upgrades, the element wheel and the brick's defence).
; Written by tools/battle_levels.py.
"""


def guns():
    lines = []
    for element in ["Steel", "Wood", "Water", "Fire", "Earth"]:
        for tier in range(1, 5):
            lines.append("Gun%s_%d %s %d Vertical 30 0.54 1"
                         % (element, tier, element, TIER_DAMAGE[tier]))
    lines.append("ClassMainGun Fire 100 Vertical 30 0.54 1")
    lines.append("tmp_Gun_Steel Steel 100 Vertical 30 0.54 1")
    return "\n".join(lines) + "\n"


# --- the human bot's runs (tools/battle_runs.py) ---
RUNS_FILE = "tools/battle_runs.txt"
RUNS_HEAD = """\
; The human bot's runs of the hundred battle levels (tools/battle_runs.py): per level, rule
; (default, challenge) and gear (policy: the economy policy's campaign; starter: the starter gun
; alone), the finish of seeds in order: seconds to the win, T (time ran out), L (a brick reached
; the top bar), - (not played: the seed's campaign had stopped). tools/battle_levels.py sets the
; star times from it.
"""


def play_digest(text):
    """A digest of what changes how the battles go: every line of the level records but the
    star times (the last two numbers of "timing") and the comments."""
    lines = []
    for line in text.splitlines():
        w = line.split(";")[0].split()
        if not w:
            continue
        if w[0] == "timing":
            w = w[:3]
        lines.append(" ".join(w))
    return hashlib.sha256("\n".join(lines).encode()).hexdigest()[:16]


def write(path, text, check, stale):
    if check:
        try:
            with open(path, newline="") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            stale.append(path)
        return
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    args = [a for a in sys.argv[1:]]
    report = None
    if "--report" in args:
        k = args.index("--report")
        report = args[k + 1]
        del args[k:k + 2]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    assets = args[0] if args else os.path.join(here, "..", "assets")
    designs, fresh, digest = build(os.path.join(here, "..", RUNS_FILE),
                                   os.path.join(here, "..", FIELDS_FILE))
    folder = os.path.join(assets, "battle")
    os.makedirs(folder, exist_ok=True)
    stale = []
    write(os.path.join(folder, "levels.txt"), levels_text(designs), check, stale)
    write(os.path.join(folder, "guns.txt"), GUNS_HEAD + guns(), check, stale)
    if not fresh:
        print("battle_levels: %s was not measured on these levels (digest %s): star times of 10 "
              "and 15 s; run tools/battle_runs.py, then this again" % (RUNS_FILE, digest),
              file=sys.stderr)
    if report:
        with open(report, "w", newline="\n") as f:
            f.write("level shape bricks hp defence time_up level_time two three t3 t2\n")
            for d in designs:
                f.write("%d %s %d %d %d %g %d %g %g %.2f %.2f\n" % (
                    d["n"], d["shape"], sum(map(sum, d["grid"])), d["hp"], d["defence"],
                    d["time_up"], d["level_time"], d["two"], d["three"], d["t3"], d["t2"]))
    if check and (stale or not fresh):
        for path in stale:
            print("battle_levels: %s is not what tools/battle_levels.py writes" % path,
                  file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
