#!/usr/bin/env python3
"""Chooses the sparse field of each battle level from 31 on by play, and writes the choice to
tools/battle_fields.txt, which tools/battle_levels.py reads.

Usage: tools/battle_search.py [--bot BOT] [--jobs N]

The human bot (quarvelin-battle-bot --human --skills ready, one try) plays each level alone on
seeds 1-20, under the game's own rule and under Challenge, with the starter gun and with the gear
the economy policy holds when it gets there (the data folder of a policy campaign of seed 1,
taken every ten levels). A field passes when the policy's gear wins all forty runs, the star
times tools/battle_levels.py would set give it three stars in a tenth of the runs under each rule
and the starter gun none under the game's own rule, and (from level 40) the starter gun loses all
twenty under Challenge. Each level tries the fields in turn, from the one it would take by
default, and keeps the first that passes (the one that misses least when none does).

It plays some 40 000 battles (a few minutes on twelve cores). tools/battle_runs.py then measures
the levels as the campaigns play them.
"""

import argparse
import concurrent.futures
import csv
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import battle_levels as bl  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SEEDS = range(1, 21)
MODES = ("default", "challenge")


def asset_dir(tmp, name, text):
    """An asset folder of the shipped assets with its own battle/levels.txt."""
    assets = os.path.join(tmp, name)
    os.makedirs(os.path.join(assets, "battle"))
    for e in os.listdir(os.path.join(ROOT, "assets")):
        if e != "battle":
            os.symlink(os.path.abspath(os.path.join(ROOT, "assets", e)), os.path.join(assets, e))
    for e in os.listdir(os.path.join(ROOT, "assets", "battle")):
        if e != "levels.txt":
            os.symlink(os.path.abspath(os.path.join(ROOT, "assets", "battle", e)),
                       os.path.join(assets, "battle", e))
    with open(os.path.join(assets, "battle", "levels.txt"), "w", newline="\n") as f:
        f.write(text)
    return assets


def bot(cmd, assets, csv_file):
    subprocess.run(cmd + ["--csv", csv_file], stdout=subprocess.DEVNULL, check=False,
                   env=dict(os.environ, QUARVELIN_ASSET_DIR=assets))
    with open(csv_file) as f:
        return list(csv.DictReader(f))


def gear_folders(exe, tmp, assets):
    """{(rule, first level): data folder} of seed 1's policy campaigns, every ten levels."""
    out = {}
    for mode in MODES:
        data = os.path.join(tmp, "gear-" + mode)
        start = 1
        for first in range(31, 101, 10):
            cmd = [exe, "--human", "--skills", "ready", "--tries", "1", "--seed", "1",
                   "--levels", "%d-%d" % (start, first - 1), "--data-dir", data]
            if mode == "challenge":
                cmd.append("--challenge")
            bot(cmd, assets, os.path.join(tmp, "gear.csv"))
            out[(mode, first)] = os.path.join(tmp, "gear-%s-%d" % (mode, first))
            shutil.copytree(data, out[(mode, first)])
            start = first
    return out


def play(exe, tmp, assets, gear, n, mode, kind, seed, tag):
    data = os.path.join(tmp, tag)
    cmd = [exe, "--human", "--skills", "ready", "--tries", "1", "--seed", str(seed),
           "--levels", "%d-%d" % (n, n), "--data-dir", data]
    if kind == "policy":
        shutil.copytree(gear[(mode, min(91, max(31, (n - 1) // 10 * 10 + 1)))], data)
    else:
        cmd.append("--starter")
    if mode == "challenge":
        cmd.append("--challenge")
    rows = bot(cmd, assets, data + ".csv")
    shutil.rmtree(data, ignore_errors=True)
    r = rows[-1]
    return float(r["seconds"]) if r["won"] == "1" else None


def misses(d, runs):
    """How far a level's runs miss the curve's targets (0: they meet them all)."""
    n = d["n"]
    bl.star_times(d, runs)
    out = 0
    for mode in MODES:
        v = runs[(n, mode, "policy")]
        out += 100 * sum(x is None for x in v)
        three = sum(x is not None and x <= d["t3"] for x in v)
        out += 3 * max(0, 2 - three) + max(0, 3 - three)
    out += 3 * sum(x is not None and x <= d["t3"] for x in runs[(n, "default", "starter")])
    if n >= 40:
        out += 3 * sum(x is not None for x in runs[(n, "challenge", "starter")])
    return out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bot", default=os.path.join(ROOT, "build/release/tools/quarvelin-battle-bot"))
    p.add_argument("--jobs", type=int, default=12)
    a = p.parse_args()
    base = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    tmp = tempfile.mkdtemp(prefix="quarvelin-search.", dir=base)
    fields_path = os.path.join(ROOT, bl.FIELDS_FILE)
    chosen = bl.read_fields(fields_path)
    levels = range(bl.ARMOURED, 101)
    try:
        gear = gear_folders(a.bot, tmp, asset_dir(tmp, "assets-now",
                                                  bl.levels_text(bl.designs_of(chosen))))
        best = {}  # level -> (misses, field)
        order = {n: bl.FIELDS.index(bl.default_field(n)) for n in levels}
        for round_ in range(len(bl.FIELDS)):
            todo = [n for n in levels if n not in best or best[n][0] > 0]
            if not todo:
                break
            trial = {n: bl.FIELDS[(order[n] + round_) % len(bl.FIELDS)] for n in todo}
            designs = bl.designs_of({**chosen, **trial})
            assets = asset_dir(tmp, "assets-%d" % round_, bl.levels_text(designs))
            runs = {}
            with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
                jobs = {}
                for n in todo:
                    for mode in MODES:
                        for kind in ("policy", "starter"):
                            for s in SEEDS:
                                tag = "r%d-%d-%s-%s-%d" % (round_, n, mode, kind, s)
                                jobs[pool.submit(play, a.bot, tmp, assets, gear, n, mode, kind,
                                                 s, tag)] = (n, mode, kind, s)
                for job in concurrent.futures.as_completed(jobs):
                    n, mode, kind, s = jobs[job]
                    runs.setdefault((n, mode, kind), [None] * len(SEEDS))[s - 1] = job.result()
            for n in todo:
                m = misses(designs[n - 1], runs)
                if n not in best or m < best[n][0]:
                    best[n] = (m, trial[n])
            print("round %d: %d levels tried, %d still missing" % (
                round_, len(todo), sum(best[n][0] > 0 for n in levels)), file=sys.stderr)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    with open(fields_path, "w", newline="\n") as f:
        f.write("; The sparse field of each battle level from 31 on (family, start, mirrored), as\n"
                "; tools/battle_search.py chose it by play; then how much it missed the targets\n"
                "; (0: none). Read by tools/battle_levels.py.\n")
        for n in levels:
            m, field = best[n]
            f.write("%d %s %d %d ; %d\n" % (n, field[0], field[1], field[2], m))
    print(fields_path)


if __name__ == "__main__":
    main()
