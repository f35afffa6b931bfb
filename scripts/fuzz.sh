#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a bounded time (default 30 s, or the
# first argument): the filter language, replay files from the file to the input queue, the settings reader,
# and the picture and clip header readers. Four targets: 2 minutes in all at 30 s each.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
out=build-fuzz
mkdir -p "$out"
# The targets write their inputs to files of their own, named after their process.
trap 'rm -f /dev/shm/lg-*-fuzz-* /tmp/lg-*-fuzz-*' EXIT
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=all -Isrc)
clang++ "${flags[@]}" tests/fuzz/FilterFuzz.cpp src/platform/table/DataTable.cpp src/platform/table/DataRow.cpp \
  src/platform/table/FilterExpression.cpp -o "$out/filter_fuzz" &
clang++ "${flags[@]}" tests/fuzz/ReplayFuzz.cpp src/platform/Replay.cpp src/platform/FileRead.cpp \
  src/platform/Log.cpp -o "$out/replay_fuzz" &
clang++ "${flags[@]}" tests/fuzz/SettingsFuzz.cpp src/platform/Settings.cpp src/platform/UserPath.cpp src/platform/FileRead.cpp \
  src/platform/Log.cpp -o "$out/settings_fuzz" &
clang++ "${flags[@]}" tests/fuzz/AssetInfoFuzz.cpp src/platform/AssetInfo.cpp src/platform/SvgTag.cpp -o "$out/asset_info_fuzz" &
for job in $(jobs -p); do wait "$job"; done
for target in filter_fuzz replay_fuzz settings_fuzz asset_info_fuzz; do
  mkdir -p "$out/corpus-$target"
  "$out/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "$out/corpus-$target" 2>&1 | tail -n 3
done
echo "fuzzing: no crash, no hang"
