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
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target contentgen lettergarden lg_bench lg_playthrough >/dev/null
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
echo "== The real window under Xvfb (SDL's X11 driver, sound on SDL's dummy driver)"
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (apt-get install -y xvfb xauth): skipped"
  exit 0
fi
# Xvfb picks a free display and writes its number once it takes connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 15 number <"$work/display" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
# CPU of one processor over 10 s, from 4 s after the start (the first frames and the entry animations are
# over by then), and the window game's peak memory.
window_cpu() {
  local label=$1
  shift
  DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --size 1280x720 --seconds 16 \
    --settings "$work/settings" "$@" >"$work/window.log" 2>&1 &
  local pid=$! hz
  hz=$(getconf CLK_TCK)
  sleep 4
  local t0 t1
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  # Its peak, and of that what is its own (not pages of shared libraries, which Mesa's OpenGL, loaded to
  # find out whether the screen has a graphics processor, makes many).
  local peak
  peak=$(awk '/^VmHWM/ {h = $2} /^RssAnon/ {a = $2} END {printf "%.1f MB (own %.1f MB)", h / 1024, a / 1024}' \
    "/proc/$pid/status")
  wait "$pid" || true
  awk -v l="$label" -v t="$((t1 - t0))" -v hz="$hz" -v p="$peak" \
    'BEGIN {printf "%-38s %5.1f %% of one processor, peak memory %s\n", l, t * 100 / hz / 10, p}'
}
window_cpu "still: Guess at rest" --scene Guess_DB
window_cpu "still: Learn at rest" --scene Learn_DB
window_cpu "animating: the menu's swinging boards"
