#!/usr/bin/env bash
# Renders every scene of the game headless into docs/screens/NAME.png (540 x 960), each after
# about one second of play with a fresh data folder (the battle map with a player's progress, the
# battle with one shot fired). Usage: tools/screens.sh [path/to/quarvelin]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/app/quarvelin}
out=docs/screens
mkdir -p "$out"
# The throw-away data folders live in memory, where a save's fsync costs nothing.
TMPDIR=$(scripts/ram-folder)
export TMPDIR
trap 'scripts/ram-folder --remove "$TMPDIR"' EXIT
data=$(mktemp -d)
progress=$(mktemp -d)
play=$(mktemp)

# The battle map is shown as a player twelve levels in sees it: levels won with their best
# stars, the next one open, gold and diamonds in the purses.
printf 12 >"$progress/BM_Level.txt"
for level in $(seq 1 12); do printf '%d' $((level % 3 + 1)) >"$progress/BM_Star$level.txt"; done
printf 18250 >"$progress/BM_Gold.txt"
printf 36 >"$progress/BM_Diamond.txt"
# The battle with a finger steering the gun to the middle, charging and firing one shot.
printf '10 move 270 500\n20 down 300 500\n40 move 300 500\n48 up 300 500\n' >"$play"

for file in assets/scenes/*.json; do
    scene=$(basename "$file" .json)
    # Scenes that are only parts of others (included, never loaded on their own) are skipped.
    case "$scene" in HomeContent | PuzzleWorldUi) continue ;; esac
    dir=$data
    input=()
    frame=60
    case "$scene" in
        Menu) dir=$progress ;;
        Battle) input=(--input "$play") frame=56 ;;
    esac
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene "$scene" --frames 61 \
        --size 540x960 --data-dir "$dir" "${input[@]}" --screenshot "$frame:$out/$scene.png" \
        >/dev/null
    echo "$out/$scene.png"
done

# Two moments of play in world 2's level 12: the hint's arrow, and the dead-end banner after a
# swipe to the right, which shuts the ball in.
shot() {  # NAME LEVEL SCRIPT
    local dir
    dir=$(mktemp -d)
    printf '%s' "$2" >"$dir/QuarvelinLevel2.txt"
    printf '%b' "$3" >"$dir/input.txt"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene Main2 --frames 91 \
        --size 540x960 --data-dir "$dir" --input "$dir/input.txt" \
        --screenshot "90:$out/$1.png" >/dev/null
    rm -rf "$dir"
    echo "$out/$1.png"
}
shot Hint 12 '30 tap HintButton\n'
shot DeadEnd 12 '10 swipe 540 960 700 960 4\n'

# The battle after eight seconds with the three automatic guns chosen in the collection: the
# skills charged, the column skill dragged onto the field with the bricks it will clear lit.
skill=$(mktemp)
guns=$(mktemp -d)
for slot in 1 2 3; do printf Steel1 >"$guns/BM_SelectGunAI$slot.txt"; done
printf '480 move 320 62\n480 down 320 62\n484 move 324 260\n488 move 328 459\n' >"$skill"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene Battle --frames 493 \
    --size 540x960 --data-dir "$guns" --input "$skill" \
    --screenshot "492:$out/BattleSkill.png" >/dev/null
rm -rf "$skill" "$guns"
echo "$out/BattleSkill.png"
# The gun collection, its armory and the shop, over the same player's purse and guns: Steel
# tiers 1 and 2, three Fire guns, one of them upgraded.
menu_shot() {  # NAME SCRIPT
    local dir
    dir=$(mktemp -d)
    cp "$progress"/* "$dir"
    printf 21 >"$dir/BM_Gun_Steel.txt"
    printf 421 >"$dir/BM_Gun_Fire.txt"
    printf 3 >"$dir/BM_Gun_Fire_Level4.txt"
    printf '%b' "$2" >"$dir/input.txt"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene Menu --frames 61 \
        --size 540x960 --data-dir "$dir" --input "$dir/input.txt" \
        --screenshot "60:$out/$1.png" >/dev/null
    rm -rf "$dir"
    echo "$out/$1.png"
}
menu_shot Collection '5 tap CollectionButton\n'
menu_shot CollectionList '5 tap CollectionButton\n10 tap MainGun_Select_btn\n15 tap Tab_Hoa\n'
menu_shot Armory '5 tap CollectionButton\n10 tap ArmoryButton\n15 tap ArmoryTab_Hoa\n'
menu_shot Shop '5 tap ShopButton\n10 tap Hot2\n'
menu_shot ShopGold '5 tap ShopButton\n10 tap GoldTab\n'
