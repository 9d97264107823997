#!/usr/bin/env bash
# Idle processor time of the desktop game on still screens, paired with a bare SDL2 idle loop
# (bench/bare_window --idle: events read 60 times a second, nothing drawn) in the same run on
# one Xvfb: each program in turn, the order rotated every round, its user + system time from
# /proc/PID/stat over SECONDS after a 5 s settling, in percent of one core.
# Usage: bench/idle_cpu.sh [rounds] [seconds] [game ...]   (scenes: Home, Menu)
set -euo pipefail
rounds=${1:-3}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
games=("$@")
[ ${#games[@]} -gt 0 ] || games=(build/release/app/quarvelin)
bare=$(realpath "${BARE:-build/release/bench/bare_window}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$rounds" "$seconds" "${games[@]}"
fi
tick=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {  # label, command...
    local label=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 5
    local a b
    a=$(cpu "$pid")
    sleep "$seconds"
    b=$(cpu "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$label $(awk -v t=$((b - a)) -v hz="$tick" -v s="$seconds" 'BEGIN{printf "%.3f", 100 * t / hz / s}')"
    sleep 0.3
}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
runs=()
runs+=("bare")
for g in "${games[@]}"; do runs+=("$g Home" "$g Menu"); done
for round in $(seq 1 "$rounds"); do
    n=${#runs[@]}
    for i in $(seq 0 $((n - 1))); do
        run=${runs[$(((i + round) % n))]}
        if [ "$run" = bare ]; then
            measure "bare-sdl2-idle" "$bare" --idle
        else
            read -r game scene <<<"$run"
            rm -rf "$data/d"
            measure "$game $scene" "$(realpath "$game")" --scene "$scene" --data-dir "$data/d"
        fi
    done
done | sort | awk '{v[$0]=1; k=$0; sub(/ [^ ]*$/, "", k); vals[k]=vals[k] " " $NF} END {for (k in vals) print k ":" vals[k] " (% of a core)"}'
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
