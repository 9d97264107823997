#!/usr/bin/env bash
# Renders every scene of the game headless into docs/screens/NAME.png (540 x 960), each after
# one second of play, with a fresh data folder. Usage: tools/screens.sh [path/to/quarvelin]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/app/quarvelin}
out=docs/screens
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for file in assets/scenes/*.json; do
    scene=$(basename "$file" .json)
    # Scenes that are only parts of others (included, never loaded on their own) are skipped.
    case "$scene" in HomeContent | PuzzleWorldUi) continue ;; esac
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene "$scene" --frames 61 \
        --size 540x960 --data-dir "$data" --screenshot "60:$out/$scene.png" >/dev/null
    echo "$out/$scene.png"
done
