#!/usr/bin/env bash
# Measures Letter Garden's speed and memory on this machine and prints the figures: the machine, the content
# build's time and size, start-up, scene loads and frames (Google Benchmark), peak memory over a play-through
# of every activity, and, under Xvfb, the CPU the real window uses on a still and on an animating screen.
# Usage: scripts/bench.sh [build folder, default build]. LG_BENCH_FILTER narrows the benchmarks (a regex).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
scripts/setup.sh
# The peer the animating menu is measured against, run only as a black box for its CPU, and xdotool, which
# taps the window.
need=()
if ! command -v /usr/games/tuxtype >/dev/null; then need+=(tuxtype); fi
if ! command -v xdotool >/dev/null; then need+=(xdotool); fi
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${need[@]}" >/dev/null || true
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target contentgen lettergarden lg_bench lg_playthrough lg_bare_window >/dev/null
game="$build/lettergarden"
work=$(mktemp -d /tmp/lg-bench-XXXXXX)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
activities=(Learn_DB Guess_DB MatchingStraightLine MatchingFreeLine ShelfSorting_1 ShelfSorting_2 VoiceSort
            LetterDrop)

echo "== Machine"
echo "processors: $(nproc); CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "memory: $(free -m | awk '/^Mem:/ {print $2 " MB"}'); load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "build: $build (RelWithDebInfo)"

echo
echo "== Content build (contentgen into an empty folder) and the content on disk"
/usr/bin/time -f "contentgen: %e s wall, %U s user, %S s system, peak %M KB" \
  "$build/tools/contentgen/contentgen" --source "$root/content" --out "$work/content" 2>&1 | tail -2
echo "content: $(du -sb "$build/content" | cut -f1) bytes ($(du -sh "$build/content" | cut -f1)) in" \
  "$(find "$build/content" -type f ! -name .stamp | wc -l) files"

echo
echo "== Start-up, scene loads and frames (Google Benchmark)"
"$build/bench/lg_bench" --benchmark_filter="${LG_BENCH_FILTER:-.}" 2>&1 | grep -v '^\*\*\*WARNING'

echo
echo "== Peak memory: a play-through of every activity, drawn on the CPU at 1280x720, clips in the mixer"
"$build/bench/lg_playthrough" 2>/dev/null
echo "-- each activity in a process of its own (start-up, then the activity twice round)"
for a in "${activities[@]}"; do
  printf '%-22s %s\n' "$a" "$("$build/bench/lg_playthrough" "$a" 2>/dev/null | tail -1 | awk '{print $2, $3}')"
done
echo "-- the game itself, headless (no sound), 20 s of each activity at rest (getrusage ru_maxrss)"
for a in "${activities[@]}"; do
  /usr/bin/time -o "$work/rss" -f "%M" "$game" --headless --scene "$a" --seconds 20 \
    --settings "$work/settings" >/dev/null 2>&1
  kb=$(tail -1 "$work/rss")
  awk -v a="$a" -v kb="$kb" 'BEGIN {printf "%-22s %6.1f MB\n", a, kb / 1024}'
done

echo
echo "== The real window under Xvfb (SDL's X11 driver, sound on SDL's dummy driver), side by side with the peers"
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (apt-get install -y xvfb xauth): skipped"
  exit 0
fi
# Xvfb picks a free display and writes its number once it takes connections; one screen large enough for
# the 2560x1440 window.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 15 number <"$work/display" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
rounds=${LG_BENCH_ROUNDS:-3}
hz=$(getconf CLK_TCK)
mkdir -p "$work/tuxhome"

