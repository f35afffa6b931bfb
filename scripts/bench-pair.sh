#!/usr/bin/env bash
# Compares two builds of the game (or one against itself) in the real window: both run at the same time,
# each in an Xvfb of its own, so that the shared host's noise falls on both alike, and the CPU each takes
# of one processor over the same span is printed round by round with their ratio, then the mean ratio.
# Usage: scripts/bench-pair.sh SIZE ROUNDS GAME_A GAME_B (a game's content is taken from a content folder
# beside it when there is one). LG_PAIR_SEED seeds both (default 7: the same swings in both), LG_PAIR_WARM
# and LG_PAIR_SPAN set the seconds before and of the measure (10 and 20).
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 SIZE ROUNDS GAME_A GAME_B" >&2
  exit 2
fi
size=$1 rounds=$2
games=("$3" "$4")
seed=${LG_PAIR_SEED:-7} warm=${LG_PAIR_WARM:-10} span=${LG_PAIR_SPAN:-20}
work=$(mktemp -d /tmp/lg-pair-XXXXXX)
servers=()
cleanup() {
  if [ ${#servers[@]} -gt 0 ]; then kill "${servers[@]}" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
hz=$(getconf CLK_TCK)
displays=()
for i in 0 1; do
  mkfifo "$work/display$i"
  Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -noreset 3>"$work/display$i" >/dev/null 2>&1 &
  servers+=($!)
  read -r -t 15 number <"$work/display$i" || { echo "Xvfb did not start" >&2; exit 1; }
  displays+=("$number")
done
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
: >"$work/rounds"
for _ in $(seq "$rounds"); do
  pids=()
  for i in 0 1; do
    game=${games[$i]}
    command=("$game" --size "$size" --seconds $((warm + span + 20)) --seed "$seed" --settings "$work/settings$i")
    if [ -d "$(dirname "$game")/content" ]; then command+=(--content "$(dirname "$game")/content"); fi
    DISPLAY=":${displays[$i]}" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HOME="$work" "${command[@]}" \
      >/dev/null 2>&1 &
    pids+=($!)
  done
  sleep "$warm"
  a0=$(ticks "${pids[0]}") b0=$(ticks "${pids[1]}")
  sleep "$span"
  a1=$(ticks "${pids[0]}") b1=$(ticks "${pids[1]}")
  kill "${pids[@]}" 2>/dev/null || true
  wait "${pids[@]}" 2>/dev/null || true
  awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) -v hz="$hz" -v s="$span" 'BEGIN {
    printf "A %5.2f %%  B %5.2f %%  B/A %.3f\n", a * 100 / hz / s, b * 100 / hz / s, (a > 0 ? b / a : 0) }' |
    tee -a "$work/rounds"
done
awk '{ r += $8; n++ } END { printf "mean B/A %.3f over %d rounds\n", (n ? r / n : 0), n }' "$work/rounds"
