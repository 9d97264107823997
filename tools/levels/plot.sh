#!/bin/sh
# Draws the curve of every world from the level index: docs/images/levels.png.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
index="$root/assets/levels/puzzle/index.txt"
out="$root/docs/images/levels.png"
data=$(mktemp)
trap 'rm -f "$data"' EXIT
for world in Main Main2 Main3 Main4; do
    awk -v w="$world" '$1 == w { print $2 + 0, $3, $4, $5 }' "$index" >> "$data"
    printf '\n\n' >> "$data"
done
gnuplot <<GNUPLOT
set terminal pngcairo size 1400,1000 font ",11"
set output "$out"
set multiplot layout 2,2 title "Puzzle levels: shortest swipes, floor blocks, fastest time"
set xlabel "level"
set xrange [1:80]
set key top left
set grid
do for [w=0:3] {
    set title sprintf("World %d (%s)", w + 1, w == 0 ? "Main" : sprintf("Main%d", w + 1))
    set ylabel "swipes, blocks"
    set y2label "seconds"
    set y2tics
    set yrange [0:70]
    set y2range [0:20]
    plot "$data" index w using 1:2 with linespoints pt 7 ps 0.5 title "shortest swipes", \
         "" index w using 1:4 with lines title "floor blocks", \
         "" index w using 1:3 axes x1y2 with lines dt 2 title "fastest time (s)"
}
unset multiplot
GNUPLOT
echo "$out"