# One run of a window program: CPU of one processor from 15 s to 35 s after the start (the first frames, the
# entry animations and the peer's splash screen are long over by then), its peak memory, and from its frame log (LG_FRAME_LOG, written by
# the game and the bare window) the first frame's time from the start, frames drawn per second in that
# window and frames that came late while the screen moved. Prints: cpu% peakMB firstms fps late.
window_run() {
  local start pid t0 t1 peak
  start=$(date +%s%N)
  # Empty, not missing, for a program that keeps no frame log (the peer), so that its CPU is still worked out
  # below rather than printed as raw clock ticks.
  : >"$work/frames"
  DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LG_FRAME_LOG="$work/frames" HOME="$work/tuxhome" \
    "$@" >"$work/window.log" 2>&1 &
  pid=$!
  sleep 15
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 20
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  peak=$(awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v s="$start" -v t="$((t1 - t0))" -v hz="$hz" -v p="$peak" '
    $1 == "frame" { if (!first) first = $2; if ($2 >= s + 15e9 && $2 < s + 35e9) n++ }
    $1 == "late" && $2 >= s + 15e9 && $2 < s + 35e9 { late++ }
    END { printf "%.2f %s %.1f %.1f %d\n", t * 100 / hz / 20, p, first ? (first - s) / 1e6 : -1, n / 20, late }' \
    "$work/frames"
}
# Several rounds of the same run, one line each, into a file; then the median of each column. Given
# "seeded", the run is seeded with the round's number: the game's boards swing on their own schedule each
# round, and a round at 1280x720 and the same round at 2560x1440 draw the same swings, so that the two
# sizes' figures compare the same work.
rounds_of() {
  local file=$1 seeded=$2 r
  shift 2
  : >"$file"
  for r in $(seq "$rounds"); do
    if [ "$seeded" = seeded ]; then window_run "$@" --seed "$r"; else window_run "$@"; fi >>"$file"
  done
}
medians() {
  local line="" c
  for c in 1 2 3 4 5; do
    line="$line $(sort -g -k"$c" "$1" | awk -v c="$c" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }')"
  done
  echo "${line# }"
}
show() {
  read -r cpu peak first fps late <<<"$2"
  printf '%-46s CPU %5.2f %% of one, peak %5.1f MB, first frame %7.1f ms, %4.1f frames/s, %d late\n' \
    "$1" "$cpu" "$peak" "$first" "$fps" "$late"
}
echo "median of $rounds rounds each, CPU from 15 s to 35 s after the start"
rounds_of "$work/bare" plain "$build/bench/lg_bare_window" 1280x720 40
bare=$(medians "$work/bare")
show "bare SDL2 window, software renderer (floor)" "$bare"
tux=""
if [ -x /usr/games/tuxtype ]; then
  rounds_of "$work/tux" plain /usr/games/tuxtype -w -ns
  tux=$(medians "$work/tux")
  show "Tux Typing menu (animates), 640x480" "$tux"
else
  echo "Tux Typing is not installed (apt-get install -y tuxtype): its ratio is skipped"
fi
rounds_of "$work/menu" seeded "$game" --size 1280x720 --seconds 40 --settings "$work/settings"
menu=$(medians "$work/menu")
show "Letter Garden menu, 1280x720, default renderer" "$menu"
rounds_of "$work/big" seeded "$game" --size 2560x1440 --seconds 40 --settings "$work/settings"
big=$(medians "$work/big")
show "Letter Garden menu, 2560x1440, default renderer" "$big"
echo "  2560x1440 / 1280x720 round by round (the same swings in both): $(paste -d' ' "$work/big" "$work/menu" |
  awk '{ printf "%s%.2f", (NR > 1 ? ", " : ""), ($6 > 0 ? $1 / $6 : 0) }')"
rounds_of "$work/still" seeded "$game" --size 1280x720 --scene Guess_DB --seconds 40 --settings "$work/settings"
show "Letter Garden at rest (Guess), 1280x720" "$(medians "$work/still")"


