#!/usr/bin/env python3
"""Writes the hundred battle levels (assets/battle/levels.txt) and the gun kinds
(assets/battle/guns.txt).

Usage: tools/battle_levels.py [ASSET_DIR] [--report FILE]

The curve (docs/levels.md, "Battle: the curve"):

- Every level is designed for the guns a player can own when reaching it: the campaign of
  tools/battle_model.py plays levels 1..n-1 in order from no files, wins pay what the game
  pays, and the gold is spent as the bot's economy policy spends it; level n is made for the
  main gun (and the automatic guns) that campaign holds when it starts.
- The field grows from 14 bricks on two rows to about 40 on six; a start grid takes the next
  of eighteen shapes that holds about the level's bricks (odd levels see it the other way round);
  the elements go from two to all five, each level led by one of them.
- A brick takes a number of main-gun shots that grows smoothly with the level, counted
  against that gun after the brick's defence (levels 1-10 against the starter gun): one up to
  level 8 (it kills at a touch), about two by level 100, every tenth level a breather and the
  one before it a little harder. Defence grows from 0 to a fifth of the gun's damage, which a weaker gun feels far
  more. The rises come every 4.5 s at level 1 down to every 3.9 s at level 100.
- A level must be won in the model by the guns at 85 % of their damage, with the skills dropped
  once each as the bot drops them, on all forty seeds, and with a brick one rise from the top
  bar on at most one of them; up to level 10 the starter gun must win it without skills too.
  Where it is not, its bricks are made 5 % softer until it is.
- LevelTime leaves room for the slowest of those runs (and for the beginner up to level 10);
  three stars are for a finish as quick as the quicker third of the model's runs with the full
  guns, two for one up to half as slow again as their median.
- Level 1 pays 1000 gold, every other win 3000 (levels 21-100 pay level 2's by the game's rule).

--report FILE writes what the design saw for every level (planned and proven HP, the model's
times, the share of wins the starter gun gets). Running the script again gives the same files
byte for byte.
"""

import math
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import battle_model as bm  # noqa: E402

COLUMNS, ROWS = bm.COLUMNS, bm.ROWS
ELEMENTS = bm.ELEMENTS  # the order of the "counts" line
SEEDS = list(range(1, 13))
PROOF_SEEDS = list(range(1, 41))
STARTER = (100.0, [])  # Steel tier 1 at level 1, no automatic gun
BEGINNER = 10  # up to this level the starter gun wins without skills
NEAR_MISS = bm.TOP_ROW - 1  # a brick in row 8 is one rise from the top bar
MARGIN = 0.85  # the share of the model gun's damage a level is proven with


# --- the rewards of levels 1-20 (Time_bonus, Gold, Diamond) ---
def reward(n):
    """Level 1 pays 1000 gold; every other win pays 3000, two gold a second left and a diamond
    (two on every fifth level up to 20): levels 21-100 pay level 2's by the game's rule, and
    levels 2-20 pay the same, so that no level pays less than the one before it. At that rate
    the bot's economy buys the Steel tiers 2, 3 and 4 around levels 4, 27 and 80."""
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


# --- the curve ---
def bricks_target(n):
    """Bricks on the field at the start: 14 at level 1, about 30 at 35 and 41 at 100 (a shape
    holds up to 20 % more or fewer, and its bricks are that much softer or tougher)."""
    return 14 + 30 * (1 - math.exp(-n / 45.0))


def height_of(n):
    """Rows of the start grid: two up to level 8, then three, four from 23, five from 41 and
    six from 66 (a shape may take a row less or more to hold its bricks)."""
    return 2 if n <= 8 else 3 if n <= 22 else 4 if n <= 40 else 5 if n <= 65 else 6


def time_up_of(n):
    """Seconds between two rises: 4.5 at level 1 down to 3.9 at level 100."""
    t = (n - 1) / 99.0
    return round(4.5 - 0.6 * t, 2)


def shots_of(n):
    """Main-gun shots a brick of a plain element match takes from the design gun: the
    difficulty of the level. One shot up to level 8 (a beginner's gun kills at a touch), then
    up to about 1.95; every tenth level is a breather and the one before it a little harder."""
    t = (n - 1) / 99.0
    s = 0.85 + 1.1 * t ** 0.75 if n > 8 else 0.85 + 0.01 * n
    if n % 10 == 0:
        s *= 0.85
    elif n % 10 == 9:
        s *= 1.05
    return s


def defence_of(n, damage):
    t = (n - 1) / 99.0
    return round(damage * 0.2 * t)


def pick_shape(n):
    """The shape of level n: the next in turn (the first two levels are plain rows) whose grid,
    a row lower or higher than the level's height, holds about the level's bricks."""
    target = bricks_target(n)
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


def design(n, damage):
    """Level n's record for a Steel gun of `damage`."""
    shape, grid = pick_shape(n)
    bricks = sum(map(sum, grid))
    counts = counts_for(n, bricks)
    defence = defence_of(n, damage)
    time_up = time_up_of(n)
    work = min(1.25, max(0.8, bricks_target(n) / bricks))
    hp = max(1, round(shots_of(n) * work * (damage - defence)))
    return dict(n=n, grid=grid, counts=counts, hp=hp, defence=defence, time_up=time_up,
                shape=shape, planned_hp=hp)


def level_of(d, level_time=600, two=0, three=0):
    return bm.Level(d["n"], d["counts"], d["grid"], d["hp"], d["defence"], d["time_up"],
                    level_time, two, three, reward(d["n"]) if d["n"] <= 20 else None)


