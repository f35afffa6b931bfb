#!/usr/bin/env bash
# The include check on small made-up trees: a clean engine passes; each way of reaching the game fails.
set -euo pipefail
check="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with an engine (a header, a backend, a source) and one game header, plus one extra line in a file.
make_tree() {
  local tree="$work/$1"
  mkdir -p "$tree/src/platform/sdl" "$tree/src/data"
  printf '#pragma once\n#include <string>\n' >"$tree/src/platform/Log.h"
  printf '#pragma once\n#include <SDL.h>\n#include "platform/Log.h"\n' >"$tree/src/platform/sdl/Window.h"
  printf '#include "platform/Log.h"\n#include "Log.h"\n#include "sdl/Window.h"\n' >"$tree/src/platform/Log.cpp"
  printf '#pragma once\n' >"$tree/src/data/Words.h"
  printf '#include "platform/Log.h"\n' >"$tree/src/data/Words.cpp"
  if [ -n "$3" ]; then printf '%s\n' "$3" >>"$tree/src/$2"; fi
  echo "$tree"
}

expect() {
  local want="$1" name="$2" tree="$3" got=0
  "$check" "$tree" >/dev/null 2>&1 || got=1
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: $name (exit $got, wanted $want)"
    failures=$((failures + 1))
  fi
}

expect 0 "a clean engine" "$(make_tree clean platform/Log.cpp '')"
expect 1 "a game header by its root path" "$(make_tree root platform/Log.cpp '#include "data/Words.h"')"
expect 1 "a game header by a relative path" "$(make_tree up platform/Log.cpp '#include "../data/Words.h"')"
expect 1 "leaving through the engine root" "$(make_tree through platform/Log.cpp '#include "platform/../data/Words.h"')"
expect 1 "a game header in angle brackets" "$(make_tree angle platform/Log.cpp '#include <data/Words.h>')"
expect 1 "a header that is nowhere" "$(make_tree missing platform/Log.cpp '#include "platform/Nothing.h"')"
expect 1 "SDL in the engine outside its backend" "$(make_tree sdl platform/Log.cpp '#include <SDL.h>')"
expect 1 "SDL in the game" "$(make_tree game data/Words.cpp '#include <SDL2/SDL_mixer.h>')"
exit $((failures > 0))
