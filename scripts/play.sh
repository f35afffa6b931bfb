#!/usr/bin/env bash
# Sets up, builds and starts Letter Garden. Extra arguments go to the game (see `--help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lettergarden
exec build/lettergarden "$@"
