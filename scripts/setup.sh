#!/usr/bin/env bash
# Installs the Debian packages Letter Garden needs to build, test and run (only those that are missing).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfreetype-dev
  fonts-sil-andika fonts-noto-color-emoji
  festival festival-dev festvox-us-slt-hts flite1-dev
  pocketsphinx pocketsphinx-en-us libpocketsphinx-dev libsphinxbase-dev
  libglm-dev libcli11-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# Noto Emoji as SVG drawings, for the word pictures: one pinned version of the npm package, kept in a cache
# outside the source tree (never committed). Without it the content builder says so and draws the emoji from
# the Noto Color Emoji font instead, so that a build without the network still works.
noto_version="1.2.9"
if ! command -v npm >/dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: nodejs npm"
  $sudo apt-get update -q || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q nodejs npm ||
    echo "setup: could not install npm; the emoji will come from the emoji font" >&2
fi
cache="${XDG_CACHE_HOME:-$HOME/.cache}/lettergarden/npm"
installed="$cache/node_modules/@iconify-json/noto/package.json"
if command -v npm >/dev/null && ! grep -q "\"version\": *\"$noto_version\"" "$installed" 2>/dev/null; then
  echo "Fetching @iconify-json/noto@$noto_version into $cache"
  mkdir -p "$cache"
  if ! npm install --prefix "$cache" --no-save --no-audit --no-fund --ignore-scripts \
      "@iconify-json/noto@$noto_version" >/dev/null 2>&1; then
    echo "setup: could not fetch @iconify-json/noto; the emoji will come from the emoji font" >&2
  fi
fi
