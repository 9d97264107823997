#!/bin/sh
# The battle curve as the bot plays it: runs the bot's campaign over the hundred levels on seeds
# 1, 2 and 3 (docs/data/battle_campaign.csv), draws docs/images/battle_curve.png from it and
# writes the table of every level's figures (docs/data/battle_figures.md).
#
#   tools/battle_curve.sh [--plot-only] [BOT]
#
# BOT is the campaign runner (default build/release/tools/quarvelin-battle-bot); with
# --plot-only the committed CSV is drawn again as it is. Needs gnuplot (gnuplot-nox) and python3.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
csv="$root/docs/data/battle_campaign.csv"
png="$root/docs/images/battle_curve.png"
levels="$root/assets/battle/levels.txt"
figures="$root/docs/data/battle_figures.md"
run=1
if [ "${1:-}" = "--plot-only" ]; then
    run=0
    shift
fi
bot=${1:-"$root/build/release/tools/quarvelin-battle-bot"}
# The bot's throw-away data folders live in memory, where a save's fsync costs nothing.
tmp=$("$root/scripts/ram-folder")
trap '"$root/scripts/ram-folder" --remove "$tmp"' EXIT
data="$tmp/data"
mkdir "$data"

if [ "$run" = 1 ]; then
    if [ ! -x "$bot" ]; then
        echo "no campaign runner at $bot (cmake --build --preset release)" >&2
        exit 1
    fi
    for seed in 1 2 3; do
        # One try a level: a loss is a loss, not a retry.
        TMPDIR="$tmp" QUARVELIN_ASSET_DIR="$root/assets" "$bot" --seed "$seed" --tries 1 \
            --csv "$tmp/$seed.csv"
    done
    mkdir -p "$(dirname "$csv")"
    head -n 1 "$tmp/1.csv" > "$csv"
    for seed in 1 2 3; do tail -n +2 "$tmp/$seed.csv" >> "$csv"; done
fi

# Per level: the star limits of the level table, and the bot's times and stars over the seeds;
# per seed: the gold earned and spent so far.
python3 - "$csv" "$levels" "$data" "$figures" <<'PYTHON'
import csv, statistics, sys
rows = list(csv.DictReader(open(sys.argv[1])))
limits, records = {}, {}
level = None
for line in open(sys.argv[2]):
    w = line.split()
    if not w or w[0].startswith(";"):
        continue
    if w[0] == "level":
        level = int(w[1])
        records[level] = {"bricks": 0}
    elif w[0] == "timing":
        total, two, three = float(w[2]), float(w[3]), float(w[4])
        limits[level] = (total, total - two, total - three)
        records[level]["timing"] = w[1:]
    elif w[0] in ("counts", "tough"):
        records[level][w[0]] = w[1:]
    elif w[0].isdigit():
        records[level]["bricks"] += w[0].count("1")
seeds = sorted({int(r["seed"]) for r in rows})
with open(sys.argv[3] + "/levels.dat", "w") as f:
    f.write("# level LevelTime 2-star-by 3-star-by median-s min-s max-s median-stars wins seeds\n")
    for n in sorted(limits):
        mine = [r for r in rows if int(r["level"]) == n]
        won = [r for r in mine if r["won"] == "1"]
        t = [float(r["seconds"]) for r in won]
        stars = [int(r["stars"]) for r in won]
        total, two, three = limits[n]
        med = "%.2f %.2f %.2f %g" % (statistics.median(t), min(t), max(t),
                                     statistics.median(stars)) if t else "NaN NaN NaN NaN"
        f.write("%d %g %g %g %s %d %d\n" % (n, total, two, three, med, len(won), len(mine)))
for seed in seeds:
    earned = spent = 0
    with open("%s/seed%d.dat" % (sys.argv[3], seed), "w") as f:
        f.write("# level seconds stars earned-so-far spent-so-far main-level damage\n")
        for r in rows:
            if int(r["seed"]) != seed:
                continue
            earned += int(r["gold_earned"])
            spent += int(r["gold_spent"])
            tier, lv = int(r["main_tier"]), int(r["main_level"])
            damage = {1: 100, 2: 140, 3: 190, 4: 250}[tier] * 1.035 ** (lv - 1)
            f.write("%s %s %s %d %d %d %.1f\n" % (r["level"], r["seconds"], r["stars"], earned,
                                                 spent, lv, damage))
with open(sys.argv[3] + "/seeds", "w") as f:
    f.write(" ".join(map(str, seeds)))