def runs(d, gun, skills, seeds, share=1.0):
    """(won, seconds, highest row reached) of the model's runs (within the level's time once it
    has one) with the guns `gun` (main damage, automatic damages) at `share` of their damage."""
    lv = level_of(d, d.get("level_time", 600))
    main, autos = gun
    out = []
    for s in seeds:
        b = bm.Battle(lv, ("Steel", main * share), s, 0, skills, [a * share for a in autos])
        won, t, _ = b.play()
        out.append((won, t, b.highest))
    return out


def prove(d, gun):
    """Softens the level until the gun at MARGIN of `damage`, with the skills dropped once
    each, wins it on every seed and brings a brick within a row of the top bar on at most one
    seed in forty (and, up to level BEGINNER, the starter gun wins it without skills); returns the
    times of the runs at MARGIN."""
    while True:
        slow = runs(d, gun, "once", PROOF_SEEDS, MARGIN)
        ok = all(r[0] for r in slow) and sum(r[2] >= NEAR_MISS for r in slow) <= 1
        if ok and d["n"] <= BEGINNER:
            beginner = runs(d, STARTER, "none", SEEDS)
            ok = all(r[0] for r in beginner)
            d["beginner"] = [r[1] for r in beginner]
        if ok:
            return [r[1] for r in slow]
        d["hp"] = max(1, math.floor(d["hp"] * 0.95))


def percentile(values, share):
    v = sorted(values)
    return v[min(len(v) - 1, int(share * len(v)))]


def timed(d, gun):
    """Sets LevelTime and the star times from the model's runs with the full guns."""
    slow = prove(d, gun)
    quick = [r[1] for r in runs(d, gun, "once", PROOF_SEEDS)]
    # Room for the slowest run at MARGIN, and never less than a line from 32 s at level 1 to
    # 80 s at level 100.
    level_time = max(math.ceil(max(slow) * 1.4 + 20), round(32 + 48 * (d["n"] - 1) / 99))
    if d["n"] <= BEGINNER:
        # A beginner with the starter gun and no skills wins it in time as well.
        level_time = max(level_time, math.ceil(max(d["beginner"]) * 1.15 + 5))
    # Three stars for a run as quick as the quicker third of the model's, two for one up to
    # half as slow again as its median.
    t3 = percentile(quick, 0.35) + 0.5
    t2 = max(t3 + 2, 1.5 * statistics.median(quick))
    three = math.floor(level_time - t3)
    two = max(0, min(three, math.floor(level_time - t2)))
    d.update(level_time=level_time, two=two, three=three, t_skill=statistics.median(quick))
    # For the notes: how often the starter gun (skills once) wins it within its LevelTime.
    starter = runs(d, STARTER, "once", SEEDS)
    d.update(starter=sum(r[0] for r in starter) / len(SEEDS))
    return d


def build():
    """Designs the hundred levels one after the other, each for the gun the campaign holds
    when it comes to the level."""
    purse = bm.Purse()
    combo = 0
    designs = []
    for n in range(1, 101):
        purse.spend()
        damage = purse.damage(purse.best())
        gun = (damage, purse.autos())
        # The first levels are made for the starter gun, whatever the player has bought.
        d = timed(design(n, STARTER[0] if n <= BEGINNER else damage), gun)
        d["damage"] = damage
        d["autos"] = gun[1]
        lv = level_of(d, d["level_time"], d["two"], d["three"])
        pay = reward(n) if n <= 20 else reward(2)
        b = bm.Battle(lv, ("Steel", damage), 1000 + n, combo, "once", gun[1])
        won, t, score = b.play()
        combo = b.combo
        if won:
            purse.gold += bm.gold_of(lv, pay[:2], t, score)
        d["gold"] = purse.gold
        designs.append(d)
    return designs


def record(d):
    n = d["n"]
    lines = ["level %d" % n, "counts " + " ".join(map(str, d["counts"]))]
    if n <= 20:
        lines.append("reward %g %d %d" % reward(n))
    lines.append("tough %d %d" % (d["hp"], d["defence"]))
    lines.append("timing %g %d %d %d" % (d["time_up"], d["level_time"], d["two"], d["three"]))
    for r in reversed(range(ROWS)):
        lines.append("".join(str(v) for v in d["grid"][r]))
    return "\n".join(lines) + "\n"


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
                         % (element, tier, element, bm.TIER_DAMAGE[tier]))
    lines.append("ClassMainGun Fire 100 Vertical 30 0.54 1")
    lines.append("tmp_Gun_Steel Steel 100 Vertical 30 0.54 1")
    return "\n".join(lines) + "\n"


def main():
    args = [a for a in sys.argv[1:]]
    report = None
    if "--report" in args:
        k = args.index("--report")
        report = args[k + 1]
        del args[k:k + 2]
    assets = args[0] if args else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    designs = build()
    folder = os.path.join(assets, "battle")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "levels.txt"), "w", newline="\n") as f:
        f.write(LEVELS_HEAD + "".join("\n" + record(d) for d in designs))
    with open(os.path.join(folder, "guns.txt"), "w", newline="\n") as f:
        f.write(GUNS_HEAD + guns())
    if report:
        with open(report, "w", newline="\n") as f:
            f.write("level shape bricks hp planned_hp defence time_up level_time two three "
                    "damage t_skill starter_wins gold\n")
            for d in designs:
                f.write("%d %s %d %d %d %d %g %d %d %d %.1f %.1f %.2f %d\n" % (
                    d["n"], d["shape"], sum(map(sum, d["grid"])), d["hp"], d["planned_hp"],
                    d["defence"], d["time_up"], d["level_time"], d["two"], d["three"],
                    d["damage"], d["t_skill"], d["starter"], d["gold"]))


if __name__ == "__main__":
    main()
