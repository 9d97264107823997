#!/usr/bin/env bash
# Whole-process start-up and memory of the game: headless start to first frame, desktop start to
# the first presented frame (under Xvfb when there is no display), peak memory on the Sandbox.
# Usage: bench/startup.sh [path/to/quarvelin] [runs]
# (bench/first_frame.sh compares the desktop first frame with a bare SDL2 window, paired.)
set -euo pipefail
game=${1:-build/release/app/quarvelin}
runs=${2:-21}
scene=${SCENE:-Sandbox}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "headless, start to the end of the first frame (whole process, ms; median of $runs):"
for _ in $(seq "$runs"); do
    s=$(date +%s%N)
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene "$scene" --frames 1 \
        --data-dir "$data" >/dev/null
    e=$(date +%s%N)
    echo $(((e - s) / 1000))
done | median | awk '{printf "  %.1f ms\n", $1 / 1000}'

desktop() {
    if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1080x1920x24" "$@"; fi
}
echo "desktop, start of main to the first presented frame (ms; median of $runs):"
for _ in $(seq "$runs"); do
    desktop "$game" --scene "$scene" --frames 2 --data-dir "$data" 2>/dev/null |
        sed -n 's/^First frame presented after \([0-9]*\) ms$/\1/p'
done | median | awk '{printf "  %s ms\n", $1}'

echo "desktop, peak memory over 600 frames (10 s at the frame cap):"
desktop /usr/bin/time -v "$game" --scene "$scene" --frames 600 --data-dir "$data" 2>&1 >/dev/null |
    sed -n 's/^\s*Maximum resident set size (kbytes): \([0-9]*\)/\1/p' |
    awk '{printf "  %.1f MB\n", $1 / 1024}'