# The table of every level: the record, and what the bot did on each seed.
first = [r for r in rows if int(r["seed"]) == seeds[0]]
earned = 0
gold_so_far = {}
for r in first:
    earned += int(r["gold_earned"])
    gold_so_far[int(r["level"])] = (earned, r)
with open(sys.argv[4], "w") as f:
    f.write("# Battle levels: every level's figures\n\n")
    f.write("Written by tools/battle_curve.sh from assets/battle/levels.txt and the bot's "
            "campaign (docs/data/battle_campaign.csv, seeds %s). Times in seconds; \"2 by\" "
            "and \"3 by\" are the latest finish for two and three stars; gold and the guns "
            "are seed %d's.\n\n" % (", ".join(map(str, seeds)), seeds[0]))
    f.write("| level | bricks (Fi Wa Ea Wo St) | HP | Def | TimeUp | LevelTime | 2 by | 3 by "
            "| won | bot seconds | stars | gold earned so far | main gun | automatic guns |\n")
    f.write("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n")
    for n in sorted(records):
        rec = records[n]
        total, two, three = limits[n]
        mine = [r for r in rows if int(r["level"]) == n]
        won = sum(r["won"] == "1" for r in mine)
        t = " ".join("%.1f" % float(r["seconds"]) for r in mine)
        st = " ".join(r["stars"] for r in mine)
        gold, r1 = gold_so_far.get(n, (0, None))
        gun = "Steel %s @%s" % (r1["main_tier"], r1["main_level"]) if r1 else ""
        autos = r1["auto_guns"] if r1 else ""
        f.write("| %d | %d (%s) | %s | %s | %s | %g | %g | %g | %d/%d | %s | %s | %d | %s | %s |\n"
                % (n, rec["bricks"], " ".join(rec["counts"]), rec["tough"][0], rec["tough"][1],
                   rec["timing"][0], total, two, three, won, len(mine), t, st, gold, gun,
                   autos))
PYTHON
seeds=$(cat "$data/seeds")

gnuplot <<GNUPLOT
set terminal pngcairo size 1400,1500 font ",11"
set output "$png"
colours = "#d1495b #2e86ab #7a9e2f #8e5ea2 #e08a1e"
n = words("$seeds")
seed(i) = word("$seeds", i)
file(i) = "$data/seed".seed(i).".dat"
set multiplot layout 3,1 title "Battle levels: the bot's campaign from no save files, seeds $seeds"
set xlabel "level"
set xrange [0.5:100.5]
set grid
set key top left

set title "Time to win: the bot's runs, the level's time and the latest finish for 2 and 3 stars"
set ylabel "seconds"
set yrange [0:*]
plot "$data/levels.dat" using 1:2 with lines lw 2 lc rgb "#444444" title "LevelTime", \
     "" using 1:3 with lines dt 2 lc rgb "#c08000" title "2 stars by", \
     "" using 1:4 with lines dt 2 lc rgb "#2a9d3a" title "3 stars by", \
     for [i=1:n] file(i) using 1:2 with points pt 7 ps 0.6 lc rgb word(colours, i) \
         title "seed ".seed(i), \
     "$data/levels.dat" using 1:5 with lines lw 2 lc rgb "#1f5fbf" title "median"

set title "Stars: each seed's run and the median"
set ylabel "stars"
set yrange [0:3.5]
set ytics 1
plot for [i=1:n] file(i) using (\$1 + (i - (n + 1) / 2.0) * 0.22):3 with points pt 7 \
         ps 0.6 lc rgb word(colours, i) title "seed ".seed(i), \
     "$data/levels.dat" using 1:8 with steps lw 2 lc rgb "#1f5fbf" title "median"
set ytics autofreq

set title "Gold: earned and spent by the economy model so far, and the main gun it fights with"
set ylabel "gold"
set y2label "main gun damage"
set y2tics
set yrange [0:*]
set y2range [0:*]
set key top left
plot for [i=1:n] file(i) using 1:4 with lines lw 2 lc rgb word(colours, i) \
         title "earned, seed ".seed(i), \
     for [i=1:n] file(i) using 1:5 with lines dt 2 lw 2 lc rgb word(colours, i) \
         title "spent, seed ".seed(i), \
     for [i=1:n] file(i) using 1:7 axes x1y2 with steps lc rgb word(colours, i) \
         title "main gun damage, seed ".seed(i)
unset multiplot
GNUPLOT
echo "$png"
