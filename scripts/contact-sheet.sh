#!/usr/bin/env bash
# Screenshots of every scene at the four screen shapes the game is looked at in (16:9, 4:3, 21:9 and a small
# 5:3 tablet), headless, and one contact sheet of each shape, to compare one change with the next.
#   scripts/contact-sheet.sh [build folder] [output folder]     (defaults: build, build/contact)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/contact}"
game="$build/lettergarden"
contentgen="$build/tools/contentgen/contentgen"
for tool in "$game" "$contentgen"; do
  [ -x "$tool" ] || { echo "contact-sheet: build first ($tool is missing)" >&2; exit 1; }
done

scenes=(MainMenu Learn_DB Guess_DB MatchingStraightLine MatchingFreeLine ShelfSorting_1 ShelfSorting_2 VoiceSort LetterDrop)
shapes=(1280x720 1024x768 2560x1080 800x480)
settings="$(mktemp)"
trap 'rm -f "$settings"' EXIT
for shape in "${shapes[@]}"; do
  mkdir -p "$out/$shape"
  for i in "${!scenes[@]}"; do
    scene="${scenes[$i]}"
    # Numbered so that the sheet keeps the menu's order; six seconds in, every screen has settled.
    "$game" --headless --mute --seed 1 --settings "$settings" --size "$shape" --scene "$scene" --seconds 6 \
      --screenshot "$out/$shape/$((i + 1))-$scene.png" 2>/dev/null &
  done
  wait
  "$contentgen" --contact "$out/$shape" --sheet "$out/sheet-$shape.png"
  echo "$out/sheet-$shape.png"
done
