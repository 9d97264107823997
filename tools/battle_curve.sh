#!/bin/sh
# The battle curve as the human bot plays it: tools/battle_runs.py plays the hundred levels on
# seeds 1-20 under both rules, with the economy policy's gear and with the starter gun
# (tools/battle_runs.txt, and the policy campaigns' CSVs in docs/data/battle_campaign.csv); this
# draws docs/images/battle_curve.png from them and writes every level's figures
# (docs/data/battle_figures.md).
#
#   tools/battle_curve.sh [--plot-only] [BOT]
#
# BOT is the campaign runner (default build/release/tools/quarvelin-battle-bot); with
# --plot-only the committed runs and CSV are drawn again as they are. Needs gnuplot
# (gnuplot-nox) and python3.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
csv="$root/docs/data/battle_campaign.csv"
png="$root/docs/images/battle_curve.png"
runs="$root/tools/battle_runs.txt"
figures="$root/docs/data/battle_figures.md"
run=1
if [ "${1:-}" = "--plot-only" ]; then
    run=0
    shift
fi
bot=${1:-"$root/build/release/tools/quarvelin-battle-bot"}
tmp=$("$root/scripts/ram-folder")
trap '"$root/scripts/ram-folder" --remove "$tmp"' EXIT
data="$tmp/data"
mkdir "$data"

if [ "$run" = 1 ]; then
    if [ ! -x "$bot" ]; then
        echo "no campaign runner at $bot (cmake --build --preset release)" >&2
        exit 1
    fi
    python3 "$root/tools/battle_runs.py" --bot "$bot" --csv-dir "$tmp/csv" >/dev/null
    python3 "$root/tools/battle_levels.py"
    mkdir -p "$(dirname "$csv")"
    first=1
    for mode in default challenge; do
        for seed in $(seq 1 20); do
            f="$tmp/csv/$mode-policy-$seed.csv"
            if [ "$first" = 1 ]; then
                printf 'rule,%s\n' "$(head -n 1 "$f")" >"$csv"
                first=0
            fi
            tail -n +2 "$f" | sed "s/^/$mode,/" >>"$csv"
        done
    done
fi

python3 - "$csv" "$runs" "$root/assets/battle/levels.txt" "$data" "$figures" <<'PYTHON'
import csv, statistics, sys
rows = list(csv.DictReader(open(sys.argv[1])))
runs = {}
for line in open(sys.argv[2]):
    w = line.split(";")[0].split()
    if w and w[0].isdigit():
        runs[(int(w[0]), w[1], w[2])] = w[3:]
records, level = {}, None
for line in open(sys.argv[3]):
    w = line.split(";")[0].split()
    if not w:
        continue
    if w[0] == "level":
        level = int(w[1])
        records[level] = {"bricks": 0}
    elif w[0] in ("counts", "tough", "timing"):
        records[level][w[0]] = w[1:]
    elif w[0].isdigit():
        records[level]["bricks"] += w[0].count("1")

def finishes(n, rule, gear):
    return [float(x) for x in runs[(n, rule, gear)] if x not in ("T", "L", "-")]

def stars(n, t):
    # As the game judges them: on the time left a frame before the end the run gives.
    total, two, three = (float(x) for x in records[n]["timing"][1:4])
    left = total - (t - 1 / 60.0)
    return 3 if left / total >= three / total else 2 if left / total >= two / total else 1

data = sys.argv[4]
with open(data + "/levels.dat", "w") as f:
    f.write("# level LevelTime 2-by 3-by def-policy-median ch-policy-median def-starter-median "
            "def-policy-3% ch-policy-3% def-starter-3% ch-starter-wins%\n")
    for n in sorted(records):
        total, two, three = (float(x) for x in records[n]["timing"][1:4])
        med = []
        for rule, gear in (("default", "policy"), ("challenge", "policy"), ("default", "starter")):
            t = finishes(n, rule, gear)
            med.append("%.2f" % statistics.median(t) if t else "NaN")
        share = []
        for rule, gear in (("default", "policy"), ("challenge", "policy"), ("default", "starter")):
            v = runs[(n, rule, gear)]
            share.append("%.0f" % (100.0 * sum(stars(n, t) == 3 for t in finishes(n, rule, gear))
                                   / len(v)))
        ch = runs[(n, "challenge", "starter")]
        share.append("%.0f" % (100.0 * len(finishes(n, "challenge", "starter")) / len(ch)))
        f.write("%d %g %g %g %s %s\n" % (n, total, total - two, total - three, " ".join(med),
                                         " ".join(share)))
# The purse of seed 1 under each rule, level by level.
for rule in ("default", "challenge"):
    earned = spent = dia = dspent = 0
    with open("%s/%s.dat" % (data, rule), "w") as f:
        f.write("# level gold-earned gold-spent diamonds-earned diamonds-spent main-damage\n")
        for r in rows:
            if r["rule"] != rule or r["seed"] != "1":
                continue
            earned += int(r["gold_earned"])
            spent += int(r["gold_spent"])
            dia += int(r["diamonds_earned"])
            dspent += int(r["diamonds_spent"])
            tier, lv = int(r["main_tier"]), int(r["main_level"])
            damage = {1: 100, 2: 140, 3: 190, 4: 250}[tier] * 1.035 ** (lv - 1)
            f.write("%s %d %d %d %d %.1f\n" % (r["level"], earned, spent, dia, dspent, damage))

