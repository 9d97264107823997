#!/usr/bin/env python3
"""Writes the hundred battle levels (assets/battle/levels.txt) and the gun kinds
(assets/battle/guns.txt).

Usage: tools/battle_levels.py [ASSET_DIR]

The levels follow one simple curve from level 1 to 100: more rows of bricks, more elements,
tougher bricks, faster rises and shorter times. They are placeholders to play with until the
levels are balanced by bot play; running the script again gives the same files byte for byte.
"""

import os
import sys

COLUMNS, ROWS = 7, 10
ELEMENTS = ["Fire", "Water", "Earth", "Wood", "Steel"]  # the order of the "counts" line


def grid(level):
    """Start grid, row 0 first: full lower rows, thinned on some levels for variety."""
    rows = 2 if level <= 20 else 3 if level <= 50 else 4 if level <= 80 else 5
    cells = [[0] * COLUMNS for _ in range(ROWS)]
    for r in range(rows):
        for c in range(COLUMNS):
            cells[r][c] = 1
    top = rows - 1
    shape = level % 4
    if shape == 1 and top > 0:  # a gap in the middle of the top row
        cells[top][3] = 0
    elif shape == 2 and top > 0:  # a chequered top row
        for c in range(0, COLUMNS, 2):
            cells[top][c] = 0
    elif shape == 3:  # one step more on the edges
        cells[rows][0] = cells[rows][COLUMNS - 1] = 1
    return cells


def counts(level, bricks):
    """Bricks per element: two elements at first, all five from level 31."""
    kinds = min(5, 2 + (level - 1) // 10)
    first = (level - 1) % 5
    chosen = [ELEMENTS[(first + k) % 5] for k in range(kinds)]
    out = {e: 0 for e in ELEMENTS}
    for k in range(bricks):
        out[chosen[k % kinds]] += 1
    return [out[e] for e in ELEMENTS]


def record(level):
    cells = grid(level)
    bricks = sum(map(sum, cells))
    t = (level - 1) / 99.0
    hp = round(30 + 90 * t)
    defence = round(1 + 4 * t)
    time_up = round(4.0 - 1.5 * t, 2)
    level_time = round(120 - 30 * t)
    lines = ["level %d" % level, "counts " + " ".join(map(str, counts(level, bricks)))]
    if level <= 20:
        lines.append("reward %.1f %d %d" % (1.0 + 0.05 * (level - 1), 1000 + 50 * (level - 1),
                                            1 + (level - 1) // 5))
    lines.append("tough %d %d" % (hp, defence))
    lines.append("timing %s %d %d %d" % (time_up, level_time, round(level_time * 0.3),
                                         round(level_time * 0.6)))
    for r in reversed(range(ROWS)):
        lines.append("".join(str(v) for v in cells[r]))
    return "\n".join(lines) + "\n"


LEVELS_HEAD = """\
; The hundred battle levels, one record each.
;   counts  Fire Water Earth Wood Steel: bricks of each element (cells beyond them get Fire)
;   reward  Time_bonus Gold Diamond: what a win pays (levels 1-20; 21-100 pay level 2's)
;   tough   HP Defence of every brick
;   timing  TimeUp LevelTime LevelTime2Star LevelTime3Star, in seconds
;   then the start grid, top row (9, under the top bar: always empty) first: 1 = a brick.
; Written by tools/battle_levels.py.
"""

GUNS_HEAD = """\
; The gun kinds: name Material Damage Skill Skill_Loading_Time Gun_Power_Time Level.
; Each tier is worth its price in the shop: tier 1 deals 100 a hit, tier 2 140, tier 3 190 and
; tier 4 250 (before the upgrades, the element wheel and the brick's defence).
; Written by tools/battle_levels.py.
"""


# Damage of one hit by tier.
TIER_DAMAGE = {1: 100, 2: 140, 3: 190, 4: 250}


def guns():
    lines = []
    for element in ["Steel", "Wood", "Water", "Fire", "Earth"]:
        for tier in range(1, 5):
            lines.append("Gun%s_%d %s %d Vertical 30 0.54 1"
                         % (element, tier, element, TIER_DAMAGE[tier]))
    lines.append("ClassMainGun Fire 100 Vertical 30 0.54 1")
    lines.append("tmp_Gun_Steel Steel 100 Vertical 30 0.54 1")
    return "\n".join(lines) + "\n"


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    folder = os.path.join(assets, "battle")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "levels.txt"), "w", newline="\n") as f:
        f.write(LEVELS_HEAD + "".join("\n" + record(n) for n in range(1, 101)))
    with open(os.path.join(folder, "guns.txt"), "w", newline="\n") as f:
        f.write(GUNS_HEAD + guns())


if __name__ == "__main__":
    main()
