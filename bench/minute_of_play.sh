#!/usr/bin/env bash
# A minute of play on the desktop window (under Xvfb when there is no display): the first world,
# a swipe every second driven by xdotool, then the window's frame-time line from the log.
# Usage: bench/minute_of_play.sh [path/to/quarvelin] [scene]
set -euo pipefail
game=$(realpath "${1:-build/release/app/quarvelin}")
scene=${2:-Main}
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$game" "$scene"; fi
command -v xdotool >/dev/null || { echo "needs xdotool (apt-get install xdotool)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --scene "$scene" --frames 3600 --data-dir "$data" --log "$data/log.txt" >/dev/null 2>&1 &
pid=$!
sleep 1
window=$(xdotool search --sync --name Quarvelin | head -n 1)
moves=("200 0" "0 200" "-200 0" "0 -200")
for i in $(seq 0 55); do
    read -r dx dy <<<"${moves[$((i % 4))]}"
    xdotool mousemove --window "$window" 270 480 mousedown 1 \
        mousemove --window "$window" $((270 + dx / 2)) $((480 + dy / 2)) \
        mousemove --window "$window" $((270 + dx)) $((480 + dy)) mouseup 1
    sleep 1
done
wait "$pid" || true
grep -E "First frame|Frame times" "$data/log.txt"
