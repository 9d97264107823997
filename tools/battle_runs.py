#!/usr/bin/env python3
"""Plays the hundred battle levels with the human bot on seeds 1-20 under both rules, with the
gear the economy policy buys and with the starter gun alone, and writes what it saw: the finish
time of every run, the table tools/battle_levels.py sets the star times from.

Usage: tools/battle_runs.py [--bot BOT] [--out FILE] [--csv-dir DIR] [--seeds A-B] [--jobs N]
       tools/battle_runs.py --compare SEED DEFAULT.csv CHALLENGE.csv

- "policy": one campaign a seed from no save files (quarvelin-battle-bot --human --skills ready
  --tries 1), the gold and diamonds spent by the bot's economy policy between levels; a loss ends
  that seed's campaign (the later levels of the seed are not played: "-").
- "starter": every level on its own from no save files (--starter --levels N-N): a new player
  with the starter gun alone, who has won the levels before it.

Each under the game's own rule and under Challenge (--challenge). A run is written as its finish
time in seconds (a win), "T" (the time ran out) or "L" (a brick reached the top bar). The file
starts with the digest of the level records' fields that change how a battle goes (all but the
star times): tools/battle_levels.py refuses a table measured on other levels.

The bot's campaign CSVs (policy runs) are kept in --csv-dir for tools/battle_curve.sh.

--compare checks that the policy campaigns of one seed (the bot's CSVs under the game's own rule
and under Challenge) finish every level as the file says: CI plays seed 1 so, and a change to the
game that moves a finish asks for the runs (and the star times) to be measured again.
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
import battle_levels  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MODES = ("default", "challenge")
GEARS = ("policy", "starter")


def outcome(row):
    if row["won"] == "1":
        return "%.3f" % float(row["seconds"])
    return "T" if float(row["time_left"]) <= 0 else "L"


def play(bot, tmp, args, tag):
    data = os.path.join(tmp, tag)
    out = os.path.join(tmp, tag + ".csv")
    cmd = [bot, "--human", "--skills", "ready", "--tries", "1", "--data-dir", data,
           "--csv", out] + args
    subprocess.run(cmd, stdout=subprocess.DEVNULL, check=False,
                   env=dict(os.environ, QUARVELIN_ASSET_DIR=os.path.join(ROOT, "assets")))
    shutil.rmtree(data, ignore_errors=True)
    with open(out) as f:
        return list(csv.DictReader(f))


def compare(seed, files):
    """Differences between the policy campaigns in `files` (default, challenge) and the runs."""
    runs = {}
    with open(os.path.join(ROOT, battle_levels.RUNS_FILE)) as f:
        for line in f:
            w = line.split(";")[0].split()
            if w and w[0].isdigit() and w[2] == "policy":
                runs[(int(w[0]), w[1])] = w[3:]
    out = []
    for mode, path in zip(MODES, files):
        with open(path) as f:
            played = {int(r["level"]): outcome(r) for r in csv.DictReader(f)}
        for n in range(1, 101):
            want = runs[(n, mode)][seed - 1]
            got = played.get(n, "-")
            if got != want:
                out.append("level %d, %s rule, seed %d: played %s, measured %s" % (
                    n, mode, seed, got, want))
    return out


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--compare":
        diff = compare(int(sys.argv[2]), sys.argv[3:5])
        for line in diff[:20]:
            print(line)
        if diff:
            print("%d levels play otherwise than %s says: run tools/battle_runs.py, then "
                  "tools/battle_levels.py" % (len(diff), battle_levels.RUNS_FILE))
            sys.exit(1)
        print("seed %s plays the hundred levels under both rules as %s says" % (
            sys.argv[2], battle_levels.RUNS_FILE))
        return
    p = argparse.ArgumentParser()
    p.add_argument("--bot", default=os.path.join(ROOT, "build/release/tools/quarvelin-battle-bot"))
    p.add_argument("--out", default=os.path.join(ROOT, battle_levels.RUNS_FILE))
    p.add_argument("--csv-dir", default=os.path.join(ROOT, "build/release/battle-runs"))
    p.add_argument("--seeds", default="1-20")
    p.add_argument("--jobs", type=int, default=12)
    a = p.parse_args()
    lo, hi = map(int, a.seeds.split("-"))
    seeds = list(range(lo, hi + 1))
    base = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    tmp = tempfile.mkdtemp(prefix="quarvelin-runs.", dir=base)
    os.makedirs(a.csv_dir, exist_ok=True)
    runs = {}  # (level, mode, gear) -> {seed: outcome}
    try:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            jobs = {}
            for mode in MODES:
                flags = ["--challenge"] if mode == "challenge" else []
                for s in seeds:
                    tag = "%s-policy-%d" % (mode, s)
                    jobs[pool.submit(play, a.bot, tmp, ["--seed", str(s)] + flags, tag)] = (
                        mode, "policy", s, tag)
                    for n in range(1, 101):
                        tag = "%s-starter-%d-%d" % (mode, s, n)
                        args = ["--seed", str(s), "--starter", "--levels", "%d-%d" % (n, n)]
                        jobs[pool.submit(play, a.bot, tmp, args + flags, tag)] = (
                            mode, "starter", s, tag)
            for job in concurrent.futures.as_completed(jobs):
                mode, gear, s, tag = jobs[job]
                rows = job.result()
                for r in rows:
                    runs.setdefault((int(r["level"]), mode, gear), {})[s] = outcome(r)
                if gear == "policy":
                    shutil.copy(os.path.join(tmp, tag + ".csv"),
                                os.path.join(a.csv_dir, tag + ".csv"))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    with open(os.path.join(ROOT, "assets/battle/levels.txt")) as f:
        digest = battle_levels.play_digest(f.read())
    with open(a.out, "w", newline="\n") as f:
        f.write(battle_levels.RUNS_HEAD)
        f.write("digest %s\nseeds %d-%d\n" % (digest, lo, hi))
        for n in range(1, 101):
            for mode in MODES:
                for gear in GEARS:
                    got = runs.get((n, mode, gear), {})
                    f.write("%d %s %s %s\n" % (n, mode, gear,
                                               " ".join(got.get(s, "-") for s in seeds)))
    print(a.out)


if __name__ == "__main__":
    main()