# The table of every level: the record, the human bot's runs, seed 1's purse and gear.
so_far = {}
for rule in ("default", "challenge"):
    e = s = d = ds = 0
    for r in rows:
        if r["rule"] != rule or r["seed"] != "1":
            continue
        e += int(r["gold_earned"]); s += int(r["gold_spent"])
        d += int(r["diamonds_earned"]); ds += int(r["diamonds_spent"])
        so_far[(rule, int(r["level"]))] = (e, s, d, ds, r)

def rates(n, rule, gear):
    v = runs[(n, rule, gear)]
    t = finishes(n, rule, gear)
    st = [stars(n, x) for x in t]
    return "%d/%d, T%d, %d-%d-%d, %s" % (
        len(t), len(v), v.count("T"), st.count(1), st.count(2), st.count(3),
        "%.1f" % statistics.median(t) if t else "-")

with open(sys.argv[5], "w") as f:
    f.write("# Battle levels: every level's figures\n\n")
    f.write("Written by tools/battle_curve.sh from assets/battle/levels.txt, the human bot's runs "
            "(tools/battle_runs.txt, seeds 1-20) and its campaigns (docs/data/battle_campaign.csv)."
            " A run column: won/played, time-outs, stars 1-2-3 of the wins, median seconds. "
            "\"3 by\" and \"2 by\" are the latest finish for three and two stars. Gold, diamonds "
            "and gear are seed 1's under Challenge, before the level.\n\n")
    f.write("| level | bricks (Fi Wa Ea Wo St) | HP | Def | TimeUp | LevelTime | 3 by | 2 by | "
            "default, policy | default, starter | Challenge, policy | Challenge, starter | "
            "gold earned / spent | diamonds earned / spent | main gun | automatic guns |\n")
    f.write("|" + "---|" * 16 + "\n")
    for n in sorted(records):
        rec = records[n]
        total, two, three = (float(x) for x in rec["timing"][1:4])
        e, s, d, ds, r = so_far.get(("challenge", n), (0, 0, 0, 0, None))
        gun = "%s %s @%s" % (r["main_element"], r["main_tier"], r["main_level"]) if r else ""
        f.write("| %d | %d (%s) | %s | %s | %s | %g | %.2f | %.2f | %s | %s | %s | %s | %d / %d "
                "| %d / %d | %s | %s |\n" % (
                    n, rec["bricks"], " ".join(rec["counts"]), rec["tough"][0], rec["tough"][1],
                    rec["timing"][0], total, total - three, total - two,
                    rates(n, "default", "policy"), rates(n, "default", "starter"),
                    rates(n, "challenge", "policy"), rates(n, "challenge", "starter"),
                    e, s, d, ds, gun, r["auto_guns"] if r else ""))
PYTHON

gnuplot <<GNUPLOT
set terminal pngcairo size 1400,1500 font ",11"
set output "$png"
set multiplot layout 3,1 title "Battle levels: the human bot on seeds 1-20, the economy policy's gear and the starter gun"
set xlabel "level"
set xrange [0.5:100.5]
set grid
set key top left

set title "Time to win (medians of twenty seeds) and the latest finish for 3 and 2 stars"
set key top right
set ylabel "seconds"
set yrange [0:*]
plot "$data/levels.dat" using 1:2 with lines lw 2 lc rgb "#444444" title "LevelTime", \
     "" using 1:3 with lines dt 2 lc rgb "#c08000" title "2 stars by", \
     "" using 1:4 with lines dt 2 lc rgb "#2a9d3a" title "3 stars by", \
     "" using 1:5 with linespoints pt 7 ps 0.5 lc rgb "#1f5fbf" title "default rule, policy's gear", \
     "" using 1:6 with linespoints pt 7 ps 0.5 lc rgb "#8e5ea2" title "Challenge, policy's gear", \
     "" using 1:7 with linespoints pt 6 ps 0.5 lc rgb "#d1495b" title "default rule, starter gun"

set title "Three-star runs (% of twenty) and the starter gun's wins under Challenge"
set key top right opaque
set ylabel "% of runs"
set yrange [0:105]
plot "$data/levels.dat" using 1:8 with steps lw 2 lc rgb "#1f5fbf" title "3 stars, default rule, policy", \
     "" using 1:9 with steps lw 2 lc rgb "#8e5ea2" title "3 stars, Challenge, policy", \
     "" using 1:10 with steps lw 2 lc rgb "#d1495b" title "3 stars, default rule, starter gun", \
     "" using 1:11 with steps lw 1 dt 2 lc rgb "#e08a1e" title "wins, Challenge, starter gun", \
     10 with lines dt 3 lc rgb "#444444" title "10 %"

set title "Seed 1 under Challenge: gold and diamonds earned and spent so far, and the main gun"
set key top left
set ylabel "gold"
set y2label "diamonds / main gun damage"
set y2tics
set yrange [0:*]
set y2range [0:*]
plot "$data/challenge.dat" using 1:2 with lines lw 2 lc rgb "#c08000" title "gold earned", \
     "" using 1:3 with lines dt 2 lw 2 lc rgb "#c08000" title "gold spent", \
     "" using 1:4 axes x1y2 with lines lw 2 lc rgb "#2e86ab" title "diamonds earned", \
     "" using 1:5 axes x1y2 with lines dt 2 lw 2 lc rgb "#2e86ab" title "diamonds spent", \
     "" using 1:6 axes x1y2 with steps lc rgb "#444444" title "main gun damage"
unset multiplot
GNUPLOT
echo "$png"
