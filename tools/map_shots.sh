#!/usr/bin/env bash
# Screens of the battle map and of every panel over it, on the frames after each tap, in English
# and in Vietnamese: 142 PNG files (540 x 960) and a log of each run in OUT. For a change that
# must draw the same (a scene file written anew, the scene reader), run it with the old and the
# new binary and compare the two folders byte for byte:
#
#   tools/map_shots.sh OLD/quarvelin /tmp/before && tools/map_shots.sh NEW/quarvelin /tmp/after
#   for f in /tmp/before/*; do cmp -s "$f" "/tmp/after/${f##*/}" || echo "differs: ${f##*/}"; done
#
# A binary reads its own compiled-in asset folder (QUARVELIN_ASSET_DIR to point it elsewhere).
# Usage: tools/map_shots.sh GAME OUT
set -euo pipefail
game=$1
out=$2
mkdir -p "$out"
failed=0
# The player of the screens (tools/screens.sh): twelve levels won, gold and diamonds, Steel
# tiers 1 and 2, three Fire guns, one of them upgraded.
progress=$(mktemp -d)
printf 12 >"$progress/BM_Level.txt"
for level in $(seq 1 12); do printf '%d' $((level % 3 + 1)) >"$progress/BM_Star$level.txt"; done
printf 18250 >"$progress/BM_Gold.txt"; printf 36 >"$progress/BM_Diamond.txt"
printf 21 >"$progress/BM_Gun_Steel.txt"; printf 421 >"$progress/BM_Gun_Fire.txt"; printf 3 >"$progress/BM_Gun_Fire_Level4.txt"
run() { # NAME SCRIPT FRAMES...
  local name=$1 script=$2; shift 2
  local dir; dir=$(mktemp -d); cp "$progress"/* "$dir"; printf '%b' "$script" >"$dir/input.txt"
  local shots=() last=0
  for f in "$@"; do shots+=(--screenshot "$f:$out/$lang-$name-$f.png"); last=$f; done
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --language "$lang" --headless --scene Menu \
    --frames $((last + 1)) --size 540x960 --data-dir "$dir" --input "$dir/input.txt" "${shots[@]}" >"$out/$lang-$name.log" 2>&1 || { echo "$lang $name: the run failed (its log: $out/$lang-$name.log)" >&2; failed=1; }
  rm -rf "$dir"
}
for lang in en vi; do
  run map '5 down 212 370\n6 up 212 370\n20 swipe 900 960 100 960 4\n60 swipe 100 960 900 960 4\n' 1 2 3 4 7 10 30 50 80 100
  run collection '5 tap CollectionButton\n' 6 7 10
  for t in Kim Moc Thuy Hoa Tho; do
    run list-$t "5 tap CollectionButton\n10 tap MainGun_Select_btn\n15 tap Tab_$t\n" 11 16 20
    run armory-$t "5 tap CollectionButton\n10 tap ArmoryButton\n15 tap ArmoryTab_$t\n" 11 16 20
  done
  run list-fire-gun '5 tap CollectionButton\n10 tap MainGun_Select_btn\n15 tap Tab_Hoa\n20 tap GunSlot_2\n25 tap GunListDone\n' 21 26 30
  run auto1 '5 tap CollectionButton\n10 tap AI_1_Select_btn\n' 11 15
  run unlock '5 tap CollectionButton\n10 tap UnlockButton\n' 11 15
  run upgrade '5 tap CollectionButton\n10 tap Upgrade_btn\n' 11 15
  run armory-pick '5 tap CollectionButton\n10 tap ArmoryButton\n15 tap ArmoryTab_Hoa\n20 tap Armory_Hoa_1\n25 tap ArmoryDone\n30 tap CollectionClose\n' 21 26 31 35
  run shop '5 tap ShopButton\n10 tap Hot2\n15 tap Hot3\n' 6 11 16 20
  run shop-gold '5 tap ShopButton\n10 tap GoldTab\n15 tap GoldNext\n20 tap GoldBack\n' 11 16 21 25
  run shop-diamond '5 tap ShopButton\n10 tap DiamondTab\n15 tap Gem_Water_1\n20 tap Gem_Fire_2\n25 tap DiamondBuyButton\n' 11 16 21 26 30
  run shop-close '5 tap ShopButton\n10 tap ShopClose\n' 11 15
done
rm -rf "$progress"
exit "$failed"
