#!/usr/bin/env bash
# Checks the engine's boundary: every file under src/platform includes only engine files (its own folder and its
# backends) and outside headers; no file in src/ outside src/platform/sdl includes SDL. Prints each include that
# breaks a rule and fails when there is one. The tree to check is the first argument (default: this repository).
set -euo pipefail
root="$(realpath "${1:-$(dirname "$0")/..}")"
src="$root/src"
engine="$src/platform"
bad=0

complain() {
  echo "$1:$2: $3" >&2
  bad=1
}

# True when a path, made absolute without following links, lies inside the engine folder.
inside_engine() {
  local resolved
  resolved="$(realpath -m -s "$1")"
  [[ "$resolved" == "$engine"/* ]]
}

while IFS= read -r -d '' file; do
  dir="$(dirname "$file")"
  shown="${file#"$root"/}"
  number=0
  while IFS= read -r line; do
    number=$((number + 1))
    if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      name="${BASH_REMATCH[1]}"
      # A quoted name is found next to the including file first, then from the engine's include root.
      if [ -e "$dir/$name" ]; then
        inside_engine "$dir/$name" || complain "$shown" "$number" "\"$name\" is outside the engine"
      elif [[ "$name" == platform/* ]] && [ -e "$src/$name" ]; then
        inside_engine "$src/$name" || complain "$shown" "$number" "\"$name\" is outside the engine"
      else
        complain "$shown" "$number" "\"$name\" is not an engine file"
      fi
    elif [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      name="${BASH_REMATCH[1]}"
      if [ -e "$src/$name" ] && ! inside_engine "$src/$name"; then
        complain "$shown" "$number" "<$name> is a game header"
      fi
    fi
  done <"$file"
done < <(find "$engine" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# SDL stays behind the SDL backend, in the engine and in the game alike.
while IFS= read -r -d '' file; do
  [[ "$file" == "$engine/sdl/"* ]] && continue
  while IFS=: read -r number _; do
    complain "${file#"$root"/}" "$number" "SDL is included outside src/platform/sdl"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$bad" -ne 0 ]; then
  echo "engine includes: the engine must not see the game" >&2
  exit 1
fi
echo "engine includes: the engine sees only itself"
