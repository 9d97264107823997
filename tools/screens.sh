#!/usr/bin/env bash
# Renders every scene of the game headless into docs/screens/LANGUAGE/NAME.png (540 x 960), in
# English and in Vietnamese, each after about one second of play with a fresh data folder (the
# battle map with a player's progress, the battle with one shot fired).
# Usage: tools/screens.sh [path/to/quarvelin]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/app/quarvelin}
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
# A first battle: the lesson under the top bar, a finger over the second column firing a
# half-charged shot, its brick hurt (its health bar) and the hit's number floating up.
printf '10 move 150 500\n20 down 150 500\n50 up 150 500\n' >"$play"

shots() {
for file in assets/scenes/*.json; do
    scene=$(basename "$file" .json)
    # Scenes that are only parts of others (included, never loaded on their own) are skipped.
    case "$scene" in HomeContent | PuzzleWorldUi) continue ;; esac
    dir=$data
    input=()
    frame=60
    frames=61
    case "$scene" in
        Menu) dir=$progress ;;
        Battle) input=(--input "$play") frame=104 frames=105 ;;
    esac
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene "$scene" --frames "$frames" \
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
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene Main2 --frames 91 \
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
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene Battle --frames 493 \
    --size 540x960 --data-dir "$guns" --input "$skill" \
    --screenshot "492:$out/BattleSkill.png" >/dev/null
rm -rf "$skill" "$guns"
echo "$out/BattleSkill.png"
# Three full-charge kills in a row in the first battle: the combo on the HUD, the last hit's
# number in gold (Steel on Wood, x1.5) and the gold a win would pay.
combo=$(mktemp -d)
printf '10 move 80 500\n12 down 80 500\n76 up 80 500\n78 move 204 500\n80 down 204 500\n144 up 204 500\n146 move 390 500\n148 down 390 500\n212 up 390 500\n' >"$combo/input.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene Battle --frames 267 \
    --size 540x960 --data-dir "$combo" --input "$combo/input.txt" \
    --screenshot "266:$out/BattleCombo.png" >/dev/null
rm -rf "$combo"
echo "$out/BattleCombo.png"
# Level 100 from the map for a player who has won the 99 before, with the Fire gun of tier 3
# armed and the three automatic guns: full-charge shots along the field build a combo, hurt
# bricks show their health, the hits float their damage (Fire on Steel in gold, x1.5), and
# columns two rises from the top bar flash their warning.
late=$(mktemp -d)
cp "$progress"/* "$late"
printf 99 >"$late/BM_Level.txt"
printf 3 >"$late/BM_Gun_Fire.txt"
printf Fire3 >"$late/BM_SelectMainGun.txt"
for slot in 1 2 3; do printf Steel1 >"$late/BM_SelectGunAI$slot.txt"; done
printf 3 >"$late/BM_Tutorial.txt"
{
    echo "5 tap PlayButton"
    frame=20
    for x in 120 200 280 360 440 120 200; do
        echo "$frame move $x 500"
        echo "$frame down $x 500"
        echo "$((frame + 64)) up $x 500"
        frame=$((frame + 66))
    done
} >"$late/input.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene Menu --frames 541 \
    --size 540x960 --data-dir "$late" --input "$late/input.txt" \
    --screenshot "540:$out/BattleFeedback.png" >/dev/null
rm -rf "$late"
echo "$out/BattleFeedback.png"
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
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene Menu --frames 61 \
        --size 540x960 --data-dir "$dir" --input "$dir/input.txt" \
        --screenshot "60:$out/$1.png" >/dev/null
    rm -rf "$dir"
    echo "$out/$1.png"
}
menu_shot Collection '5 tap CollectionButton\n'
# The list opened from the main slot on its Steel gun (framed, its card marked MAIN), then a
# Fire gun tapped: framed, its line below; the Wood tab, empty, says how to get one.
menu_shot CollectionList '5 tap CollectionButton\n10 tap MainGun_Select_btn\n15 tap Tab_Hoa\n20 tap GunSlot_2\n'
menu_shot CollectionEmpty '5 tap CollectionButton\n10 tap MainGun_Select_btn\n15 tap Tab_Moc\n'
menu_shot Armory '5 tap CollectionButton\n10 tap ArmoryButton\n15 tap ArmoryTab_Kim\n'
# An offer the purse cannot pay: its price in red, the gold still needed, BUY off.
menu_shot Shop '5 tap ShopButton\n10 tap Hot2\n'
menu_shot ShopGold '5 tap ShopButton\n10 tap GoldTab\n'
# The diamond page: the other elements' guns for diamonds, a Water gun chosen.
menu_shot ShopDiamond '5 tap ShopButton\n10 tap DiamondTab\n15 tap Gem_Water_1\n'
# A tap on a locked level: it shakes and the map says what opens it.
menu_shot MapLocked '5 down 212 370\n6 up 212 370\n'
# The first battle left alone until its time runs out: the lose panel with its revive video.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene Battle \
    --frames 2000 --size 540x960 --data-dir "$(mktemp -d)" \
    --screenshot "1999:$out/BattleRevive.png" >/dev/null
echo "$out/BattleRevive.png"
# The first start's questions on the home screen, the system's language chosen.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene Home \
    --frames 61 --size 540x960 --data-dir "$(mktemp -d)" --ask-first-choices \
    --screenshot "60:$out/FirstStart.png" >/dev/null
echo "$out/FirstStart.png"
}

for lang in en vi; do
    out=docs/screens/$lang
    mkdir -p "$out"
    shots
done