# Taps on the menu in the window: xdotool presses the Guess board for a tenth of a second (a child's tap) and
# lets go, which opens Guess; Escape goes back to the menu before the next tap. The game's frame log holds the
# wall-clock time each press and release reached the game and each drawn frame (taken as its step ends, just
# after it was shown): the first frame after a press shows the board dipped and darkened, the second after a
# release is Guess's first. Prints one line a tap: press-to-frame ms, release-to-Guess ms.
taps=${LG_BENCH_TAPS:-8}
tap_run() {
  local pid win
  # Empty, not missing, for a program that keeps no frame log (the peer), so that its CPU is still worked out
  # below rather than printed as raw clock ticks.
  : >"$work/frames"
  DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LG_FRAME_LOG="$work/frames" \
    "$game" --size 1280x720 --seconds 120 --settings "$work/settings" >"$work/window.log" 2>&1 &
  pid=$!
  sleep 4
  win=$(DISPLAY=":$number" xdotool search --sync --pid "$pid" | head -1)
  for _ in $(seq "$taps"); do
    # The Guess board's face, 1.65 units left of the middle and hanging from the top edge (72 pixels a unit).
    DISPLAY=":$number" xdotool mousemove --window "$win" 521 110 mousedown 1
    sleep 0.1
    DISPLAY=":$number" xdotool mouseup 1
    sleep 2
    DISPLAY=":$number" xdotool key --window "$win" Escape
    sleep 2.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sort -k2 -n "$work/frames" | awk '
    $1 == "down" { down = $2; next }
    $1 == "up" { up = $2; after = 0; next }
    $1 == "frame" {
      if (down) { press = ($2 - down) / 1e6; down = 0 }
      if (up && ++after == 2) { printf "%.2f %.2f\n", press, ($2 - up) / 1e6; up = 0 }
    }'
}
# The median and the worst of a column of numbers.
median_worst() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%.2f %.2f %d\n", v[int((NR + 1) / 2)], v[NR], NR; else print "0 0 0" }'
}
reaction="0 0 0"
echo
if command -v xdotool >/dev/null; then
  tap_run >"$work/taps"
  reaction=$(cut -d' ' -f1 "$work/taps" | median_worst)
  opening=$(cut -d' ' -f2 "$work/taps" | median_worst)
  read -r med worst n <<<"$reaction"
  printf '%-46s median %6.2f ms, worst %6.2f ms over %d taps\n' "tap on a menu board to its first frame" "$med" "$worst" "$n"
  read -r med worst n <<<"$opening"
  printf '%-46s median %6.2f ms, worst %6.2f ms\n' "release to the first frame of Guess" "$med" "$worst"
else
  echo "xdotool is not installed (apt-get install -y xdotool): the tap reaction is skipped"
fi

echo
echo "== Targets, as ratios measured in this run"
ratio() {
  awk -v l="$1" -v a="$2" -v b="$3" -v t="$4" 'BEGIN {
    if (b <= 0) { printf "%-62s n/a\n", l; exit }
    r = a / b; printf "%-62s %6.2f (target at most %s): %s\n", l, r, t, r <= t ? "met" : "missed" }'
}
if [ -n "$tux" ]; then
  ratio "menu CPU at 1280x720 / Tux Typing's animating menu" "$(echo "$menu" | cut -d' ' -f1)" \
    "$(echo "$tux" | cut -d' ' -f1)" 3
fi
ratio "menu CPU at 2560x1440 / menu CPU at 1280x720" "$(echo "$big" | cut -d' ' -f1)" \
  "$(echo "$menu" | cut -d' ' -f1)" 2
echo "menu at 2560x1440: $(echo "$big" | cut -d' ' -f4) frames/s drawn, $(echo "$big" | cut -d' ' -f5) frames late while moving (60 a second held when none is late)"
ratio "first menu frame / bare SDL2 window's first frame" "$(echo "$menu" | cut -d' ' -f3)" \
  "$(echo "$bare" | cut -d' ' -f3)" 2.5
read -r med worst n <<<"$reaction"
if [ "$n" -gt 0 ]; then
  ratio "tap reaction in the window, median / 20 ms" "$med" 20 1
  ratio "tap reaction in the window, worst / 20 ms" "$worst" 20 1
fi
awk -v p="$(echo "$menu" | cut -d' ' -f2)" 'BEGIN {
  printf "%-62s %6.1f MB (target under 40): %s\n", "menu peak memory, default renderer", p, p < 40 ? "met" : "missed" }'
