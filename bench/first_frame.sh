#!/usr/bin/env bash
# The desktop game's first presented frame against a bare SDL2 window's (bench/bare_window), in
# one paired run: both start in turn on the same X server (one Xvfb with no sound device unless
# DISPLAY is set), so whatever else the machine does falls on both alike. Prints the median of
# each and of the pairwise differences.
# Usage: [RUNS=21] [SCENE=Sandbox] [SETTLE=0.3] bench/first_frame.sh [path/to/quarvelin ...]
#   bench/first_frame.sh build/release/app/quarvelin
#   RUNS=31 bench/first_frame.sh /tmp/quarvelin-before build/release/app/quarvelin
set -euo pipefail
bare=${BARE:-build/release/bench/bare_window}
scene=${SCENE:-Sandbox}
runs=${RUNS:-21}
settle=${SETTLE:-0.3}
games=("$@")
[ ${#games[@]} -gt 0 ] || games=(build/release/app/quarvelin)
data=$(mktemp -d)
xvfb=""
cleanup() {
    rm -rf "$data"
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    display=":$((90 + RANDOM % 400))"
    Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

firstFrame() { sed -n 's/^First frame presented after \([0-9]*\) ms$/\1/p'; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Each round starts at the next program, so that every one of them runs in every place of the
# order equally often.
declare -A times
programs=(bare "${!games[@]}")
for round in $(seq 0 $((runs - 1))); do
    for k in "${!programs[@]}"; do
        p=${programs[$(((k + round) % ${#programs[@]}))]}
        # A start right after another program's exit is slow on Xvfb whichever program it is;
        # a short pause lets the server settle, so no one pays for its neighbour.
        sleep "$settle"
        if [ "$p" = bare ]; then
            times[bare]+="$("$bare" | firstFrame) "
        else
            times[$p]+="$("${games[$p]}" --scene "$scene" --frames 2 --data-dir "$data" \
                2>/dev/null | firstFrame) "
        fi
    done
done

echo "first presented frame, start of main to SDL_RenderPresent (ms, median of $runs, paired):"
read -ra bareTimes <<<"${times[bare]}"
printf '  %-40s %4s ms\n' "bare SDL2 window" "$(printf '%s\n' "${bareTimes[@]}" | median)"
for g in "${!games[@]}"; do
    read -ra gameTimes <<<"${times[$g]}"
    diffs=$(for i in "${!gameTimes[@]}"; do echo $((gameTimes[i] - bareTimes[i])); done | median)
    printf '  %-40s %4s ms  (%+d ms against the bare window)\n' "${games[$g]}" \
        "$(printf '%s\n' "${gameTimes[@]}" | median)" "$diffs"
done
