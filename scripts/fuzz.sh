#!/usr/bin/env bash
# Builds the fuzz targets (filter-language parser, replay-file parser) with clang and libFuzzer and runs each for a
# bounded time (default 30 s, or the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
out=build-fuzz
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc)
clang++ "${flags[@]}" tests/fuzz/FilterFuzz.cpp src/platform/table/DataTable.cpp src/platform/table/DataRow.cpp \
  src/platform/table/FilterExpression.cpp -o "$out/filter_fuzz"
clang++ "${flags[@]}" tests/fuzz/ReplayFuzz.cpp src/platform/Replay.cpp src/platform/Log.cpp -o "$out/replay_fuzz"
for target in filter_fuzz replay_fuzz; do
  mkdir -p "$out/corpus-$target"
  "$out/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "$out/corpus-$target" 2>&1 | tail -n 3
done
echo "fuzzing: no crash, no hang"
